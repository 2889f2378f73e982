/*
 * Builds, owns, shows and hides the user interface of a module and maps category bits to list
 * positions. The Add methods make or take in actions and widgets and file them in the lists that
 * HideUi, ShowUi and the destructor walk. SetCategories supplies three lists that the name, icon
 * and checked-mask queries read by position, so all three must keep the same order. The active
 * view and simulation come from the widget manager, the simulation objects from the simulation
 * manager.
 */
#include "core/modules/CModuleInterface.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/ThemedIcon.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <limits>

CModuleInterface::CModuleInterface(qint32 type, const QString &name) : m_nType(type), m_Name(name)
{
}

CModuleInterface::~CModuleInterface()
{
    for (const QPointer<QAction> &action : m_Actions) {
        // deleteLater leaves the action alive until the event loop runs, so a signal it is
        // emitting can finish.
        if (action)
            action->deleteLater();
    }
    // Widgets cannot be deleted once the application is gone; the process
    // then ends anyway.
    if (!QCoreApplication::instance())
        return;
    // Copied first: deleting one may delete others that it holds.
    const QList<QPointer<QWidget>> owned = m_OwnedObjects;
    m_OwnedObjects.clear();
    for (const QPointer<QWidget> &widget : owned) {
        // Null when an earlier deletion in this loop took the widget along; one that has a parent
        // is left to that parent.
        if (widget && !widget->parent())
            delete widget.data();
    }
}

void CModuleInterface::HideUi()
{
    // The menu, toolbar and widget lists hold plain pointers, unlike m_Actions, so this may run
    // only while those objects exist.
    for (QMenu *menu : m_Menus)
        menu->menuAction()->setVisible(false);
    for (const QList<QAction *> *list : {&m_ToolBarToggleActions, &m_ImportActions, &m_ExportActions}) {
        for (QAction *action : *list)
            action->setVisible(false);
    }
    for (const QPointer<QAction> &action : m_Actions) {
        if (action)
            action->setVisible(false);
    }
    // Hiding a visible toolbar also unchecks its toggle, through the connection made in
    // AddToolBar.
    for (QToolBar *toolBar : m_ToolBars)
        toolBar->setVisible(false);
    // ShowUi does not bring these back; a dock hidden here stays hidden until something else shows
    // it.
    for (QWidget *widget : m_Widgets)
        widget->hide();
}

void CModuleInterface::ShowUi(const QList<QAction *> &categoryActions, const QList<QAction *> &applicable)
{
    for (QMenu *menu : m_Menus)
        menu->menuAction()->setVisible(true);
    // Shows every toolbar, also one the user had switched off before the module was hidden.
    for (QToolBar *toolBar : m_ToolBars)
        toolBar->setVisible(true);
    for (const QList<QAction *> &list : {m_ToolBarToggleActions, m_ImportActions, m_ExportActions, GetActions()}) {
        for (QAction *action : list)
            action->setVisible(true);
    }
    // Must come last: category actions made by AddAction are also in GetActions, so the loop above
    // has just shown them all, applicable or not.
    for (QAction *action : categoryActions)
        action->setVisible(applicable.contains(action));
}

int CModuleInterface::GetCategoryIndex(qint64 categoryBit) const
{
    // Finds the exponent by doubling. For 8, power runs 1, 2, 4, 8 and count ends at 3; for 6 it
    // stops at 8, which differs, so the result is -1. Zero and negative bits stop at power 1 and
    // give -1 too.
    qint64 power = 1;
    int count = 0;
    // Doubling stops before it would overflow: no power of two lies beyond.
    while (power < categoryBit && power <= std::numeric_limits<qint64>::max() / 2) {
        power *= 2;
        ++count;
    }
    return power == categoryBit ? count : -1;
}

QString CModuleInterface::RestoreRefusal(const QByteArray &) const
{
    return QStringLiteral("a restart file does not reopen %1 simulations").arg(m_Name);
}

QString CModuleInterface::GetCategoryName(qint64 categoryBit) const
{
    // value() returns an empty string for index -1 or one past the end, so a bad bit needs no test
    // here.
    return m_CategoryNames.value(GetCategoryIndex(categoryBit));
}

QIcon CModuleInterface::GetCategoryIcon(qint64 categoryBit) const
{
    return m_CategoryIcons.value(GetCategoryIndex(categoryBit));
}

qint64 CModuleInterface::GetCheckedCategoryMask(qint64 simulationId) const
{
    const QList<QAction *> applicable = GetCategoryActionsFor(simulationId);
    qint64 mask = 0;
    qint64 weight = 1;
    for (QAction *action : m_CategoryActions) {
        if (applicable.contains(action) && action->isChecked())
            mask += weight;
        // Doubles for skipped entries too, so that it stays 2^p at position p: with only positions
        // 0 and 3 applicable and checked, the mask is 1 + 8 = 9.
        weight *= 2;
    }
    return mask;
}

void CModuleInterface::SetCategories(const QList<QAction *> &actions, const QStringList &names,
                                     const QList<QIcon> &icons)
{
    m_CategoryActions = actions;
    m_CategoryNames = names;
    m_CategoryIcons = icons;
}

void CModuleInterface::RefreshViews(qint64 viewId)
{
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}

qint64 CModuleInterface::GetActiveViewId() const
{
    return CWidgetManager::Instance()->GetActiveViewId();
}

qint64 CModuleInterface::GetActiveSimulationId() const
{
    return CWidgetManager::Instance()->GetActiveSimulationId();
}

ISimulation *CModuleInterface::GetActiveSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(GetActiveSimulationId());
}

ISimulation *CModuleInterface::FindModuleSimulation(qint64 simulationId) const
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return simulation && simulation->GetModuleType() == GetType() ? simulation : nullptr;
}

QAction *CModuleInterface::AddAction(const QString &iconPath, const QString &text,
                                     const QString &toolTip)
{
    auto *action = new QAction(ThemedIcon(iconPath), text, CWidgetManager::Instance()->Find(1));
    action->setToolTip(toolTip.isEmpty() ? text : toolTip);
    m_Actions.append(action);
    return action;
}

QList<QAction *> CModuleInterface::GetActions() const
{
    QList<QAction *> actions;
    for (const QPointer<QAction> &action : m_Actions) {
        if (action)
            actions.append(action);
    }
    return actions;
}

QAction *CModuleInterface::AddTextAction(const QString &text)
{
    return AddAction(QString(), text, QString());
}

QMenu *CModuleInterface::AddMenu(const QString &title)
{
    // Made without a parent; the destructor deletes it unless a widget has become its parent by
    // then.
    auto *menu = new QMenu(title);
    m_Menus.append(menu);
    m_OwnedObjects.append(menu);
    return menu;
}

void CModuleInterface::AddWidget(QWidget *widget)
{
    m_Widgets.append(widget);
    m_OwnedObjects.append(widget);
}

QToolButton *CModuleInterface::AddToolButton()
{
    auto *button = new QToolButton();
    m_OwnedObjects.append(button);
    return button;
}

QToolBar *CModuleInterface::AddToolBar(const QString &title, qint32 area,
                                       const QString &toggleText)
{
    auto *toolBar = new QToolBar(title);
    toolBar->setObjectName(QString(title).remove(QLatin1Char(' ')));
    QAction *toggle = AddAction(QString(), toggleText, QString());
    toggle->setCheckable(true);
    // Checked before the connections are made; afterwards it would show the still parentless
    // toolbar as a window of its own.
    toggle->setChecked(true);
    QObject::connect(toggle, &QAction::toggled, toolBar, &QToolBar::setVisible);
    // setChecked emits toggled only on a change, which ends the round trip between the two
    // connections.
    QObject::connect(toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
    m_OwnedObjects.append(toolBar);
    m_ToolBars.append(toolBar);
    m_ToolBarToggleActions.append(toggle);
    // Runs parallel to m_ToolBars, so the two lists must grow together.
    m_ToolBarAreas.append(area);
    return toolBar;
}

QAction *CModuleInterface::MakeConvergenceHistoryCategory(qint64 categoryBit)
{
    const int position = GetCategoryIndex(categoryBit);
    if (position >= m_CategoryNames.size() || position >= m_CategoryIcons.size() ||
        position >= m_CategoryActions.size() || !m_CategoryActions[position])
        return nullptr;
    QAction *action = m_CategoryActions[position];
    action->setIcon(QIcon(QStringLiteral(":/Icons/plotter.png")));
    action->setText(QStringLiteral("Convergence History"));
    action->setCheckable(true);
    action->setChecked(true);
    // The lists hold their own copies, so changing the action alone would leave GetCategoryName
    // and GetCategoryIcon with the old values.
    m_CategoryNames[position] = action->text();
    m_CategoryIcons[position] = action->icon();
    return action;
}
