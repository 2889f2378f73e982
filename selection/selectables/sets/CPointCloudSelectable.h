#pragma once

#include "selection/selectables/CSelectable.h"

class CPointCloudDrawable;

// A set of points handed in by its creator (the sampling filters show their
// sample points with it), in gray; empty panel and status texts.
class CPointCloudSelectable : public CSelectable
{
    Q_OBJECT

public:
    CPointCloudSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                          const QVector<DVector3D> &points, bool registerNow);

    QString GetStatusbarString() const override { return QString(); }
    QString GetColumnText(qint64) const override { return QString(); }
    // The current points and display settings; not a main selectable, since
    // no properties are copied.
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    CPointCloudDrawable *GetCloud() const { return m_pCloud; }

private:
    CPointCloudDrawable *m_pCloud = nullptr;
};
