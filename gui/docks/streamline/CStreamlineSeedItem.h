#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QTableWidgetItem>

// A cell of the seed table, showing a seed's point or cell: its text centred, with the text as its
// tool tip. The item keeps the point or the cell and writes its text when first asked for it; text,
// alignment and tool tip set on the item take the place of these.
class CStreamlineSeedItem : public QTableWidgetItem
{
public:
    explicit CStreamlineSeedItem(const DVector3D &point);
    explicit CStreamlineSeedItem(const IVector3D &cell);

    QVariant data(int role) const override;
    // Its own text set again changes nothing and tells no one, as for a text stored on the item.
    void setData(int role, const QVariant &value) override;
    QTableWidgetItem *clone() const override;

private:
    QString Text() const;

    DVector3D m_Point;
    IVector3D m_Cell;
    bool m_bCell = false;
    mutable QString m_Text;
};
