#include "core/display/CDisplayFile.h"

#include "core/display/DisplayOverrides.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/CDebugLog.h"
#include "foundation/IPromptService.h"
#include "foundation/PutCurrentFileFirst.h"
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

bool Refuse(const char *text, const QString &path)
{
    IPromptService::Instance().Warning(nullptr, kTitle, QString::fromLatin1(text).arg(path));
    return false;
}

bool WriteDocument(const QString &path, const QJsonObject &document)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    return file.commit();
}

// The name Save gives: "<yyyy-MM-dd~hh:mm:ss>~analyze.disp".
bool IsOwnDisplayFileName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}~\\d{2}:\\d{2}:\\d{2}~analyze\\.disp$"));
    return pattern.match(name).hasMatch();
}

// The "writtenFor" object of a JSON display file; empty for a binary or
// unreadable file, or one written without it.
QJsonObject ReadDataSet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object().value("writtenFor").toObject() : QJsonObject();
}

bool LoadBinary(ISimulation &simulation, const QByteArray &content, const QString &path, qint64 viewId)
{
    CByteArrayReadStream streamReader(content);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    double version = -1.0;
    QByteArray record;
    QByteArray viewState;
    if (!in.Read(version) || !in.ReadByteArray(record) || !in.ReadByteArray(viewState) ||
        !simulation.RestoreDisplayState(record, viewId, version))
        return Refuse("Failed to load display data from:\n%1", path);
    CWidgetManager::Instance()->RestoreViewerViewState(viewId, viewState);
    return true;
}
} // namespace

QJsonObject CDisplayFile::BuildDocument(const ISimulation &simulation, qint64 viewId, const QJsonObject &viewer,
                                        const SHooks &hooks)
{
    const QJsonObject display = simulation.ExportDisplayJson(viewId);
    const CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulation.GetSimulationId();
    QJsonObject settings = BuildDisplayUserCustomSettings(
        display, MirrorDisplayToJson(simulations->GetMirrorSettings(viewId, simulationId)),
        PeriodicMirrorDisplayToJson(simulations->GetPeriodicSettings(viewId, simulationId)));
    if (hooks.addSettings)
        hooks.addSettings(settings);
    return QJsonObject{{"userCustomSettings", settings},
                       {"userCustomSettings_comment", kComment},
                       {"version", 1.0},
                       {"viewer", viewer},
                       {"viewportDisp", display},
                       {"writtenFor", DataSetOf(simulation)}};
}

QJsonObject CDisplayFile::DataSetOf(const ISimulation &simulation)
{
    // A list, else its single file.
    const auto named = [&simulation](const char *list, const char *single) {
        const QStringList files = simulation.GetStringList(list, {});
        if (!files.isEmpty() || !single)
            return files;
        const QString file = simulation.GetString(single, QString());
        return file.isEmpty() ? QStringList() : QStringList{file};
    };
    QStringList files = named("GridFileList", "GridFile") + named("QFileList", "QFile") +
                        named("FunctionFileList", nullptr);
    if (files.isEmpty() && !simulation.GetFilePath().isEmpty())
        files.append(simulation.GetFilePath());
    const QString directory = simulation.GetString("Directory", QString());
    if (files.isEmpty() && !directory.isEmpty())
        files.append(directory);
    return QJsonObject{{"module", double(simulation.GetModuleType())}, {"files", QJsonArray::fromStringList(files)}};
}

void CDisplayFile::RemoveEarlierOwnFiles(const QString &written, const QJsonObject &dataSet)
{
    const QFileInfo kept(written);
    const QDir folder = kept.absoluteDir();
    for (const QFileInfo &entry : folder.entryInfoList(QStringList{"*~analyze.disp"}, QDir::Files)) {
        if (entry.fileName() == kept.fileName() || !IsOwnDisplayFileName(entry.fileName()))
            continue;
        if (ReadDataSet(entry.absoluteFilePath()) == dataSet && QFile::remove(entry.absoluteFilePath()))
            DebugLog(QString("Display file %1 replaced by %2").arg(entry.absoluteFilePath(), written));
    }
}

QString CDisplayFile::ResultFolder(const ISimulation &simulation)
{
    const QString directory = simulation.GetString("Directory", QString());
    if (directory.isEmpty())
        return QString();
    const QFileInfo info(directory);
    return info.isFile() ? info.absolutePath() : directory;
}

QString CDisplayFile::Save(const ISimulation &simulation, qint64 viewId, const SHooks &hooks)
{
    const QString folder = ResultFolder(simulation);
    if (folder.isEmpty()) {
        DebugLog(QString("No display file for '%1': it has no data folder").arg(simulation.GetName()));
        return QString();
    }
    const QString path =
        QString("%1%2%3~analyze.disp")
            .arg(folder, QDir::separator(), QDateTime::currentDateTime().toString("yyyy-MM-dd~hh:mm:ss"));
    QJsonObject viewer;
    if (!CWidgetManager::Instance()->GetViewerCameraJson(viewId, viewer))
        return QString();
    const QJsonObject document = BuildDocument(simulation, viewId, viewer, hooks);
    if (!WriteDocument(path, document)) {
        Refuse("Failed to save display file:\n%1", path);
        return QString();
    }
    RemoveEarlierOwnFiles(path, document.value("writtenFor").toObject());
    return path;
}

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
    const double version = versionValue.isDouble() ? versionValue.toDouble() : -1.0;
    QJsonObject display = root.contains("viewportDisp") ? root.value("viewportDisp").toObject()
                                                        : root.value("disp").toObject();
    QJsonObject mirror;
    QJsonObject periodic;
    if (root.contains("userCustomSettings")) {
        const QStringList errors = ApplyDisplayUserCustomSettings(root.value("userCustomSettings").toObject(),
                                                                  display, &mirror, &periodic);
        if (!errors.isEmpty())
            IPromptService::Instance().Warning(nullptr, "Display Override Errors", errors.join("\n"));
    }
    if (hooks.beforeApply)
        hooks.beforeApply(root, path);
    if (!hooks.apply || !hooks.apply(display, version))
        return Refuse("Failed to load display data from:\n%1", path);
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
    // Files that name another data set belong to another simulation; a
    // simulation that names no data files yet may take any.
    const QJsonObject own = DataSetOf(simulation);
    const bool filter = offer.ownDataSetOnly && !own.value("files").toArray().isEmpty();
    QStringList paths;
    QDirIterator found(directory, QStringList{"*.disp"}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        if (filter) {
            const QJsonObject dataSet = ReadDataSet(path);
            if (!dataSet.isEmpty() && dataSet.value("files") != own.value("files"))
                continue;
        }
        paths.append(path);
    }
    if (paths.isEmpty())
        return false;
    std::sort(paths.begin(), paths.end());
    std::reverse(paths.begin(), paths.end());
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());

    IPromptService::SListChoice choice;
    choice.title = offer.title;
    choice.header = "Available Display Files";
    choice.selectionMode = QAbstractItemView::SingleSelection;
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
    if (row < 0 || row >= paths.size())
        return false;
    offer.path = paths.at(int(row));
    offer.checked = choice.checkBoxChecked;
    return true;
}

bool CDisplayFile::Choose(ISimulation &simulation, qint64 viewId, const SHooks &hooks)
{
    SOffer offer;
    offer.title = "Select Display File";
    offer.cancelText = "Skip";
    offer.ownDataSetOnly = true;
    const qint64 simulationId = simulation.GetSimulationId();
    // The dialog may have outlived the simulation.
    return Offer(simulation, offer) && CSimulationManager::Instance()->FindSimulation(simulationId) &&
           Load(simulation, offer.path, viewId, hooks);
}
