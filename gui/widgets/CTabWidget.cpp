#include "gui/widgets/CTabWidget.h"

#include "gui/widgets/CTabBar.h"

CTabWidget::CTabWidget(QWidget *parent) : QTabWidget(parent), m_pTabBar(new CTabBar(this))
{
    setTabBar(m_pTabBar);
}
