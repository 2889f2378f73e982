/*
 * Narrows the structured data module to what a CGNS simulation offers, and adds convergence
 * histories. Most overrides let the base class do its work first and then take away or append
 * entries, so the result depends on that order. An empty list from the base means the simulation
 * is not one of this module's, and it stays empty.
 */
#include "modules/structured/CCgnsStructModule.h"

#include "modules/structured/model/CCgnsStructSimulation.h"

#include <QAction>

CCgnsStructModule::CCgnsStructModule() : CPlot3DModule(kType, QStringLiteral("CGNS Structured")) {}

IModuleInterface *CCgnsStructModule::Create()
{
    return new CCgnsStructModule();
}

bool CCgnsStructModule::HasConvergenceHistories(qint64 simulationId) const
{
    const auto *simulation = dynamic_cast<const CCgnsStructSimulation *>(FindOwnSimulation(simulationId));
    return simulation && simulation->HasConvergenceHistories();
}

void CCgnsStructModule::CreateUi()
{
    CPlot3DModule::CreateUi();
    // Made once: a second call keeps the action that already exists.
    if (!m_pConvergenceAction)
        m_pConvergenceAction = MakeConvergenceHistoryCategory(kConvergenceCategory);
}

void CCgnsStructModule::UpdateUi(qint64 simulationId)
{
    CPlot3DModule::UpdateUi(simulationId);
    for (QAction *action :
         {GetImportPlot3DAction(), GetExportPlot3DAction(), GetImportFieldViewAction(), GetCreateSurfaceAction()}) {
        // The base class pointers are null until its CreateUi has made the actions.
        if (action)
            action->setVisible(false);
    }
}

void CCgnsStructModule::HideCreateSurface()
{
    if (QAction *action = GetCreateSurfaceAction()) {
        action->setEnabled(false);
        action->setVisible(false);
    }
}

void CCgnsStructModule::UpdateActions(qint64 viewId, qint64 simulationId)
{
    CPlot3DModule::UpdateActions(viewId, simulationId);
    // Comes after the base call, which enables the action again when the selection is all blocks
    // or all faces.
    HideCreateSurface();
}

void CCgnsStructModule::FillContextMenu(QMenu *menu, qint64 simulationId)
{
    // Comes before the base call here, because that call puts the create actions, this one among
    // them, into the menu.
    HideCreateSurface();
    CPlot3DModule::FillContextMenu(menu, simulationId);
}

QVector<qint64> CCgnsStructModule::GetItemTypes(qint64 simulationId) const
{
    QVector<qint64> types = CPlot3DModule::GetItemTypes(simulationId);
    // Bit 1 is the Surfaces category, whose action GetCategoryActionsFor removes as well.
    types.removeAll(1);
    if (!types.isEmpty() && HasConvergenceHistories(simulationId))
        types.append(kConvergenceCategory);
    return types;
}

QList<QAction *> CCgnsStructModule::GetCategoryActionsFor(qint64 simulationId) const
{
    QList<QAction *> actions = CPlot3DModule::GetCategoryActionsFor(simulationId);
    actions.removeAll(GetSurfacesCategoryAction());
    if (!actions.isEmpty() && m_pConvergenceAction && HasConvergenceHistories(simulationId))
        actions.append(m_pConvergenceAction);
    return actions;
}

QString CCgnsStructModule::GetCategoryName(qint64 categoryBit) const
{
    // The base class names this category "Boundary Surfaces".
    if (categoryBit == 128)
        return QStringLiteral("Boundary Conditions");
    return GetCategoryNames().value(GetCategoryIndex(categoryBit));
}
