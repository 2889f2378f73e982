/*
 * Sorts file names into numbered families and single files, and finds the structural mode files of
 * a folder. Grouping looks at the names alone and keeps a family with a numbering problem, noting
 * the problem in its error text. The mode search reads the folder instead and answers a conflict
 * with an empty map; of the files it finds, it opens only the one with the lowest index.
 */
#include "modules/kelvo/model/sources/KelvoFileFamilies.h"

#include "foundation/CDebugLog.h"
#include "io/cgns/zones/CgnsZoneQueries.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace
{
bool HasSuffix(const QString &name, const char *suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

bool IsStructuralZone(const SCgnsZoneInfo &zone)
{
    return zone.pointsOnly;
}
} // namespace

QVector<SFileFamily> GroupNumberedFiles(const QStringList &fileNames)
{
    // The lazy prefix leaves the whole last run of digits to the number: "run2_010.cgns" splits
    // into "run2_" and "010", where a greedy prefix would leave only "0".
    static const QRegularExpression numbered(QStringLiteral("^(.*?)([0-9]+)\\.(cgns|fvlayout)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QVector<SFileFamily> singles;
    QMap<QString, SFileFamily> families;
    for (const QString &name : fileNames) {
        if (!HasSuffix(name, ".cgns") && !HasSuffix(name, ".fvlayout"))
            continue;
        const QRegularExpressionMatch match = numbered.match(name);
        if (!match.hasMatch()) {
            singles.append(SFileFamily{name, QString(), {SFamilyFrame{name, 0}}, QString()});
            continue;
        }
        // Only the extension is lowered: "Flow7.CGNS" and "Flow8.cgns" share the key
        // "Flow<N>.cgns", while "flow9.cgns" starts a family of its own.
        const QString key = match.captured(1) + QStringLiteral("<N>.") + match.captured(3).toLower();
        SFileFamily &family = families[key];
        family.name = key;
        family.pattern = key;
        bool fits = false;
        qint64 frame = match.captured(2).toLongLong(&fits);
        // The file stays in the family as frame 0, so it is still listed next to the error.
        if (!fits) {
            family.error = QStringLiteral("Frame number is too large: %1").arg(name);
            frame = 0;
        }
        // Leading zeros do not tell frames apart: "a1.cgns" and "a01.cgns" are both frame 1. A
        // later problem replaces the text of an earlier one.
        for (const SFamilyFrame &earlier : family.frames) {
            if (earlier.frame == frame)
                family.error =
                    QStringLiteral("Duplicate frame number %1: %2 and %3").arg(frame).arg(earlier.file, name);
        }
        family.frames.append(SFamilyFrame{name, frame});
    }
    QVector<SFileFamily> result = singles;
    for (SFileFamily &family : families) {
        std::stable_sort(family.frames.begin(), family.frames.end(), [](const SFamilyFrame &a, const SFamilyFrame &b) {
            return a.frame != b.frame ? a.frame < b.frame : a.file < b.file;
        });
        result.append(family);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const SFileFamily &a, const SFileFamily &b) { return a.name < b.name; });
    return result;
}

KelvoFrameMap FindModeFiles(const QString &folder)
{
    // The separator before "mode" is required and the one after it optional, so "wing_mode3.cgns"
    // and "wing-mode-003.cgns" both match.
    static const QRegularExpression modeFile(QStringLiteral("^.*[-._]mode[-._]?(\\d+)\\.cgns$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression frameTail(QStringLiteral("[0-9]+\\.cgns$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    KelvoFrameMap modes;
    QString family;
    bool familySet = false;
    // The directory order does not matter, since the map orders the files by index.
    for (const QString &name : dir.entryList({QStringLiteral("*.cgns")}, QDir::Files, QDir::Unsorted)) {
        const QRegularExpressionMatch match = modeFile.match(name);
        if (!match.hasMatch())
            continue;
        const qint64 index = match.captured(1).toLongLong();
        // Cuts the digits and the extension off, so "wing_mode_12.cgns" belongs to the family
        // "wing_mode_".
        const QString nameFamily = name.left(int(name.indexOf(frameTail)));
        // One conflict discards the modes already found, so the caller never gets a partial or
        // arbitrary choice.
        if ((familySet && nameFamily != family) || modes.contains(index)) {
            DebugLog(QStringLiteral("Kelvo modes have multiple families or duplicate indices; select a family: %1")
                         .arg(folder));
            return {};
        }
        family = nameFamily;
        familySet = true;
        modes.insert(index, dir.absoluteFilePath(name));
    }
    if (modes.isEmpty())
        return modes;
    const std::vector<SCgnsZoneInfo> zones = ReadCgnsZoneInfos(modes.first());
    // none_of is true for an empty list, so a file that yields no zones is rejected here as well.
    if (std::none_of(zones.begin(), zones.end(), IsStructuralZone))
        return {};
    return modes;
}
