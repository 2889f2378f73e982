/*
 * Converts geometry items to JSON entries and applies such entries to a simulation again. Saving
 * walks the items of one type and writes a record plus display settings for each. Restoring first
 * resolves every entry to a file path, matches those paths against the items already present, and
 * then updates or creates one item per entry. Matching by index ties the steps together: the
 * wanted paths run parallel to the entries, and the existing paths run parallel to the item list.
 * The restore itself only collects problems in a report, which the outermost function turns into
 * warnings.
 */
#include "io/stl/StlGeometryEntries.h"

#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "foundation/geometry/DVector3DJson.h"
#include "io/stl/CStlGeometryItem.h"
#include "io/stl/StlFilePaths.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace
{
const QString kDirectory = QStringLiteral("Directory");

QString RelativePath(const QString &absolutePath, const QString &directory)
{
    // Without a directory the absolute path itself is stored as the relative one. Reading copes
    // with that, since QDir::absoluteFilePath returns an absolute path unchanged.
    if (directory.isEmpty() || absolutePath.isEmpty())
        return absolutePath;
    // Both sides are normalised first, because a link on only one side would produce steps through
    // folders that do not correspond.
    return QDir(NormalizeFilePath(directory)).relativeFilePath(NormalizeFilePath(absolutePath));
}

QJsonArray MatrixToJson(const DMatrix4x4 &m)
{
    QJsonArray array;
    for (double value : m.m)
        array.append(value);
    return array;
}

DMatrix4x4 MatrixFromJson(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    DMatrix4x4 m;
    // Fewer than 16 elements leave the default matrix; elements after the sixteenth are ignored.
    if (array.size() < 16)
        return m;
    for (int i = 0; i < 16; ++i) {
        const QJsonValue element = array.at(i);
        // One element that is not a number discards those already copied, so a half-filled matrix
        // never leaves this function.
        if (!element.isDouble())
            return DMatrix4x4::Identity();
        m.m[i] = element.toDouble();
    }
    return m;
}

qint64 CountFromJson(const QJsonValue &value)
{
    // A missing or non-numeric value counts as 0, and a fraction is cut off towards zero, so 12.7
    // reads as 12.
    const double count = value.toDouble(0.0);
    // Beyond this range the conversion to an integer is undefined.
    if (!(std::fabs(count) < 9.2e18))
        return 0;
    return static_cast<qint64>(count);
}

QStringList ExistingPaths(const QVector<CItem *> &items)
{
    QStringList paths;
    // Adds one path per item, without skipping, so that an index into this list is also an index
    // into the items.
    for (const CItem *item : items)
        paths.append(item->GetString(QStringLiteral("Grid.AbsoluteFileName"), QString()));
    return paths;
}

} // namespace

QJsonObject WriteStlGeometryRecord(const QString &absolutePath, const QString &directory,
                                   const QString &displayName, double scale,
                                   const DMatrix4x4 &transform, const DVector3D &boundsMin,
                                   const DVector3D &boundsMax, qint64 triangleCount)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("pathRel"), RelativePath(absolutePath, directory));
    entry.insert(QStringLiteral("pathAbs"), absolutePath);
    entry.insert(QStringLiteral("displayName"), displayName);
    entry.insert(QStringLiteral("scale"), scale);
    entry.insert(QStringLiteral("transform"), MatrixToJson(transform));
    entry.insert(QStringLiteral("bboxMin"), DVector3DToJson(boundsMin));
    entry.insert(QStringLiteral("bboxMax"), DVector3DToJson(boundsMax));
    // JSON numbers are doubles here, which hold whole numbers exactly up to 2^53.
    entry.insert(QStringLiteral("triangleCount"), static_cast<double>(triangleCount));
    return entry;
}

StlGeometryRecord ReadStlGeometryRecord(const QJsonObject &entry)
{
    StlGeometryRecord record;
    record.RelativePath = entry.value(QStringLiteral("pathRel")).toString();
    record.AbsolutePath = entry.value(QStringLiteral("pathAbs")).toString();
    record.DisplayName = entry.value(QStringLiteral("displayName")).toString();
    const double scale = entry.value(QStringLiteral("scale")).toDouble(1.0);
    // Zero, negative and infinite scales all become 1, so the item never receives a factor that
    // would collapse or mirror it.
    record.Scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
    record.Transform = MatrixFromJson(entry.value(QStringLiteral("transform")));
    record.BoundsMin = DVector3DFromJson(entry.value(QStringLiteral("bboxMin")).toArray());
    record.BoundsMax = DVector3DFromJson(entry.value(QStringLiteral("bboxMax")).toArray());
    record.TriangleCount = CountFromJson(entry.value(QStringLiteral("triangleCount")));
    return record;
}

bool ParseJsonArray(const QByteArray &bytes, QJsonArray &array)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The caller's array is written only on success and keeps its old content otherwise.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    array = document.array();
    return true;
}

QByteArray JsonArrayToBytes(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QJsonArray SaveStlGeometryItems(const ISimulation *simulation, qint64 itemType, qint64 viewId)
{
    QJsonArray entries;
    if (!simulation)
        return entries;
    const QString directory = simulation->GetString(kDirectory, QString());
    for (const CItem *item : simulation->GetItemList(itemType)) {
        // The type's list may hold items of another class; these are left out, so entry positions
        // can differ from item positions.
        const auto *geometry = dynamic_cast<const CStlGeometryItem *>(item);
        if (!geometry)
            continue;
        const StlMesh &mesh = geometry->GetMesh();
        QJsonObject entry = WriteStlGeometryRecord(
            geometry->GetStlFile(), directory, geometry->GetName(0), geometry->GetScale(),
            geometry->GetTransform(), mesh.BoundsMin, mesh.BoundsMax, mesh.GetTriangleCount());
        entry.insert(QStringLiteral("disp"), geometry->SaveDisplayJson(viewId));
        entries.append(entry);
    }
    return entries;
}

QByteArray SaveStlGeometryBytes(const ISimulation *simulation, qint64 itemType, qint64 viewId)
{
    return JsonArrayToBytes(SaveStlGeometryItems(simulation, itemType, viewId));
}

StlRestoreReport ApplyStlGeometryEntries(ISimulation *simulation, qint64 itemType,
                                         const QJsonArray &entries, qint64 viewId, double time,
                                         int mode)
{
    StlRestoreReport report;
    if (!simulation)
        return report;
    // Fetched before any item is created, because the match indices refer to positions in exactly
    // this list.
    const QVector<CItem *> existing = simulation->GetItemList(itemType);
    const QString directory = simulation->GetString(kDirectory, QString());
    QStringList wanted;
    // A value that is not an object still adds a path, an empty one, which keeps wanted at the
    // same length and order as entries.
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        wanted.append(ResolveStlGeometryPath(entry.value(QStringLiteral("pathRel")).toString(),
                                             entry.value(QStringLiteral("pathAbs")).toString(),
                                             directory));
    }
    const StlFileMatch match = MatchStlGeometryFiles(wanted, ExistingPaths(existing), mode);

    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        const StlGeometryRecord record = ReadStlGeometryRecord(entry);
        const QString &path = wanted.at(i);
        const qint32 matched = match.Matches.at(i);
        // A matched item of another class gives null here and is then handled like an entry
        // without a match.
        CStlGeometryItem *item =
            matched >= 0 ? dynamic_cast<CStlGeometryItem *>(existing.at(matched)) : nullptr;
        // Only a new item is given the path; a matched one already names the same file and keeps
        // the mesh it has.
        if (!item) {
            item = CStlGeometryItem::CreateIn(*simulation, itemType);
            if (!item) {
                report.NotCreated.append(path);
                // The remaining entries are still applied, so one failure costs only its own item.
                continue;
            }
            item->SetStlFile(path);
            item->UpdateGridFileNames();
            if (mode == 1)
                item->CreateSelectables(-1);
        }
        // Concerns matched items as well as new ones. The display settings restored below are
        // meant for this view, so its selectable has to exist before them.
        if (!item->GetMainSelectable(viewId))
            item->CreateSelectables(viewId);
        // A missing file is only reported: name, scale, transform and display settings are still
        // applied to the item.
        if (item->IsMissing())
            report.Missing.append(path);
        // An entry without a name leaves the item's current name alone, while scale and transform
        // are set even when they are fallbacks.
        if (!record.DisplayName.isEmpty())
            item->SetName(record.DisplayName, 0);
        item->SetScale(record.Scale);
        item->SetTransform(record.Transform);
        if (entry.contains(QStringLiteral("disp")))
            item->RestoreDisplayJson(entry.value(QStringLiteral("disp")).toObject(), viewId, time);
    }
    // Ids first: deleting one item must not leave the others dangling.
    QVector<QPair<qint64, qint64>> unmatched;
    // The list is empty outside mode 1, so nothing is deleted then. The pointers in existing are
    // used here for the last time, before the first deletion.
    for (const qint32 index : match.Unmatched)
        unmatched.append(qMakePair(existing.at(index)->GetId(), existing.at(index)->GetSubId()));
    for (const auto &ids : unmatched)
        simulation->DeleteItem(ids.first, ids.second);
    return report;
}

void RestoreStlGeometryItems(ISimulation *simulation, qint64 itemType, const QJsonArray &entries,
                             qint64 viewId, double time, int mode)
{
    const StlRestoreReport report = ApplyStlGeometryEntries(simulation, itemType, entries, viewId, time, mode);
    IPromptService &prompts = IPromptService::Instance();
    for (const QString &path : report.NotCreated)
        prompts.Warning(nullptr, QStringLiteral("STL Geometry"),
                        QStringLiteral("Could not restore geometry item: %1").arg(path));
    if (!report.Missing.isEmpty())
        prompts.Warning(nullptr, QStringLiteral("STL Geometry Missing"),
                        QStringLiteral("The following geometry files could not be found or read:\n") +
                            ShortenedList(report.Missing, QStringLiteral("\n")));
}
