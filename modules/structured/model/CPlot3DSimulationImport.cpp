// The data-set import of the structured simulation: its dialog, the data
// sets, the boundary files beside the grids and the display files applied
// on top.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DistinctSimulationName.h"
#include "foundation/IPromptService.h"
#include "io/fieldview/CFieldViewRestart.h"
#include "io/fieldview/FvbndFile.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/SPlot3DDataSetFiles.h"
#include "selection/CSelectableManager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace
{
// A fixed name, so a later import into the same folder replaces the file of the earlier one.
const char *const kRestartDisplayName = "fieldview-import~analyze.disp";
} // namespace

// Turns the restart into an ordinary display file, so that LoadDisplayFile can apply it like any
// other. The result is false for an empty folder and when the file cannot be opened or committed.
bool CPlot3DSimulation::WriteRestartDisplay(const CFieldViewRestart &restart, const QString &folder, QString &path)
{
    // Set before the first return, because the callers name this path in their warning when the
    // write fails.
    path = folder + QDir::separator() + kRestartDisplayName;
    if (folder.isEmpty())
        return false;
    // The restart comes in const; the grid file and the resolved seed positions go into a copy.
    CFieldViewRestart record = restart;
    record.SetGridFile(GetGridFile());
    record.ResolveSeedPositions();
    QStringList names;
    for (const CItem *block : GetItemList(CBlock::kItemType))
        names.append(block->GetName(0));
    QJsonObject document = record.BuildDisplayJson(1.0, names);
    // toObject() returns a copy, so the extended settings have to be inserted into the document
    // again below.
    QJsonObject settings = document.value("userCustomSettings").toObject();
    DisplayFileHooks(-1).addSettings(settings);
    document.insert("userCustomSettings", settings);
    // QSaveFile writes to a temporary file and replaces the target in commit(). An existing
    // display file therefore survives a failed write, and a write error shows up as commit()
    // returning false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    return file.commit();
}

void CPlot3DSimulation::LoadDisplayFileIntoViews(const QString &path)
{
    // Stops at the first view where the load fails. EndEdit comes before that test, so each
    // BeginEdit is closed on failure too.
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        BeginEdit();
        const bool loaded = LoadDisplayFile(path, viewId);
        EndEdit(false);
        if (!loaded)
            break;
    }
}

// Runs the dialog and takes one of three routes: a restart applied to the loaded data, a display
// file applied to the loaded data, or a full load followed by the boundary files, the restart and
// the display file. False means cancelled, refused with a warning, or no grid file named.
bool CPlot3DSimulation::ImportDataSet()
{
    CPlot3DDialog dialog;
    SPlot3DDataSetFiles::Of(*this).Fill(dialog);
    dialog.SetSourceFiles(GetDisplayFile(), m_FieldViewRestartPath);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool restart = dialog.HasFieldViewRestart();
    if (restart)
        m_FieldViewRestartPath = dialog.GetFieldViewRestartPath();
    const QString display = dialog.GetDisplayFile();
    const bool noDataRead = dialog.IsNoDataRead();
    const bool noData = GetGridFile().isEmpty() && GetGridFileList().isEmpty();
    IPromptService &prompts = IPromptService::Instance();
    // Without data there are no blocks for a display to act on, so this combination is refused
    // before anything is written or applied.
    if (noDataRead && noData && (restart || !display.isEmpty())) {
        prompts.Warning(nullptr, QStringLiteral("No Data Read"),
                        QStringLiteral("The simulation has no data loaded.\n\n'No Data Read' applies a display on top "
                                       "of existing data \u2014 load data first, or uncheck 'No Data Read'."));
        return false;
    }
    if (noDataRead && restart) {
        QString folder = GetString(QStringLiteral("Directory"), QString());
        // The grid file's folder stands in when no directory is recorded. If both are empty,
        // WriteRestartDisplay fails and the warning below appears.
        if (folder.isEmpty() && !GetGridFile().isEmpty())
            folder = QFileInfo(GetGridFile()).absolutePath();
        QString path;
        if (!WriteRestartDisplay(dialog.GetFieldViewRestart(), folder, path)) {
            prompts.Warning(nullptr, QStringLiteral("FieldView Restart"),
                            QStringLiteral("Failed to save display file:\n%1").arg(path));
            return false;
        }
        LoadDisplayFileIntoViews(path);
        // A display has just been applied, so the next ChooseDisplayFile call returns without
        // asking.
        m_bSkipNextDisplayChoice = true;
        return true;
    }
    if (noDataRead && !display.isEmpty()) {
        LoadDisplayFileIntoViews(display);
        m_bSkipNextDisplayChoice = true;
        return true;
    }

    const QVector<CDataPack> &grids = dialog.GetGridFileSets();
    const QString firstGrid = grids.isEmpty() ? QString() : grids.first().GetString(QStringLiteral("FileName"), {});
    // Leaves before the name, the tooltip and the data set are touched.
    if (firstGrid.isEmpty())
        return false;
    const QDir folder = QFileInfo(firstGrid).absoluteDir();
    // The folder of the first grid gives the name: /data/wing/grid.x proposes "wing-Plot3D", with
    // /data/wing as the tooltip. Grids from other folders have no part in it.
    SetName(DistinctSimulationName(QStringLiteral("%1-Plot3D").arg(folder.dirName()), firstGrid, GetSimulationId()));
    SetToolTip(folder.absolutePath());
    LoadDialogFileSets(dialog, dialog.IsReadTransient());
    QStringList boundaryFiles;
    // Several grids can lead to the same boundary file; the contains() test attaches it once.
    for (const CDataPack &grid : grids) {
        const QString name = grid.GetString(QStringLiteral("FileName"), QString());
        const QString found = name.isEmpty() ? QString() : FindFvbndFile(name);
        if (!found.isEmpty() && !boundaryFiles.contains(found))
            boundaryFiles.append(found);
    }
    AttachBoundaryFiles(boundaryFiles);

    if (restart) {
        QString path;
        if (!WriteRestartDisplay(dialog.GetFieldViewRestart(), GetString(QStringLiteral("Directory"), QString()),
                                 path)) {
            // Said, not dropped silently: the data stays loaded.
            prompts.Warning(nullptr, QStringLiteral("FieldView Restart"),
                            QStringLiteral("Failed to save display file:\n%1").arg(path));
        } else {
            CSelectableManager *selectables = CSelectableManager::Instance();
            for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
                BeginEdit();
                const bool loaded = LoadDisplayFile(path, viewId);
                if (loaded) {
                    // Hidden after the load and within the same edit, so the blocks end up
                    // invisible whatever the display file says about them. The "No Data Read"
                    // route leaves their visibility to the display.
                    for (ISelectable *block :
                         selectables->GetSelectablesByMask(viewId, GetSimulationId(), CBlock::kCategory, false))
                        block->SetVisible(false, false);
                }
                EndEdit(false);
                if (!loaded)
                    break;
            }
            m_bSkipNextDisplayChoice = true;
        }
    }
    // Applied last, on top of a restart display. A path that no longer exists is passed over, and
    // the import still succeeds.
    if (!display.isEmpty() && QFileInfo::exists(display)) {
        LoadDisplayFileIntoViews(display);
        m_bSkipNextDisplayChoice = true;
    }
    return true;
}

// Grid and q sets are paired by position. With three grids and one q file, the second and third
// grid get an empty pack, because value(i) returns a default one past the end.
void CPlot3DSimulation::LoadDialogFileSets(const CPlot3DDialog &dialog, bool readTransient)
{
    const QVector<CDataPack> &grids = dialog.GetGridFileSets();
    const QVector<CDataPack> &qs = dialog.GetQFileSets();
    if (grids.isEmpty())
        return;
    // The function files go with this first call alone; the loop passes an empty list for the
    // later grids.
    LoadDataSet(grids.first(), qs.value(0), dialog.GetFunctionFileSets(), readTransient, false);
    for (int i = 1; i < grids.size(); ++i) {
        // An unnamed grid is skipped without shifting the index, so the grids after it keep their
        // own q files.
        if (!grids[i].GetString(QStringLiteral("FileName"), QString()).isEmpty())
            LoadDataSet(grids[i], qs.value(i), {}, readTransient, true);
    }
}

// Reloading means going through the import dialog again, filled with the current files. The caller
// gets true whether the dialog was accepted or cancelled.
bool CPlot3DSimulation::ReloadData()
{
    ImportDataSet();
    return true;
}
