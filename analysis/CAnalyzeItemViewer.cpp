#include "analysis/CAnalyzeItemViewer.h"

#include "analysis/framework/CAnalyzeItemManager.h"
#include "analysis/framework/CAnalyzeItemWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

CAnalyzeItemViewer::CAnalyzeItemViewer(qint64 viewId, qint64 viewIndex, qint64 itemType, QWidget *parent)
    : IAnalyzeItemViewer(viewId, viewIndex), m_nItemType(itemType)
{
    setParent(parent);
    setObjectName("CAnalyzeItemViewer");
    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pTitle = new QLabel("No Analysis Item", this);
    m_pTitle->setObjectName("m_pViewName");
    m_pLayout->addWidget(m_pTitle, 0, 0);
    m_pLayout->setRowStretch(1, 1);
    // A pane split off for an item type shows a new item of that type.
    if (CAnalyzeItem *item = CAnalyzeItemManager::Instance()->CreateAnalyzeItem(int(itemType))) {
        ShowItem(item->GetId(), item->Widget(0));
        emit item->SignalItemActivated(item->GetId());
    }
}

void CAnalyzeItemViewer::ShowItem(qint64 itemId, QWidget *itemWidget)
{
    if (m_pItemWidget && m_pItemWidget != itemWidget)
        m_pItemWidget->setParent(nullptr);
    m_pItemWidget = itemWidget;
    m_nAnalyzeItemId = itemWidget ? itemId : -1;
    if (itemWidget)
        m_pLayout->addWidget(itemWidget, 1, 0);
    m_pTitle->setText(itemWidget ? itemWidget->windowTitle() : QString("No Analysis Item"));
    emit SignalAnalyzeItemLoaded(m_nViewIndex, m_nAnalyzeItemId);
}

void CAnalyzeItemViewer::ToggleExpanded()
{
    m_bExpanded = !m_bExpanded;
    emit SignalExpand(m_nViewIndex, m_bExpanded);
}

void CAnalyzeItemViewer::mousePressEvent(QMouseEvent *event)
{
    emit SignalActivated(m_nViewIndex);
    QWidget::mousePressEvent(event);
}

namespace
{
IAnalyzeItemViewer *MakeAnalyzeItemViewer(qint64 viewId, qint64 viewIndex, qint64 itemType)
{
    return new CAnalyzeItemViewer(viewId, viewIndex, itemType);
}

const IAnalyzeItemViewer::Installation kInstallation(&MakeAnalyzeItemViewer);
} // namespace
