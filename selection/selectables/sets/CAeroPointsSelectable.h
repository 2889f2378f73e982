#pragma once

#include "selection/selectables/sets/CPointCloudSelectable.h"

// A point cloud that follows the structural points of a Kelvo
// structural-points item (type 3) through the time of its own view, with a
// marker style; the item's texts in the item panel and status bar.
class CAeroPointsSelectable : public CPointCloudSelectable
{
    Q_OBJECT

public:
    CAeroPointsSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                          const QVector<DVector3D> &points, bool registerNow);

    QString GetStatusbarString() const override;
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    // The item's points at the view's time; nothing unless the item is of
    // type 3 and has frames.
    void RefreshPoints();
    // Colour, point size, sphere scale, alpha 1 - transparency / 100 (kept
    // while selected) and the sphere flag of the cloud.
    void ApplyMarkerStyle(double pointSize, bool spheres, const QColor &color, double sphereScale,
                          qint64 transparencyPercent);

public slots:
    void SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId);
};
