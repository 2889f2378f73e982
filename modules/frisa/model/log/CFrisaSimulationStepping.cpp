// Steps, CFL schedules and multigrid as the global log echoes them under
// "## Step / Iteration" and "## Multigrid".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"


#include "foundation/IPromptService.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/zones/ZoneInputSettings.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/log/LogTextPieces.h"

#include <cmath>

namespace
{
const QString kGroup = QStringLiteral("1D");

// One CFL block of the section: its schedule and the end of its last segment.
struct SCFLBlock {
    // Segments in log order; their number also tells whether the start value may still be read.
    QVector<CFLSegment> segments;
    // Iteration at which the next segment begins. It starts at 1, so a first segment ending at 100
    // counts 100 iterations.
    qint64 previousEnd = 1;
    // Stored as CFL.TurbCFL for block 1 and CFL.NeqCFL for block 2: 0 after an "Infinite" line, 1
    // after "= CFL(MF)". It stays 2 when neither line is met, also when the block is absent from
    // the log. Block 0 has no such setting.
    qint64 mode = 2;
};

// Reads one "->" line into the block and, while the block has no segment, the start value into the
// solver. The kind indexes initialKeys without a check, so it must be 0, 1 or 2.
void ReadScheduleLine(CDataPack &solver, const QString &line, int kind, SCFLBlock &block)
{
    static const char *const initialKeys[] = {"CFL.InitialMFCFL", "CFL.InitialTurbCFL", "CFL.InitialNeqCFL"};
    // The start value stands in brackets ahead of the first segment's end. Once a segment is
    // stored, the bracket at that place belongs to a later segment and must not overwrite the
    // start.
    if (block.segments.isEmpty()) {
        double start = 0.0;
        const QString s = LogPiece(line, QStringLiteral("]"), 1);
        if (ReadLogDouble(RemoveBlanks(LogPiece(s, QStringLiteral("["), 2)), start))
            solver.SetDouble(QLatin1String(initialKeys[kind]), start, 1.0);
    }
    // The position in this list is the growth code kept in the segment: linear 0, exponential 1,
    // tangential 2. Reordering the list changes what is stored.
    const int growth = QStringList{"linear", "exponential", "tangential"}.indexOf(LogWord(line, 0));
    if (growth < 0)
        return;
    const QString rest = TextAfterMarker(line, QStringLiteral("->"));
    qint64 end = 0;
    // Only an end that reads moves the schedule on, and a segment keeps at
    // least one iteration.
    if (!ReadLogInteger(RemoveBlanks(LogWord(rest, 1)), end))
        return;
    // Both ends are counted: from 1 to 100 gives 100 - 1 + 1 = 100.
    const qint64 length = end - block.previousEnd + 1;
    block.previousEnd = end;
    double cfl = 0.0;
    // The end was already taken over above, so a segment whose CFL number does not read is dropped
    // without shifting the start of the next one.
    if (length >= 1 && ReadLogDouble(LogPiece(LogPiece(rest, QStringLiteral("]"), 1), QStringLiteral("["), 2), cfl))
        block.segments.append(CFLSegment{growth, length, cfl});
}
} // namespace

// Goes over the section twice: first for the solver-wide steps and CFL blocks, then for the CFL
// factor of each zone. It returns true even without such a section; unreadable values are passed
// over one by one.
bool CFrisaSimulation::ReadStepIterationSection()
{
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("## Step / Iteration"), QStringLiteral("#############"), QString());
    SCFLBlock blocks[3];
    // Block that the following lines belong to. Until the first CFL label it is -1, and schedule
    // lines are ignored.
    int current = -1;
    for (const QString &raw : lines) {
        const QString line = WithoutHashes(raw);
        const QString label = RemoveBlanks(LogPiece(line, QStringLiteral(":"), 1));
        const QString value = RemoveBlanks(LogPiece(line, QStringLiteral(":"), 2));
        qint64 count = 0;
        double drop = 0.0;
        // The order of these labels gives the block index and has to agree with initialKeys and
        // with the schedule numbers passed to SetCFLSchedule below.
        const int block = QStringList{"CFL(MF)", "CFL(TRB)", "CFL(NEQ)"}.indexOf(label);
        if (line.contains(QStringLiteral("Convergence criteria for virtual time:")) &&
            line.contains(QStringLiteral("LOG(NS)@global"))) {
            if (ReadLogDouble(LogWord(line, 0), drop)) {
                m_Solver.SetBool(QStringLiteral("Steps.UseNSResDrop"), true, false);
                // The sign is dropped, so a logged -6 is stored as 6.
                m_Solver.SetDouble(QStringLiteral("Steps.NSResDrop"), std::fabs(drop), 6.0);
            }
        } else if (label == QLatin1String("Iterations") || label == QLatin1String("Steps")) {
            // The label completes the key, giving Steps.Iterations or Steps.Steps. A count of zero
            // or less leaves the setting as it was.
            if (ReadLogInteger(value, count) && count > 0)
                m_Solver.SetInt(QStringLiteral("Steps.") + label, count, 500);
        } else if (block >= 0) {
            current = block;
            blocks[current].previousEnd = 1;
        } else if (current < 0) {
            continue;
        } else if (current > 0 && line.contains(QStringLiteral("= CFL(MF)"))) {
            // These two tests stand before the "->" test, so a line that names the mode is not
            // also read as a schedule line.
            blocks[current].mode = 1;
        } else if (current > 0 && line.contains(QStringLiteral("Infinite"))) {
            blocks[current].mode = 0;
        } else if (line.contains(QStringLiteral("->"))) {
            ReadScheduleLine(m_Solver, line, current, blocks[current]);
        }
    }
    // Schedules are handed over once the whole section is read, since a block's segments are
    // spread over several lines. A block without segments hands over an empty schedule.
    m_Solver.SetCFLSchedule(0, blocks[0].segments);
    m_Solver.SetInt(QStringLiteral("CFL.TurbCFL"), blocks[1].mode, 1);
    m_Solver.SetCFLSchedule(1, blocks[1].segments);
    m_Solver.SetInt(QStringLiteral("CFL.NeqCFL"), blocks[2].mode, 1);
    m_Solver.SetCFLSchedule(2, blocks[2].segments);

    // The zones must exist by now, since lines are matched by name and a label that fits no zone
    // is skipped. ReadBoundaryConditions makes them from the same log.
    const CLogItemNames zones(*this, CZone::kItemType);
    for (const QString &raw : lines) {
        const QString line = WithoutHashes(raw);
        CItem *zone = zones.Find(LogPiece(line, QStringLiteral(":"), 1).trimmed());
        if (!zone)
            continue;
        // With the colon removed, "cfl factor: 0.5" and "cfl factor 0.5" read alike. Zero is
        // accepted below, a negative factor is not.
        QString factor = TextAfterMarker(line, QStringLiteral("cfl factor"));
        factor.remove(QLatin1Char(':'));
        double value = 0.0;
        if (ReadLogDouble(LogWord(factor, 1), value) && value >= 0.0)
            zone->SetGroupDouble(kGroup, QStringLiteral("CFLFactor"), value, 1.0);
    }
    return true;
}

// Reads solver-wide cycle counts, then levels, damping and coarsening per zone. It fails on a
// level count outside 1 to kMostMultigridLevels and on nothing else; settings written before the
// failing line are not taken back here.
bool CFrisaSimulation::ReadMultigridSection()
{
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("## Multigrid"), QStringLiteral("#############"), QString());
    if (lines.isEmpty())
        return true;
    const CLogItemNames zones(*this, CZone::kItemType);
    // Level counts size the blocks of the input file: one that cannot mean
    // a grid's levels fails the read, naming the log.
    const auto refuseLevels = [this](const QString &text) {
        IPromptService::Instance().Critical(
            nullptr, QStringLiteral("Read File"),
            QStringLiteral("File %1/global.log is not read: its multigrid section gives %2 levels, more than %3 "
                           "or fewer than 1")
                .arg(m_GlobalLog.Folder(), text)
                .arg(kMostMultigridLevels));
        return false;
    };
    // The zone and level of the latest zone line. "Damp:" and "Coarsening:" lines do not name
    // their zone and are booked to these.
    CItem *zone = nullptr;
    qint64 level = 0;
    for (const QString &raw : lines) {
        const QString line = WithoutHashes(raw).trimmed();
        const QString value = LogPiece(line, QStringLiteral(":"), 2);
        qint64 number = 0;
        if (line.startsWith(QStringLiteral("Levels:"))) {
            if (ReadLogInteger(RemoveBlanks(value), number)) {
                if (number < 1 || number > kMostMultigridLevels)
                    return refuseLevels(QString::number(number));
                m_Solver.SetInt(QStringLiteral("Numerical.MultigridLevel"), number, 1);
            }
        } else if (line.startsWith(QStringLiteral("Init Cycle"))) {
            if (ReadLogInteger(LogWord(value, 1), number))
                m_Solver.SetInt(QStringLiteral("Numerical.MultigridInitIterations"), number, 0);
        } else if (line.startsWith(QStringLiteral("Main Cycles"))) {
            const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            qint64 counts[3] = {0, 0, 0};
            // The three counts are stored together or not at all: "2, 6" or a part that is no
            // number leaves all three settings as they were.
            bool read = parts.size() == 3;
            for (int n = 0; read && n < 3; ++n)
                read = ReadLogInteger(parts[n], counts[n]);
            if (read) {
                m_Solver.SetInt(QStringLiteral("Numerical.MultigridFineToCoarseIterations"), counts[0], 2);
                m_Solver.SetInt(QStringLiteral("Numerical.MultigridCoarsestIterations"), counts[1], 6);
                m_Solver.SetInt(QStringLiteral("Numerical.MultigridCoarseToFineIterations"), counts[2], 3);
            }
        } else if (line.startsWith(QStringLiteral("Defect correction:"))) {
            if (ReadLogInteger(RemoveBlanks(value), number))
                m_Solver.SetInt(QStringLiteral("Numerical.MultigridDefectIterations"), number, 0);
        } else if (LogWord(line, 1) == QLatin1String("zone")) {
            // A name such as wing~2 means level 2 of zone wing; without "~" the line is for level
            // 0.
            const QString word = LogWord(line, 2);
            const QString levelText =
                word.contains(QLatin1Char('~')) ? LogPiece(word, QStringLiteral("~"), 2) : QStringLiteral("0");
            zone = zones.Find(LogPiece(word, QStringLiteral("~"), 1));
            level = 0;
            // Without a usable zone and level both are reset, so the "Damp:" and "Coarsening:"
            // lines that follow are skipped instead of landing on a wrong level.
            if (!zone || !ReadLogInteger(levelText, level) || level < 0) {
                zone = nullptr;
                level = 0;
                continue;
            }
            // Levels count from 0, so level kMostMultigridLevels would already be one level too
            // many; the message gives the count, level + 1.
            if (level >= kMostMultigridLevels)
                return refuseLevels(QString::number(level + 1));
            // The count is only raised, so the order of the zone lines does not matter. Starting
            // from 0, levels 0, 2 and 1 take it to 1, 3 and 3.
            if (level >= zone->GetGroupInt(kGroup, QStringLiteral("MultigridLevel"), 0))
                zone->SetGroupInt64(kGroup, QStringLiteral("MultigridLevel"), level + 1, 0);
        } else if (zone && line.startsWith(QStringLiteral("Damp:"))) {
            // Damping is one setting per zone, taken from level 0. Any value without "No" in it
            // counts as on.
            if (level == 0)
                zone->SetGroupInt64(kGroup, QStringLiteral("MultigridDamp"),
                                    value.trimmed().contains(QStringLiteral("No")) ? 0 : 1, 2);
        } else if (zone && line.startsWith(QStringLiteral("Coarsening:"))) {
            const QString directions = value.trimmed();
            const QString letters = QStringLiteral("ijk");
            // A direction is coarsened unless the line holds its marker, matched literally with
            // the dots. For i on level 0 the key is MultigridCoarse0_1: directions count from 0,
            // levels in the key from 1.
            for (int d = 0; d < 3; ++d)
                zone->SetGroupBool(kGroup, QStringLiteral("MultigridCoarse%1_%2").arg(d).arg(level + 1),
                                   !directions.contains(QStringLiteral("do.no.coarse.in.%1").arg(letters[d])), true);
        }
    }
    return true;
}
