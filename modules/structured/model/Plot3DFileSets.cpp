/*
 * Probes files into packs, decides whether a pack suits the role of grid, q or function file, and
 * words the reason when it does not. ProbeFileSet stores its verdict in the pack under "IsValid";
 * the refusal text and the usable test read that flag and do not probe again for it. The remaining
 * functions work on finished packs: block sizes, a summary line, a combined pack and the time
 * codes of several lists.
 */
#include "modules/structured/model/Plot3DFileSets.h"

#include "io/detection/GridFileProbe.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/Plot3DRefusal.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace {

const QString kFileName = QStringLiteral("FileName");
// Readers of this key default to true, so a pack that never went through ProbeFileSet counts as
// valid.
const QString kIsValid = QStringLiteral("IsValid");

// Both ends of a range belong to it: {49, 52} takes 49, 50, 51 and 52.
bool InRanges(qint64 code, std::initializer_list<std::pair<qint64, qint64>> ranges)
{
    for (const auto &range : ranges) {
        if (code >= range.first && code <= range.second)
            return true;
    }
    return false;
}

} // namespace

bool IsValidFileSetType(FileSetRole_e role, qint64 typeCode)
{
    // The solution code sets of the readers also take 81 (q) and 85
    // (function), which a data set does not.
    switch (role) {
    case FileSetRole_e::Grid:
        return typeCode >= 2 && typeCode <= 42;
    case FileSetRole_e::Q:
        return InRanges(typeCode, {{49, 52}, {65, 68}, {82, 84}, {97, 100}});
    case FileSetRole_e::Function:
        return InRanges(typeCode, {{53, 56}, {69, 72}, {86, 88}, {101, 104}});
    }
    // Reached only by a role value outside the three enumerators.
    return false;
}

CDataPack ProbeFileSet(const QString &path, FileSetRole_e role)
{
    CDataPack set = ProbeGridFile(path);
    const qint64 code = set.GetInt(QStringLiteral("FileType"), 0);
    // A formatted grid may have a code in the grid range and still cannot be loaded, so it is
    // marked invalid here. The format test does not apply to q and function files.
    const bool loadable = role != FileSetRole_e::Grid || !IsFormattedPlot3DFormat(quint32(code));
    set.SetBool(kIsValid, IsValidFileSetType(role, code) && loadable, true);
    return set;
}

// An empty result means the pack is not refused. Callers such as RefuseUnreadableFileSets rely on
// that to tell a refusal from a pass.
QString FileSetRefusal(const CDataPack &set, FileSetRole_e role)
{
    if (set.GetBool(kIsValid, true))
        return QString();
    const QString path = set.GetString(kFileName, QString());
    const qint64 code = set.GetInt(QStringLiteral("FileType"), 0);
    // Zero is also what a pack without "FileType" yields. There is no type to name then, so the
    // description is made from the path.
    if (code == 0)
        return role == FileSetRole_e::Grid ? DescribeRefusedPlot3DGrid(path) : DescribeRefusedPlot3DSolution(path);
    // Has to come before the general sentence, which could otherwise call the file a structured
    // grid file and ask for a structured grid file.
    if (role == FileSetRole_e::Grid && IsFormattedPlot3DFormat(quint32(code)))
        return QStringLiteral("Formatted PLOT3D grid files cannot be loaded: %1").arg(path);
    // The fallback for a code that none of the tests below claims. A file with code 54 offered as
    // q, if neither grid test takes it, reads "... is a PLOT3D function file, not a PLOT3D q
    // file".
    QString kind = QStringLiteral("a solution file");
    if (IsStructuredGridCode(quint32(code)))
        kind = QStringLiteral("a structured grid file");
    else if (IsUnstructuredGridCode(quint32(code)))
        kind = QStringLiteral("an unstructured grid file");
    else if (IsValidFileSetType(FileSetRole_e::Q, code))
        kind = QStringLiteral("a PLOT3D q file");
    else if (IsValidFileSetType(FileSetRole_e::Function, code))
        kind = QStringLiteral("a PLOT3D function file");
    const QString wanted = role == FileSetRole_e::Grid ? QStringLiteral("a structured grid file")
                           : role == FileSetRole_e::Q  ? QStringLiteral("a PLOT3D q file")
                                                       : QStringLiteral("a PLOT3D function file");
    // One arg() call with all three strings replaces the markers in a single pass, so a path that
    // contains "%2" stays intact.
    return QStringLiteral("%1 is %2, not %3").arg(path, kind, wanted);
}

bool IsFileSetUsable(const CDataPack &set)
{
    // The name test matters for default-made packs, which have no flag and would pass as valid.
    return set.GetBool(kIsValid, true) && !set.GetString(kFileName, QString()).isEmpty();
}

QVector<IVector3D> GetFileSetDims(const CDataPack &set)
{
    return set.ToIVector3D(set.GetIntList(QStringLiteral("GridDimList"), {}));
}

// For the kind "Plot3D", a file with 2 of 5 blocks chosen and 10 transient files gives the path, a
// tab and "(2 / 5 grids, 10 transient files)". Other kinds show the block count alone, and an
// unusable pack gives an empty string.
QString FileSetSummary(const CDataPack &set, const QString &kind)
{
    if (!IsFileSetUsable(set))
        return QString();
    const int blocks = GetFileSetDims(set).size();
    const QString grids = kind == QLatin1String("Plot3D")
                              ? QStringLiteral("%1 / %2 grids")
                                    .arg(set.GetIntList(QStringLiteral("FileIndexList"), {}).size())
                                    .arg(blocks)
                              : QStringLiteral("%1 grids").arg(blocks);
    const int transient = set.GetStringList(QStringLiteral("TransientFileList"), {}).size();
    const QString series = transient == 0 ? QString() : QStringLiteral(", %1 transient files").arg(transient);
    return QStringLiteral("%1\t(%2%3)").arg(set.GetString(kFileName, QString()), grids, series);
}

CDataPack CombineFileSets(const QVector<CDataPack> &sets)
{
    if (sets.isEmpty())
        return CDataPack();
    // Everything but the name list comes from the first pack; the others contribute their file
    // names only. A single pack is returned without "FileNameList".
    CDataPack combined = sets.first();
    if (sets.size() >= 2) {
        QStringList names;
        for (const CDataPack &set : sets)
            names.append(set.GetString(kFileName, QString()));
        combined.SetStringList(QStringLiteral("FileNameList"), names, {});
    }
    return combined;
}

// Codes stay in the order they are first met and are not sorted: lists 1, 2, 3 and 2, 3, 4 give 1,
// 2, 3, 4.
QVector<qint64> DistinctTransientTimeCodes(const QVector<QVector<CDataPack>> &lists)
{
    QVector<qint64> codes;
    for (const QVector<CDataPack> &list : lists) {
        for (const CDataPack &set : list) {
            if (!IsFileSetUsable(set))
                continue;
            const QVector<qint64> setCodes = set.GetIntList(QStringLiteral("TransientTimeCodeList"), {});
            // Fewer than two codes make no time series, so a set with the single code 7 adds
            // nothing.
            if (setCodes.size() < 2)
                continue;
            for (qint64 code : setCodes) {
                if (!codes.contains(code))
                    codes.append(code);
            }
        }
    }
    return codes;
}
