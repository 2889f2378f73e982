#pragma once

#include "foundation/geometry/IVector3D.h"
#include "selection/selectables/CItemSelectable.h"

class CSurfaceDrawable;
class QColor;

// A force overlap between faces of two zones (mask 1024): on each side an
// IJK box drawn as its six faces, reaching "Logi" + 1 node layers from the
// face into the zone.
class CFrisaForcingSelectable : public CItemSelectable
{
    Q_OBJECT

public:
    struct SSide
    {
        qint64 zoneId = -1;
        qint32 face = 4;
        IVector3D min;
        IVector3D max;
    };

    CFrisaForcingSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, const SSide &side0,
                            const SSide &side1, qint64 logi, bool registerNow);

    const SSide &GetSide(int side) const { return m_Sides[side]; }
    qint64 GetLogi() const { return m_nLogi; }
    // Another zone restarts the side at the whole zone and face Kmin.
    void SetSideZone(int side, qint64 zoneId);
    void SetSideFace(int side, qint32 face);
    void SetSideMin(int side, const IVector3D &min);
    void SetSideMax(int side, const IVector3D &max);
    void SetLogi(qint64 logi);
    void SetSideColor(int side, const QColor &color);
    void SetSideDisplayType(int side, int displayType);
    // Faces Imin, Imax, Jmin, Jmax, Kmin, Kmax of a side.
    CSurfaceDrawable *GetFace(int side, int face) const { return m_Faces[side][face]; }

    // "Force Overlap Between [<zone 0>] and [<zone 1>]"
    QString GetStatusbarString() const override;
    // Columns 0 and 1 the zones' names ("-" for a missing zone).
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    // Redraws the side's box: the stored range, along the face direction
    // Logi + 1 layers from the face, clipped to the zone.
    void RebuildSide(int side);
    void PlaceSide(int side);

    SSide m_Sides[2];
    qint64 m_nLogi = 0;
    CSurfaceDrawable *m_Faces[2][6] = {};
};
