/*
 * Shows the two release lists as formatted text in a tabbed dialog. The constructor builds both
 * pages, then FillReleaseNotes clears and rewrites them, so it can be called again later. Fill
 * walks the releases in list order and AppendRelease turns the plain lines into a title, headings
 * and dashed items, reading the level from the leading blanks.
 */
#include "gui/help/CWhatsNew.h"

#include "gui/help/ReleaseHistory.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextEdit>

namespace
{
QWidget *AddPage(QTabWidget *stack, const char *name, const QString &title, QTextEdit *edit)
{
    auto *page = new QWidget();
    page->setObjectName(name);
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout reparents the edit to the page, which in turn goes to the tab widget; this is why
    // the constructor can make the edits without a parent.
    layout->addWidget(edit, 0, 0);
    edit->setLineWidth(2);
    stack->addTab(page, title);
    return page;
}

void SetBase(QTextEdit *edit, bool alternate)
{
    QPalette palette = edit->palette();
    // A palette keeps its colour groups apart, so the background would otherwise change when the
    // window loses focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, QColor(240, 240, 240));
        if (alternate)
            palette.setColor(group, QPalette::AlternateBase, QColor(246, 246, 246));
    }
    edit->setPalette(palette);
}

void Fill(QTextEdit *edit, const QList<QStringList> &releases)
{
    edit->clear();
    for (int i = 0; i < releases.size(); ++i) {
        if (i > 0)
            edit->append(QString());
        CWhatsNew::AppendRelease(edit, releases.at(i));
    }
    // Appending can leave the view scrolled down, so the cursor goes back to show the first
    // release.
    edit->moveCursor(QTextCursor::Start);
    edit->ensureCursorVisible();
}
} // namespace

CWhatsNew::CWhatsNew(QWidget *parent) : QDialog(parent)
{
    setObjectName("CWhatsNew");
    resize(400, 300);
    setWindowTitle("Whats New");
    setWindowIcon(QIcon(":/Icons/whatsnew.png"));
    auto *layout = new QGridLayout(this);
    m_pStack = new QTabWidget(this);
    m_pStack->setObjectName("m_pStack");
    m_pFeaturesT = new QTextEdit();
    m_pFeaturesT->setObjectName("m_pFeaturesT");
    m_pFeaturesT->setReadOnly(true);
    SetBase(m_pFeaturesT, true);
    AddPage(m_pStack, "m_pFeaturesP", "Features", m_pFeaturesT);
    m_pBugsT = new QTextEdit();
    m_pBugsT->setObjectName("m_pBugsT");
    SetBase(m_pBugsT, false);
    AddPage(m_pStack, "m_pBugP", "Bug Fixes", m_pBugsT);
    layout->addWidget(m_pStack, 0, 0, 1, 2);
    layout->addItem(new QSpacerItem(275, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_pCloseB = new QPushButton("Close", this);
    m_pCloseB->setObjectName("m_pCloseB");
    m_pCloseB->setDefault(true);
    layout->addWidget(m_pCloseB, 1, 1);
    QMetaObject::connectSlotsByName(this);
    FillReleaseNotes();
}

void CWhatsNew::FillReleaseNotes()
{
    m_pStack->setCurrentIndex(0);
    Fill(m_pFeaturesT, FeatureReleases());
    Fill(m_pBugsT, BugFixReleases());
}

void CWhatsNew::AppendRelease(QTextEdit *edit, const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString trimmed = line.trimmed();
        QString text;
        bool bold = false;
        // The order of the tests matters: a further line ending in a colon is a heading at
        // whatever indent, and four blanks are tested before two because such a line also starts
        // with two. "    Echo files" becomes "    - Echo files".
        if (i == 0) {
            text = QString("%1:").arg(line);
            bold = true;
        } else if (trimmed.endsWith(':')) {
            text = QString("%1%2").arg(line.startsWith("  ") ? "  " : "", trimmed);
            bold = true;
        } else if (line.startsWith("    ")) {
            text = QString("    - %1").arg(trimmed);
        } else if (line.startsWith("  ")) {
            text = QString("  - %1").arg(trimmed);
        } else {
            text = QString("- %1").arg(line);
        }
        // append uses the current character format, so it is set before the text goes in. 75 and
        // 50 are the bold and normal weights of Qt 5.
        QTextCharFormat format = edit->currentCharFormat();
        QFont font = edit->font();
        font.setWeight(bold ? 75 : 50);
        format.setFont(font);
        edit->setCurrentCharFormat(format);
        edit->append(text);
    }
}

void CWhatsNew::on_m_pCloseB_clicked()
{
    accept();
}
