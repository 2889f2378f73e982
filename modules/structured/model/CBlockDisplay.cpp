#include "modules/structured/model/CBlockDisplay.h"

#include "foundation/geometry/IVector3DJson.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/structured/model/CBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QDataStream>
#include <QJsonArray>

#include <algorithm>
#include <functional>

namespace
{
constexpr qint64 kSurfaceMask = 1;

using ApplySettings = std::function<bool(CSelectable &)>;

struct SFaceEntry
{
    qint64 face = 0;
    ApplySettings apply;
};

struct SSurfaceEntry
{
    qint64 direction = 0;
    IVector3D constIndices;
    IVector3D start;
    IVector3D end;
    ApplySettings apply;
};

struct SBlockDisplay
{
    IVector3D dimensions;
    QVector<SFaceEntry> faces;
    QVector<SSurfaceEntry> surfaces;
};

// The block's selectables of exactly the mask in the view, in registry order.
QVector<ISelectable *> OwnSelectables(const CBlock &block, qint64 viewId, qint64 mask)
{
    QVector<ISelectable *> own;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetItemSelectables(viewId, block.GetSimulationId(), block.GetId(), mask)) {
        if (selectable->GetMask() == mask)
            own.append(selectable);
    }
    return own;
}

qint64 Component(const IVector3D &v, int c)
{
    return c == 0 ? v.i : (c == 1 ? v.j : v.k);
}

// A saved last index follows the block's last index; every index stays
// within [1, dimension].
IVector3D Adjust(const IVector3D &value, const IVector3D &saved, const IVector3D &current)
{
    qint64 out[3];
    for (int c = 0; c < 3; ++c) {
        qint64 v = Component(value, c);
        const qint64 dimension = std::max<qint64>(Component(current, c), 1);
        if (v == Component(saved, c))
            v = dimension;
        out[c] = std::clamp<qint64>(v, 1, dimension);
    }
    return IVector3D{out[0], out[1], out[2]};
}

bool Apply(CBlock &block, const SBlockDisplay &display, qint64 viewId)
{
    for (const SSurfaceEntry &entry : display.surfaces) {
        if (entry.direction < 0 || entry.direction > 2)
            return false;
    }
    const QVector<ISelectable *> faces = OwnSelectables(block, viewId, CBlock::kFaceMask);
    for (const SFaceEntry &entry : display.faces) {
        auto found = std::find_if(faces.begin(), faces.end(), [&entry](ISelectable *face) {
            const auto *surface = dynamic_cast<CSurfaceSelectable *>(face);
            return surface && surface->GetBlockFace() == entry.face;
        });
        if (found == faces.end() || !entry.apply(*static_cast<CSurfaceSelectable *>(*found)))
            return false;
    }

    const IVector3D current = block.GetDimensions();
    const QVector<ISelectable *> surfaces = OwnSelectables(block, viewId, kSurfaceMask);
    for (int i = 0; i < display.surfaces.size(); ++i) {
        const SSurfaceEntry &entry = display.surfaces[i];
        const auto direction = qint32(entry.direction);
        const IVector3D constIndices = Adjust(entry.constIndices, display.dimensions, current);
        const IVector3D start = Adjust(entry.start, display.dimensions, current);
        const IVector3D end = Adjust(entry.end, display.dimensions, current);
        auto *surface = i < surfaces.size() ? dynamic_cast<CSurfaceSelectable *>(surfaces[i]) : nullptr;
        if (surface) {
            surface->SetConstDirection(direction);
            surface->SetRangeStart(start);
            surface->SetRangeEnd(end);
        } else {
            surface = new CSurfaceSelectable(kSurfaceMask, block.GetSimulationId(), viewId, block.GetId(), direction,
                                             Component(constIndices, direction), start, end, true);
            if (ISelectable *main = block.GetMainSelectable(viewId))
                surface->SetParent(main, true);
        }
        surface->SetConstIndices(constIndices);
        if (!entry.apply(*surface))
            return false;
    }
    for (int i = int(surfaces.size()) - 1; i >= display.surfaces.size(); --i)
        CSelectableManager::Instance()->RemoveSelectable(surfaces[i], true);
    return true;
}

ApplySettings FromRecord(const QByteArray &settings, double version)
{
    return [settings, version](CSelectable &selectable) { return selectable.LoadDisplaySettings(settings, version); };
}

ApplySettings FromJson(const QJsonArray &drawables, double version)
{
    return [drawables, version](CSelectable &selectable) {
        return selectable.ReadDrawablesJson(drawables, version);
    };
}

QByteArray SettingsOf(const ISelectable *selectable)
{
    const auto *own = dynamic_cast<const CSelectable *>(selectable);
    return own ? own->SaveDisplaySettings() : QByteArray();
}

void WriteTriple(QDataStream &out, const IVector3D &v)
{
    out << v.i << v.j << v.k;
}

bool ReadTriple(CCheckedStreamReader &in, IVector3D &v)
{
    return in.Read(v.i) && in.Read(v.j) && in.Read(v.k);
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
    const QVector<ISelectable *> surfaces = OwnSelectables(block, viewId, kSurfaceMask);
    out << qint64(surfaces.size());
    for (const ISelectable *selectable : surfaces) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(selectable);
        if (!surface) {
            out << qint64(0);
            WriteTriple(out, IVector3D{1, 1, 1});
            WriteTriple(out, IVector3D{1, 1, 1});
            WriteTriple(out, IVector3D{1, 1, 1});
            out << QByteArray();
            continue;
        }
        out << qint64(surface->GetConstDirection());
        WriteTriple(out, surface->GetConstIndices());
        WriteTriple(out, surface->GetRangeStart());
        WriteTriple(out, surface->GetRangeEnd());
        out << SettingsOf(surface);
    }
    return record;
}

bool CBlockDisplay::RestoreRecord(CBlock &block, const QByteArray &record, qint64 viewId, double version)
{
    if (viewId == -1)
        return false;
    CByteArrayReadStream streamReader(record);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    SBlockDisplay display;
    qint64 count = 0;
    if (!ReadTriple(in, display.dimensions) || !in.ReadCount64(count, 12))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        SFaceEntry entry;
        QByteArray settings;
        if (!in.Read(entry.face) || !in.ReadByteArray(settings))
            return false;
        entry.apply = FromRecord(settings, version);
        display.faces.append(entry);
    }
    if (!in.ReadCount64(count, 84))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        SSurfaceEntry entry;
        QByteArray settings;
        if (!in.Read(entry.direction) || !ReadTriple(in, entry.constIndices) || !ReadTriple(in, entry.start) ||
            !ReadTriple(in, entry.end) || !in.ReadByteArray(settings))
            return false;
        entry.apply = FromRecord(settings, version);
        display.surfaces.append(entry);
    }
    return Apply(block, display, viewId);
}

QJsonObject CBlockDisplay::SaveJson(const CBlock &block, qint64 viewId)
{
    if (viewId == -1)
        return QJsonObject();
    QJsonArray faces;
    for (const ISelectable *face : OwnSelectables(block, viewId, CBlock::kFaceMask)) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(face);
        faces.append(QJsonObject{{"face", double(surface ? surface->GetBlockFace() : -1)},
                                 {"drawables", face->WriteDrawablesJson()}});
    }
    QJsonArray surfaces;
    for (const ISelectable *selectable : OwnSelectables(block, viewId, kSurfaceMask)) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(selectable);
        if (!surface)
            continue;
        surfaces.append(QJsonObject{{"constantDirection", double(surface->GetConstDirection())},
                                    {"constantValue", IVector3DToJson(surface->GetConstIndices())},
                                    {"ijkMin", IVector3DToJson(surface->GetRangeStart())},
                                    {"ijkMax", IVector3DToJson(surface->GetRangeEnd())},
                                    {"drawables", surface->WriteDrawablesJson()}});
    }
    return QJsonObject{
        {"dimensions", IVector3DToJson(block.GetDimensions())}, {"faces", faces}, {"surfaces", surfaces}};
}

bool CBlockDisplay::RestoreJson(CBlock &block, const QJsonObject &object, qint64 viewId, double version)
{
    if (viewId == -1)
        return false;
    SBlockDisplay display;
    display.dimensions = IVector3DFromJson(object.value("dimensions").toArray());
    for (const QJsonValue &value : object.value("faces").toArray()) {
        const QJsonObject face = value.toObject();
        display.faces.append(SFaceEntry{qint64(face.value("face").toDouble()),
                                        FromJson(face.value("drawables").toArray(), version)});
    }
    for (const QJsonValue &value : object.value("surfaces").toArray()) {
        const QJsonObject surface = value.toObject();
        SSurfaceEntry entry;
        entry.direction = qint64(surface.value("constantDirection").toDouble());
        entry.constIndices = IVector3DFromJson(surface.value("constantValue").toArray());
        entry.start = IVector3DFromJson(surface.value("ijkMin").toArray());
        entry.end = IVector3DFromJson(surface.value("ijkMax").toArray());
        entry.apply = FromJson(surface.value("drawables").toArray(), version);
        display.surfaces.append(entry);
    }
    return Apply(block, display, viewId);
}
