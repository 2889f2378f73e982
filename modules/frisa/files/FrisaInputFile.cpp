/*
 * Writes the solver's input file for a simulation, as one file or as a solver file and a geometry
 * file. Values are checked first, so a refusal comes before a file is opened. Each part then goes
 * through a QSaveFile of its own: header, solver sections, and for the geometry the item blocks,
 * whose names are made unique beforehand. The targets are replaced only in a later commit step,
 * after which the files are shared with the simulation's group. The naming changes the items, so
 * the export entry point wraps the whole run and restores the simulation's saved state.
 */
#include "modules/frisa/files/FrisaInputFile.h"

#include "core/simulation/runs/InputFileWriteFailure.h"
#include "core/simulation/runs/ShareWithOSGroup.h"
#include "foundation/CDebugLog.h"
#include "foundation/IPromptService.h"
#include "gui/mainwindow/ProductVersion.h"
#include "modules/frisa/files/FrisaInputValueCheck.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr qint64 kFormation = 4;
constexpr qint64 kForcing = 5;
constexpr qint64 kIntegrator = 7;
// This order settles two things: the order of blocks within one pass of the geometry, and which
// item keeps a plain solver name when two share it. Moving a type here therefore changes names in
// the file as well as positions. Items of a type not listed are not exported.
const qint64 kExportTypeOrder[] = {0, 3, 1, kFormation, kForcing, kIntegrator, 8};

const char *const kBanner = "############################################\n";
const QString kWriteFileTitle = QStringLiteral("Write File");
const QString kExportTitle = QStringLiteral("Export Input File");

// A line break or another control character.
bool BreaksLine(QChar c)
{
    // A tab is a control character too, so it counts here just as a line feed does. The two
    // separator categories cover the Unicode line and paragraph separators, which are not control
    // characters.
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// A forcing without a stored priority counts as 0, so it is written rather than skipped as a
// negative one.
qint64 Priority(const CFrisaItem *forcing) { return forcing->GetInt(QStringLiteral("Priority"), 0); }

QString PartFileName(const QString &path, int part)
{
    if (part == kFrisaGeometryInput)
        return path + QStringLiteral("_geometry");
    if (part == kFrisaSolverInput)
        return path + QStringLiteral("_solver");
    return path;
}

std::unique_ptr<QSaveFile> OpenInputFile(const QString &fileName)
{
    // QSaveFile collects the text beside the target and replaces the target only on commit().
    // Destroying it uncommitted discards the text, so each failure path can simply let go of the
    // pointer.
    auto file = std::make_unique<QSaveFile>(fileName);
    if (file->open(QIODevice::WriteOnly))
        return file;
    IPromptService::Instance().Critical(nullptr, kWriteFileTitle,
                                        QStringLiteral("Failed to open input file %1 for writing").arg(fileName));
    return nullptr;
}

void ReportWriteFailure(const QSaveFile &file)
{
    IPromptService::Instance().Critical(nullptr, kWriteFileTitle, InputFileWriteFailure(file.fileName(), file));
}

void WriteHeader(QTextStream &out, const CFrisaSimulation &simulation)
{
    out << QStringLiteral("#\t %1 Version %2\n").arg(QLatin1String(kProductName), QLatin1String(kProductVersion));
    out << QStringLiteral("#\t Created on %1\n")
               .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm")));
    // Hyphens are removed and control characters blanked, so "Wing-A" is written as "WingA" and
    // the name cannot run past its comment line.
    out << QStringLiteral("#\t Simulation Name: %1\n").arg(OneLineText(simulation.GetName().remove(QLatin1Char('-'))));
    out << "#\t -morva 1.30\n";
}

void WriteItems(QTextStream &out, const QVector<CFrisaItem *> &items, const QVector<qint64> &excludedIds,
                const std::function<bool(const CFrisaItem *)> &writes, bool lineAfterFailure)
{
    // Items are written in list order. WriteInput stands left of the ||, so it runs for each item
    // that passes the filter; lineAfterFailure only decides whether a blank line also follows an
    // item whose WriteInput returned false.
    for (CFrisaItem *item : items) {
        if (!writes(item) || excludedIds.contains(item->GetId()))
            continue;
        if (item->WriteInput(out, excludedIds) || lineAfterFailure)
            out << "\n";
    }
}

// The integrators, the top-level items and formations, then the forcings by
// falling priority; a negative priority is not written.
void WriteGeometry(QTextStream &out, CFrisaSimulation &simulation, const QVector<qint64> &excludedIds)
{
    simulation.SetItemOrdinal(1, 1001);
    simulation.SetItemOrdinal(3, 2001);
    simulation.SetItemOrdinal(0, 3001);
    DebugLog(QStringLiteral("Start Exporting Solver Data - OUTPUT FILES"), 2);
    // Collected once for all passes below, which each pick their items from this same list and so
    // keep its order.
    const QVector<CFrisaItem *> items = CollectExportItems(simulation);

    out << "\n#----------------------#\n#     Integrators     #\n#----------------------#\n\n";
    WriteItems(out, items, excludedIds, [](const CFrisaItem *item) { return item->GetItemType() == kIntegrator; },
               false);

    out << "\n\n" << kBanner << "#           Geometry Section               #\n" << kBanner << "\n\n";
    WriteItems(out, items, excludedIds,
               [](const CFrisaItem *item) {
                   // Integrators and forcings have passes of their own and would appear twice if
                   // let through here. Of the rest, an item below a parent is left out unless it
                   // is a formation, which is written at any level.
                   const qint64 type = item->GetItemType();
                   return type != kIntegrator && type != kForcing &&
                          (item->GetParentId() == -1 || type == kFormation);
               },
               true);

    // The distinct priorities, each giving one pass over the items. Forcings with priorities 5, 0,
    // 5 and -1 give the list 5, 0: both forcings of 5 come first in item order, then that of 0,
    // and the last is not written.
    QVector<qint64> priorities;
    for (const CFrisaItem *item : items) {
        if (item->GetItemType() == kForcing && Priority(item) >= 0 && !priorities.contains(Priority(item)))
            priorities.append(Priority(item));
    }
    std::sort(priorities.begin(), priorities.end(), std::greater<qint64>());
    for (qint64 priority : priorities) {
        WriteItems(out, items, excludedIds,
                   [priority](const CFrisaItem *item) {
                       return item->GetItemType() == kForcing && Priority(item) == priority;
                   },
                   false);
    }
}

// One part into the open file; false when the solver part is refused or
// the text could not be written.
bool WritePart(CFrisaSimulation &simulation, QSaveFile &file, int part, const QVector<qint64> &excludedIds)
{
    // Done before any text is written, since the output and log entries name the single pieces of
    // a cropped zone.
    simulation.ApplyCropSettings();
    QTextStream out(&file);
    WriteHeader(out, simulation);
    // Before the output and log files, which name items as the geometry does.
    if (part != kFrisaSolverInput) {
        DebugLog(QStringLiteral("Start Exporting Geometry Data - Get Unique Names"), 2);
        AssignUniqueSolverNames(simulation, excludedIds);
    }
    if (!WriteSolverSections(simulation.GetSolver(), out, excludedIds, part))
        return false;
    if (part != kFrisaSolverInput) {
        // The hold has to be released again, so no early return may be placed between these two
        // calls.
        simulation.HoldZoneInputSettings(true);
        WriteGeometry(out, simulation, excludedIds);
        simulation.HoldZoneInputSettings(false);
    }
    // Down to the file, so that a failed write shows before any commit.
    out.flush();
    // The order matters: the stream has handed its buffer to the file above, and only then can the
    // file's own flush and error state show a failure such as a full disk.
    if (out.status() == QTextStream::Ok && file.flush() && file.error() == QFileDevice::NoError)
        return true;
    ReportWriteFailure(file);
    return false;
}

// Opens and fills one part without committing it. Null means that it could not be opened or
// written; otherwise the caller owns the file and decides about the commit.
std::unique_ptr<QSaveFile> WrittenPart(CFrisaSimulation &simulation, const QString &path, int part,
                                       const QVector<qint64> &excludedIds)
{
    std::unique_ptr<QSaveFile> file = OpenInputFile(PartFileName(path, part));
    if (file && !WritePart(simulation, *file, part, excludedIds))
        file.reset();
    return file;
}

// Sharing waits for all commits, because the new file stands under its target name only from then
// on. ShareWithOSGroup stands left of the &&, so the remaining files are still tried after one has
// failed, and a single failure makes the result false.
bool CommitAndShare(const QVector<QSaveFile *> &files, const QString &group)
{
    for (QSaveFile *file : files) {
        if (!file->commit()) {
            ReportWriteFailure(*file);
            return false;
        }
    }
    bool shared = true;
    for (QSaveFile *file : files)
        shared = ShareWithOSGroup(file->fileName(), group) && shared;
    return shared;
}

// A zone text that would break an input-file line refuses the export, by
// zone and key.
bool RefuseMultiLineValues(const CFrisaSimulation &simulation, const QString &title)
{
    for (const CItem *item : simulation.GetItemList(CZone::kItemType)) {
        // An item that is no CZone gets an empty key and is passed over, so zone is never null
        // where the message uses it. Only the first zone found is reported.
        const auto *zone = dynamic_cast<const CZone *>(item);
        const QString key = zone ? zone->FindMultiLineInputKey() : QString();
        if (key.isEmpty())
            continue;
        IPromptService::Instance().Critical(
            nullptr, title,
            QStringLiteral("The value of \"%1\" of zone '%2' holds a line break or a control character. The input "
                           "file was not written.")
                .arg(key, OneLineText(zone->GetDisplayName())));
        return true;
    }
    return false;
}

} // namespace

bool RefuseFrisaInputFile(const CFrisaSimulation &simulation, int part, const QString &title)
{
    // The zone texts are checked first and FrisaInputValueRefusal is not asked once one of them
    // has refused, so the user gets one box per attempt.
    if (part != kFrisaSolverInput && RefuseMultiLineValues(simulation, title))
        return true;
    const QString refusal = FrisaInputValueRefusal(simulation, part);
    if (refusal.isEmpty())
        return false;
    IPromptService::Instance().Critical(nullptr, title,
                                        QStringLiteral("%1 The input file was not written.").arg(refusal));
    return true;
}

static bool WriteFrisaInputFile(CFrisaSimulation &simulation, const QString &path, int part,
                                const QVector<qint64> &excludedIds, bool forceSingleFile, bool showMessages)
{
    // Checked before a file is opened, so a refused export leaves the targets untouched.
    if (RefuseFrisaInputFile(simulation, part, kExportTitle))
        return false;
    if (part == kFrisaWholeInput && !forceSingleFile && IsSplitInputFile()) {
        // Both parts are complete before either replaces its file.
        const std::unique_ptr<QSaveFile> solverFile = WrittenPart(simulation, path, kFrisaSolverInput, {});
        if (!solverFile)
            return false;
        const std::unique_ptr<QSaveFile> geometryFile = WrittenPart(simulation, path, kFrisaGeometryInput, {});
        if (!geometryFile || !CommitAndShare({solverFile.get(), geometryFile.get()}, simulation.GetOSGroup()))
            return false;
        if (showMessages) {
            // The folder of the files written, which a new set-up has not
            // as its own "Directory" yet, and the two files.
            const QFileInfo solverInfo(solverFile->fileName());
            IPromptService::Instance().Information(
                nullptr, kExportTitle,
                QStringLiteral("The input file was exported successfully in directory %1:\n%2\n%3")
                    .arg(QDir::toNativeSeparators(solverInfo.absolutePath()), solverInfo.fileName(),
                         QFileInfo(geometryFile->fileName()).fileName()));
        }
        return true;
    }

    // One file: the whole input under the plain path, or a single part with its suffix, so "run"
    // becomes "run_geometry" for the geometry part.
    const std::unique_ptr<QSaveFile> file = WrittenPart(simulation, path, part, excludedIds);
    if (!file || !CommitAndShare({file.get()}, simulation.GetOSGroup()))
        return false;
    if (part == kFrisaWholeInput && showMessages) {
        IPromptService::Instance().Information(
            nullptr, kExportTitle, QStringLiteral("The input file was exported successfully %1").arg(file->fileName()));
    }
    return true;
}

bool ExportFrisaInputFile(CFrisaSimulation &simulation, const QString &path, int part,
                          const QVector<qint64> &excludedIds, bool forceSingleFile, bool showMessages)
{
    // The solver names the writing makes unique are no edit of the user's:
    // a simulation saved before stays saved.
    const bool saved = simulation.GetSavedData() == simulation.Save();
    const bool written = WriteFrisaInputFile(simulation, path, part, excludedIds, forceSingleFile, showMessages);
    // Done after a failed export too, because names may have changed before the failure. A
    // simulation with unsaved edits keeps its old saved data and so still counts as changed.
    if (saved)
        simulation.SetSavedData(simulation.Save());
    return written;
}

QVector<CFrisaItem *> CollectExportItems(const CFrisaSimulation &simulation)
{
    QVector<CFrisaItem *> items;
    for (qint64 type : kExportTypeOrder) {
        for (CItem *item : simulation.GetItemList(type)) {
            if (auto *frisaItem = dynamic_cast<CFrisaItem *>(item))
                items.append(frisaItem);
        }
    }
    return items;
}

void AssignUniqueSolverNames(const CFrisaSimulation &simulation, const QVector<qint64> &excludedIds)
{
    QSet<QString> taken;
    for (CFrisaItem *item : CollectExportItems(simulation)) {
        if (excludedIds.contains(item->GetId()))
            continue;
        // Clears the id left by an earlier export, so that repeated exports of the same items give
        // the same names. An excluded item is neither changed nor does it reserve its name.
        item->SetAppendedId(-1);
        QString name = item->GetSolverName(-1);
        // The count starts again at 2 for each item. Of three items with the same name the first
        // keeps -1, the second gets 2, and the third finds 2 taken and gets 3.
        for (qint64 n = 2; taken.contains(name); ++n) {
            item->SetAppendedId(n);
            name = item->GetSolverName(-1);
        }
        taken.insert(name);
    }
}

QString OneLineText(const QString &text)
{
    QString line = text;
    // Each character is replaced by one blank, so the length stays the same and a carriage return
    // with line feed becomes two blanks.
    for (QChar &c : line) {
        if (BreaksLine(c))
            c = QLatin1Char(' ');
    }
    return line;
}

bool IsOneLineText(const QString &text) { return std::none_of(text.begin(), text.end(), BreaksLine); }
