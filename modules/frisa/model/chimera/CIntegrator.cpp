/*
 * Stores an integrator's subjects as numbered entries of its data pack and writes them to the
 * solver input. Reads go through ReadSubject and most changes through SZoneFaceRange, so both
 * agree on the entry layout. The setters skip unchanged values, while ForgetItems and OffsetIds
 * keep the zone ids in step with the simulation. WriteInput looks up the zones by those ids when
 * it runs.
 */
#include "modules/frisa/model/chimera/CIntegrator.h"

#include "core/simulation/ISimulation.h"
#include "foundation/CDebugLog.h"
#include "foundation/NameLists.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "modules/frisa/model/zones/SZoneFaceRange.h"

#include <QTextStream>

#include <algorithm>

namespace
{
const QString kSubject = QStringLiteral("Subject");

QString SubjectEntry(qint64 id)
{
    return QStringLiteral("Subject.%1").arg(id);
}

// Reads the complete entry; the four subject getters each take one field from it.
SZoneFaceRange ReadSubject(const CDataPack &pack, qint64 id)
{
    return SZoneFaceRange::Read(pack, SubjectEntry(id), "ZoneId");
}
} // namespace

CIntegrator::CIntegrator()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

qint64 CIntegrator::AddSubject()
{
    const QVector<qint64> ids = GetSubjectIds();
    const qint64 id = ids.isEmpty() ? 1 : ids.last() + 1;
    // The stored value brings the entry into being, so that GetSubjectIds finds the subject before
    // it has a zone.
    SetDouble(SubjectEntry(id) + QStringLiteral(".Junk"), 1.0, 999999.0);
    return id;
}

// The ids must be in ascending order, as the binary search relies on it. GetSubjectIds returns its
// own list, so removing entries inside the loop does not disturb the iteration.
void CIntegrator::ForgetItems(const QVector<qint64> &sortedIds)
{
    for (const qint64 subjectId : GetSubjectIds()) {
        if (std::binary_search(sortedIds.begin(), sortedIds.end(), GetSubjectZoneId(subjectId)))
            RemoveSubject(subjectId);
    }
    CFrisaItem::ForgetItems(sortedIds);
}

void CIntegrator::RemoveSubject(qint64 subjectId)
{
    if (GetSubjectIds().contains(subjectId))
        CDataPack::RemoveChild(QStringLiteral("Subject.%1").arg(subjectId));
}

QVector<qint64> CIntegrator::GetSubjectIds() const
{
    return GetChildIds(kSubject);
}
qint64 CIntegrator::GetSubjectZoneId(qint64 id) const
{
    return ReadSubject(*this, id).zoneId;
}
qint32 CIntegrator::GetSubjectFace(qint64 id) const
{
    return ReadSubject(*this, id).face;
}
IVector3D CIntegrator::GetSubjectIJKMin(qint64 id) const
{
    return ReadSubject(*this, id).min;
}
IVector3D CIntegrator::GetSubjectIJKMax(qint64 id) const
{
    return ReadSubject(*this, id).max;
}

CItem *CIntegrator::FindSubjectItem(qint64 subjectId) const
{
    const ISimulation *simulation = FindSimulation();
    return simulation ? simulation->FindItem(GetSubjectZoneId(subjectId), -1) : nullptr;
}

void CIntegrator::SetSubjectFace(qint64 subjectId, qint32 face)
{
    if (face != GetSubjectFace(subjectId))
        SZoneFaceRange::StoreFace(*this, SubjectEntry(subjectId), face);
}

void CIntegrator::SetSubjectRange(qint64 subjectId, const IVector3D &min, const IVector3D &max)
{
    if (min == GetSubjectIJKMin(subjectId) && max == GetSubjectIJKMax(subjectId))
        return;
    SZoneFaceRange::StoreRange(*this, SubjectEntry(subjectId), min, max);
}

void CIntegrator::SetSubject(qint64 subjectId, qint64 zoneId, qint32 face, const IVector3D &min, const IVector3D &max)
{
    // For the zone it already has, the call ignores the face and range too; those change through
    // SetSubjectFace and SetSubjectRange.
    if (zoneId == GetSubjectZoneId(subjectId) || !FindSimulation())
        return;
    SZoneFaceRange{zoneId, face, min, max}.Store(*this, SubjectEntry(subjectId), "ZoneId");
}

// Choosing the same zone again keeps the subject's present range instead of widening it to the
// whole zone.
void CIntegrator::SetSubjectZone(qint64 subjectId, qint64 zoneId)
{
    if (zoneId == GetSubjectZoneId(subjectId))
        return;
    const SZoneFaceRange whole = SZoneFaceRange::WholeZone(FindSimulation(), zoneId, GetSubjectFace(subjectId));
    SetSubject(subjectId, zoneId, whole.face, whole.min, whole.max);
}

void CIntegrator::OffsetIds(qint64 offset)
{
    for (const qint64 id : GetSubjectIds()) {
        const qint64 zoneId = GetSubjectZoneId(id);
        // A subject without a zone must keep -1: with an offset of 100, zone 7 becomes 107, but -1
        // would turn into 99 and could name an item. Only the id is stored, as the face and range
        // do not depend on the offset.
        if (zoneId != -1)
            SetInt(SubjectEntry(id) + QStringLiteral(".ZoneId"), zoneId + offset, -1);
    }
    CFrisaItem::OffsetIds(offset);
}

// The excluded ids play no part here. The simulation has to be a CFrisaSimulation because the wall
// word may depend on its solver's equation set.
bool CIntegrator::WriteInput(QTextStream &out, const QVector<qint64> &)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return false;
    const qint64 type = GetInt(QStringLiteral("IntegratorType"), 0);
    out << '-' << FrisaIntegratorTypeKeywords().value(int(type)) << ' ' << GetSolverName(-1);
    if (type == 0) {
        const qint64 subType = GetInt(QStringLiteral("IntegratorSubType"), 2);
        // Sub-type 0 is impermeable in all cases, and 2, the default, follows the solver:
        // impermeable for equation set 0, else no-slip. Other sub-types give no-slip.
        const bool impermeable = subType == 0 || (subType == 2 && simulation->GetSolver().GetEquationSet() == 0);
        out << (impermeable ? " impermeable " : " noslip ");
    }
    out << '\n';
    for (const qint64 id : GetSubjectIds()) {
        const auto *zone = dynamic_cast<const CFrisaItem *>(simulation->FindItem(GetSubjectZoneId(id), -1));
        if (!zone) {
            DebugLog(QStringLiteral("Integrator %1: subject %2 names no zone and is not written")
                         .arg(GetSolverName(-1))
                         .arg(id),
                     1);
            // The header line is already out, so a lost zone costs only its own subject line and
            // the others still follow.
            continue;
        }
        const qint32 face = GetSubjectFace(id);
        out << '\t' << zone->GetSolverName(-1) << ' ' << StructuredFaceNames().value(face).toLower() << ' ';
        const IVector3D dims = zone->GetDimensions();
        const IVector3D min = GetSubjectIJKMin(id);
        const IVector3D max = GetSubjectIJKMax(id);
        for (int axis = 0; axis < 3; ++axis) {
            // Skips the face's own axis and full ranges. On face 4 of a 65 x 33 x 17 zone, i from
            // 1 to 65 and j from 5 to 20 write only "j = 5, 20".
            if (face / 2 == axis || (min.At(axis) == 1 && max.At(axis) == dims.At(axis)))
                continue;
            out << "ijk"[axis] << " = " << min.At(axis) << ", " << max.At(axis) << ' ';
        }
        out << '\n';
    }
    return true;
}
