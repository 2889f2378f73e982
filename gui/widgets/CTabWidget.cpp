/*
 * Installs a CTabBar in place of the default bar and hands it the simulation ids.
 */
#include "gui/widgets/CTabWidget.h"

#include "gui/widgets/CTabBar.h"

CTabWidget::CTabWidget(QWidget *parent) : QTabWidget(parent), m_pTabBar(new CTabBar(this))
{
    setTabBar(m_pTabBar);
}

void CTabWidget::SetSimulationIds(const QList<qint64> &ids)
{
    if (m_pTabBar->m_SimulationIds != ids)
        m_pTabBar->m_SimulationIds = ids;
}
