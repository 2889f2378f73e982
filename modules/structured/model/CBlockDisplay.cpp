/*
 * Saves the display of a block in one view and puts it back, as a binary record or as JSON. Both
 * restores first fill an SBlockDisplay, whose entries hold the settings as functions still to be
 * called, and then hand it to the shared Apply, which sets the faces before the surfaces. The
 * binary layout is sequential, so the reading order of dimensions, faces and surfaces has to stay
 * that of SaveRecord.
 */
#include "modules/structured/model/CBlockDisplay.h"

#include "foundation/geometry/IVector3DJson.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/structured/model/CBlock.h"
#include "selection/display/SurfaceDisplayEntries.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QDataStream>
#include <QHash>
#include <QJsonArray>

#include <algorithm>

namespace
{
using namespace SurfaceDisplayEntries;

constexpr qint64 kSurfaceMask = 1;

// The settings wait in apply until the whole display has been read, so a record that breaks off
// later has changed no face.
struct SFaceEntry {
    qint64 face = 0;
    ApplySettings apply;
};

struct SBlockDisplay {
    IVector3D dimensions;
    QVector<SFaceEntry> faces;
    QVector<SSurfaceEntry> surfaces;
};

// A saved last index follows the block's last index; every index stays
// within [1, dimension].
IVector3D Adjust(const IVector3D &value, const IVector3D &saved, const IVector3D &current)
{
    // With a saved dimension of 10 and a current one of 20, index 10 becomes 20 and index 4 stays
    // 4; with a current one of 6, index 8 is clamped to 6.
    IVector3D out;
    for (int c = 0; c < 3; ++c) {
        qint64 v = value.At(c);
        // A dimension of 0 counts as 1, since std::clamp needs a lower bound no greater than the
        // upper one.
        const qint64 dimension = std::max<qint64>(current.At(c), 1);
        if (v == saved.At(c))
            v = dimension;
        out.At(c) = std::clamp<qint64>(v, 1, dimension);
    }
    return out;
}

bool Apply(CBlock &block, const SBlockDisplay &display, qint64 viewId)
{
    // Directions are checked ahead of the faces, so that a bad one is refused while the view is
    // still untouched.
    if (!DirectionsValid(display.surfaces))
        return false;
    const QVector<ISelectable *> faces = OwnSelectables(block, viewId, CBlock::kFaceMask);
    for (const SFaceEntry &entry : display.faces) {
        auto found = std::find_if(faces.begin(), faces.end(), [&entry](ISelectable *face) {
            const auto *surface = dynamic_cast<CSurfaceSelectable *>(face);
            return surface && surface->GetBlockFace() == entry.face;
        });
        // The static_cast holds because the search accepts only what the dynamic_cast recognised
        // as a CSurfaceSelectable. A saved face without a match in the view ends the restore.
        if (found == faces.end() || !entry.apply(*static_cast<CSurfaceSelectable *>(*found)))
            return false;
    }
    return SurfaceDisplayEntries::Apply(block, display.surfaces, display.dimensions, viewId, kSurfaceMask, Adjust);
}

// The head of a record: the dimensions, then each face's number and
// settings, in their order; false when it does not read.
bool ReadFaces(CCheckedStreamReader &in, IVector3D &dimensions, QVector<QPair<qint64, QByteArray>> &faces)
{
    qint64 count = 0;
    if (!ReadTriple(in, dimensions) || !in.ReadCount64(count, 12))
        return false;
    faces.reserve(int(count));
    for (qint64 n = 0; n < count; ++n) {
        QPair<qint64, QByteArray> face;
        if (!in.Read(face.first) || !in.ReadByteArray(face.second))
            return false;
        faces.append(face);
    }
    return true;
}

// The settings of each face in a record, by face number; none when the
// record does not read.
QHash<qint64, QByteArray> FaceSettings(const QByteArray &record)
{
    CByteArrayReadStream streamReader(record);
    CCheckedStreamReader in(streamReader.Stream());
    IVector3D dimensions;
    QVector<QPair<qint64, QByteArray>> faces;
    QHash<qint64, QByteArray> settings;
    if (!ReadFaces(in, dimensions, faces))
        return settings;
    // For a face number that occurs twice the later settings win, as insert replaces the value.
    for (const QPair<qint64, QByteArray> &face : faces)
        settings.insert(face.first, face.second);
    return settings;
}
} // namespace

QByteArray CBlockDisplay::SaveRecord(const CBlock &block, qint64 viewId)
{
    if (viewId == -1)
        return QByteArray();
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    WriteTriple(out, block.GetDimensions());
    const QVector<ISelectable *> faces = OwnSelectables(block, viewId, CBlock::kFaceMask);
    out << qint64(faces.size());
    for (const ISelectable *face : faces) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(face);
        out << qint64(surface ? surface->GetBlockFace() : -1) << SettingsOf(face);
    }
    WriteRecord(out, block, viewId, kSurfaceMask);
    return record;
}

bool CBlockDisplay::RestoreRecord(CBlock &block, const QByteArray &record, qint64 viewId, double version,
                                  const QByteArray *shown)
{
    if (viewId == -1)
        return false;
    CByteArrayReadStream streamReader(record);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    SBlockDisplay display;
    QVector<QPair<qint64, QByteArray>> faces;
    if (!ReadFaces(in, display.dimensions, faces))
        return false;
    // Without shown, or with a shown record that does not read, the hash is empty and each face
    // loads its settings in full.
    const QHash<qint64, QByteArray> faceShown = shown ? FaceSettings(*shown) : QHash<qint64, QByteArray>();
    for (const QPair<qint64, QByteArray> &face : faces) {
        SFaceEntry entry;
        entry.face = face.first;
        const QByteArray &settings = face.second;
        const auto now = faceShown.constFind(entry.face);
        if (now == faceShown.constEnd()) {
            entry.apply = FromRecord(settings, version);
        } else if (*now == settings) {
            // Equal bytes mean the face already shows these settings; the entry still goes through
            // Apply, so the face has to exist.
            entry.apply = [](CSelectable &) { return true; };
        } else {
            // The lambda owns copies of both byte arrays, since it runs after this loop has ended.
            entry.apply = [settings, version, before = *now](CSelectable &selectable) {
                return selectable.LoadDisplaySettingsOver(settings, version, before);
            };
        }
        display.faces.append(entry);
    }
    if (!ReadRecord(in, display.surfaces, version))
        return false;
    return Apply(block, display, viewId);
}

QJsonObject CBlockDisplay::SaveJson(const CBlock &block, qint64 viewId)
{
    if (viewId == -1)
        return QJsonObject();
    QJsonArray faces;
    for (const ISelectable *face : OwnSelectables(block, viewId, CBlock::kFaceMask)) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(face);
        // JSON numbers are doubles, which hold small integers such as a face number or -1 exactly.
        faces.append(QJsonObject{{"face", double(surface ? surface->GetBlockFace() : -1)},
                                 {"drawables", face->WriteDrawablesJson()}});
    }
    return QJsonObject{{"dimensions", IVector3DToJson(block.GetDimensions())},
                       {"faces", faces},
                       {"surfaces", ToJson(block, viewId, kSurfaceMask)}};
}

bool CBlockDisplay::RestoreJson(CBlock &block, const QJsonObject &object, qint64 viewId, double version)
{
    if (viewId == -1)
        return false;
    SBlockDisplay display;
    display.dimensions = IVector3DFromJson(object.value("dimensions").toArray());
    // A missing or mistyped key gives an empty array, so the loop adds no face and Apply leaves
    // the faces alone.
    for (const QJsonValue &value : object.value("faces").toArray()) {
        const QJsonObject face = value.toObject();
        display.faces.append(
            SFaceEntry{qint64(face.value("face").toDouble()), FromJson(face.value("drawables").toArray(), version)});
    }
    display.surfaces = EntriesFromJson(object.value("surfaces"), version);
    return Apply(block, display, viewId);
}
