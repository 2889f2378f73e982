/*
 * Ties tabs to simulations through the id list, whose position is the tab index. Renaming sets
 * only the simulation's name; the tab text changes through SetSimulationTabText.
 */
#include "gui/widgets/CTabBar.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"

#include <QMouseEvent>

void CTabBar::SetSimulationTabText(qint64 simulationId, const QString &text)
{
    // Bounded by both sizes, as ids and tabs are filled separately.
    for (int tab = 0; tab < m_SimulationIds.size() && tab < count(); ++tab) {
        if (m_SimulationIds.at(tab) == simulationId)
            setTabText(tab, text);
    }
}

void CTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QTabBar::mouseDoubleClickEvent(event);
        return;
    }
    // The current tab is meant, wherever on the bar the double click fell.
    const int tab = currentIndex();
    if (tab < 0 || tab >= m_SimulationIds.size())
        return;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_SimulationIds.at(tab));
    if (!simulation)
        return;
    QString name = tabText(tab);
    if (IPromptService::Instance().AskText(this, QStringLiteral("Rename Simulation"), QStringLiteral("Name"), name)
        && !name.isEmpty())
        simulation->SetName(name);
}
