#pragma once

#include "selection/selectables/CSelectable.h"
#include "view/opengl/IExtremePointMarkers.h"

#include <QColor>
#include <QVector>

// Marks where a scalar variable reaches its minimum and maximum over a list
// of subject selectables, one extreme record per subject. For now it holds
// what the views read; computing the records joins it later.
class CExtremePointSelectable : public CSelectable, public IExtremePointMarkers
{
    Q_OBJECT

public:
    // The extreme of one subject; valid when the maximum is not below the minimum.
    struct SSubjectExtreme
    {
        double minimum = 1.0;
        double maximum = -1.0;
        DVector3D minimumLocation;
        DVector3D maximumLocation;
    };

    CExtremePointSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);

    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    // The index of the valid record of a computed subject with the overall
    // minimum (0) or maximum (1); ties keep the earlier subject; -1 for none.
    qint64 FindExtremeSubject(int which) const override;
    DVector3D GetSubjectLocation(qint64 subject, int which) const override;

    bool IsMarkerVisible() const override { return m_bVisible; }
    bool GetShowLabel() const override { return m_bShowLabel; }
    bool GetShowMinimum() const override { return m_bShowMinimum; }
    bool GetShowMaximum() const override { return m_bShowMaximum; }
    QColor GetMinimumColor() const override { return m_MinimumColor; }
    QColor GetMaximumColor() const override { return m_MaximumColor; }

    bool m_bVisible = true;
    bool m_bShowLabel = true;
    bool m_bShowMinimum = true;
    bool m_bShowMaximum = true;
    QColor m_MinimumColor = Qt::red;
    QColor m_MaximumColor = Qt::blue;
    QVector<qint64> m_Subjects; // serials of the subject selectables
    QVector<bool> m_SubjectValid; // false until the subject's record is computed
    QVector<SSubjectExtreme> m_SubjectExtremes;
};
