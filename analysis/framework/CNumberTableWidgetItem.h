#pragma once

#include <QTableWidgetItem>

// A table cell that sorts by the number under Qt::UserRole, not by its text.
class CNumberTableWidgetItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;

    bool operator<(const QTableWidgetItem &other) const override;
};
