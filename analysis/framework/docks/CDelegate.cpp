/*
 * Draws cells as Qt's standard delegate does, adding a frame beneath those of marked rows, and can
 * override the height that the style suggests.
 */
#include "analysis/framework/docks/CDelegate.h"

#include <QPainter>
#include <QTreeView>

CDelegate::CDelegate(QTreeView *view, int rowHeight) : QStyledItemDelegate(view), m_pView(view), m_nRowHeight(rowHeight)
{
}

void CDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QAbstractItemModel *model = m_pView ? m_pView->model() : index.model();
    // The marker is read from column 0 whichever cell is drawn, so the other cells of a marked row
    // get the frame too.
    if (model && model->data(index.sibling(index.row(), 0), MarkerRole).toInt() == 1) {
        painter->setPen(QPen(QColor(Qt::lightGray), 0.5));
        painter->drawRect(option.rect);
    }
    painter->restore();
    QStyledItemDelegate::paint(painter, option, index);
}

QSize CDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_nRowHeight != -1)
        size.setHeight(m_nRowHeight);
    return size;
}
