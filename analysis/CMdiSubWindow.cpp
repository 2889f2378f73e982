/*
 * An MDI sub-window that shows an analysis item's widget without owning it. Closing it asks the
 * user and, on Yes, has the manager delete the item; the analysis window removes the sub-window
 * when that deletion is signalled. The two static functions also serve the analysis window and the
 * viewer pane. State changes are recorded so that a minimized window can return to its former
 * state.
 */
#include "analysis/CMdiSubWindow.h"

#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "foundation/IPromptService.h"

#include <QCloseEvent>
#include <QEvent>

namespace
{
constexpr int kWorkTableType = 7;
} // namespace

CMdiSubWindow::CMdiSubWindow(QWidget *parent) : QMdiSubWindow(parent)
{
}

CMdiSubWindow::~CMdiSubWindow()
{
    if (QWidget *shown = widget()) {
        setWidget(nullptr);
        shown->setParent(nullptr);
    }
    m_nItemId = -1;
}

bool CMdiSubWindow::AskAndDeleteItem(QWidget *parent, qint64 itemId, QMdiSubWindow *detaching)
{
    const qint64 deleted = AskItemToDelete(parent, itemId);
    if (deleted < 0)
        return false;
    // The widget is taken out first, so that deleting the item doesn't affect a widget still set
    // in this sub-window.
    if (detaching)
        if (QWidget *shown = detaching->widget()) {
            detaching->setWidget(nullptr);
            shown->setParent(nullptr);
        }
    CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(deleted);
    return true;
}

qint64 CMdiSubWindow::AskItemToDelete(QWidget *parent, qint64 itemId)
{
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    const CAnalyzeItem *item = manager->FindAnalyzeItem(itemId);
    if (!item)
        return -1;
    // A work table goes by its linked item: closing table 8 linked to item 5 asks about 5 and
    // returns 5.
    const qint64 deleted = item->GetType() == kWorkTableType ? item->LinkedItemId() : itemId;
    const CAnalyzeItem *named = manager->FindAnalyzeItem(deleted);
    const QString name = (named ? named : item)->DisplayName();
    const QMessageBox::StandardButton answer = IPromptService::Instance().ShowMessage(
        IPromptService::MessageKind::Warning, parent, "Delete Analyze Item",
        QStringLiteral("Would you like to delete the analyze item '%1'?").arg(name), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    return answer == QMessageBox::Yes ? deleted : -1;
}

void CMdiSubWindow::RestoreKeptState()
{
    if (!isMinimized())
        return;
    if (m_nKeptState == KeptMaximized)
        showMaximized();
    else if (m_nKeptState == KeptFullScreen)
        showFullScreen();
    else
        showNormal();
}

void CMdiSubWindow::mousePressEvent(QMouseEvent *event)
{
    // A press also selects the item when the sub-window is already active and no activation signal
    // would follow.
    if (CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId))
        emit item->SignalItemSelected(item->GetId());
    QMdiSubWindow::mousePressEvent(event);
}

void CMdiSubWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    AskAndDeleteItem(this, m_nItemId, this);
}

void CMdiSubWindow::changeEvent(QEvent *event)
{
    // Minimizing isn't recorded, so a window minimized from maximized still keeps KeptMaximized
    // for RestoreKeptState.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        if (isMaximized())
            m_nKeptState = KeptMaximized;
        else if (isFullScreen())
            m_nKeptState = KeptFullScreen;
        else
            m_nKeptState = KeptOther;
    }
    QMdiSubWindow::changeEvent(event);
}
