#pragma once

#include "selection/selectables/CSelectable.h"

#include <QStringList>

class CPolygonPackDrawable;

// Labelled planar polygons in gray, with a detail text after the count in
// its panel and status texts. Registers itself.
class CPolygonPackSelectable : public CSelectable
{
    Q_OBJECT

public:
    CPolygonPackSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                           const QVector<QVector<DVector3D>> &polygons, const QVector<QVector<qint64>> &triangles,
                           const QStringList &labels);

    // Column 0 the item's name, column 1 "<count> Polygons <detail>".
    QString GetColumnText(qint64 column) const override;
    // "Polygons: <item type> <name> <detail>[<count>]".
    QString GetStatusbarString() const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    virtual qint64 GetPolygonCount() const;
    CPolygonPackDrawable *GetPack() const { return m_pPack; }

private:
    CPolygonPackDrawable *m_pPack = nullptr;
};
