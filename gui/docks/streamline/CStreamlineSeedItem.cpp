#include "gui/docks/streamline/CStreamlineSeedItem.h"

CStreamlineSeedItem::CStreamlineSeedItem(const QString &text) : QTableWidgetItem(text)
{
}

QVariant CStreamlineSeedItem::data(int role) const
{
    const QVariant stored = QTableWidgetItem::data(role);
    if (stored.isValid())
        return stored;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole)
        return QTableWidgetItem::data(Qt::DisplayRole);
    return stored;
}

QTableWidgetItem *CStreamlineSeedItem::clone() const
{
    return new CStreamlineSeedItem(*this);
}
