/*
 * Shows a seed's point or cell in the table, writing its text only when data or setData first
 * needs it and keeping that text for later calls.
 */
#include "gui/docks/streamline/CStreamlineSeedItem.h"

#include "gui/docks/streamline/StreamlineSeedText.h"

CStreamlineSeedItem::CStreamlineSeedItem(const DVector3D &point) : m_Point(point)
{
}

CStreamlineSeedItem::CStreamlineSeedItem(const IVector3D &cell) : m_Cell(cell), m_bCell(true)
{
}

QString CStreamlineSeedItem::Text() const
{
    if (m_Text.isNull())
        m_Text = m_bCell ? StreamlineSeedText::CellText(m_Cell) : StreamlineSeedText::PointText(m_Point);
    return m_Text;
}

QVariant CStreamlineSeedItem::data(int role) const
{
    // A value stored on the item goes first; the defaults below fill in only the roles that hold
    // none.
    const QVariant stored = QTableWidgetItem::data(role);
    if (stored.isValid())
        return stored;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole)
        return data(Qt::DisplayRole);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Text();
    return stored;
}

void CStreamlineSeedItem::setData(int role, const QVariant &value)
{
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    // Compared only while no text is stored: once one is, the base class does its own comparison.
    if (text && !QTableWidgetItem::data(Qt::DisplayRole).isValid() && value == QVariant(Text()))
        return;
    QTableWidgetItem::setData(role, value);
}

QTableWidgetItem *CStreamlineSeedItem::clone() const
{
    // The copy takes along the point or cell, the flag that tells them apart and any text already
    // written.
    return new CStreamlineSeedItem(*this);
}
