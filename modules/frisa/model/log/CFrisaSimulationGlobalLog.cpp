// The Frisa simulation's two entries into its global log: the analysis of a
// finished run directory and the import of a log into a set-up, the kept
// log lines with their sections, and the solver-settings readers.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/memory/CMemoryBudget.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "gui/dialogs/CIssuesDialog.h"
#include "io/text/RegularFile.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <functional>

namespace
{
// Turns the text of global.log into the simulation's items and solver settings. ReadGlobalLog
// loads the file into m_GlobalLog, and the section getters serve their lines from that one kept
// copy, so it has to succeed first. AnalyzeRunDirectory replaces the simulation's items with those
// of a run and brings in its solution, force and log files, while ImportGlobalLog adds to what is
// already there. Both run the item readers before the solver sections, because log columns and
// output ranges are resolved against items by name. Zone refusals and an early end of the log are
// reported as warnings and do not make either entry fail.
const QString kEndMarker = QStringLiteral("#############");
const QString kThreadLoad = QStringLiteral("##### Maximal thread load :");
const char *const kAnalyzeError = "Analyze Error";

// A log cut short is read as far as it goes; the user learns where it ends.
void WarnIfCutShort(const CGlobalLog &log, const QString &path, const QString &title)
{
    if (!log.EndsInsideSection())
        return;
    // The cut section may have no name, in which case the sentence falls back to "a section"
    // instead of showing empty quotes.
    const QString section = log.CutSection().isEmpty()
                                ? QStringLiteral("a section")
                                : QStringLiteral("the section \"%1\"").arg(log.CutSection().trimmed());
    IPromptService::Instance().Warning(
        nullptr, title,
        QStringLiteral("The global log %1 ends early, at line %2 inside %3: only what comes before was read.")
            .arg(path)
            .arg(log.LastLineNumber())
            .arg(section));
}

// What of the log was left out: the user learns what and why, the first
// few by name and the rest by their count.
void WarnOfRefusedZones(const QStringList &refusals, const QString &path, const QString &title)
{
    if (refusals.isEmpty())
        return;
    IPromptService::Instance().Warning(
        nullptr, title,
        QStringLiteral("In the global log %1:\n%2").arg(path, ShortenedList(refusals, QStringLiteral("\n"))));
}

// Masks of the cell markers the error cells are shown by.
bool IsCellMarker(qint64 mask)
{
    return mask == 16384 || mask == 32768 || mask == 65536;
}
} // namespace

// False has two meanings here. With a refusal stored in m_GlobalLog the user has already been
// told; without one the file was read but left the log empty. Both entries test Refusal() to tell
// the cases apart, so a failure exit that bypasses refuse would be reported by them as a log
// without a set-up.
bool CFrisaSimulation::ReadGlobalLog(const QString &path)
{
    // Cleared before anything can fail, so that a file that does not open leaves no lines of an
    // earlier log for the section getters.
    m_GlobalLog.Clear();
    QString file = path;
    if (file.isEmpty()) {
        const QString directory = GetString(QStringLiteral("Directory"), QString());
        QDir::setCurrent(directory);
        file = QStringLiteral("%1/global.log").arg(directory);
    }
    QFile log(file);
    const auto refuse = [this](const QString &refusal) {
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Read File"), refusal);
        m_GlobalLog.SetRefusal(refusal);
        return false;
    };
    // A FIFO or a device is refused by its name before any read.
    if (const QString refusal = RegularFileRefusal(file); QFileInfo::exists(file) && !refusal.isEmpty())
        return refuse(refusal);
    // A missing file passes the test above, which applies to existing files, and gets its message
    // here.
    if (!OpenRegularFile(log, nullptr, int(QIODevice::Text)))
        return refuse(QStringLiteral("Failed to open global.log file for reading"));
    QTextStream in(&log);
    QString reason;
    if (!m_GlobalLog.Read(in, CMemoryBudget(), &reason))
        return refuse(QStringLiteral("File %1 is not read: %2").arg(file, reason));
    // ReadLogDefinitions builds the paths of the run's log files from this folder.
    m_GlobalLog.SetFolder(QFileInfo(file).absolutePath());
    return !m_GlobalLog.IsEmpty();
}

QStringList CFrisaSimulation::GetGlobalLogSection(const QString &header, const QString &endMarker1,
                                                  const QString &endMarker2) const
{
    QStringList markers;
    // An empty marker counts as not given, so callers with a single end marker pass QString() as
    // the second.
    for (const QString &marker : {endMarker1, endMarker2}) {
        if (!marker.isEmpty())
            markers.append(marker);
    }
    return m_GlobalLog.Extract(header, markers, QStringList());
}

QStringList CFrisaSimulation::ExtractGlobalLogSection(const QString &header, const QStringList &endMarkers,
                                                      const QStringList &exclusions) const
{
    return m_GlobalLog.Extract(header, endMarkers, exclusions);
}

// Stops at the first reader that returns false; what earlier readers made is not undone here. The
// mode reaches ReadBoundaryConditions inverted and ApplyTransformations as it is.
bool CFrisaSimulation::RunItemReaders(bool analysis)
{
    // The order matters: ReadEnvelopeLegends and ReadOverlaps look zones up by name and skip what
    // they cannot find, so running them before the zones exist would lose envelopes and overlaps
    // without an error.
    const std::function<bool()> readers[] = {
        [this, analysis] { return ReadBoundaryConditions(!analysis); },
        [this] { return ReadChimeraBodies(); },
        [this] { return ReadFormations(); },
        [this] { return ReadEnvelopeLegends(); },
        [this] { return ReadOverlaps(); },
        [this] { return ReadChimeraVertices(); },
        [this] { return ReadPhantoms(); },
        [this, analysis] { return ApplyTransformations(analysis); },
    };
    for (const auto &reader : readers) {
        if (!reader())
            return false;
    }
    return true;
}

// Needs the items in place: ReadOutputSection matches ranges to zones and ReadLogSection matches
// columns to items, and both drop names they cannot resolve. A reader that returns false ends the
// method before the thread limit is set.
bool CFrisaSimulation::ReadSolverSections()
{
    using Reader = bool (CFrisaSimulation::*)();
    static const Reader readers[] = {
        &CFrisaSimulation::ReadEquationSetSection,
        &CFrisaSimulation::ReadSchemeSection,
        &CFrisaSimulation::ReadTricksSection,
        &CFrisaSimulation::ReadChimeraSection,
        &CFrisaSimulation::ReadMultiComponentGasSection,
        &CFrisaSimulation::ReadMultigridSection,
        &CFrisaSimulation::ReadReferenceValuesSection,
        &CFrisaSimulation::ReadFarFieldSection,
        &CFrisaSimulation::ReadStepIterationSection,
        &CFrisaSimulation::ReadOutputSection,
        &CFrisaSimulation::ReadLogSection,
        &CFrisaSimulation::ReadChimeraCutRules,
        &CFrisaSimulation::ReadFilesAndFoldersSection,
    };
    for (const Reader reader : readers) {
        if (!(this->*reader)())
            return false;
    }
    // For example "##### Maximal thread load : 5000 #####" loses its marks, the label turns into a
    // single '#', and splitting " # 5000 " gives " " and " 5000 ", so the number is pieces[1]. The
    // blank before the label keeps the first piece from being skipped as empty.
    QString line = m_GlobalLog.FirstLineContaining(kThreadLoad);
    line.remove(QLatin1Char('#'));
    line.replace(QStringLiteral("Maximal thread load :"), QStringLiteral("#"));
    const QStringList pieces = line.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    qint64 limit = 0;
    if (pieces.size() < 2 || !ReadLogInteger(pieces[1], limit))
        limit = 0;
    // A missing line and an unreadable number both end as 0, the same value that is passed as the
    // default.
    m_Solver.SetInt(QStringLiteral("Exec.ThreadLimit"), limit, 0);
    return true;
}

// The steps build on each other: ReadSolverSections adopts the log items whose files are read
// further down, and the error cells are shown before the view reset, which leaves cell markers
// alone.
bool CFrisaSimulation::AnalyzeRunDirectory(bool createVariables)
{
    const QString directory = GetString(QStringLiteral("Directory"), QString());
    QDir::setCurrent(directory);
    const QString log = QStringLiteral("%1/global.log").arg(directory);
    // Anything else than a regular file is named by ReadGlobalLog.
    if (!QFileInfo::exists(log) || QFileInfo(log).isDir()) {
        IPromptService::Instance().Critical(nullptr, kAnalyzeError,
                                            QStringLiteral("Failed to analyze simulation. File %1 not found").arg(log));
        return false;
    }
    // The log is read before anything is deleted, so that a log without a
    // run's set-up leaves the simulation as it was.
    if (!ReadGlobalLog(log)) {
        // A stored refusal has been shown by ReadGlobalLog already; only the silent case, an empty
        // log, needs a message here.
        if (m_GlobalLog.Refusal().isEmpty())
            IPromptService::Instance().Critical(
                nullptr, kAnalyzeError,
                QStringLiteral("Failed to analyze simulation. File %1 holds no set-up of a run").arg(log));
        return false;
    }
    // From here on the old items are gone, so a later step that fails returns false with the new
    // ones only partly made.
    DeleteAllItems();
    if (!RunItemReaders(true))
        return false;
    ReadLegends();
    if (!ReadSolverSections() || !ReadDirectionVectors() || !ImportSolutionDirectory(log, 0))
        return false;
    if (createVariables) {
        CreateConservativeDerivedVariables(QString());
        CreateConservativeDerivedVariables(QStringLiteral("DEADJOE-"));
    }
    UpdateViewSelectables(-1, -1);
    if (!ImportForceFiles(log))
        return false;
    ShowSolverErrorCells();
    // A residual log that is refused keeps an empty table; the user hears
    // which and why.
    QStringList refusals;
    // A file that fails without giving a reason is passed over silently. Reasons are gathered into
    // one message, and the analysis still succeeds.
    for (CItem *item : GetItemList(CLogItem::kItemType)) {
        QString reason;
        if (auto *logItem = dynamic_cast<CLogItem *>(item); logItem && !logItem->ReadLogFile(&reason) &&
                                                            !reason.isEmpty())
            refusals.append(reason);
    }
    if (!refusals.isEmpty())
        IPromptService::Instance().Critical(nullptr, kAnalyzeError, ShortenedList(refusals, QStringLiteral("\n")));
    ResetViewsAfterAnalysis();
    WarnOfRefusedZones(m_ZoneRefusals, log, QStringLiteral("Analyze Simulation"));
    WarnIfCutShort(m_GlobalLog, log, QStringLiteral("Analyze Simulation"));
    return true;
}

// Leaves boundary faces of type 0 as the visible selectables of each view, apart from cell
// markers, which keep their state.
void CFrisaSimulation::ResetViewsAfterAnalysis()
{
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        if (viewId == -1)
            continue;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, GetSimulationId())) {
            const qint64 mask = selectable->GetMask();
            // Skipping the markers keeps the error cells shown just before this call from being
            // hidden again.
            if (IsCellMarker(mask))
                continue;
            selectable->SetDisplayType(2, true);
            if (auto *own = dynamic_cast<CSelectable *>(selectable))
                own->SetDrawContours(false, true);
            const auto *face = dynamic_cast<const CFrisaBCSelectable *>(selectable);
            // The cast gives null for selectables of another class, so face is tested before its
            // type is asked for.
            const bool wall = mask == CZone::kBCMask && face && face->GetBCType() == 0;
            selectable->SetVisible(wall, false);
            if (wall)
                ApplyItemDimensionality(selectable);
        }
        ChooseDisplayFile(viewId);
    }
}

// Unlike the analysis it deletes no items and reads no legends, solution or force files. A missing
// path or a directory returns false without a message, and the working directory moves to the
// log's folder even if the read then fails.
bool CFrisaSimulation::ImportGlobalLog(const QString &path)
{
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        return false;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (!ReadGlobalLog(path)) {
        // A file that did not open or was refused has been named already.
        if (m_GlobalLog.Refusal().isEmpty())
            IPromptService::Instance().Critical(
                nullptr, QStringLiteral("Import Global Log"),
                QStringLiteral("Failed to import the global log. File %1 holds no set-up of a run").arg(path));
        return false;
    }
    if (!RunItemReaders(false) || !ReadSolverSections() || !ReadDirectionVectors())
        return false;
    SettleGridIssues(GetSimulationId(), false);
    // The list is not limited to one item type, so items that were there before the import are
    // covered too.
    for (CItem *item : GetItemList(-1))
        item->ApplyDimensions();
    m_Solver.ClampOutputRanges(-1);
    // Only the zones the import made carry the log's convert flags over;
    // older zones did so when they were made.
    for (CItem *item : GetItemList(CZone::kItemType)) {
        // Ids above the offset mark what this import made: with an offset of 40, zone 40 is left
        // alone and zone 41 is handled. ReadOutputSection picks its zones by the same test.
        if (item->GetId() > GetIdOffset())
            static_cast<CZone *>(item)->ApplyAxisReversal();
    }
    UpdateViewSelectables(-1, -1);
    WarnOfRefusedZones(m_ZoneRefusals, path, QStringLiteral("Import Global Log"));
    WarnIfCutShort(m_GlobalLog, path, QStringLiteral("Import Global Log"));
    return true;
}
