/*
 * Turns the boundary conditions of the structured zones into block-face records and sorts out
 * those that give none. ReadStructuredCgnsBoundaryConditions gathers the facts of the bases once,
 * then walks the zones in the order of ListStructuredZones, where a zone's position is its block
 * index, and hands each condition to ReadCondition. That brings point lists, vertex ranges and
 * face ranges to one form, first and last vertex, and tests it against the zone's node counts. A
 * skipped condition leaves its name behind, while a refusal ends the walk and discards what was
 * gathered. CGNS numbers count from 1 here, block indices from 0.
 */
#include "io/cgns/structured/StructuredCgnsBoundaryConditions.h"

#include "foundation/CDebugLog.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/boundaries/CgnsConditionRefusals.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Per base: its cell dimension and whether each family's condition is a
// wall.
struct SBaseFacts
{
    // The 3 also serves a base whose dimensions did not read: it has no entry, and looking it up
    // gives a default SBaseFacts.
    int cellDimension = 3;
    // A family without a readable condition has no entry, which is not the same as false: the
    // condition's own type then decides.
    QHash<QString, bool> familyWalls;
};

// Goes by the name of the type, so that every wall variant counts without a list of codes:
// BCWallInviscid and BCWallViscous both match.
bool IsWallType(int type)
{
    return CCgnsFile::BCTypeName(type).contains(QLatin1String("Wall"), Qt::CaseInsensitive);
}

QHash<int, SBaseFacts> ReadBaseFacts(const CCgnsFile &file, int bases)
{
    QHash<int, SBaseFacts> facts;
    for (int b = 1; b <= bases; ++b) {
        int cell = 0;
        int physical = 0;
        if (!file.BaseDimensions(b, cell, physical))
            continue;
        SBaseFacts base;
        base.cellDimension = cell;
        int families = 0;
        if (file.FamilyCount(b, families)) {
            for (int f = 1; f <= families; ++f) {
                QString name;
                int conditions = 0;
                int type = 0;
                // Only the first condition of a family decides. Its type is asked for last, once
                // the count shows that there is a condition 1.
                if (file.Family(b, f, name, conditions) && conditions >= 1 &&
                    file.FamilyConditionType(b, f, 1, type))
                    base.familyWalls.insert(name, IsWallType(type));
            }
        }
        facts.insert(b, base);
    }
    return facts;
}

// Indices first .. first + count - 1 of `p`, as "1, 1, 2".
QString IndexText(const std::vector<qint64> &p, int first, int count)
{
    QStringList indices;
    // `p` must hold at least first + count indices; nothing is checked here.
    for (int a = first; a < first + count; ++a)
        indices.append(QString::number(p[static_cast<size_t>(a)]));
    return indices.join(QStringLiteral(", "));
}

void LogSkipped(const QString &text)
{
    DebugLog(text, 2, false, false);
}

// Whether the listed points (d indexes each) are every point of their
// bounding index range, each once; `points` becomes that range (first and
// last point).
bool ListIsBox(std::vector<qint64> &points, int d)
{
    // Needs at least one point, whole points of d indices and d of at most 3; ReadCondition sees
    // to all of these before the call.
    const size_t count = points.size() / static_cast<size_t>(d);
    qint64 low[3] = {0, 0, 0};
    qint64 high[3] = {0, 0, 0};
    for (int a = 0; a < d; ++a) {
        // The search starts from the first point, because a minimum started from 0 would stay
        // there for indices that count from 1.
        low[a] = high[a] = points[static_cast<size_t>(a)];
        for (size_t n = 0; n < count; ++n) {
            low[a] = std::min(low[a], points[n * d + a]);
            high[a] = std::max(high[a], points[n * d + a]);
        }
    }
    qint64 cells = 1;
    for (int a = 0; a < d; ++a) {
        cells *= high[a] - low[a] + 1;
        // Leaving as soon as the product passes the count means each span is multiplied onto a
        // number no larger than the count, not onto the product of other wide spans.
        if (cells > static_cast<qint64>(count))
            return false;
    }
    if (cells != static_cast<qint64>(count))
        return false;
    // An equal count does not prove a full box. The points (1, 1), (2, 2), (1, 1), (2, 2) are four
    // and span a box of four, yet two of its places are missing. With the counts equal, a missing
    // place means a repeated one, so looking for repeats is enough.
    std::vector<bool> seen(count, false);
    for (size_t n = 0; n < count; ++n) {
        size_t at = 0;
        // Numbers the places of the box from 0 with the first index running fastest. With low (1,
        // 1) and high (3, 2), the point (2, 2) gives 1 after the second index and 1 * 3 + 1 = 4
        // after the first, within the six places 0 to 5.
        for (int a = d - 1; a >= 0; --a)
            at = at * static_cast<size_t>(high[a] - low[a] + 1) + static_cast<size_t>(points[n * d + a] - low[a]);
        if (seen[at])
            return false;
        seen[at] = true;
    }
    // From here a list has the layout of a point range, so the caller treats both alike.
    points.assign(low, low + d);
    points.insert(points.end(), high, high + d);
    return true;
}

// What a face-centre range names.
enum class EFaces
{
    Named,
    // Faces of no one direction on the zone's boundary.
    OffFace,
    // Faces of one of two directions.
    Ambiguous,
};

// The range `p` (first and last point, `d` indices each) of a condition at
// a face-centre location as the vertices of its faces: face indices name,
// along the face, the cells whose faces they are (the CGNS standard's face
// indices), across it the plane of vertices. FaceCenter leaves the
// direction to the range: the one direction whose first and last index
// are one plane on the zone's boundary.
EFaces FaceRangeAsVertices(std::vector<qint64> &p, int d, int location, const IVector3D &dims)
{
    // In a zone of 5 x 4 x 3 nodes, the FaceCenter range (1, 1, 1) to (1, 3, 2) is constant only
    // in i, so it names i faces and becomes the vertices (1, 1, 1) to (1, 4, 3). The range (1, 1,
    // 1) to (1, 1, 2) could be i faces or j faces and is Ambiguous.
    const qint64 counts[3] = {dims.i, dims.j, dims.k};
    // Relies on the I, J and K face-centre codes following one another, which makes this 0, 1 or
    // 2.
    int across = location - CCgnsFile::kLocationIFaceCenter;
    if (location == CCgnsFile::kLocationFaceCenter) {
        across = -1;
        for (int a = 0; a < d; ++a) {
            const qint64 plane = p[static_cast<size_t>(a)];
            bool faces = plane == p[static_cast<size_t>(d + a)] && (plane == 1 || plane == counts[a]);
            // Along the face the indices are those of cells, of which there is one fewer than
            // nodes, so a last index equal to the node count rules this direction out.
            for (int b = 0; b < d && faces; ++b)
                faces = b == a || p[static_cast<size_t>(d + b)] < counts[b];
            if (faces && across >= 0)
                return EFaces::Ambiguous;
            if (faces)
                across = a;
        }
    }
    // Catches a FaceCenter range that fits no direction, still -1, and K faces in a base of cell
    // dimension 2.
    if (across < 0 || across >= d)
        return EFaces::OffFace;
    // A row of faces has one more vertex than faces: faces 1 to 3 have the vertices 1 to 4. Only
    // the last point moves, and the index across the face stays, being a vertex plane already.
    for (int a = 0; a < d; ++a) {
        if (a != across)
            ++p[static_cast<size_t>(d + a)];
    }
    return EFaces::Named;
}

// What became of one condition. Only Refused ends the reading of the file; the two skipped
// outcomes let the next condition follow.
enum class ECondition
{
    Taken,
    // Points that fill no index range, which no block face holds.
    Scattered,
    // Lying on none of the zone's faces.
    OffFace,
    // Not read as its file defines it: the zone is refused.
    Refused,
};

// Condition k as a boundary of the block; `refusal` says why one is
// refused.
ECondition ReadCondition(const CCgnsFile &file, const SCgnsStructuredZone &zone, qint64 block, int k,
                         const SBaseFacts &base, BlockFaceBoundary &record, QString &refusal)
{
    const QString where = file.ZonePlace(zone.base, zone.zone);
    CCgnsFile::SBoundaryCondition info;
    if (!file.BoundaryCondition(zone.base, zone.zone, k, info)) {
        refusal = UnreadZoneRefusal(file, zone, UnreadConditionRefusal(k, where));
        return ECondition::Refused;
    }
    const int d = base.cellDimension;
    // The library refuses a base of another cell dimension, which gives
    // the points no index dimension.
    if (d != 2 && d != 3) {
        refusal = UnreadZoneRefusal(
            file, zone,
            UnreadPointsRefusal(info, where, QStringLiteral("its base has the cell dimension %1, not 2 or 3").arg(d)));
        return ECondition::Refused;
    }
    const bool range = info.pointSetType == CCgnsFile::kPointRange;
    // Set before the first skipped outcome, since the caller lists skipped conditions by this
    // name.
    record.conditionName = info.name;
    // An empty list has to leave here, because ListIsBox reads a first point. An empty range goes
    // on and is refused for not having two points.
    if (!range && info.pointCount == 0)
        return ECondition::OffFace;
    std::vector<qint64> p;
    QString why;
    if (range && info.pointCount != 2)
        why = QStringLiteral("a range holds its first and last point");
    else if (!file.ReadBoundaryConditionPoints(zone.base, zone.zone, k, p))
        why = CCgnsFile::LastError();
    else if (p.size() != static_cast<size_t>(info.pointCount * d))
        why = QStringLiteral("its points are not of the %1 indices of its base's cell dimension").arg(d);
    // Past this point `p` holds whole points of d indices, which the indexing below depends on: a
    // range in three dimensions has exactly six numbers.
    if (!why.isEmpty()) {
        refusal = UnreadZoneRefusal(file, zone, UnreadPointsRefusal(info, where, why));
        return ECondition::Refused;
    }
    if (!range && !ListIsBox(p, d))
        return ECondition::Scattered;
    if (info.location >= CCgnsFile::kLocationFaceCenter && info.location <= CCgnsFile::kLocationKFaceCenter) {
        // The text is made before the conversion, which moves the last point, so that messages
        // show the indices as the file gives them.
        const QString faces = QStringLiteral("CGNS boundary condition %1 of %2 at %3 names faces (%4) to (%5)")
                                  .arg(VisibleControls(info.name), where, CCgnsFile::GridLocationName(info.location),
                                       IndexText(p, 0, d), IndexText(p, d, d));
        switch (FaceRangeAsVertices(p, d, info.location, zone.dims)) {
        case EFaces::Named:
            break;
        case EFaces::OffFace:
            LogSkipped(faces + QStringLiteral(" of no one direction on the zone's boundary and was skipped."));
            return ECondition::OffFace;
        case EFaces::Ambiguous:
            refusal = UnreadZoneRefusal(file, zone, faces + QStringLiteral(", which may be faces of two directions"));
            return ECondition::Refused;
        }
    }
    // Grids count from 1 in the record: block 0 is grid 1.
    record.grid = block + 1;
    record.iMin = p[0];
    // The last point starts at index d. With two indices per point there is no k, and both its
    // ends become 1, the node count that a zone of index dimension 2 has in k.
    record.iMax = p[static_cast<size_t>(d)];
    record.jMin = p[1];
    record.jMax = p[static_cast<size_t>(d) + 1];
    record.kMin = d == 3 ? p[2] : 1;
    record.kMax = d == 3 ? p[5] : 1;
    // A range beyond the nodes and one on no single face get different log texts but the same
    // outcome, so both end up in offFace.
    if (!record.LiesWithin(zone.dims)) {
        LogSkipped(QStringLiteral("CGNS boundary condition '%1' of %2 lies outside the zone's %3 x %4 x %5 "
                                  "nodes and was skipped.")
                       .arg(info.name, where)
                       .arg(zone.dims.i)
                       .arg(zone.dims.j)
                       .arg(zone.dims.k));
        return ECondition::OffFace;
    }
    const qint32 face = record.FaceOn(zone.dims, d);
    if (face < 0) {
        LogSkipped(QStringLiteral("CGNS boundary condition '%1' of %2 does not lie on a single block face and "
                                  "was skipped.")
                       .arg(info.name, where));
        return ECondition::OffFace;
    }
    record.face = face;
    record.resolved = true;
    record.wall = IsWallType(info.type);
    QString family;
    // FamilyName takes no zone or condition, so GoTo must first move the file to this condition's
    // node.
    if (file.GoTo(zone.base, {{"Zone_t", zone.zone}, {"ZoneBC_t", 1}, {"BC_t", k}}) && file.FamilyName(family)) {
        const auto found = base.familyWalls.constFind(family);
        // The family overrides the type both ways: a condition typed as a wall is none if its
        // family is an inflow. The text in conditionType still comes from the condition's own
        // type.
        if (found != base.familyWalls.constEnd())
            record.wall = found.value();
    }
    record.conditionType = BoundaryTypeText(CCgnsFile::BCTypeName(info.type));
    return ECondition::Taken;
}

// The conditions of a file refused for the reason: nothing else.
SStructuredCgnsConditions Refusal(const QString &reason)
{
    SStructuredCgnsConditions refused;
    refused.refusal = reason;
    return refused;
}

} // namespace

QString BoundaryTypeText(const QString &typeName)
{
    const QString name = typeName.startsWith(QLatin1String("BC")) ? typeName.mid(2) : typeName;
    QString text;
    for (int i = 0; i < name.size(); ++i) {
        // Compares letters of the name, not of the text being built, so a run of capitals stays
        // together. A name without the prefix is split as it stands: FamilySpecified becomes
        // Family Specified.
        if (i > 0 && name.at(i).isUpper() && !name.at(i - 1).isUpper())
            text += QLatin1Char(' ');
        text += name.at(i);
    }
    return text.trimmed();
}

SStructuredCgnsConditions ReadStructuredCgnsBoundaryConditions(const QString &path)
{
    SStructuredCgnsConditions found;
    CCgnsFile file;
    int bases = 0;
    // The empty result carries no refusal, so a caller cannot tell it from a file without
    // conditions.
    if (!file.Open(path) || !file.BaseCount(bases))
        return found;
    const QHash<int, SBaseFacts> facts = ReadBaseFacts(file, bases);
    // The grid reader numbers its blocks by the same listing, which is what makes the keys of the
    // result fit its block indices.
    const std::vector<SCgnsStructuredZone> zones = ListStructuredZones(file);
    for (size_t z = 0; z < zones.size(); ++z) {
        const SCgnsStructuredZone &zone = zones[z];
        const SBaseFacts base = facts.value(zone.base);
        const qint64 block = static_cast<qint64>(z);
        int count = 0;
        if (!file.BoundaryConditionCount(zone.base, zone.zone, count))
            return Refusal(
                UnreadZoneRefusal(file, zone, UncountedConditionsRefusal(file.ZonePlace(zone.base, zone.zone))));
        QVector<BlockFaceBoundary> records;
        for (int k = 1; k <= count; ++k) {
            BlockFaceBoundary record;
            QString refusal;
            const ECondition outcome = ReadCondition(file, zone, block, k, base, record, refusal);
            switch (outcome) {
            case ECondition::Taken:
                records.append(record);
                break;
            case ECondition::OffFace:
            case ECondition::Scattered: {
                // The subscript makes the entry at the first skipped condition, so only blocks
                // with such conditions appear; later ones add their names to it.
                SOffFaceConditions &left =
                    (outcome == ECondition::OffFace ? found.offFace : found.scattered)[block];
                left.zone = file.ZonePlace(zone.base, zone.zone);
                left.names.append(record.conditionName);
                break;
            }
            case ECondition::Refused:
                return Refusal(refusal);
            }
        }
        if (!records.isEmpty())
            found.byBlock.insert(block, records);
    }
    return found;
}
