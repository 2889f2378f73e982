/*
 * Links a displayed widget to its analysis item and turns mouse and drop events into calls on that
 * item. Each handler looks the item up anew through the manager and does nothing to it when the
 * lookup gives null. A drag is accepted on entry only if it has a source widget and the item can
 * take its data; the drop then hands the data to the item.
 */
#include "analysis/framework/items/CAnalyzeItemWidget.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

CAnalyzeItemWidget::CAnalyzeItemWidget(qint64 itemId, QWidget *parent) : QWidget(parent), m_nItemId(itemId)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MouseTracking, true);
}

CAnalyzeItem *CAnalyzeItemWidget::Item() const
{
    return CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
}

CDataFilter *CAnalyzeItemWidget::DataFilterOfSource(qint64 index) const
{
    const CAnalyzeItem *item = Item();
    if (!item || index < 0 || index >= item->DataSourceCount())
        return nullptr;
    // The item stores only the filter's id, so this second lookup can give null although the
    // source exists.
    return CDataFilterManager::Instance()->FindDataFilter(item->DataSourceFilterId(index));
}

void CAnalyzeItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (CAnalyzeItem *item = Item())
        emit item->SignalItemActivated(item->GetId());
}

void CAnalyzeItemWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags from other programs carry no source widget of this process.
    CAnalyzeItem *item = Item();
    if (item && DropSource(event) && item->CanDropMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void CAnalyzeItemWidget::dropEvent(QDropEvent *event)
{
    CAnalyzeItem *item = Item();
    // The source is checked again here, while CanDropMimeData is asked only on entry.
    if (!item || !DropSource(event)) {
        event->ignore();
        return;
    }
    item->DropMimeData(event->mimeData());
    event->acceptProposedAction();
}

const QObject *CAnalyzeItemWidget::DropSource(const QDropEvent *event) const
{
    return event->source();
}
