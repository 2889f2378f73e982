#pragma once

#include <QTableWidgetItem>

// A cell of the seed table: its text centred, with the text as its tool tip. Only the text is stored;
// alignment and tool tip come from it unless set on the item.
class CStreamlineSeedItem : public QTableWidgetItem
{
public:
    explicit CStreamlineSeedItem(const QString &text);

    QVariant data(int role) const override;
    QTableWidgetItem *clone() const override;
};
