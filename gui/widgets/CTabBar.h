#pragma once

#include <QList>
#include <QTabBar>

// The bar of the simulation tabs: one simulation id per tab, in tab order,
// filled by the main window; a double click on a tab renames its simulation.
class CTabBar : public QTabBar
{
public:
    explicit CTabBar(QWidget *parent = nullptr) : QTabBar(parent) {}

    QList<qint64> m_SimulationIds;

    // Every tab of the simulation gets the text.
    void SetSimulationTabText(qint64 simulationId, const QString &text);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
