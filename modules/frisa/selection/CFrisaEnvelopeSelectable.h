#pragma once

#include "foundation/geometry/IVector3D.h"
#include "selection/selectables/CSelectable.h"

class CSurfaceDrawable;

// An envelope of a zone (mask 8): an IJK box drawn as its six faces, the
// min face of each axis at the start, the max face at the end.
class CFrisaEnvelopeSelectable : public CSelectable
{
    Q_OBJECT

public:
    CFrisaEnvelopeSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, const IVector3D &start,
                             const IVector3D &end, qint64 envelopeId, bool registerNow);

    qint64 GetEnvelopeId() const { return m_nEnvelopeId; }
    const IVector3D &GetEnvelopeStart() const { return m_Start; }
    const IVector3D &GetEnvelopeEnd() const { return m_End; }
    // Each changed component moves the range of all faces and its min (or
    // max) face; an unchanged one sends no update.
    void SetEnvelopeStart(const IVector3D &start);
    void SetEnvelopeStartComponent(qint32 axis, qint64 value);
    void SetEnvelopeEnd(const IVector3D &end);
    void SetEnvelopeEndComponent(qint32 axis, qint64 value);
    // Faces in the order Imin, Imax, Jmin, Jmax, Kmin, Kmax.
    CSurfaceDrawable *GetFace(int face) const { return m_Faces[face]; }

    // "ItemOrder", by default the zone id + 10000 x the envelope id.
    qint64 GetItemOrder() const override;
    // "Envelope (i , j , k) - (i , j , k) [<zone>]"
    QString GetStatusbarString() const override;
    // Column 0 the zone's name, column 1 "(i,j,k)-(i,j,k)".
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

private:
    IVector3D m_Start;
    IVector3D m_End;
    qint64 m_nEnvelopeId = -1;
    CSurfaceDrawable *m_Faces[6] = {};
};
