// The PLOT3D files a run leaves in its directory, named after the outputs
// of its global log: their grids, solutions and function values registered
// per zone under the step of the file name. Only block sizes are read here.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/FileVariables.h"
#include "foundation/CDebugLog.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/text/RegularFile.h"
#include "modules/frisa/model/log/FindSortedPrefixPosition.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// The values are positions in the extension list of ListRunDirectory; both must be changed
// together.
enum EFileKind { kNameList = 0, kSolution = 1, kGridB = 2, kGrid = 3 };

// Three parallel lists, one entry per directory entry, in name order. The prefix search in
// ImportSolutionDirectory depends on that order.
struct SRunListing {
    QStringList baseNames;
    QStringList paths;
    QVector<int> kinds;
};

// One zone's share of an output. Its position in the vector is the block index used when reading
// and registering each file.
struct SOutputBlock {
    qint64 zoneId;
    IVector3D start;
    IVector3D size;
};

QString Triple(const IVector3D &v)
{
    return QStringLiteral("%1 %2 %3").arg(v.i).arg(v.j).arg(v.k);
}

SRunListing ListRunDirectory(const QString &directory)
{
    static const QStringList extensions = {QStringLiteral("nam"), QStringLiteral("q"), QStringLiteral("xyzb"),
                                           QStringLiteral("xyz")};
    QStringList filters;
    for (const QString &extension : extensions)
        filters.append(QStringLiteral("*.%1").arg(extension));
    SRunListing listing;
    const QFileInfoList entries = QDir(directory).entryInfoList(
        filters, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive,
        QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Only the last suffix is cut, so "out.a-120.q" keeps the base name "out.a-120" and dots
        // inside an output name do no harm.
        listing.baseNames.append(entry.completeBaseName());
        listing.paths.append(entry.absoluteFilePath());
        listing.kinds.append(extensions.indexOf(entry.suffix()));
    }
    return listing;
}

// The zones of the record's ranges, in range order: the block index of each
// in every file of the output.
QVector<SOutputBlock> OutputBlocks(const SOutputFileRecord &record, const QVector<CItem *> &zones)
{
    QVector<SOutputBlock> blocks;
    for (int r = 0; r < record.zoneNames.size(); ++r) {
        const CItem *zone = nullptr;
        for (const CItem *item : zones) {
            if (static_cast<const CFrisaItem *>(item)->GetAnalyzeName() == record.zoneNames[r]) {
                zone = item;
                break;
            }
        }
        const IVector3D start = record.rangeStarts[r];
        const IVector3D end = record.rangeEnds[r];
        // Ranges include both ends: 1 to 33 gives 33 nodes. A range with an unknown zone, a
        // negative start or a negative size yields no block.
        const IVector3D size{end.i - start.i + 1, end.j - start.j + 1, end.k - start.k + 1};
        if (!zone || start.i < 0 || start.j < 0 || start.k < 0 || size.i < 0 || size.j < 0 || size.k < 0)
            continue;
        blocks.append({zone->GetId(), start, size});
    }
    return blocks;
}

// A file serves the output when it has a block for every zone of it, each
// of the zone's size; further blocks are not looked at.
bool BlocksMatch(const std::vector<IVector3D> &dims, const QVector<SOutputBlock> &blocks)
{
    // The count is compared first because the loop indexes dims by block number. An empty list, as
    // from a file without usable sizes, is refused outright.
    if (dims.empty() || dims.size() < size_t(blocks.size()))
        return false;
    for (int n = 0; n < blocks.size(); ++n) {
        if (!(dims[size_t(n)] == blocks[n].size))
            return false;
    }
    return true;
}

// The step of a base name: its longest all-digit tail behind the stem; -1
// without one.
qint64 StepNumber(const QString &baseName, int stemLength, int &digits)
{
    // For "out-00120" with stem length 3, the tails "0", "20", up to "00120" are tried and the
    // dash stops the loop: step 120, digits 5. Leading zeros count in digits, so callers can
    // measure the rest of the name.
    digits = 0;
    qint64 step = -1;
    for (int length = 1; length <= baseName.size() - stemLength; ++length) {
        const QChar c = baseName[baseName.size() - length];
        // QChar::isDigit also accepts digits of other scripts; the limit keeps to ASCII.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        bool ok = false;
        const qint64 value = baseName.right(length).toLongLong(&ok);
        // A tail too long for 64 bits fails to convert, and the last one that fitted is kept.
        if (ok) {
            step = value;
            digits = length;
        }
    }
    return step;
}

// Registers the files of one output under its blocks and location. SetPrefix selects the prefix
// put before the variable names and has to be called before the files of that prefix are handed
// over.
class CRunFileRegistrar
{
public:
    CRunFileRegistrar(CFrisaSimulation &simulation, const QVector<SOutputBlock> &blocks, qint32 location)
        : m_Simulation(simulation), m_Blocks(blocks), m_nLocation(location)
    {
    }

    qint64 Variable(const QString &name, bool listed, bool blanking) const
    {
        return FindOrCreateFileVariable(m_Simulation.GetSimulationId(), name, m_nLocation, blanking, listed);
    }

    // Adds one variable of one file for all blocks: l selects the block within the file, index the
    // variable within the block.
    void Solutions(qint64 variableId, const QString &path, qint64 index, double time, bool bytes) const
    {
        for (int l = 0; l < m_Blocks.size(); ++l)
            CSolutionManager::Instance().AddStructuredSolution(m_Simulation.GetSimulationId(), m_Blocks[l].zoneId,
                                                               variableId, path, l, index, time, m_Blocks[l].size,
                                                               m_Blocks[l].start, bytes);
    }

    // Accepts the file only if its sizes match the blocks, then registers its coordinates and
    // "Hole" as variables and the grid itself for each zone.
    void Grid(const QString &path, double time)
    {
        const std::vector<IVector3D> dims = ReadGridDimensions(path);
        if (!BlocksMatch(dims, m_Blocks)) {
            DebugLog(QStringLiteral("XYZB dims mismatch for %1: file has %2 zones, expected %3 zones, ePosition=%4")
                         .arg(path)
                         .arg(dims.size())
                         .arg(m_Blocks.size())
                         .arg(m_nLocation),
                     0);
            // front() on the blocks needs at least one of them; ImportSolutionDirectory creates no
            // registrar for an empty list.
            if (!dims.empty())
                DebugLog(QStringLiteral("  file dim[0]=%1, expected dim[0]=%2")
                             .arg(Triple(dims.front()), Triple(m_Blocks.front().size)),
                         0);
            return;
        }
        DebugLog(QStringLiteral("XYZB dims MATCH for %1, ePosition=%2, nFileZoneAmount=%3")
                     .arg(path)
                     .arg(m_nLocation)
                     .arg(m_Blocks.size()),
                 0);
        const char *const names[] = {"X", "Y", "Z", "Hole"};
        for (int index = 0; index < 4; ++index) {
            const qint64 variableId = Variable(m_Prefix + QLatin1String(names[index]), true, index == 3);
            Solutions(variableId, path, index, time, false);
            // The grid belongs to the file and not to a variable, so it is added during the first
            // round only.
            if (index != 0)
                continue;
            for (int l = 0; l < m_Blocks.size(); ++l) {
                CGridManager::Instance().AddStructuredGrid(m_Simulation.GetSimulationId(), m_Blocks[l].zoneId, 0, path,
                                                           l, time, m_Blocks[l].size, m_Blocks[l].start);
                FitZoneToGrid(l, path);
            }
        }
    }

    void Solution(const QString &path, double time) const
    {
        if (!BlocksMatch(ReadSolutionDimensions(path), m_Blocks))
            return;
        const char *const names[] = {"R", "RU", "RV", "RW", "RE"};
        // The position in names is the variable's index in the file, so the order of the list must
        // follow the file.
        for (int index = 0; index < 5; ++index)
            Solutions(Variable(m_Prefix + QLatin1String(names[index]), true, false), path, index, time, false);
    }

    // The name list holds one variable name per line, and the line number is that variable's index
    // in the data file.
    void Functions(const QString &nameList, const QString &dataFile, double time) const
    {
        QFile file(nameList);
        // A FIFO or a device is never opened for a read that waits.
        if (!OpenRegularFile(file))
            return;
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        file.close();
        // Only the empty piece after the final newline is dropped. Blank lines further up stay,
        // since removing them would shift the index of every later name.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // Checked before the loop so that a missing or unfitting data file creates no variables.
        if (!QFileInfo::exists(dataFile) || !BlocksMatch(ReadSolutionDimensions(dataFile), m_Blocks))
            return;
        for (int index = 0; index < lines.size(); ++index) {
            // The error entry is recognised in any case and registered under one fixed spelling.
            // It is kept unlisted, and its solutions carry the bytes flag.
            const bool error = lines[index].contains(QLatin1String("morva.err"), Qt::CaseInsensitive);
            const QString name = m_Prefix + (error ? QStringLiteral("MORVA.ERR") : lines[index]);
            Solutions(Variable(name, !error, false), dataFile, index, time, error);
        }
    }

    void SetPrefix(const QString &prefix) { m_Prefix = prefix; }

private:
    // A zone whose grid the cell-centre output enlarges takes the file's
    // block, when the output covers it from its first node on.
    void FitZoneToGrid(int l, const QString &path)
    {
        const SOutputBlock &block = m_Blocks[l];
        CItem *zone = m_Simulation.FindItem(block.zoneId, -1);
        if (!zone) {
            DebugLog(QStringLiteral("CELLCENTER-FIX: zone %1 NOT FOUND").arg(block.zoneId), 0);
            return;
        }
        const IVector3D dims = zone->GetDimensions();
        DebugLog(QStringLiteral("CELLCENTER-FIX: zone %1 issue=%2, zoneDim=%3, fileDim=%4")
                     .arg(block.zoneId)
                     .arg(zone->GetGridStatus())
                     .arg(Triple(dims), Triple(block.size)),
                 0);
        // Done before the size test, so a zone whose size already fits also leaves status 0 or 1.
        if (zone->GetGridStatus() == 0 || zone->GetGridStatus() == 1)
            zone->SetGridStatus(-1);
        // The zone may only grow. A 32 32 32 zone takes a 33 33 33 block starting at 1 1 1, while
        // a 33 33 1 slice is refused because k would shrink.
        const bool fromFirst = block.start == (IVector3D{1, 1, 1});
        const bool notSmaller = block.size.i >= dims.i && block.size.j >= dims.j && block.size.k >= dims.k;
        if (dims == block.size || !fromFirst || !notSmaller)
            return;
        // Size, file name and block index change together, so the zone's dimensions describe the
        // block its grid entry points to.
        zone->SetDimensions(block.size);
        zone->SetString(QStringLiteral("Grid.AbsoluteFileName"), path, QString());
        zone->SetInt(QStringLiteral("Grid.FileIndex"), l, -1);
        DebugLog(QStringLiteral("CELLCENTER-FIX: updated zone dim to %1, file=%2").arg(Triple(block.size), path), 0);
    }

    CFrisaSimulation &m_Simulation;
    // Held by reference: the vector must outlive the registrar, as it does within one round of the
    // record loop.
    const QVector<SOutputBlock> &m_Blocks;
    qint32 m_nLocation;
    QString m_Prefix;
};

// Whether a function file of a separated output is one of its content
// names: stem-name, or stem-name, one character and the step.
bool FitsContentName(const QString &baseName, const QString &stem, const QStringList &contents, qint64 step, int digits)
{
    for (const QString &content : contents) {
        const QString named = stem + QLatin1Char('-') + content;
        if (!baseName.startsWith(named))
            continue;
        // With stem "out" and content "cp", "out-cp-00120" has 12 characters less 5 digits, which
        // is 7, the length of "out-cp" plus one separator. Without a step the name must match
        // exactly.
        if (step == -1 ? baseName == named : baseName.size() - digits == named.size() + 1)
            return true;
    }
    return false;
}
} // namespace

// Takes each output record of the log, turns its ranges into blocks, finds the files whose names
// begin with the output's name and passes them to a registrar by kind. Files that do not fit are
// skipped, and the result is true regardless.
bool CFrisaSimulation::ImportSolutionDirectory(const QString &logPath, qint64 minimumStep)
{
    const QString directory =
        logPath.isEmpty() ? GetString(QStringLiteral("Directory"), QString()) : QFileInfo(logPath).absolutePath();
    const SRunListing listing = ListRunDirectory(directory);
    const QVector<CItem *> zones = GetItemList(CZone::kItemType);
    for (const SOutputFileRecord &record : ReadOutputRecords()) {
        const QVector<SOutputBlock> blocks = OutputBlocks(record, zones);
        if (blocks.isEmpty())
            continue;
        CRunFileRegistrar registrar(*this, blocks, record.location);
        // Every output is searched twice, plain and with the prefix. The prefix also goes into the
        // variable names, which keeps the two sets apart.
        for (const QString &prefix : {QString(), QStringLiteral("DEADJOE-")}) {
            registrar.SetPrefix(prefix);
            const QString stem = prefix + record.name;
            const int count = listing.baseNames.size();
            // The search gives the position where names with this stem begin, and the loop runs
            // while they share it. An empty listing starts at 0 and never reaches the search,
            // whose upper bound would be -1.
            for (int n = count == 0 ? 0 : FindSortedPrefixPosition(stem, listing.baseNames, 0, count - 1);
                 n < count && listing.baseNames[n].startsWith(stem); ++n) {
                const QString &baseName = listing.baseNames[n];
                // The stem must be the whole name or be followed directly by a dash: "out" takes
                // "out" and "out-120", but not "out2" or "out2-120".
                const int dash = baseName.indexOf(QLatin1Char('-'), stem.size());
                if (dash >= 0 ? dash != stem.size() : baseName != stem)
                    continue;
                int digits = 0;
                const qint64 step = StepNumber(baseName, stem.size(), digits);
                // A file without a step has -1 and is not held back by the minimum.
                if (step != -1 && step < minimumStep)
                    continue;
                // Plain means nothing but a separator and the step follow the stem: "out-00120"
                // leaves 4 characters, 3 plus 1. "out-cp-00120" leaves 7 and is not plain, so it
                // can only be a name list of an output that is not a combined one with a content
                // list.
                const bool plain = step == -1 ? baseName == stem : baseName.size() - digits == stem.size() + 1;
                const int kind = listing.kinds[n];
                if (!plain && (kind != kNameList || (record.hasContentList && record.isCombined)))
                    continue;
                AddTime(double(step), step);
                const double time = double(step);
                if (kind == kGridB || kind == kGrid) {
                    registrar.Grid(listing.paths[n], time);
                } else if (kind == kSolution) {
                    registrar.Solution(listing.paths[n], time);
                } else if (kind == kNameList) {
                    // For a separated output even a plain name list is refused here, since its
                    // files must carry one of the content names.
                    if (record.hasContentList && !record.isCombined &&
                        !FitsContentName(baseName, stem, record.contentNames, step, digits))
                        continue;
                    // The ".f" data file is not among the listed extensions; it is reached only
                    // through the name list with the same base name.
                    registrar.Functions(listing.paths[n],
                                        directory + QDir::separator() + baseName + QStringLiteral(".f"), time);
                }
            }
        }
    }
    const double first = GetTimeAt(0);
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (const qint64 viewId : simulations->GetViewIds(GetSimulationId())) {
        // Only views whose time is still -1 move to the first time, and views already set to a
        // time keep it. This comes last because the loop above adds the times.
        if (simulations->GetSimulationTime(viewId, GetSimulationId(), true) == -1.0)
            simulations->SetSimulationTime(viewId, GetSimulationId(), first);
    }
    return true;
}
