/*
 * Writes, finds and reads the files that keep how a view shows a simulation. Saving gathers the
 * exported display, the user's variables, the mirror and periodic settings, the data file keys and
 * the pane's camera into one JSON document. Loading lays the edited custom settings over the
 * stored display, has the family's hook apply it, and only then restores the camera and the
 * copies. Offer and Choose put a list dialog in front of Load. The code keeps no state of its own:
 * the path of the current display file lives on the simulation, the mirror and periodic settings
 * in the simulation manager.
 */
#include "core/display/CDisplayFile.h"

#include "core/display/DisplayOverrides.h"
#include "core/display/IUnshownVariables.h"
#include "core/simulation/CDisplayRevision.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/ISimulationVariables.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/CDebugLog.h"
#include "foundation/IPromptService.h"
#include "foundation/PutCurrentFileFirst.h"
#include "foundation/ShortenedList.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace
{
const char *const kComment = "Edit userCustomSettings above to customize display. Do not modify data below manually.";
const char *const kTitle = "Display File";

// Returns false in every case, so that a caller can report and fail in one return statement. The
// text needs a %1 for the path.
bool Refuse(const char *text, const QString &path)
{
    IPromptService::Instance().Warning(nullptr, kTitle, QString::fromLatin1(text).arg(path));
    return false;
}

bool WriteDocument(const QString &path, const QJsonObject &document)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save leaves
    // an earlier file at the path intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of the write needs no check here: after a write error commit returns false.
    file.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    return file.commit();
}

// The name Save gives: "<yyyy-MM-dd~hh:mm:ss>~analyze.disp".
bool IsOwnDisplayFileName(const QString &name)
{
    // Anchored at both ends, so a name the user chose, such as "mine.disp", does not match.
    // RemoveReplacedFile relies on this to delete only files with a generated name.
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}~\\d{2}:\\d{2}:\\d{2}~analyze\\.disp$"));
    return pattern.match(name).hasMatch();
}

const char *const kDataFilesPrefix = "dataFiles.";

// The "dataFiles." entries of the editable settings: the data files whose
// display the file holds.
QJsonObject DataFileKeys(const QJsonObject &settings)
{
    QJsonObject files;
    for (auto entry = settings.constBegin(); entry != settings.constEnd(); ++entry) {
        if (entry.key().startsWith(kDataFilesPrefix))
            files.insert(entry.key(), entry.value());
    }
    return files;
}

// Those of a JSON display file; empty for a binary or unreadable file, or
// one that names none.
QJsonObject ReadDataFiles(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Content that is not JSON parses to a null document, which is not an object, so a binary file
    // yields no keys instead of an error.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? DataFileKeys(document.object().value("userCustomSettings").toObject())
                               : QJsonObject();
}

// Whether the entries name a file at all.
bool NamesAFile(const QJsonObject &dataFiles)
{
    for (const QJsonValue &value : dataFiles) {
        // Only an empty string counts as naming nothing: {"dataFiles.source": ""} gives false,
        // while a value of another type, such as an array, gives true.
        if (!(value.isString() && value.toString().isEmpty()))
            return true;
    }
    return false;
}

bool LoadBinary(ISimulation &simulation, const QByteArray &content, const QString &path, qint64 viewId)
{
    CByteArrayReadStream streamReader(content);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    double version = -1.0;
    QByteArray record;
    QByteArray viewState;
    // The reads must follow the order in the stream: version, display record, view state. The
    // chain stops at the first failure, so the simulation is not touched unless all three were
    // read, and the view state is restored only after the simulation has accepted its record.
    if (!in.Read(version) || !in.ReadByteArray(record) || !in.ReadByteArray(viewState) ||
        !simulation.RestoreDisplayState(record, viewId, version))
        return Refuse("Failed to load display data from:\n%1", path);
    CWidgetManager::Instance()->RestoreViewerViewState(viewId, viewState);
    return true;
}
// Turns numbers into text of nine significant digits, so that tiny floating point differences do
// not count as a change: 0.1234567891 and 0.1234567893 both become "0.123456789".
QJsonArray Rounded(const QJsonArray &values)
{
    QJsonArray rounded;
    for (const QJsonValue &value : values)
        rounded.append(QString::number(value.toDouble(), 'g', 9));
    return rounded;
}

// The pane's camera as a resized pane leaves it: a pane that docks narrow
// or widen keeps the view's centre and matrix and the size of a pixel, and
// only those tell whether the camera moved.
QJsonObject ComparedViewer(QJsonObject viewer)
{
    // The viewer came in by value, so the rounding and the dropped fields affect the comparison
    // alone, not the document that gets written.
    const QJsonObject camera = viewer.value("camera").toObject();
    const QJsonArray rect = camera.value("rect").toArray();
    const QJsonArray size = camera.value("viewSize").toArray();
    QJsonArray pixel;
    // The pixel size is the view size divided by the third and fourth entries of the rectangle. A
    // view of 4 by 3 in a rectangle of 800 by 600 gives 0.005 both ways, and narrowed to 2 by 3 in
    // 400 by 600 it still does. Lists of another length, or a zero or negative extent, leave it
    // empty and avoid a division by zero.
    if (rect.size() == 4 && size.size() == 2 && rect.at(2).toDouble() > 0 && rect.at(3).toDouble() > 0)
        pixel = Rounded({size.at(0).toDouble() / rect.at(2).toDouble(), size.at(1).toDouble() / rect.at(3).toDouble()});
    // Replaces the whole camera object, so camera fields other than these three no longer take
    // part in the comparison.
    viewer.insert("camera", QJsonObject{{"viewCenter", Rounded(camera.value("viewCenter").toArray())},
                                        {"viewMatrix", Rounded(camera.value("viewMatrix").toArray())},
                                        {"pixel", pixel}});
    viewer.insert("rotationPoint", Rounded(viewer.value("rotationPoint").toArray()));
    return viewer;
}

const char *const kVariablesKey = "userVariables";

// The names of the variables the display colours, cuts or thresholds by,
// each once, in the order met.
void CollectUsedVariables(const QJsonValue &value, QStringList &names)
{
    // Walks the display depth first. QJsonObject iterates in sorted key order, so {"iso":
    // {"isoVariable": "p"}, "cuts": [{"scalarVariable": "T"}, {"scalarVariable": "p"}]} visits
    // "cuts" first and gives T, p.
    static const QStringList keys = {"isoVariable", "scalarVariable", "vectorVariable", "thresholdVariable",
                                     "extremeVariable"};
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            CollectUsedVariables(element, names);
        return;
    }
    // A plain number or string converts to an empty object, so array elements of that kind end the
    // recursion here.
    const QJsonObject object = value.toObject();
    for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry) {
        // A value under one of these keys is taken as a name and not searched further; one that is
        // not a string reads as empty and is skipped.
        if (keys.contains(entry.key())) {
            const QString name = entry.value().toString();
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        } else if (entry.value().isObject() || entry.value().isArray()) {
            CollectUsedVariables(entry.value(), names);
        }
    }
}

// Makes the user variables the display file keeps that the simulation
// lacks; a line for each it keeps or its display uses that it still lacks.
QStringList MakeUsedVariables(const ISimulation &simulation, const QJsonObject &display)
{
    // Without a variables service the list stays empty, and the load goes on as if nothing were
    // lacking.
    ISimulationVariables *variables = ISimulationVariables::Current();
    if (!variables)
        return {};
    QStringList used;
    CollectUsedVariables(display, used);
    return variables->MakeDisplayFileVariables(display.value(kVariablesKey).toArray(), used,
                                               simulation.GetSimulationId());
}
// One box: the variables the file names that the simulation cannot make,
// with why, and what the view then cannot show.
void TellUnshown(const ISimulation &simulation, const QStringList &unmade, const QString &unshown)
{
    QStringList parts;
    if (!unmade.isEmpty())
        parts.append(QString("These variables of the display file cannot be made in %1, and what uses them is "
                             "shown without them:\n%2")
                         .arg(simulation.GetName(), ShortenedList(unmade, QStringLiteral("\n"))));
    if (!unshown.isEmpty())
        parts.append(unshown);
    // With no unmade variable and no other note, no box appears.
    if (!parts.isEmpty())
        IPromptService::Instance().Warning(nullptr, kTitle, parts.join(QStringLiteral("\n")));
}
} // namespace

QJsonObject CDisplayFile::BuildDocument(const ISimulation &simulation, qint64 viewId, const QJsonObject &viewer,
                                        const SHooks &hooks)
{
    QJsonObject display = simulation.ExportDisplayJson(viewId);
    // The user's variables go with the display that may use them.
    if (ISimulationVariables *variables = ISimulationVariables::Current()) {
        const QJsonArray kept = variables->DisplayFileVariables(simulation.GetSimulationId());
        if (!kept.isEmpty())
            display.insert(kVariablesKey, kept);
    }
    const CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulation.GetSimulationId();
    // The mirror and periodic settings are kept by view and simulation in the manager, not taken
    // from the exported display, so they are passed in separately. Load gets them back out of the
    // custom settings.
    QJsonObject settings = BuildDisplayUserCustomSettings(
        display, MirrorDisplayToJson(simulations->GetMirrorSettings(viewId, simulationId)),
        PeriodicMirrorDisplayToJson(simulations->GetPeriodicSettings(viewId, simulationId)));
    AddDataFiles(simulation, hooks, settings);
    // QJsonObject orders its keys by name, whatever the order here. These names happen to sort
    // with the editable settings first and their comment next, so renaming a key can move it in
    // the file.
    return QJsonObject{{"userCustomSettings", settings},
                       {"userCustomSettings_comment", kComment},
                       {"version", 1.0},
                       {"viewer", viewer},
                       {"viewportDisp", display}};
}

void CDisplayFile::AddDataFiles(const ISimulation &simulation, const SHooks &hooks, QJsonObject &settings)
{
    // The hook has to run first, because the test below looks at what it added. If it adds a
    // "dataFiles." key, no "dataFiles.source" follows; if it adds only other keys, the
    // simulation's file path becomes the source.
    if (hooks.addSettings)
        hooks.addSettings(settings);
    if (!DataFileKeys(settings).isEmpty())
        return;
    // A family without data-file keys: its simulation file, else its "Directory".
    const QString source = simulation.GetFilePath().isEmpty() ? simulation.GetString("Directory", QString())
                                                              : simulation.GetFilePath();
    if (!source.isEmpty())
        settings.insert(QStringLiteral("dataFiles.source"), source);
}

// Goes through the same AddDataFiles as BuildDocument, but on empty settings, and drops the other
// keys the hook may add. Using one routine keeps the keys comparable with those stored in files.
QJsonObject CDisplayFile::DataFilesOf(const ISimulation &simulation, const SHooks &hooks)
{
    QJsonObject settings;
    AddDataFiles(simulation, hooks, settings);
    return DataFileKeys(settings);
}

void CDisplayFile::RemoveReplacedFile(const QString &replaced, const QString &written, const QJsonObject &dataFiles)
{
    // Only the file the view was shown from: the others keep what the user
    // saved in them.
    const QFileInfo earlier(replaced);
    const QFileInfo kept(written);
    // Save names files to the second, so two saves within one second share a path; comparing the
    // absolute paths keeps the file just written from being deleted as its own predecessor.
    if (replaced.isEmpty() || !earlier.isFile() || earlier.absoluteFilePath() == kept.absoluteFilePath() ||
        earlier.absolutePath() != kept.absolutePath() || !IsOwnDisplayFileName(earlier.fileName()))
        return;
    // The keys are read from the old file on disk, so a file belonging to other data stays. A
    // removal that fails is not reported, and the save still counts as done.
    if (ReadDataFiles(earlier.absoluteFilePath()) == dataFiles && QFile::remove(earlier.absoluteFilePath()))
        DebugLog(QString("Display file %1 replaced by %2").arg(earlier.absoluteFilePath(), written));
}

QString CDisplayFile::ResultFolder(const ISimulation &simulation)
{
    const QString directory = simulation.GetString("Directory", QString());
    if (directory.isEmpty())
        return QString();
    const QFileInfo info(directory);
    // When "Directory" names an existing file such as /data/run/case.in, the result is /data/run.
    // Any other value is returned unchanged, even if no such folder exists.
    return info.isFile() ? info.absolutePath() : directory;
}

QJsonObject CDisplayFile::FrameOf(const ISimulation &simulation, qint64 viewId, const QJsonObject &viewer,
                                   const SHooks &hooks)
{
    const CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulation.GetSimulationId();
    // The result is compared by value with an earlier frame, so anything added here makes a change
    // of it count as a changed display.
    return QJsonObject{{"viewer", ComparedViewer(viewer)},
                       {"mirror", MirrorDisplayToJson(simulations->GetMirrorSettings(viewId, simulationId))},
                       {"periodic", PeriodicMirrorDisplayToJson(simulations->GetPeriodicSettings(viewId, simulationId))},
                       {"dataFiles", DataFilesOf(simulation, hooks)}};
}

bool CDisplayFile::Frame(const ISimulation &simulation, qint64 viewId, const SHooks &hooks, QJsonObject &frame)
{
    QJsonObject viewer;
    // On failure the caller's frame is left as it was.
    if (!CWidgetManager::Instance()->GetViewerCameraJson(viewId, viewer))
        return false;
    frame = FrameOf(simulation, viewId, viewer, hooks);
    return true;
}

QString CDisplayFile::Save(ISimulation &simulation, qint64 viewId, const SHooks &hooks, const Unchanged &unchanged)
{
    const QString folder = ResultFolder(simulation);
    if (folder.isEmpty()) {
        DebugLog(QString("No display file for '%1': it has no data folder").arg(simulation.GetName()));
        return QString();
    }
    QJsonObject viewer;
    if (!CWidgetManager::Instance()->GetViewerCameraJson(viewId, viewer))
        return QString();
    // The camera is read once, above, and serves both this comparison and the document, so the two
    // cannot describe different positions. An empty callback means the file is written without a
    // comparison.
    if (unchanged && unchanged(FrameOf(simulation, viewId, viewer, hooks))) {
        DebugLog(QString("No display file written for '%1': its display is unchanged").arg(simulation.GetName()));
        return simulation.GetDisplayFile();
    }
    const QJsonObject document = BuildDocument(simulation, viewId, viewer, hooks);
    const QString path =
        QString("%1%2%3~analyze.disp")
            .arg(folder, QDir::separator(), QDateTime::currentDateTime().toString("yyyy-MM-dd~hh:mm:ss"));
    // On failure the simulation keeps its earlier display file, both on disk and as its current
    // path.
    if (!WriteDocument(path, document)) {
        Refuse("Failed to save display file:\n%1", path);
        return QString();
    }
    // Must stand between the write and SetDisplayFile: the old file may go only once the new one
    // is in place, and its path is lost as soon as the new one is set.
    RemoveReplacedFile(simulation.GetDisplayFile(), path,
                       DataFileKeys(document.value("userCustomSettings").toObject()));
    simulation.SetDisplayFile(path);
    return path;
}

// Unlike Save, this shows no box on failure, removes no earlier file and does not make the path
// the simulation's display file; the caller has only the return value to go by.
bool CDisplayFile::SaveAs(const ISimulation &simulation, qint64 viewId, const QString &path, const SHooks &hooks)
{
    QJsonObject viewer;
    if (!CWidgetManager::Instance()->GetViewerCameraJson(viewId, viewer))
        return false;
    return WriteDocument(path, BuildDocument(simulation, viewId, viewer, hooks));
}

bool CDisplayFile::Load(ISimulation &simulation, const QString &path, qint64 viewId, const SHooks &hooks)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse("Could not open display file:\n%1", path);
    const QByteArray content = file.readAll();
    file.close();
    // Even a file refused half way may have changed the display.
    CDisplayRevision::NoteChanged(simulation);
    // The first character that is not white space decides the form. The binary branch uses neither
    // the hooks nor the custom settings, and sets no mirror or periodic copies.
    if (!content.trimmed().startsWith('{')) {
        if (!LoadBinary(simulation, content, path, viewId))
            return false;
        simulation.SetDisplayFile(path);
        return true;
    }
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject())
        return Refuse("Invalid display file format:\n%1", path);
    const QJsonObject root = document.object();
    const QJsonValue versionValue = root.value("version");
    // A version that is missing or not a number, such as the string "1", becomes -1, and the apply
    // hook receives that value.
    const double version = versionValue.isDouble() ? versionValue.toDouble() : -1.0;
    // A document without "viewportDisp" may hold the display under "disp"; with neither key the
    // display starts out empty.
    QJsonObject display = root.contains("viewportDisp") ? root.value("viewportDisp").toObject()
                                                        : root.value("disp").toObject();
    QJsonObject mirror;
    QJsonObject periodic;
    if (root.contains("userCustomSettings")) {
        // Edits the display in place and fills the mirror and periodic objects. Errors are shown
        // but do not stop the load. Without custom settings both objects stay empty, and are still
        // converted and set below.
        const QStringList errors = ApplyDisplayUserCustomSettings(root.value("userCustomSettings").toObject(),
                                                                  display, &mirror, &periodic);
        if (!errors.isEmpty())
            IPromptService::Instance().Warning(nullptr, "Display Override Errors",
                                               ShortenedList(errors, QStringLiteral("\n")));
    }
    if (hooks.beforeApply)
        hooks.beforeApply(root, path);
    IUnshownVariables *unshownVariables = IUnshownVariables::Current();
    // Note is called before the display is applied, and the function it returns is called
    // afterwards, when the outcome is known. Without the service the function is empty and must
    // not be called, hence the test below.
    const std::function<QString()> unshown =
        unshownVariables ? unshownVariables->Note(simulation.GetSimulationId(), viewId) : std::function<QString()>();
    // The variables have to be made before the apply, since the display refers to them by name.
    const QStringList unmade = MakeUsedVariables(simulation, display);
    // A missing apply hook counts as a failure. Returning here leaves the camera, the mirror and
    // periodic settings and the current display file path unset, but variables already made are
    // not taken back.
    if (!hooks.apply || !hooks.apply(display, version))
        return Refuse("Failed to load display data from:\n%1", path);
    TellUnshown(simulation, unmade, unshown ? unshown() : QString());
    CWidgetManager::Instance()->SetViewerCameraJson(viewId, root.value("viewer").toObject());
    CSimulationManager *simulations = CSimulationManager::Instance();
    simulations->SetMirrorSettings(viewId, simulation.GetSimulationId(), MirrorDisplayFromJson(mirror));
    simulations->SetPeriodicSettings(viewId, simulation.GetSimulationId(), PeriodicMirrorDisplayFromJson(periodic));
    simulation.SetDisplayFile(path);
    return true;
}

bool CDisplayFile::Offer(const ISimulation &simulation, SOffer &offer)
{
    const QString directory = ResultFolder(simulation);
    if (directory.isEmpty()) {
        DebugLog(QString("No display files offered for '%1': it has no data folder").arg(simulation.GetName()));
        return false;
    }
    // Files that name other data files belong to another simulation; a
    // simulation that names none yet may take any.
    const bool filter = NamesAFile(offer.dataFiles);
    QStringList paths;
    // Subfolders are searched too, so files from nested folders appear in the same list.
    QDirIterator found(directory, QStringList{"*.disp"}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        if (filter) {
            const QJsonObject named = ReadDataFiles(path);
            // Only a file that names different data is dropped; a binary file or one without keys
            // is still offered.
            if (!named.isEmpty() && named != offer.dataFiles)
                continue;
        }
        paths.append(path);
    }
    if (paths.isEmpty())
        return false;
    // Sorting compares whole paths, so within one folder the time stamps in the names decide:
    // after the reversal, a file of 10:30:00 stands before one of 09:15:00 from the same day.
    std::sort(paths.begin(), paths.end());
    std::reverse(paths.begin(), paths.end());
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());

    IPromptService::SListChoice choice;
    choice.title = offer.title;
    choice.header = "Available Display Files";
    choice.selectionMode = QAbstractItemView::SingleSelection;
    // Has to come before the rows and tool tips are filled, as it works on both lists. Names and
    // paths must stay in step, because the chosen row is used as an index into the paths.
    choice.boldRow = PutCurrentFileFirst(paths, names, simulation.GetDisplayFile());
    choice.rows = names;
    choice.toolTips = paths;
    choice.preselectedRows = {0};
    choice.cancelText = offer.cancelText;
    choice.checkBoxText = offer.checkBoxText;
    choice.checkBoxChecked = offer.checked;
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice) || choice.selectedRows.isEmpty())
        return false;
    const qint64 row = choice.selectedRows.first();
    // Guards the index into the paths against a row outside the list.
    if (row < 0 || row >= paths.size())
        return false;
    // The offer is changed only once a valid row was chosen, so after a false return its path and
    // check box state are as the caller set them.
    offer.path = paths.at(int(row));
    offer.checked = choice.checkBoxChecked;
    return true;
}

bool CDisplayFile::Choose(ISimulation &simulation, qint64 viewId, const SHooks &hooks)
{
    SOffer offer;
    offer.title = "Select Display File";
    offer.cancelText = "Skip";
    offer.dataFiles = DataFilesOf(simulation, hooks);
    // The id is taken before the dialog opens, because the reference may no longer be valid after
    // it closes. The lookup must stay ahead of Load in the chain below.
    const qint64 simulationId = simulation.GetSimulationId();
    // The dialog may have outlived the simulation.
    return Offer(simulation, offer) && CSimulationManager::Instance()->FindSimulation(simulationId) &&
           Load(simulation, offer.path, viewId, hooks);
}
