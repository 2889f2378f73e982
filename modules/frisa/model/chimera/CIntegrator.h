#pragma once

#include "foundation/geometry/IVector3D.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

// An integrator of the chimera set-up: a force, mass flow or heat flux
// ("IntegratorType") integrated over its subjects ("Subject.<id>"), each an
// index range on a face of a zone. A subject goes with its zone when the
// zone is deleted.
class CIntegrator : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 7;
    static constexpr qint64 kCategory = 2048;

    CIntegrator();

    // Also the subjects' zone ids, so that merged integrators name the
    // receiving simulation's zones.
    void OffsetIds(qint64 offset) override;
    // Also drops the subjects on the gone zones.
    void ForgetItems(const QVector<qint64> &sortedIds) override;
    // "-<type> <name>" with the wall word of a force integrator, then one
    // tab-indented line per subject against its whole zone; a subject whose
    // zone is gone is left out with a log line.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;

    // The last subject id plus one (1 for none), its pack made; the id.
    qint64 AddSubject();
    void RemoveSubject(qint64 subjectId);
    QVector<qint64> GetSubjectIds() const;
    qint64 GetSubjectZoneId(qint64 subjectId) const;
    qint32 GetSubjectFace(qint64 subjectId) const;
    IVector3D GetSubjectIJKMin(qint64 subjectId) const;
    IVector3D GetSubjectIJKMax(qint64 subjectId) const;
    CItem *FindSubjectItem(qint64 subjectId) const;
    void SetSubjectFace(qint64 subjectId, qint32 face);
    void SetSubjectRange(qint64 subjectId, const IVector3D &min, const IVector3D &max);
    // Only for another zone, and only with a simulation.
    void SetSubject(qint64 subjectId, qint64 zoneId, qint32 face, const IVector3D &min, const IVector3D &max);
    // The whole zone on the subject's face.
    void SetSubjectZone(qint64 subjectId, qint64 zoneId);
};
