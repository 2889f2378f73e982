// The Tools, Import and Export commands of the Frisa module.
#include "modules/frisa/CFrisaModule.h"

#include "core/display/ImportAnalyzeDisplay.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "foundation/IPromptService.h"
#include "gui/commands/UnifyLinkedItemData.h"
#include "gui/docks/CDockWidget.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/zones/ExportZoneGrids.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace
{
const char *const kExportTitle = "Export Frisa Simulation";

// What a zone's grid reference is while the simulation is exported.
struct SZoneGridKeys {
    QString absolute;
    QString relative;
    // The same -1 serves as default when the index is read and when it is written back.
    qint64 fileIndex = -1;
    DMatrix4x4 transform;
};

// Reads with the defaults that SetGridKeys writes with, so a zone that lacks a key gets the
// default back after the export.
SZoneGridKeys GridKeysOf(const CItem &zone)
{
    return SZoneGridKeys{zone.GetString("Grid.AbsoluteFileName", QString()),
                         zone.GetString("Grid.RelativeFileName", QString()), zone.GetInt("Grid.FileIndex", -1),
                         zone.GetTransform()};
}

void SetGridKeys(CItem &zone, const SZoneGridKeys &keys)
{
    zone.SetString("Grid.AbsoluteFileName", keys.absolute, QString());
    zone.SetString("Grid.RelativeFileName", keys.relative, QString());
    zone.SetInt("Grid.FileIndex", keys.fileIndex, -1);
    zone.SetTransform(keys.transform);
}

// The first zone whose grid the export cannot write, else null: zones are
// numbered by position in the written file, so a missing block would
// point every later zone at the wrong one.
const CItem *ZoneWithoutGrid(const CFrisaSimulation &simulation)
{
    for (const CItem *zone : simulation.GetItemList(CZone::kItemType)) {
        // Fetched only to learn whether there is a grid, and disposed of again at once.
        IGrid *grid = CGridManager::Instance().GetTransformedGrid(simulation.GetSimulationId(), zone->GetId(), 0.0);
        if (!grid)
            return zone;
        grid->Dispose();
    }
    return nullptr;
}
} // namespace

// The positions in the import and export lists are fixed here, so both lists need at least four
// actions before this runs, and reordering them would attach the commands to the wrong entries.
void CFrisaModule::ConnectCommandActions()
{
    connect(m_ToolActions[ToolUnify], &QAction::triggered, this, &CFrisaModule::SlotUnifyData);
    connect(m_ToolActions[ToolPossibleForceOverlap], &QAction::triggered, this,
            &CFrisaModule::SlotPossibleForceOverlap);
    connect(m_FileImportActions.at(1), &QAction::triggered, this, &CFrisaModule::SlotImportSimulation);
    connect(m_FileImportActions.at(2), &QAction::triggered, this, &CFrisaModule::SlotImportGlobalLog);
    connect(m_FileImportActions.at(3), &QAction::triggered, this, &CFrisaModule::SlotImportAnalyzeDisp);
    connect(m_FileExportActions.at(0), &QAction::triggered, this, &CFrisaModule::SlotExportPlot3D);
    connect(m_FileExportActions.at(3), &QAction::triggered, this, &CFrisaModule::SlotExportSimulation);
}

void CFrisaModule::SlotUnifyData()
{
    CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (simulation && simulation->IsSetUp())
        UnifyLinkedItemData(*simulation, GetActiveViewId());
}

void CFrisaModule::SlotPossibleForceOverlap()
{
    // The active simulation may belong to another module; FindOwnSimulation gives null then and
    // the dock stays as it is.
    if (!m_pPossibleForceOverlapDock || !FindOwnSimulation(GetActiveSimulationId()))
        return;
    // The dock gets its simulation before it is shown, so it does not come up with the previous
    // one.
    m_pPossibleForceOverlapDock->SetViewAndSimulation(GetActiveViewId(), GetActiveSimulationId());
    m_pPossibleForceOverlapDock->show();
    m_pPossibleForceOverlapDock->raise();
}

void CFrisaModule::SlotImportSimulation()
{
    CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (!simulation || !simulation->IsSetUp())
        return;
    const QString path = IPromptService::Instance().GetOpenFileName(nullptr, "Import Simulation Items", QString(),
                                                                    "Simulation File (*.morva);; All Files (*)");
    // True brings in the file's display state as well, which the batch joining leaves out.
    if (!path.isEmpty())
        ImportSimulationItems(simulation->GetSimulationId(), path, true, DMatrix4x4());
}

void CFrisaModule::SlotImportGlobalLog()
{
    CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (!simulation || !simulation->IsSetUp())
        return;
    const QString path = IPromptService::Instance().GetOpenFileName(nullptr, "Import Global Log", QString(),
                                                                    "Global Log File (*.log);; All Files (*)");
    if (path.isEmpty())
        return;
    // A trial opening; the temporary file object closes again at the end of the condition. It
    // keeps an unreadable file from starting an edit.
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        IPromptService::Instance().Critical(nullptr, "Import Global Log", "Failed to open the selected file");
        return;
    }
    // Taken before the edit, the mode and the id offset change anything, so a failed import can
    // return to exactly this state.
    const QByteArray snapshot = simulation->SaveUndoState();
    simulation->BeginEdit();
    simulation->SetMode(1);
    // One less than the next free id: if that is 13, the offset is 12, and an id of 1 shifted by
    // it lands on 13, behind the existing items.
    simulation->SetIdOffset(simulation->NextItemId() - 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the closed dialog disappear and the wait cursor show before the import blocks the event
    // loop.
    QApplication::processEvents();
    const bool imported = simulation->ImportGlobalLog(path);
    // Reset after success and failure alike, or items created later would still be handled with
    // the import's offset and mode.
    simulation->SetIdOffset(0);
    simulation->SetMode(0);
    // True marks the edit as failed. It is closed before the snapshot is restored, the same order
    // as in ImportSimulationItems.
    simulation->EndEdit(!imported);
    if (!imported)
        simulation->RestoreUndoState(snapshot);
    simulation->RedrawAllViews();
    QApplication::restoreOverrideCursor();
}

void CFrisaModule::SlotImportAnalyzeDisp()
{
    if (FindOwnSimulation(GetActiveSimulationId()))
        ImportAnalyzeDisplay(*this, GetActiveSimulationId(), GetActiveViewId());
}

void CFrisaModule::SlotExportPlot3D()
{
    if (CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        ExportZoneGrids(*simulation, GetActiveViewId(), QString(), true);
}

// Writes a pair of files: "out/wing" gives the grids in out/wing.x and the simulation in
// out/wing.morva. For the save the zones are pointed at the new grid file, and afterwards the open
// simulation gets back its grid references, file path and saved state.
void CFrisaModule::SlotExportSimulation()
{
    CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (!simulation)
        return;
    const QString path = IPromptService::Instance().GetSaveFileName(nullptr, kExportTitle, QString(), "All Files (*)");
    if (path.isEmpty())
        return;
    if (const CItem *zone = ZoneWithoutGrid(*simulation)) {
        IPromptService::Instance().Critical(
            nullptr, kExportTitle,
            QString("Zone '%1' has no grid to write. Nothing was exported.").arg(zone->GetDisplayName()));
        return;
    }
    // No zone has been changed yet, so leaving here needs no restoring.
    if (!ExportZoneGrids(*simulation, GetActiveViewId(), QString("%1.x").arg(path), false))
        return;
    // The bare file name without a directory, so the two files can be moved together.
    const QString gridName = QString("%1.x").arg(QFileInfo(path).fileName());
    // Fetched once and used for both loops, so that kept[i] belongs to zones[i].
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    QVector<SZoneGridKeys> kept;
    for (int i = 0; i < zones.size(); ++i) {
        kept.append(GridKeysOf(*zones[i]));
        // Three zones get the indices 0, 1 and 2, their positions in the grid file. The absolute
        // name is emptied so that only the relative one leads to a grid.
        SetGridKeys(*zones[i], SZoneGridKeys{QString(), gridName, i, DMatrix4x4()});
    }
    // Saving changes what the simulation takes for its own file and its last saved content; these
    // copies undo that, so the export does not count as a save of the user's file.
    const QString filePath = simulation->GetFilePath();
    const QByteArray savedData = simulation->GetSavedData();
    const QByteArray savedDisplay = simulation->GetSavedDisplay();
    // Has to run while the zones carry the temporary keys. The restoring below does not depend on
    // its result.
    SaveSimulation(QString("%1.morva").arg(path), simulation->GetSimulationId());
    simulation->SetFilePath(filePath);
    simulation->SetSavedData(savedData);
    simulation->SetSavedDisplay(savedDisplay);
    for (int i = 0; i < zones.size(); ++i)
        SetGridKeys(*zones[i], kept[i]);
}
