#pragma once

#include "foundation/geometry/IVector3D.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

class CFrisaForcingSelectable;
class CZone;
struct SZoneFaceRange;

// A force overlap: two zone faces, side 0 and side 1 ("Zone.0", "Zone.1"),
// each with an index range on the face, coupled by an overlap method,
// optionally limited by "Logi" layers and "Lmax". It sits in the depended
// item lists of its zones and follows their deletion, index flips,
// dimension changes and id offsets; every view draws it through one
// CFrisaForcingSelectable.
class CForcing : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 5;
    static constexpr qint64 kCategory = 1024;

    CForcing();
    // Leaves the depended item lists of its zones.
    ~CForcing() override;

    SZoneFaceRange GetSideRange(int side) const;
    qint64 GetSideZoneId(int side) const;
    qint32 GetSideFace(int side) const;
    IVector3D GetSideMin(int side) const;
    IVector3D GetSideMax(int side) const;
    CZone *GetSideZone(int side) const;

    // Only for another zone, and only with a simulation.
    void SetSide(int side, qint64 zoneId, qint32 face, const IVector3D &min, const IVector3D &max);
    // The whole new zone on the side's face.
    void SetSideZone(int side, qint64 zoneId);
    void SetSideFace(int side, qint32 face);
    void SetSideRange(int side, const IVector3D &min, const IVector3D &max);
    void SetLogi(qint64 logi);
    void SetLmax(double lmax);
    void SetOverlapMethod(qint64 method);
    void SetIsSuggest(bool suggest);
    void SwapSides();
    // The zone's index direction along the axis was reversed: a side on
    // that axis moves to the opposite face, any other side mirrors its range.
    void FlipZoneAxis(qint64 zoneId, int axis);

    void ApplyDimensions() override;
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;
    QJsonObject SaveDisplayJson(qint64 viewId) const override;
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version) override;
    void CreateSelectables(qint64 viewId) override;
    void OnDependencyChanged(qint64 itemId, qint32 change) override;
    void ForgetItem(qint64 itemId) override;
    void OffsetIds(qint64 offset) override;
    // One "-chimera" line per pair of crop pieces, one of each side's zone,
    // that the ranges reach; false when a zone is excluded.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;

protected:
    ISelectable *MakeMainSelectable(qint64 viewId) override;

private:
    QVector<CFrisaForcingSelectable *> ForcingSelectables() const;
    // The side's zone id, face and range into every selectable.
    void PushSide(int side) const;
};
