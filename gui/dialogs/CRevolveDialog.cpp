/*
 * Builds the revolve form in code and checks it when OK is pressed. OK copies the axis and point
 * count, warns on a bad count, then asks for a file; only a chosen path lets the dialog be
 * accepted.
 */
#include "gui/dialogs/CRevolveDialog.h"

#include "foundation/IPromptService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>

CRevolveDialog::CRevolveDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CRevolveDialog"));
    setWindowTitle(QStringLiteral("Revolve Grid"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Revolve axis"), this), 0, 0);
    m_pAxisCB = new QComboBox(this);
    m_pAxisCB->setObjectName(QStringLiteral("m_pAxisCB"));
    m_pAxisCB->addItems({QStringLiteral("X axis"), QStringLiteral("Y axis"), QStringLiteral("Z axis")});
    layout->addWidget(m_pAxisCB, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Revolve points"), this), 1, 0);
    m_pPointsSB = new QSpinBox(this);
    m_pPointsSB->setObjectName(QStringLiteral("m_pPointsSB"));
    // A revolve needs points, in quarters of the circle.
    m_pPointsSB->setRange(4, 4096);
    // The box steps by one, so 37 can be entered although the default 36 divides by 4; the OK slot
    // has to check it.
    m_pPointsSB->setValue(36);
    layout->addWidget(m_pPointsSB, 1, 1, 1, 2);

    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    m_pCancelB = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancelB->setObjectName(QStringLiteral("m_pCancelB"));
    layout->addWidget(m_pCancelB, 2, 1);
    m_pOKB = new QPushButton(QStringLiteral("OK"), this);
    m_pOKB->setObjectName(QStringLiteral("m_pOKB"));
    m_pOKB->setDefault(true);
    layout->addWidget(m_pOKB, 2, 2);

    // Comes last because it searches the existing children: m_pOKB reaches on_m_pOKB_clicked only
    // if the button is there and bears that name.
    QMetaObject::connectSlotsByName(this);
}

void CRevolveDialog::on_m_pOKB_clicked()
{
    m_nAxisIndex = m_pAxisCB->currentIndex();
    m_nRevolvePoints = m_pPointsSB->value();
    IPromptService &prompts = IPromptService::Instance();
    // 36 % 4 is 0 and passes; 38 % 4 is 2, which warns and leaves the dialog open for another try.
    if (m_nRevolvePoints <= 0 || m_nRevolvePoints % 4 != 0) {
        prompts.Warning(this, QStringLiteral("Revolve Points"),
                        QStringLiteral("Revolve points value must be devided by 4"));
        return;
    }
    const QString path = prompts.GetSaveFileName(nullptr, QStringLiteral("Select grid file"), QString(),
                                                 QStringLiteral("All Files (*)"));
    // With no file chosen the dialog stays open and keeps its entries.
    if (path.isEmpty())
        return;
    m_sFilePath = path;
    accept();
}

void CRevolveDialog::on_m_pCancelB_clicked()
{
    reject();
}
