#pragma once

#include <QTabWidget>

class CTabBar;

// The simulation tabs of the main window, with their own tab bar.
class CTabWidget : public QTabWidget
{
public:
    explicit CTabWidget(QWidget *parent = nullptr);

    CTabBar *GetTabBar() const { return m_pTabBar; }

private:
    CTabBar *m_pTabBar;
};
