/*
 * Checks and describes a boundary range on a structured block, handling I, J and K as axes 0 to 2
 * and coding a face as twice its axis, plus one at the maximum end.
 */
#include "io/BlockFaceBoundary.h"

bool BlockFaceBoundary::LiesWithin(const IVector3D &dims) const
{
    const qint64 first[3] = {iMin, jMin, kMin};
    const qint64 last[3] = {iMax, jMax, kMax};
    const qint64 size[3] = {dims.i, dims.j, dims.k};
    for (int a = 0; a < 3; ++a) {
        if (first[a] < 1 || first[a] > size[a] || last[a] < 1 || last[a] > size[a])
            return false;
    }
    return true;
}

qint32 BlockFaceBoundary::FaceOn(const IVector3D &dims, int axes) const
{
    const qint64 first[3] = {iMin, jMin, kMin};
    const qint64 last[3] = {iMax, jMax, kMax};
    const qint64 size[3] = {dims.i, dims.j, dims.k};
    for (int a = 0; a < axes && a < 3; ++a) {
        if (first[a] != last[a])
            continue;
        if (first[a] == 1)
            return 2 * a;
        return first[a] == size[a] ? 2 * a + 1 : -1;
    }
    return -1;
}

qint32 BlockFaceBoundary::GetConstDirection() const
{
    return face >= 0 && face <= 5 ? face / 2 : 0;
}

qint64 BlockFaceBoundary::GetConstIndex() const
{
    if (face < 0 || face > 5)
        return 1;
    const qint64 start[3] = {iMin, jMin, kMin};
    return start[face / 2];
}

QString BlockFaceBoundary::DisplayName() const
{
    if (!name.isEmpty() || conditionName.isEmpty())
        return name;
    return conditionType.isEmpty() ? conditionName : QStringLiteral("%1 (%2)").arg(conditionName, conditionType);
}
