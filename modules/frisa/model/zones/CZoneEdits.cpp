/*
 * Changes the stored BC and envelope data of a zone and keeps the selectables that show it in
 * step. The range, face and type setters write to the zone's data first and then push the same
 * value into the matching selectables, which are found by class, mask and id. Single-end setters
 * go through SetBCRange, so a range has one place where it is compared, stored and passed on.
 * ResetBCComponents differs in that it copies solver values into a BC and updates no selectable.
 */
#include "modules/frisa/model/zones/CZone.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"

namespace
{
constexpr qint64 kUnset = 999999;

// The selectables of the item of one class and mask whose id fits.
template <typename Selectable, typename IdOf>
QVector<Selectable *> FindOwn(const CZone &zone, qint64 viewId, qint64 mask, IdOf idOf, qint64 id)
{
    QVector<Selectable *> found;
    for (ISelectable *selectable :
         ISelectableRegistry::Instance()->GetItemSelectables(viewId, zone.GetSimulationId(), zone.GetId(), mask)) {
        // The mask alone does not fix the class, so the cast drops other selectables before the id
        // is asked for.
        auto *own = dynamic_cast<Selectable *>(selectable);
        if (own && idOf(*own) == id)
            found.append(own);
    }
    return found;
}
} // namespace

QVector<CFrisaBCSelectable *> CZone::FindBCSelectables(qint64 viewId, qint64 bcId) const
{
    return FindOwn<CFrisaBCSelectable>(*this, viewId, kBCMask,
                                       [](const CFrisaBCSelectable &s) { return s.GetBCId(); }, bcId);
}

QVector<CFrisaEnvelopeSelectable *> CZone::FindEnvelopeSelectables(qint64 viewId, qint64 envelopeId) const
{
    return FindOwn<CFrisaEnvelopeSelectable>(*this, viewId, kEnvelopeMask,
                                             [](const CFrisaEnvelopeSelectable &s) { return s.GetEnvelopeId(); },
                                             envelopeId);
}

void CZone::SetBCFace(qint64 bcId, qint32 face)
{
    SetInt(QStringLiteral("BC.%1.FaceIndex").arg(bcId), face, kUnset);
    // The selectables hold their own copy of the face, so each match has to be told; the setters
    // below do the same for type and range.
    for (CFrisaBCSelectable *selectable : FindBCSelectables(-1, bcId))
        selectable->SetBlockFace(face);
}

void CZone::SetBCType(qint64 bcId, qint32 bcType)
{
    // An id without a BC is ignored, so no stray entry is written for it.
    if (!HasBC(bcId))
        return;
    SetInt(QStringLiteral("BC.%1.BCType").arg(bcId), bcType, kUnset);
    for (CFrisaBCSelectable *selectable : FindBCSelectables(-1, bcId))
        selectable->SetBCType(bcType);
}

void CZone::SetBCStart(qint64 bcId, const IVector3D &start)
{
    // The other end is read back from the stored data, so only the start changes.
    SetBCRange(bcId, start, GetBCEnd(bcId));
}

void CZone::SetBCEnd(qint64 bcId, const IVector3D &end)
{
    SetBCRange(bcId, GetBCStart(bcId), end);
}

void CZone::SetBCRange(qint64 bcId, const IVector3D &start, const IVector3D &end)
{
    // An equal range returns early, which spares both the store and the update of the selectables.
    // Reversing an axis relies on this path for patches whose range did not change.
    if (!HasBC(bcId) || (GetBCStart(bcId).Equals(start) && GetBCEnd(bcId).Equals(end)))
        return;
    StoreRange(QStringLiteral("BC.%1").arg(bcId), start, end);
    for (CFrisaBCSelectable *selectable : FindBCSelectables(-1, bcId)) {
        selectable->SetRangeStart(start);
        selectable->SetRangeEnd(end);
    }
}

void CZone::SetEnvelopeRange(qint64 envelopeId, const IVector3D &start, const IVector3D &end)
{
    if (!HasEnvelope(envelopeId) ||
        (GetEnvelopeStart(envelopeId).Equals(start) && GetEnvelopeEnd(envelopeId).Equals(end)))
        return;
    StoreRange(QStringLiteral("Envelope.%1").arg(envelopeId), start, end);
    for (CFrisaEnvelopeSelectable *selectable : FindEnvelopeSelectables(-1, envelopeId)) {
        selectable->SetEnvelopeStart(start);
        selectable->SetEnvelopeEnd(end);
    }
}

qint64 CZone::FindEnvelopeByRange(const IVector3D &start, const IVector3D &end) const
{
    // When several envelopes share the range, the first in id order of the list is returned; -1
    // means none matches.
    for (const qint64 id : GetEnvelopeIds()) {
        if (GetEnvelopeStart(id).Equals(start) && GetEnvelopeEnd(id).Equals(end))
            return id;
    }
    return -1;
}

void CZone::ResetBCComponents(qint64 bcId)
{
    const auto *simulation =
        dynamic_cast<const CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(GetSimulationId()));
    if (!HasBC(bcId) || !simulation)
        return;
    const CSolver &solver = simulation->GetSolver();
    const QStringList &names = FrisaComponentNames();
    // Only components active in the solver are written; values the BC already holds for other
    // components stay.
    for (const qint64 component : solver.GetChildIds(QStringLiteral("Vrek.Active"))) {
        // The fallback counts when the solver stores no fraction. A component number outside the
        // name list yields an empty name and so takes 1e-5.
        const double fallback = names.value(int(component)) == QLatin1String("O2") ? 22.0 : 1e-5;
        const double fraction =
            solver.GetDouble(QStringLiteral("Vrek.ComponentFraction.%1.data").arg(component), fallback);
        SetDouble(QStringLiteral("BCComp.%1.%2.Data").arg(bcId).arg(component), fraction, double(kUnset));
    }
}
