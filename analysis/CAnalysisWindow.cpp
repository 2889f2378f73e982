/*
 * Hosts analysis items as sub-windows of an MDI area and keeps that area in step with the item
 * manager. User requests go out to the manager or the item, and the manager's signals come back to
 * slots that open, activate, retitle or remove a sub-window. The parallel vectors m_SubWindows and
 * m_ItemIds pair a sub-window with its item by index, so they must change together. m_bActivating
 * marks an activation made by ShowActive, so that it isn't sent back as a selection. A static
 * object at the end hands the factory function to IAnalysisWindow.
 */
#include "analysis/CAnalysisWindow.h"

#include "analysis/CMdiSubWindow.h"
#include "analysis/framework/docks/CAnalysisDataDock.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/NameLists.h"
#include "gui/mainwindow/CMainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace
{
// Serves both as an item type and as an index into m_CreateActions; the two agree because
// FillCreateMenu appends the actions in type order.
constexpr int kTimeHistoryType = 6;
constexpr int kItemTypeCount = 8;
} // namespace

CAnalysisWindow::CAnalysisWindow()
{
    // Must run first: it makes m_pMdiArea and m_pCreateMenu, which the connections and
    // FillCreateMenu below use.
    BuildForm();
    setWindowFlags(Qt::Window);
    m_pDataDock = new CAnalysisDataDock(this);
    m_pDataDock->setObjectName("AnalysisDataDock");
    addDockWidget(Qt::LeftDockWidgetArea, m_pDataDock);
    m_pDataDock->show();
    m_pPropertyDock = new CAnalyzeItemPropertyDock(this);
    m_pPropertyDock->setObjectName("ItemPropertyDock");
    addDockWidget(Qt::RightDockWidgetArea, m_pPropertyDock);
    m_pPropertyDock->hide();
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemSelected, this,
            &CAnalysisWindow::SlotAnalyzeItemSelected);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemDeleted, this, &CAnalysisWindow::SlotAnalyzeItemDeleted);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemActivated, this,
            &CAnalysisWindow::SlotAnalyzeItemActivated);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemNameChanged, this,
            &CAnalysisWindow::SlotAnalyzeItemNameChanged);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CAnalysisWindow::SlotSubWindowActivated);
    CWidgetManager::Instance()->Register(this, CWidgetManager::AnalysisWindowType);
    m_bActivating = false;
    FillCreateMenu();
    connect(m_pCreateMenu, &QMenu::aboutToShow, this, &CAnalysisWindow::SlotUpdateTimeHistoryEnabled);
}

CAnalysisWindow::~CAnalysisWindow()
{
    // Closing the base hides the sub-windows, which activates none of them:
    // that must not reach this window once its own part is gone.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
}

// The actions are connected by hand. Their object names also match the on_..._triggered slots, so
// a call to QMetaObject::connectSlotsByName would connect them again and run each slot twice per
// click.
void CAnalysisWindow::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName("CAnalysisWindow");
    resize(800, 600);
    setWindowTitle("Analysis Window");
    auto *tile = new QAction("Tile", this);
    tile->setObjectName("actionTile");
    auto *cascade = new QAction("Cascade", this);
    cascade->setObjectName("actionCascade");
    auto *remove = new QAction(QIcon(":/Icons/Delete.png"), "Delete", this);
    remove->setObjectName("actionDelete");
    auto *central = new QWidget(this);
    central->setObjectName("centralwidget");
    auto *layout = new QGridLayout(central);
    layout->setObjectName("gridLayout");
    m_pMdiArea = new QMdiArea(central);
    m_pMdiArea->setObjectName("m_pMdiArea");
    layout->addWidget(m_pMdiArea, 0, 0);
    setCentralWidget(central);
    auto *bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    bar->setGeometry(0, 0, 800, 21);
    QMenu *edit = bar->addMenu("Edit");
    edit->setObjectName("menuEdit");
    edit->addAction(remove);
    m_pCreateMenu = bar->addMenu("Create");
    m_pCreateMenu->setObjectName("menuCreate");
    QMenu *window = bar->addMenu("Window");
    window->setObjectName("menuWindow");
    window->addAction(tile);
    window->addAction(cascade);
    setMenuBar(bar);
    connect(tile, &QAction::triggered, this, &CAnalysisWindow::on_actionTile_triggered);
    connect(cascade, &QAction::triggered, this, &CAnalysisWindow::on_actionCascade_triggered);
    connect(remove, &QAction::triggered, this, &CAnalysisWindow::on_actionDelete_triggered);
}

void CAnalysisWindow::FillCreateMenu()
{
    QVector<QMenu *> groups;
    const QStringList &views = AnalyzeViewNames();
    for (int group = 0; group < 2; ++group)
        groups.append(m_pCreateMenu->addMenu(AnalyzeViewKindIcon(group), views.value(group)));
    const QStringList &names = AnalyzeItemTypeNames();
    for (int type = 0; type < kItemTypeCount; ++type) {
        const int group = AnalyzeItemTypeGroup(type);
        // Group 0 or 1 picks one of the two submenus; any other value, such as -1 or 2, puts the
        // action straight into the Create menu.
        QMenu *menu = group >= 0 && group < groups.size() ? groups.at(group) : m_pCreateMenu;
        QAction *action = menu->addAction(AnalyzeItemTypeIcon(type), names.value(type));
        connect(action, &QAction::triggered, this, &CAnalysisWindow::SlotCreateAnalyzeItem);
        // Appended for every type without a gap, because SlotCreateAnalyzeItem reads the type back
        // from the action's position.
        m_CreateActions.append(action);
    }
}

CMdiSubWindow *CAnalysisWindow::SubWindowOf(qint64 itemId) const
{
    const int index = m_ItemIds.indexOf(itemId);
    return index < 0 ? nullptr : m_SubWindows.at(index);
}

void CAnalysisWindow::ShowActive(CMdiSubWindow *subWindow)
{
    // QMdiArea doesn't activate a hidden sub-window, so it is made visible first.
    subWindow->setVisible(true);
    // The earlier value is put back instead of false, so a nested call doesn't end the outer
    // call's guard.
    const bool wasActivating = m_bActivating;
    m_bActivating = true;
    m_pMdiArea->setActiveSubWindow(subWindow);
    m_bActivating = wasActivating;
}

void CAnalysisWindow::SlotSubWindowActivated(QMdiSubWindow *pSubWindow)
{
    // Nothing is read through this pointer until the check below has found it in m_SubWindows. A
    // null arrives when no sub-window is active any more.
    auto *subWindow = static_cast<CMdiSubWindow *>(pSubWindow);
    if (m_bActivating || !pSubWindow || !m_SubWindows.contains(subWindow))
        return;
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    CAnalyzeItem *item = manager->FindAnalyzeItem(subWindow->m_nItemId);
    // Skipping the item that is already selected ends the circle of selection, activation and
    // selection again.
    if (item && subWindow->m_nItemId != manager->SelectedItemId())
        emit item->SignalItemSelected(item->GetId());
}

void CAnalysisWindow::SlotCreateAnalyzeItem()
{
    // A call that doesn't come from one of the actions gives -1 and creates nothing. The
    // sub-window isn't opened here but in SlotAnalyzeItemActivated.
    const int type = m_CreateActions.indexOf(qobject_cast<QAction *>(sender()));
    if (type >= 0)
        CAnalyzeItemManager::Instance()->CreateAnalyzeItem(type);
}

void CAnalysisWindow::SlotUpdateTimeHistoryEnabled()
{
    if (m_CreateActions.size() <= kTimeHistoryType)
        return;
    const ISimulation *simulation =
        CSimulationManager::Instance()->FindSimulation(CWidgetManager::Instance()->GetActiveSimulationId());
    // Needs a simulation with at least two times: a count of 1 disables the action, 2 enables it.
    // It is worked out again whenever the menu is about to show.
    m_CreateActions.at(kTimeHistoryType)->setEnabled(simulation && simulation->GetTimeCount() > 1);
}

void CAnalysisWindow::SlotAnalyzeItemDeleted(qint64 nId)
{
    const int index = m_ItemIds.indexOf(nId);
    if (index < 0)
        return;
    // Both vectors drop the entry before the MDI area is touched, so an activation raised by the
    // removal no longer finds this sub-window.
    CMdiSubWindow *subWindow = m_SubWindows.takeAt(index);
    m_ItemIds.remove(index);
    // The widget belongs to the item. Left as a child, it would be destroyed together with the
    // sub-window.
    if (QWidget *shown = subWindow->widget()) {
        subWindow->setWidget(nullptr);
        shown->setParent(nullptr);
    }
    m_pMdiArea->removeSubWindow(subWindow);
    // The deletion may have been started by this sub-window's own closeEvent, so the object has to
    // outlive that handler.
    subWindow->deleteLater();
}

void CAnalysisWindow::SlotAnalyzeItemSelected(qint64 nId)
{
    if (CMdiSubWindow *subWindow = SubWindowOf(nId))
        ShowActive(subWindow);
}

void CAnalysisWindow::SlotAnalyzeItemActivated(qint64 nId)
{
    m_pPropertyDock->SlotAnalyzeItemActivated(nId);
    if (CMdiSubWindow *subWindow = SubWindowOf(nId)) {
        ShowActive(subWindow);
        subWindow->RestoreKeptState();
        return;
    }
    CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId);
    // This window asks for widget 1 of an item, while the viewer panes ask for widget 0.
    CAnalyzeItemWidget *widget = item ? item->Widget(1) : nullptr;
    if (!widget)
        return;
    auto *subWindow = new CMdiSubWindow(m_pMdiArea);
    subWindow->m_nKeptState = CMdiSubWindow::KeptOther;
    subWindow->m_nItemId = nId;
    subWindow->resize(300, 300);
    subWindow->setWidget(widget);
    subWindow->setWindowTitle(item->DisplayName());
    subWindow->setWindowIcon(AnalyzeItemTypeIcon(item->GetType()));
    subWindow->showNormal();
    // Entered only after showNormal, so SlotSubWindowActivated ignores an activation caused by
    // that first showing. The closing SlotAnalyzeItemSelected call needs both entries to find the
    // sub-window.
    m_SubWindows.append(subWindow);
    m_ItemIds.append(nId);
    item->RefreshWidgetOnce(1);
    m_bActivating = false;
    SlotAnalyzeItemSelected(nId);
}

void CAnalysisWindow::SlotAnalyzeItemNameChanged(qint64 nId)
{
    CMdiSubWindow *subWindow = SubWindowOf(nId);
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId);
    if (subWindow && item)
        subWindow->setWindowTitle(item->DisplayName());
}

void CAnalysisWindow::on_actionTile_triggered()
{
    m_pMdiArea->tileSubWindows();
}

void CAnalysisWindow::on_actionCascade_triggered()
{
    m_pMdiArea->cascadeSubWindows();
}

void CAnalysisWindow::on_actionDelete_triggered()
{
    // No sub-window is passed for detaching, since SlotAnalyzeItemDeleted takes the widget out
    // itself.
    CMdiSubWindow::AskAndDeleteItem(this, CAnalyzeItemManager::Instance()->SelectedItemId(), nullptr);
}

void CAnalysisWindow::closeEvent(QCloseEvent *event)
{
    // With a main window registered under 1, the close is refused and passed on to it as
    // SlotShowAnalyzeWindow(false), so this object stays alive with its sub-windows. Otherwise the
    // base class handles the close.
    if (auto *mainWindow = qobject_cast<CMainWindow *>(CWidgetManager::Instance()->Find(1))) {
        event->ignore();
        mainWindow->SlotShowAnalyzeWindow(false);
        return;
    }
    IAnalysisWindow::closeEvent(event);
}

namespace
{
IAnalysisWindow *MakeAnalysisWindow()
{
    return new CAnalysisWindow();
}

const IAnalysisWindow::Installation kInstallation(&MakeAnalysisWindow);
} // namespace
