#pragma once

#include <QTabWidget>

class CTabBar;

// The simulation tabs of the main window, with their own tab bar.
class CTabWidget : public QTabWidget
{
public:
    explicit CTabWidget(QWidget *parent = nullptr);

    CTabBar *GetTabBar() const { return m_pTabBar; }
    // The simulation id of every tab in tab order (-1 for none).
    void SetSimulationIds(const QList<qint64> &ids);

private:
    CTabBar *m_pTabBar;
};
