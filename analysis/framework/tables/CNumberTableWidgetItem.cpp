/*
 * Keeps a cell's number in a member and answers Qt::UserRole and sorting from it, while the other
 * roles go to the base class.
 */
#include "analysis/framework/tables/CNumberTableWidgetItem.h"

QVariant CNumberTableWidgetItem::data(int role) const
{
    if (role == Qt::UserRole)
        return m_Number;
    return QTableWidgetItem::data(role);
}

void CNumberTableWidgetItem::setData(int role, const QVariant &value)
{
    // The stored copy tells the table of the change; reads take the member.
    if (role == Qt::UserRole)
        m_Number = value.toDouble();
    QTableWidgetItem::setData(role, value);
}

bool CNumberTableWidgetItem::operator<(const QTableWidgetItem &other) const
{
    if (const auto *number = dynamic_cast<const CNumberTableWidgetItem *>(&other))
        return m_Number < number->m_Number;
    // A plain cell is compared by its own Qt::UserRole value, which counts as 0 if it holds no
    // number.
    return m_Number < other.data(Qt::UserRole).toDouble();
}
