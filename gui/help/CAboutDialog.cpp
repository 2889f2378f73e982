/*
 * Builds the modal About box in its constructor and fills it once, so it shows the state at the
 * moment it was made. Two helpers make the labels; the grid holds pictures on the left, texts on
 * the right and the button row beneath both. The graphics information is looked up through the
 * widget manager from the main window's active viewer.
 */
#include "gui/help/CAboutDialog.h"

#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/mainwindow/ProductVersion.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
QLabel *TextLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Text can be selected with the keyboard and links followed with the mouse, but dragging the
    // mouse selects nothing.
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
    return label;
}

QLabel *Picture(QWidget *parent, const char *name, const QString &path, int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(width, height);
    label->setPixmap(QPixmap(path));
    // The pixmap is stretched to the fixed size without keeping its proportions, so the picture's
    // own size does not affect the layout.
    label->setScaledContents(true);
    return label;
}
} // namespace

CAboutDialog::CAboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("CAboutDialog");
    setWindowModality(Qt::ApplicationModal);
    resize(485, 233);
    setMinimumSize(440, 230);
    setMaximumSize(600, 500);
    setWindowIcon(QIcon(":/Icons/Info.png"));
    setWindowTitle("About");
    auto *layout = new QGridLayout(this);
    auto *left = new QVBoxLayout();
    m_pLogo = Picture(this, "m_pLogo", ":/Icons/logo.ico", 100, 100);
    m_pBRELIN = Picture(this, "m_pBRELIN", ":/Icons/brelin.png", 100, 40);
    left->addWidget(m_pLogo);
    left->addWidget(m_pBRELIN);
    left->addStretch();
    layout->addLayout(left, 0, 0);
    auto *right = new QVBoxLayout();
    m_pMORVAVersionT = TextLabel(this, "m_pMORVAVersionT");
    m_pCompatibleT = TextLabel(this, "m_pCompatibleT");
    m_pCompatibleT->setWordWrap(true);
    m_pCopyrightT = TextLabel(this, "m_pCopyrightT");
    // font() gives a copy here, so the changed font has to be set back on the label.
    QFont font = m_pCopyrightT->font();
    font.setKerning(true);
    m_pCopyrightT->setFont(font);
    m_pCopyrightT->setText(QString::fromUtf8("Copyright \u00a9 2026 BRELIN. All rights reserved."));
    right->addWidget(m_pMORVAVersionT);
    right->addWidget(m_pCompatibleT);
    right->addWidget(m_pCopyrightT);
    right->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(right, 0, 1);
    layout->setColumnStretch(1, 1);
    auto *bottom = new QHBoxLayout();
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCloseB = new QPushButton("Close", this);
    m_pCloseB->setObjectName("m_pCloseB");
    bottom->addWidget(m_pCloseB);
    layout->addLayout(bottom, 1, 0, 1, 2);
    // Connects the button to on_m_pCloseB_clicked by object name, so the button must exist and
    // carry that name by now.
    QMetaObject::connectSlotsByName(this);

    m_pMORVAVersionT->setText(QString("%1 version %2 (IO %3)").arg(kProductName, kProductVersion, kIoVersion));
    auto *window = qobject_cast<CMainWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType));
    // Without a registered main window or an active viewer the information line is left empty.
    COglViewer *viewer = window ? window->GetActiveViewer() : nullptr;
    m_pCompatibleT->setText(viewer ? viewer->m_pDrawer->GetSystemInfo() : QString());
}

void CAboutDialog::on_m_pCloseB_clicked()
{
    accept();
}
