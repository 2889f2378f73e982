// The restart record, the force filter set-up and the adjacent-face
// selection of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "analysis/forces/IForceFilterSetup.h"
#include "analysis/forces/ForceVariableLookup.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/IDataFilter.h"
#include "modules/structured/model/CBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QDataStream>

#include <cmath>

namespace
{
// Default that marks a missing angle of attack; it is compared exactly, so it must be the same
// constant in both places.
constexpr double kNotSet = 999999.0;

// The same value as the simulation's, read from the record.
template <typename T>
bool ReadsAs(CCheckedStreamReader &in, const T &current)
{
    T value{};
    return in.Read(value) && value == current;
}

// An overload, not a specialisation: for a QStringList the compiler prefers it to the template, so
// lists go through ReadStringList.
bool ReadsAs(CCheckedStreamReader &in, const QStringList &current)
{
    QStringList value;
    return in.ReadStringList(value) && value == current;
}
} // namespace

// The field order and the integer widths are the format. RestoreRestartData walks the same
// sequence, so a field added here needs its counterpart there at the same position.
QByteArray CPlot3DSimulation::SaveRestartData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint64(GetModuleType()) << GetFilePath() << GetString("Directory", QString()) << GetGridFile();
    const QVector<qint64> indices = GetGridFileIndexList();
    out << qint32(indices.size());
    for (const qint64 index : indices)
        out << index;
    out << GetQFile() << GetFunctionFileList();
    const QVector<QStringList> names = GetFunctionVariableNameLists();
    out << qint32(names.size());
    for (const QStringList &list : names)
        out << list;
    out << IsReadTransient();
    return bytes;
}

// Sets nothing in the simulation: it reads the record field by field against the current state and
// returns true when all of it agrees. The first difference or failed read ends the comparison.
bool CPlot3DSimulation::RestoreRestartData(const QByteArray &bytes)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    if (!ReadsAs(in, qint64(GetModuleType())) || !ReadsAs(in, GetFilePath()) ||
        !ReadsAs(in, GetString("Directory", QString())) || !ReadsAs(in, GetGridFile()))
        return false;
    const QVector<qint64> indices = GetGridFileIndexList();
    qint64 count = 0;
    // The second argument matches the fewest bytes one stored element takes: 8 for a qint64 index
    // here, and 4 for the count that opens each QStringList further down. The sizes must agree
    // before the elements are compared in pairs.
    if (!in.ReadCount(count, 8) || count != indices.size())
        return false;
    for (const qint64 index : indices) {
        if (!ReadsAs(in, index))
            return false;
    }
    if (!ReadsAs(in, GetQFile()) || !ReadsAs(in, GetFunctionFileList()))
        return false;
    const QVector<QStringList> names = GetFunctionVariableNameLists();
    if (!in.ReadCount(count, 4) || count != names.size())
        return false;
    for (const QStringList &list : names) {
        if (!ReadsAs(in, list))
            return false;
    }
    return ReadsAs(in, IsReadTransient());
}

void CPlot3DSimulation::InitForceFilter(IDataFilter *filter)
{
    // A filter without this interface, or of another type than the two below, is left as it is.
    auto *setup = dynamic_cast<IForceFilterSetup *>(filter);
    if (!setup)
        return;
    const qint64 type = setup->GetForceFilterType();
    if (type != IForceFilterSetup::ForceDistribution && type != IForceFilterSetup::ForceIntegration)
        return;
    const QVector<qint64> ids = ForceVariableIds(GetSimulationId());
    setup->SetForceVariables(ids);
    if (type == IForceFilterSetup::ForceDistribution) {
        // Radians, as the q header's degrees are converted when read.
        double angle = GetDouble("AngleOfAttack", kNotSet);
        // A missing, infinite or NaN angle counts as zero, which keeps NaN out of the direction.
        if (angle == kNotSet || !std::isfinite(angle))
            angle = 0.0;
        // A unit vector in the x-z plane, at right angles to (cos, 0, sin) of the angle. Zero
        // gives the z axis; 0.1 rad gives about (-0.0998, 0, 0.995). Integration gets the
        // variables but no direction.
        setup->SetProjectDirection(DVector3D{-std::sin(angle), 0.0, std::cos(angle)});
    }
}

// Grows the selected faces to the whole connected patch of visible faces, not just to their direct
// neighbours, and makes the result the new selection.
void CPlot3DSimulation::SelectAdjacent(qint64 viewId)
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    QVector<ISelectable *> grown;
    for (ISelectable *selectable : selectables->GetSelectedSelectables(viewId, GetSimulationId(), CBlock::kFaceMask)) {
        // Keeps exact face masks only, so other selectables returned by the query do not seed the
        // growth.
        if (selectable->GetMask() == CBlock::kFaceMask)
            grown.append(selectable);
    }
    if (grown.isEmpty())
        return;
    const QVector<ISelectable *> faces =
        selectables->GetSelectablesByMask(viewId, GetSimulationId(), CBlock::kFaceMask, false);
    // size() is read again on each pass, so faces appended below get their own turn. With A
    // selected, A touching B and B touching C, the first pass adds B and the second adds C.
    for (int i = 0; i < grown.size(); ++i) {
        const auto *from = dynamic_cast<const CSurfaceSelectable *>(grown[i]);
        for (ISelectable *face : faces) {
            const auto *to = dynamic_cast<const CSurfaceSelectable *>(face);
            // The contains() test keeps a face from being added twice, which also makes the loop
            // end. A hidden face is not added, so the growth does not pass through it.
            if (from && to && to->IsVisible(false) && !grown.contains(face) && from->IsAdjacentFace(*to))
                grown.append(face);
        }
    }
    selectables->SetSelection(viewId, GetSimulationId(), grown);
}
