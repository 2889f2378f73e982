// The display files of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/CPlot3DDisplayJson.h"
#include "modules/structured/model/Plot3DDisplayDataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace
{
// Gives the setting inserts below one short call from a QStringList to a JSON array of strings,
// order kept.
QJsonArray ToJson(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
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

// The callbacks capture this, so the hooks must not outlive the simulation. viewId goes into apply
// alone, which is why WriteRestartDisplay can pass -1 when it needs just addSettings.
CDisplayFile::SHooks CPlot3DSimulation::DisplayFileHooks(qint64 viewId)
{
    CDisplayFile::SHooks hooks;
    hooks.addSettings = [this](QJsonObject &settings) {
        // The dots belong to the key: each setting is one flat entry, not a nested object.
        // ReadDisplayDataFiles reads the same keys, so a renamed key has to change in both places.
        settings.insert("dataFiles.gridFile", GetGridFile());
        settings.insert("dataFiles.qFile", GetQFile());
        // The list is written from two files on. With one file the single key is enough, since the
        // reader falls back to it.
        if (GetGridFileList().size() > 1)
            settings.insert("dataFiles.gridFiles", ToJson(GetGridFileList()));
        if (GetQFileList().size() > 1)
            settings.insert("dataFiles.qFiles", ToJson(GetQFileList()));
        // Function files have no single key to fall back to, so even one is written as a list.
        if (!GetFunctionFileList().isEmpty())
            settings.insert("dataFiles.functionFiles", ToJson(GetFunctionFileList()));
        QJsonArray indices;
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53.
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
    return !m_DisplayWrites.Save(*this, viewId, DisplayFileHooks(viewId)).isEmpty();
}

void CPlot3DSimulation::NoteDisplayShown(qint64 viewId)
{
    m_DisplayWrites.NoteShown(*this, viewId, DisplayFileHooks(viewId));
}

bool CPlot3DSimulation::WritesDisplayFile() const
{
    return CDisplayFile::Writes(*this);
}

bool CPlot3DSimulation::SaveDisplayFileAs(qint64 viewId, const QString &path)
{
    return m_DisplayWrites.SaveAs(*this, viewId, path, DisplayFileHooks(viewId));
}

bool CPlot3DSimulation::LoadDisplayFile(const QString &path, qint64 viewId)
{
    return CDisplayFile::Load(*this, path, viewId, DisplayFileHooks(viewId));
}

bool CPlot3DSimulation::ChooseDisplayFile(qint64 viewId)
{
    // ImportDataSet sets this flag after applying a display itself. It is spent on one call, which
    // returns false as if nothing had been chosen.
    if (m_bSkipNextDisplayChoice) {
        m_bSkipNextDisplayChoice = false;
        return false;
    }
    return CDisplayFile::Choose(*this, viewId, DisplayFileHooks(viewId));
}

void CPlot3DSimulation::OfferDisplayFiles()
{
    // Ends with the first view that gets a file; the views after it are not asked.
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        if (ChooseDisplayFile(viewId)) {
            NoteDisplayShown(viewId);
            return;
        }
    }
}

void CPlot3DSimulation::LoadDataFilesFromDisplay(const QJsonObject &document, const QString &path)
{
    // Loaded data stays: the file names in a display count only for a simulation that has no grid.
    if (!GetGridFileList().isEmpty() || !GetGridFile().isEmpty())
        return;
    // The display file's own folder comes before "Directory", so a display moved together with its
    // data finds the files beside it.
    const SDisplayDataFiles files = ReadDisplayDataFiles(
        document.value("userCustomSettings").toObject(),
        {QFileInfo(path).absolutePath(), GetString("Directory", QString())});
    // ReadDisplayDataFiles keeps the name of a file it could not find, so the first grid has to be
    // tested on disk before a load is started.
    if (files.gridFiles.isEmpty() || !QFileInfo(files.gridFiles.first()).isFile())
        return;
    CPlot3DDialog dialog;
    dialog.SetFiles(files.gridFiles, files.blockIndices, files.qFiles, files.functionFiles, {}, false);
    LoadDialogFileSets(dialog, false);
}
