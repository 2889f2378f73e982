/*
 * Saves and restores how a zone is drawn in one view, in a binary and a JSON form. Both forms are
 * first decoded into an SZoneDisplay, and the shared Apply then carries it out on the selectables.
 * Faces, BC patches and envelopes are matched by a key taken from the selectable, while surfaces
 * go through the shared surface code with Retarget adjusting their indices. The binary reader and
 * writer must keep the same field order, since the record carries no field names.
 */
#include "modules/frisa/model/zones/CZoneDisplay.h"

#include "foundation/geometry/IVector3DJson.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/display/SurfaceDisplayEntries.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QDataStream>
#include <QSet>

#include <algorithm>

namespace
{
using namespace SurfaceDisplayEntries;

// The settings are held as a callable that is run later on the matching selectable and returns
// false when they cannot be applied.
struct SKeyedEntry {
    qint64 key = 0;
    ApplySettings apply;
};

struct SZoneDisplay {
    IVector3D dimensions;
    QVector<SKeyedEntry> faces;
    QVector<SKeyedEntry> bcs;
    QVector<SKeyedEntry> envelopes;
    QVector<SSurfaceEntry> surfaces;
};

qint64 FaceKey(const ISelectable *selectable)
{
    const auto *face = dynamic_cast<const CSurfaceSelectable *>(selectable);
    // A selectable of another class yields -1, as in the two key functions below.
    return face ? face->GetBlockFace() : -1;
}

qint64 BCKey(const ISelectable *selectable)
{
    const auto *bc = dynamic_cast<const CFrisaBCSelectable *>(selectable);
    return bc ? bc->GetBCId() : -1;
}

qint64 EnvelopeKey(const ISelectable *selectable)
{
    const auto *envelope = dynamic_cast<const CFrisaEnvelopeSelectable *>(selectable);
    return envelope ? envelope->GetEnvelopeId() : -1;
}

using KeyOf = qint64 (*)(const ISelectable *);

CSelectable *FindByKey(const QVector<ISelectable *> &list, qint64 key, KeyOf keyOf)
{
    for (ISelectable *selectable : list) {
        // With duplicate keys the first selectable in the list wins.
        if (keyOf(selectable) == key)
            return dynamic_cast<CSelectable *>(selectable);
    }
    return nullptr;
}

// Applies the entries to the selectables they name; with removeUnnamed the
// selectables no entry names are deleted and entries without a selectable
// are skipped, else such an entry fails.
bool ApplyKeyed(const CZone &zone, const QVector<SKeyedEntry> &entries, qint64 viewId, qint64 mask, KeyOf keyOf,
                bool removeUnnamed)
{
    // The list is a local copy, so removing selectables further down does not disturb the loop
    // over it.
    const QVector<ISelectable *> list = OwnSelectables(zone, viewId, mask);
    QSet<ISelectable *> restored;
    for (const SKeyedEntry &entry : entries) {
        CSelectable *target = FindByKey(list, entry.key, keyOf);
        if (!target && removeUnnamed)
            continue;
        if (!target || !entry.apply(*target))
            return false;
        restored.insert(target);
    }
    if (removeUnnamed) {
        // Deletion waits until the entries have all been applied, so a failing entry returns
        // before anything is removed here.
        for (ISelectable *selectable : list) {
            if (!restored.contains(selectable))
                CSelectableManager::Instance()->RemoveSelectable(selectable, true);
        }
    }
    return true;
}

// A value on the saved dimension follows the current one; none exceeds it.
IVector3D Retarget(const IVector3D &value, const IVector3D &saved, const IVector3D &current)
{
    IVector3D out;
    for (int c = 0; c < 3; ++c) {
        // With saved dimension 10 and current 20, index 10 becomes 20 and index 7 stays 7; with
        // current 5, index 7 is capped to 5.
        const qint64 v = value.At(c) == saved.At(c) ? current.At(c) : value.At(c);
        out.At(c) = std::min(v, current.At(c));
    }
    return out;
}

bool Apply(CZone &zone, const SZoneDisplay &display, qint64 viewId)
{
    // Directions are checked before the first selectable is touched, so a bad one leaves the view
    // as it was.
    if (!DirectionsValid(display.surfaces))
        return false;
    // The steps run in this order and the first failure skips the rest. Faces pass false because a
    // saved face must find its selectable, while BCs and envelopes may have come or gone since the
    // save.
    return ApplyKeyed(zone, display.faces, viewId, CZone::kFaceMask, FaceKey, false) &&
           ApplyKeyed(zone, display.bcs, viewId, CZone::kBCMask, BCKey, true) &&
           ApplyKeyed(zone, display.envelopes, viewId, CZone::kEnvelopeMask, EnvelopeKey, true) &&
           SurfaceDisplayEntries::Apply(zone, display.surfaces, display.dimensions, viewId, CZoneDisplay::kSurfaceMask,
                                        Retarget);
}

void WriteKeyed(QDataStream &out, const QVector<ISelectable *> &list, KeyOf keyOf)
{
    // The layout is a 64-bit count, then a key and a settings block per selectable; ReadKeyed
    // depends on exactly this.
    out << qint64(list.size());
    for (const ISelectable *selectable : list)
        out << keyOf(selectable) << SettingsOf(selectable);
}

bool ReadKeyed(CCheckedStreamReader &in, QVector<SKeyedEntry> &entries, double version)
{
    qint64 count = 0;
    // An entry takes at least 12 bytes in the stream: 8 for the key and 4 for the length of the
    // settings array.
    if (!in.ReadCount64(count, 12))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        SKeyedEntry entry;
        QByteArray settings;
        if (!in.Read(entry.key) || !in.ReadByteArray(settings))
            return false;
        // The settings are only turned into a callable here; nothing changes in the view until the
        // whole record has been read.
        entry.apply = FromRecord(settings, version);
        entries.append(entry);
    }
    return true;
}

QJsonArray KeyedJson(const QVector<ISelectable *> &list, const QString &keyName, KeyOf keyOf)
{
    QJsonArray array;
    // JSON numbers are doubles, so keys come back exact up to 2^53.
    for (const ISelectable *selectable : list)
        array.append(
            QJsonObject{{keyName, double(keyOf(selectable))}, {"drawables", selectable->WriteDrawablesJson()}});
    return array;
}

QVector<SKeyedEntry> KeyedFromJson(const QJsonValue &value, const QString &keyName, double version)
{
    QVector<SKeyedEntry> entries;
    // A missing or non-array value gives no entries. For BCs and envelopes that makes the restore
    // remove the zone's selectables of that kind in the view.
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject object = element.toObject();
        entries.append(SKeyedEntry{qint64(object.value(keyName).toDouble()),
                                   FromJson(object.value("drawables").toArray(), version)});
    }
    return entries;
}
} // namespace

QByteArray CZoneDisplay::SaveRecord(const CZone &zone, qint64 viewId)
{
    // The display belongs to one view, so -1 gives an empty record here and a failed restore
    // below.
    if (viewId == -1)
        return QByteArray();
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // The dimensions come first because a restore needs them to tell which surface indices sat on
    // the zone's boundary.
    WriteTriple(out, zone.GetDimensions());
    WriteKeyed(out, OwnSelectables(zone, viewId, CZone::kFaceMask), FaceKey);
    WriteKeyed(out, OwnSelectables(zone, viewId, CZone::kBCMask), BCKey);
    WriteKeyed(out, OwnSelectables(zone, viewId, CZone::kEnvelopeMask), EnvelopeKey);
    WriteRecord(out, zone, viewId, kSurfaceMask);
    return record;
}

bool CZoneDisplay::RestoreRecord(CZone &zone, const QByteArray &record, qint64 viewId, double version)
{
    if (viewId == -1)
        return false;
    CByteArrayReadStream streamReader(record);
    CCheckedStreamReader in(streamReader.Stream());
    SZoneDisplay display;
    // The sections are read in the order SaveRecord wrote them, all into the local display, so a
    // short or damaged record returns before Apply.
    if (!ReadTriple(in, display.dimensions) || !ReadKeyed(in, display.faces, version) ||
        !ReadKeyed(in, display.bcs, version) || !ReadKeyed(in, display.envelopes, version))
        return false;
    if (!ReadRecord(in, display.surfaces, version))
        return false;
    return Apply(zone, display, viewId);
}

QJsonObject CZoneDisplay::SaveJson(const CZone &zone, qint64 viewId)
{
    if (viewId == -1)
        return QJsonObject();
    return QJsonObject{
        {"dimensions", IVector3DToJson(zone.GetDimensions())},
        {"faces", KeyedJson(OwnSelectables(zone, viewId, CZone::kFaceMask), "face", FaceKey)},
        {"bcs", KeyedJson(OwnSelectables(zone, viewId, CZone::kBCMask), "bcIndex", BCKey)},
        {"envelopes", KeyedJson(OwnSelectables(zone, viewId, CZone::kEnvelopeMask), "envelopeIndex", EnvelopeKey)},
        {"surfaces", ToJson(zone, viewId, kSurfaceMask)}};
}

bool CZoneDisplay::RestoreJson(CZone &zone, const QJsonObject &object, qint64 viewId, double version)
{
    if (viewId == -1)
        return false;
    SZoneDisplay display;
    // Unlike the binary form, absent members are not an error at this point; they decode to empty
    // values and are judged in Apply.
    display.dimensions = IVector3DFromJson(object.value("dimensions").toArray());
    display.faces = KeyedFromJson(object.value("faces"), "face", version);
    display.bcs = KeyedFromJson(object.value("bcs"), "bcIndex", version);
    display.envelopes = KeyedFromJson(object.value("envelopes"), "envelopeIndex", version);
    display.surfaces = EntriesFromJson(object.value("surfaces"), version);
    return Apply(zone, display, viewId);
}
