/*
 * Collects in one pass what a zone's block of solver input takes from the zone's nested data pack.
 * Read fills the record: names, grid and placement first, then the BCs sorted by priority, the
 * envelopes and the "2D" lists. The record keeps bare pointers to the zone, the simulation and the
 * zone's own option pack, so it must not outlive them. Afterwards Piece and PieceName turn a crop
 * index into a node range and a name, while Int, Double, Bool and String look up options with a
 * fallback.
 */
#include "modules/frisa/model/zones/ZoneBlockData.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace
{
// Stands in for a number the pack does not hold. It goes through as an ordinary value, so a stored
// 999999 reads the same as a missing one.
constexpr qint64 kUnset = 999999;
// The item type that a zone's parent must have for the zone to count as held by a body.
constexpr qint64 kBodyType = 1;

// Null passes through, so lookups can be nested without a check at each level. The result points
// into the pack's own Children list and is valid only while that list stays unchanged.
const CDataPack *ChildOf(const CDataPack *pack, const QString &name)
{
    if (!pack)
        return nullptr;
    const int i = pack->IndexOfChild(name);
    return i < 0 ? nullptr : &pack->Children.at(i);
}

// The ids of the pack's numbered children with the int "Data" of each.
QVector<std::pair<qint64, qint64>> IdValues(const CDataPack *list)
{
    // ChildNames and Children run in parallel, so one index serves both. A child named "12" with
    // Data 3 gives {12, 3}, one without Data gives {12, 999999}, and one whose name is no decimal
    // integer is passed over.
    QVector<std::pair<qint64, qint64>> entries;
    if (!list)
        return entries;
    const QString data = QStringLiteral("Data");
    for (int n = 0; n < list->ChildNames.size(); ++n) {
        bool ok = false;
        const qint64 id = list->ChildNames.at(n).toInt(&ok, 10);
        if (ok)
            entries.append({id, list->Children.at(n).GetInt(data, kUnset)});
    }
    return entries;
}

// Each component falls back on its own: with only "IStart" stored as 5 and unset at (1, 1, 1), the
// corner is (5, 1, 1).
IVector3D Corner(const CDataPack &entry, const QString (&keys)[3], const IVector3D &unset)
{
    return IVector3D{entry.GetInt(keys[0], unset.i), entry.GetInt(keys[1], unset.j), entry.GetInt(keys[2], unset.k)};
}
} // namespace

SZoneBlockData SZoneBlockData::Read(const CZone &zone, const ISimulation &simulation, const SZoneInputSettings &solver)
{
    // The keys are static so that they are built on the first call only, not again for every zone.
    static const QString kStarts[3] = {QStringLiteral("IStart"), QStringLiteral("JStart"), QStringLiteral("KStart")};
    static const QString kEnds[3] = {QStringLiteral("IEnd"), QStringLiteral("JEnd"), QStringLiteral("KEnd")};
    // The BC's int keys by their place in the switch below.
    static const QHash<QString, int> kBCIntSlots{
        {QStringLiteral("FaceIndex"), 0}, {QStringLiteral("BCType"), 1},     {QStringLiteral("BCSubType"), 2},
        {QStringLiteral("WallFunc"), 3},  {QStringLiteral("IsDistance"), 4}, {QStringLiteral("Priority"), 5},
        {QStringLiteral("IStart"), 6},    {QStringLiteral("JStart"), 7},     {QStringLiteral("KStart"), 8},
        {QStringLiteral("IEnd"), 9},      {QStringLiteral("JEnd"), 10},      {QStringLiteral("KEnd"), 11}};
    static const QString kIsForce = QStringLiteral("IsForce");
    static const QString kIsEntity = QStringLiteral("IsEntity");
    static const QString kUseComponents = QStringLiteral("UseComponents");
    SZoneBlockData data;
    data.zone = &zone;
    data.simulation = &simulation;
    data.solver = solver;
    // Stays null for a zone without a "1D" pack; the option getters below then answer with the
    // caller's fallback.
    data.options = ChildOf(&zone, QStringLiteral("1D"));
    // Index -1 asks for the name of the whole zone. PieceName builds the crop names from it.
    data.solverName = zone.GetSolverName(-1);
    data.displayName = OneLineText(zone.GetDisplayName());
    // A parent id of -1 means no parent, so nothing is looked up. A parent that is not found also
    // leaves inBody false.
    const CItem *parent = zone.GetParentId() == -1 ? nullptr : simulation.FindItem(zone.GetParentId(), -1);
    data.inBody = parent && parent->GetItemType() == kBodyType;
    data.dims = zone.GetDimensions();
    data.rightHanded = zone.IsRightHandedGrid();
    data.gridPath = LocalToRemotePath(zone.GetGridAbsoluteFileName());
    // Done after the path conversion, so that blanks in the converted path are replaced as well.
    data.gridPath.replace(QLatin1Char(' '), QLatin1Char('?'));
    data.fileIndex = zone.GetGridFileIndex();
    const DMatrix4x4 transform = zone.GetTransform();
    if (!transform.IsIdentity())
        data.transformLines = FormatZoneTransform(transform);

    const CDataPack *bcs = ChildOf(&zone, QStringLiteral("BC"));
    const CDataPack *components = ChildOf(&zone, QStringLiteral("BCComp"));
    // The priority is no field of the record, so it travels beside it until the sort is done.
    std::vector<std::pair<qint64, SZoneBCRecord>> byPriority;
    byPriority.reserve(size_t(bcs ? bcs->ChildNames.size() : 0));
    for (int n = 0; bcs && n < bcs->ChildNames.size(); ++n) {
        bool ok = false;
        const qint64 id = bcs->ChildNames.at(n).toInt(&ok, 10);
        if (!ok)
            continue;
        const CDataPack &entry = bcs->Children.at(n);
        SZoneBCRecord bc;
        bc.id = id;
        // Together with the default start (1, 1, 1) this makes a BC without a stored range span
        // the whole zone. It must be set before the loop below, which overwrites single
        // components.
        bc.end = data.dims;
        // A BC that stores no priority sorts as 0: after negative priorities and before positive
        // ones.
        qint64 priority = 0;
        // One pass over what the BC stores: most of its keys keep their defaults.
        for (int v = 0; v < entry.IntNames.size(); ++v) {
            const qint64 value = entry.IntValues.value(v);
            // Keys outside the table get -1 and fall to the default case, so unknown entries are
            // ignored. A key stored twice keeps its last value.
            const int slot = kBCIntSlots.value(entry.IntNames.at(v), -1);
            switch (slot) {
            case 0:
                bc.face = value;
                break;
            case 1:
                bc.type = value;
                break;
            case 2:
                bc.subType = value;
                break;
            case 3:
                bc.wallFunction = value;
                break;
            case 4:
                bc.distance = value;
                break;
            case 5:
                priority = value;
                break;
            case 6:
            case 7:
            case 8:
                // Slots 6 to 8 map to axes 0 to 2: "JStart" has slot 7 and sets component 1.
                // Changing the slot numbers in the table means changing these offsets too.
                bc.start.At(slot - 6) = value;
                break;
            case 9:
            case 10:
            case 11:
                // The same mapping for the end corner: "KEnd" has slot 11 and sets component 2.
                bc.end.At(slot - 9) = value;
                break;
            default:
                break;
            }
        }
        // Flags that are not stored keep the record's defaults. This pass must come before the
        // component values, which are read only when useComponents is set.
        for (int v = 0; v < entry.BoolNames.size(); ++v) {
            const QString &name = entry.BoolNames.at(v);
            const bool value = entry.BoolValues.value(v);
            if (name == kIsForce)
                bc.force = value;
            else if (name == kIsEntity)
                bc.entity = value;
            else if (name == kUseComponents)
                bc.useComponents = value;
        }
        // Names and values are taken over as two parallel lists; both stay empty when the BC has
        // no "Parameter" child.
        if (const CDataPack *parameters = ChildOf(&entry, QStringLiteral("Parameter"))) {
            bc.parameterNames = parameters->DoubleNames;
            bc.parameterValues = parameters->DoubleValues;
        }
        if (bc.useComponents) {
            // The component pack is found by the BC's name as stored, not by the parsed number, so
            // both packs must spell the id alike.
            const CDataPack *own = ChildOf(components, bcs->ChildNames.at(n));
            for (const qint64 component : solver.activeComponents) {
                const CDataPack *value = ChildOf(own, QString::number(component));
                // A value is appended even where none is stored, which keeps the list in step with
                // solver.activeComponents. With three active components and a value x for the
                // second only, the list is {999999, x, 999999}.
                bc.componentValues.append(value ? value->GetDouble(QStringLiteral("Data"), kUnset) : double(kUnset));
            }
        }
        byPriority.emplace_back(priority, std::move(bc));
    }
    // By priority, each priority in list order.
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // The sorted records are moved out and the priorities dropped. BCs 10, 11, 12, 13 with
    // priorities 2, 0, 2, 1 end up as 11, 13, 10, 12.
    data.bcs.reserve(int(byPriority.size()));
    for (auto &entry : byPriority)
        data.bcs.append(std::move(entry.second));

    const CDataPack *envelopes = ChildOf(&zone, QStringLiteral("Envelope"));
    for (int n = 0; envelopes && n < envelopes->ChildNames.size(); ++n) {
        bool ok = false;
        // The number itself is not kept: the conversion only tells the envelope entries from other
        // children.
        envelopes->ChildNames.at(n).toInt(&ok, 10);
        if (!ok)
            continue;
        const CDataPack &entry = envelopes->Children.at(n);
        SZoneEnvelopeRecord envelope;
        // An envelope without stored corners covers the whole zone, from (1, 1, 1) to its
        // dimensions.
        envelope.start = Corner(entry, kStarts, IVector3D{1, 1, 1});
        envelope.end = Corner(entry, kEnds, data.dims);
        envelope.usage = entry.GetInt(QStringLiteral("Usage"), 0);
        envelope.subjectIds = entry.GetChildIds(QStringLiteral("SubjectIdList"));
        data.envelopes.append(envelope);
    }

    const CDataPack *lists = ChildOf(&zone, QStringLiteral("2D"));
    // Only the ids of the excluded bodies matter here, so the "Data" half of each pair is dropped.
    if (const CDataPack *bodies = ChildOf(lists, QStringLiteral("ExclusiveBodies"))) {
        for (const auto &entry : IdValues(bodies))
            data.exclusiveBodies.append(entry.first);
    }
    // Donors and surface cuts keep their pairs in stored order; a missing list, or a missing "2D"
    // pack, leaves them empty.
    data.donors = IdValues(ChildOf(lists, QStringLiteral("InterpolationPriority")));
    data.surfaceCuts = IdValues(ChildOf(lists, QStringLiteral("SurfaceCut")));
    return data;
}

// Crop indices count from 0 but the names from 1: for a zone named "Wing", index 0 gives
// "Wing_Crop1" and -1 gives "Wing".
QString SZoneBlockData::PieceName(qint64 cropIndex) const
{
    return cropIndex == -1 ? solverName : QStringLiteral("%1_Crop%2").arg(solverName).arg(cropIndex + 1);
}

void SZoneBlockData::Piece(qint64 cropIndex, IVector3D &first, IVector3D &last) const
{
    // The ranges come from the zone itself, so it must still exist and hold one end for each
    // start. Not only -1 but any index outside the list yields the whole zone.
    if (cropIndex >= 0 && cropIndex < zone->GetCropStarts().size()) {
        first = zone->GetCropStarts().at(int(cropIndex));
        last = zone->GetCropEnds().at(int(cropIndex));
    } else {
        first = IVector3D{1, 1, 1};
        last = dims;
    }
}

// The fallback serves two cases: a zone without its own option pack, and a pack without this key.
qint64 SZoneBlockData::Int(const QString &name, qint64 fallback) const
{
    return options ? options->GetInt(name, fallback) : fallback;
}

double SZoneBlockData::Double(const QString &name, double fallback) const
{
    return options ? options->GetDouble(name, fallback) : fallback;
}

bool SZoneBlockData::Bool(const QString &name, bool fallback) const
{
    return options ? options->GetBool(name, fallback) : fallback;
}

QString SZoneBlockData::String(const QString &name) const
{
    return options ? options->GetString(name, QString()) : QString();
}

// A null item fails the first cast and gives an empty list. A Frisa item that is no cropped zone
// gives the one name for index -1, while a cropped zone is asked for each index from 0 up.
QStringList FrisaPieceNames(const CItem *item)
{
    const auto *frisaItem = dynamic_cast<const CFrisaItem *>(item);
    if (!frisaItem)
        return {};
    const auto *zone = dynamic_cast<const CZone *>(item);
    if (!zone || !zone->IsCropped())
        return {frisaItem->GetSolverName(-1)};
    QStringList names;
    for (qint64 n = 0; n < zone->GetCropCount(); ++n)
        names.append(zone->GetSolverName(n));
    return names;
}
