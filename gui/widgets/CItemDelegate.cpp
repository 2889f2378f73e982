/*
 * Takes the base delegate's size hint and replaces its height if one is set; the width stays.
 */
#include "gui/widgets/CItemDelegate.h"

QSize CItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    if (m_nRowHeight != -1)
        size.setHeight(m_nRowHeight);
    return size;
}
