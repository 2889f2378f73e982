#pragma once

#include <QTableWidgetItem>

// A table cell that sorts by its number, not by its text. The number is kept
// beside the text (not as a second item value) and read under Qt::UserRole;
// copies share the text and the rest of the item values.
class CNumberTableWidgetItem : public QTableWidgetItem
{
public:
    CNumberTableWidgetItem(const QString &text, double number) : QTableWidgetItem(text), m_Number(number) {}

    QTableWidgetItem *clone() const override { return new CNumberTableWidgetItem(*this); }
    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;
    bool operator<(const QTableWidgetItem &other) const override;

private:
    CNumberTableWidgetItem(const CNumberTableWidgetItem &other) = default;

    double m_Number = 0.0;
};
