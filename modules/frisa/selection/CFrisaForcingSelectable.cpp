/*
 * Draws the two sides of a force overlap, each as a box of six surface drawables on its own zone.
 * A side stores a zone, a face and an index range, while the box shown is derived from these and
 * from the layer count that both sides share. The side setters skip an unchanged value, store a
 * new one and go through RebuildSide, which recomputes the box and notifies the manager. Colour
 * and display type go straight to the drawables and leave the box alone.
 */
#include "modules/frisa/selection/CFrisaForcingSelectable.h"

#include "selection/CSelectableManager.h"
#include "selection/selectables/ItemTexts.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <algorithm>

CFrisaForcingSelectable::CFrisaForcingSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                                 const SSide &side0, const SSide &side1, qint64 logi,
                                                 bool registerNow)
    : CItemSelectable(mask, simulationId, viewId, itemId, false), m_Sides{side0, side1}, m_nLogi(logi)
{
    for (int side = 0; side < 2; ++side) {
        for (int face = 0; face < 6; ++face) {
            const SSide &s = m_Sides[side];
            // The drawables belong to the side's zone rather than to this item's id. The plane
            // given here is provisional; PlaceSide below sets the real one for each face.
            m_Faces[side][face] =
                new CSurfaceDrawable(simulationId, viewId, s.zoneId, face / 2, s.min, s.min, s.max);
            AddOwnDrawable(m_Faces[side][face]);
        }
        // PlaceSide is called directly, not through RebuildSide, because no update should go out
        // before the item is registered.
        PlaceSide(side);
    }
    if (registerNow)
        Register();
}

void CFrisaForcingSelectable::RebuildSide(int side)
{
    PlaceSide(side);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CFrisaForcingSelectable::PlaceSide(int side)
{
    const SSide &s = m_Sides[side];
    const IVector3D dims = ItemNodeDimensions(GetSimulationId(), s.zoneId, IVector3D{0, 0, 0});
    // Work on copies: the stored range must survive, so that choosing a face on another axis later
    // brings back the stored limits on this one.
    IVector3D min = s.min;
    IVector3D max = s.max;
    // Faces pair up by axis: 4 and 5 both give axis 2, the even one being the min side. A face of
    // 6 or more gives an axis above 2 and leaves the stored range as it is.
    const qint32 axis = s.face / 2;
    if (axis >= 0 && axis < 3) {
        if (s.face % 2 == 1) {
            // With 33 nodes and a layer value of 2 this gives 31 to 33, three node layers. A value
            // of 40 would give -7, which is raised to 1, so the box then spans the whole axis.
            min.At(axis) = std::max<qint64>(dims.At(axis) - m_nLogi, 1);
            max.At(axis) = dims.At(axis);
        } else {
            min.At(axis) = 1;
            // The mirrored case: 33 nodes and a value of 2 give 1 to 3, and a value of 40 is cut
            // to 33.
            max.At(axis) = std::min(dims.At(axis), m_nLogi + 1);
        }
    }
    // The zone id is passed again because SetSideZone may have changed it since the drawables were
    // made.
    for (int face = 0; face < 6; ++face)
        m_Faces[side][face]->Reset(s.zoneId, face % 2 == 0 ? min : max, min, max);
}

void CFrisaForcingSelectable::SetSideZone(int side, qint64 zoneId)
{
    SSide &s = m_Sides[side];
    if (s.zoneId == zoneId)
        return;
    // The fields are set directly, not through the other setters, so the box is rebuilt once from
    // a complete side. The old range and face are dropped because they referred to the former
    // zone's nodes.
    s.zoneId = zoneId;
    s.min = IVector3D{1, 1, 1};
    s.max = ItemNodeDimensions(GetSimulationId(), zoneId, IVector3D{0, 0, 0});
    s.face = 4;
    RebuildSide(side);
}

void CFrisaForcingSelectable::SetSideFace(int side, qint32 face)
{
    if (m_Sides[side].face == face)
        return;
    m_Sides[side].face = face;
    RebuildSide(side);
}

void CFrisaForcingSelectable::SetSideMin(int side, const IVector3D &min)
{
    if (m_Sides[side].min == min)
        return;
    m_Sides[side].min = min;
    RebuildSide(side);
}

void CFrisaForcingSelectable::SetSideMax(int side, const IVector3D &max)
{
    if (m_Sides[side].max == max)
        return;
    m_Sides[side].max = max;
    RebuildSide(side);
}

void CFrisaForcingSelectable::SetLogi(qint64 logi)
{
    if (m_nLogi == logi)
        return;
    m_nLogi = logi;
    // The layer value is shared, so both boxes change, and each rebuild sends its own update.
    RebuildSide(0);
    RebuildSide(1);
}

void CFrisaForcingSelectable::SetSideColor(int side, const QColor &color)
{
    for (CSurfaceDrawable *face : m_Faces[side]) {
        face->SetShadeColor(color);
        face->SetWireframeColor(color);
    }
}

void CFrisaForcingSelectable::SetSideDisplayType(int side, int displayType)
{
    for (CSurfaceDrawable *face : m_Faces[side])
        face->SetDisplayType(displayType);
}

QString CFrisaForcingSelectable::GetStatusbarString() const
{
    return QStringLiteral("Force Overlap Between [%1] and [%2]").arg(GetColumnText(0), GetColumnText(1));
}

QString CFrisaForcingSelectable::GetColumnText(qint64 column) const
{
    // The column number doubles as the side index, so the range check must come before the array
    // access.
    if (column == 0 || column == 1)
        return ItemDisplayName(GetSimulationId(), m_Sides[column].zoneId, QStringLiteral("-"));
    return QStringLiteral(" ");
}

ISelectable *CFrisaForcingSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(new CFrisaForcingSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_Sides[0],
                                                   m_Sides[1], m_nLogi, true));
}
