#pragma once

#include "selection/selectables/CFaceSelectable.h"

class CSurfaceDrawable;

// A boundary condition on a zone face (mask 16). Beside the face it draws a
// partner surface, shown only for the types that join the face to the
// opposite face (4 Periodic, 5 Omesh), where it stands on that face. The
// setters below hide the surface setters of the base so that the partner
// follows every change; the zone calls them on this class.
class CFrisaBCSelectable : public CFaceSelectable
{
    Q_OBJECT

public:
    CFrisaBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face, qint32 bcType,
                       qint64 bcId, bool registerNow);

    qint32 GetBCType() const { return m_nBCType; }
    qint64 GetBCId() const { return m_nBCId; }
    CSurfaceDrawable *GetPartnerDrawable() const { return m_pPartner; }
    // Also the unify type; moves and shows or hides the partner.
    void SetBCType(qint32 bcType);

    void SetBlockFace(qint64 face);
    void SetConstDirection(qint32 direction);
    void SetConstIndices(const IVector3D &indices);
    void SetConstIndex(qint32 axis, qint64 index);
    void SetRangeStartComponent(qint32 axis, qint64 value);
    void SetRangeStart(const IVector3D &start);
    void SetRangeEndComponent(qint32 axis, qint64 value);
    void SetRangeEnd(const IVector3D &end);

    // "ItemOrder", by default the zone id + 10000 x the BC type.
    qint64 GetItemOrder() const override;
    // "Boundary <type> [<face text>]", or "[Idim]" etc. for the joining types.
    QString GetStatusbarString() const override;
    // Column 0 the zone's name, column 1 "<type> @ <face> <range I/J/K>".
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    // The face identity, then the BC id.
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;

private:
    bool JoinsOppositeFace() const { return m_nBCType == 4 || m_nBCType == 5; }
    // "Idim", "Jdim" or "Kdim" by the face's direction.
    QString DirectionWord() const;
    // The partner's place on the direction for the face standing at index.
    void PlacePartner();

    qint32 m_nBCType = 0;
    qint64 m_nBCId = -1;
    CSurfaceDrawable *m_pPartner = nullptr;
};
