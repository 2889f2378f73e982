// The display files of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/CPlot3DDisplayJson.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace
{
QJsonArray ToJson(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QStringList Strings(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &entry : value.toArray())
        strings.append(entry.toString());
    return strings;
}

// The listed files, else the single one when it is not empty.
QStringList FilesOf(const QJsonObject &settings, const char *listKey, const char *singleKey)
{
    QStringList files = Strings(settings.value(listKey));
    const QString single = settings.value(singleKey).toString();
    if (files.isEmpty() && !single.isEmpty())
        files.append(single);
    return files;
}

// A file that moved keeps its name: beside the display file, else in the
// data folder.
QString Relocate(const QString &name, const QString &displayFile, const QString &directory)
{
    if (QFileInfo(name).isFile())
        return name;
    const QString fileName = QFileInfo(name).fileName();
    QStringList folders{QFileInfo(displayFile).absolutePath()};
    if (!directory.isEmpty())
        folders.append(directory);
    for (const QString &folder : folders) {
        const QString candidate = folder + QDir::separator() + fileName;
        if (!fileName.isEmpty() && QFileInfo(candidate).isFile())
            return candidate;
    }
    return name;
}
} // namespace

QJsonObject CPlot3DSimulation::ExportDisplayJson(qint64 viewId) const
{
    return CPlot3DDisplayJson::Export(*this, viewId);
}

bool CPlot3DSimulation::ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version)
{
    return CPlot3DDisplayJson::Apply(*this, display, viewId, version);
}

CDisplayFile::SHooks CPlot3DSimulation::DisplayFileHooks(qint64 viewId)
{
    CDisplayFile::SHooks hooks;
    hooks.addSettings = [this](QJsonObject &settings) {
        settings.insert("dataFiles.gridFile", GetGridFile());
        settings.insert("dataFiles.qFile", GetQFile());
        if (GetGridFileList().size() > 1)
            settings.insert("dataFiles.gridFiles", ToJson(GetGridFileList()));
        if (GetQFileList().size() > 1)
            settings.insert("dataFiles.qFiles", ToJson(GetQFileList()));
        if (!GetFunctionFileList().isEmpty())
            settings.insert("dataFiles.functionFiles", ToJson(GetFunctionFileList()));
        QJsonArray indices;
        for (const qint64 index : GetGridFileIndexList())
            indices.append(double(index));
        if (!indices.isEmpty())
            settings.insert("dataFiles.gridFileIndexList", indices);
    };
    hooks.beforeApply = [this](const QJsonObject &document, const QString &path) {
        LoadDataFilesFromDisplay(document, path);
    };
    hooks.apply = [this, viewId](const QJsonObject &display, double version) {
        return ApplyDisplayJson(display, viewId, version);
    };
    return hooks;
}

bool CPlot3DSimulation::SaveDisplayFile(qint64 viewId)
{
    return !CDisplayFile::Save(*this, viewId, DisplayFileHooks(viewId)).isEmpty();
}

bool CPlot3DSimulation::SaveDisplayFileAs(qint64 viewId, const QString &path)
{
    return CDisplayFile::SaveAs(*this, viewId, path, DisplayFileHooks(viewId));
}

bool CPlot3DSimulation::LoadDisplayFile(const QString &path, qint64 viewId)
{
    return CDisplayFile::Load(*this, path, viewId, DisplayFileHooks(viewId));
}

bool CPlot3DSimulation::ChooseDisplayFile(qint64 viewId)
{
    if (m_bSkipNextDisplayChoice) {
        m_bSkipNextDisplayChoice = false;
        return false;
    }
    return CDisplayFile::Choose(*this, viewId, DisplayFileHooks(viewId));
}

void CPlot3DSimulation::LoadDataFilesFromDisplay(const QJsonObject &document, const QString &path)
{
    if (!GetGridFileList().isEmpty() || !GetGridFile().isEmpty())
        return;
    const QJsonObject settings = document.value("userCustomSettings").toObject();
    const QString directory = GetString("Directory", QString());
    QStringList grids = FilesOf(settings, "dataFiles.gridFiles", "dataFiles.gridFile");
    QStringList qs = FilesOf(settings, "dataFiles.qFiles", "dataFiles.qFile");
    QStringList functions = Strings(settings.value("dataFiles.functionFiles"));
    for (QStringList *list : {&grids, &qs, &functions}) {
        for (QString &name : *list)
            name = Relocate(name, path, directory);
    }
    if (grids.isEmpty() || !QFileInfo(grids.first()).isFile())
        return;
    QVector<qint64> indices;
    for (const QJsonValue &index : settings.value("dataFiles.gridFileIndexList").toArray())
        indices.append(qint64(index.toDouble()));
    if (indices.isEmpty()) {
        const int count = GetFileSetDims(ProbeFileSet(grids.first(), FileSetRole_e::Grid)).size();
        for (int i = 0; i < count; ++i)
            indices.append(i);
    }
    CPlot3DDialog dialog;
    dialog.SetFiles(grids, indices, qs, functions, {}, false);
    const QVector<CDataPack> &gridSets = dialog.GetGridFileSets();
    const QVector<CDataPack> &qSets = dialog.GetQFileSets();
    if (gridSets.isEmpty())
        return;
    LoadDataSet(gridSets.first(), qSets.value(0), dialog.GetFunctionFileSets(), false, false);
    for (int i = 1; i < gridSets.size(); ++i) {
        if (!gridSets[i].GetString(QStringLiteral("FileName"), QString()).isEmpty())
            LoadDataSet(gridSets[i], qSets.value(i), {}, false, true);
    }
}
