#pragma once

#include "core/display/CDisplayFileWrites.h"
#include "core/simulation/ISimulation.h"
#include "foundation/geometry/IVector3D.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

#include <functional>

// The simulation of a multi-block structured data set: one block item per
// grid block. Its pack holds the data-set keys ("GridFile", "GridFileList",
// "GridFileIndexList", "QFile", "QFileList", "FunctionFileList",
// "FunctionVariableCountList", "FunctionVariableNameList", "IsReadTransient",
// "Directory"); "FreeStreamMach" holds the free-stream Mach number of its
// data (999999 when not known).
class CBlock;
class CFieldViewRestart;
class CPlot3DDialog;

class CPlot3DSimulation : public ISimulation
{
public:
    static constexpr qint64 kSimulationType = 1;

    explicit CPlot3DSimulation(qint64 simulationType = kSimulationType);

    QIcon GetIcon() const override;
    // One byte array holding the pack and items, then the variables the
    // user made on the data set.
    void WriteContents(QDataStream &out) const override;
    // Reads that back, the data set loaded again from its files
    // (ModifyDataFiles) and the variables made on it made again. False
    // when either fails.
    bool Load(const QByteArray &bytes, double version) override;
    // After an open has shown the simulation file's own display: offers
    // the display files of the data set to the views in turn, until one
    // loads one; that one goes over the shown display and counts as shown.
    void OfferDisplayFiles();
    // Loads the data set again from "GridFile", "GridFileIndexList", "QFile"
    // and the function files, with the series found on disk now.
    virtual bool ModifyDataFiles();
    // See CPlot3DDisplayState; view -1 gives the saved display snapshot.
    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    // Undo and redo: STL items that the record does not name are deleted.
    bool RestoreDisplayStateNow(const QByteArray &state, qint64 viewId, const QByteArray &now = QByteArray()) override;
    // See CPlot3DDisplayJson.
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    bool ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version);
    double GetDisplayFileVersion() const override { return 1.0; }
    // Display files (CDisplayFile) with the data files of the data set under
    // "dataFiles." keys of "userCustomSettings".
    bool SaveDisplayFile(qint64 viewId) override;
    bool WritesDisplayFile() const override;
    bool SaveDisplayFileAs(qint64 viewId, const QString &path) override;
    bool LoadDisplayFile(const QString &path, qint64 viewId) override;
    // What the view shows now is kept: a close writes the view's display
    // file only once it differs (and each write keeps what it wrote).
    void NoteDisplayShown(qint64 viewId) override;
    // Once after SetSkipNextDisplayChoice(true): false without asking.
    bool ChooseDisplayFile(qint64 viewId) override;
    // Without data loaded: loads the data files a display file names, each
    // looked for where it was, beside the display file, then in "Directory";
    // without block indices every block of the first grid file.
    void LoadDataFilesFromDisplay(const QJsonObject &document, const QString &path);
    bool UndoIncludesData() const override { return false; }
    // The undo steps keep each block's record and transform ("Grid.Transform"):
    // a block whose transform differs from the kept one takes it back on its
    // grids, a block deleted since comes back with its selectables, and a
    // block the step does not hold is deleted. They also keep the files of
    // the data set: when those differ, the kept files are loaded again, as
    // the import loads them.
    QByteArray SaveUndoItemState() const override;
    bool RestoreUndoItemState(const QByteArray &state) override;
    // Highlighted when "Display.HighlightSelectInAnalyze" or "Display.HighlightSelectOutline" is on.
    bool IsSelectionHighlighted() const override;
    bool IsHoverHighlighted() const override { return IsSelectionHighlighted(); }
    bool SupportsDerivedVariables() const override { return true; }
    // Makes blocks (item type 0) and STL geometry items (1); -1 for any other type.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;
    // Deleted blocks take their grids and solutions with them, except those a
    // user deletes, whose data stay registered for an undo step.
    void DeleteItem(qint64 itemId, qint64 subId) override;
    void DeleteAllItems() override;

    // A Mach number in (0, 100) is the velocity of the non-dimensional free
    // stream; without one it is assumed to be 1.
    double GetFreeStreamVelocity() const override;
    bool UsesAssumedFreeStream() const override;
    bool HasGeometryItems() const override;
    double GetFreeStreamMach() const;
    void SetFreeStreamMach(double mach);

    // The id of the block whose "Grid.FileIndex" is the index, -1 when none.
    qint64 GetBlockIdByFileIndex(qint64 index) const;
    // The ids of the blocks by "Grid.FileIndex" (the first block of each
    // index), for callers that look up many.
    QHash<qint64, qint64> GetBlockIdsByFileIndex() const;
    // A new block with "Grid.AbsoluteFileName", "Grid.FileIndex", the node
    // dimensions and the description "(I x J x K)"; its grid is registered
    // (no time) when the path is not empty. -1 on failure.
    qint64 CreateBlockItem(const QString &gridFile, qint64 fileIndex, const IVector3D &dimensions);
    // Whether a block has boundary surfaces; asks only the blocks noted.
    bool HasBoundarySurfaces() const;
    // Notes that the block was given boundary surfaces.
    void NoteBoundaryBlock(qint64 blockId) { m_BoundaryBlocks.insert(blockId); }
    // The block holding the point, cell set to the first node of its cell
    // (4294967295 when none): the hinted cell, a window of cells around it,
    // the whole hint block, then every other block. A hinted cell that does
    // not fit the hint's grid is not tried. Whole blocks are searched
    // through face boxes computed once per grid state (CBlockBoxTree).
    // Both calls are safe from several threads at once (no lock needed)
    // while no block, grid, flip or transform changes.
    CBlock *LocatePoint(qint64 window, double x, double y, double z, CBlock *hint, qint64 &cell, double time) const;
    CItem *LocatePointInZones(qint64 window, double x, double y, double z, CItem *currentZone, qint64 &cell,
                              double time) override;
    bool IsZoneSearchThreadSafe() const override { return true; }
    // A CBlockZoneSearch over the blocks: LocatePoint's answers, each block's grid looked up once per run.
    std::unique_ptr<IZoneSearchRun> MakeZoneSearch(double time) const override;

    QString GetGridFile() const;
    QStringList GetGridFileList() const;
    QVector<qint64> GetGridFileIndexList() const;
    QString GetQFile() const;
    QStringList GetQFileList() const;
    QStringList GetFunctionFileList() const;
    bool IsReadTransient() const;
    void SetReadTransient(bool readTransient);
    void SetGridFileList(const QStringList &files);
    void SetQFileList(const QStringList &files);
    void SetFunctionFileList(const QStringList &files);
    // One list of names per function file, stored as counts and one flat list;
    // a name beyond the flat list is empty.
    QVector<QStringList> GetFunctionVariableNameLists() const;
    void SetFunctionVariableNameLists(const QVector<QStringList> &names);

    // Loads the file sets (see CPlot3DDataSetLoader); always true.
    bool LoadDataSet(const CDataPack &gridSet, const CDataPack &qSet, const QVector<CDataPack> &functionSets,
                     bool readTransient, bool add);
    // Appends the resolved boundaries of the FieldView boundary files to the
    // blocks they name (block number n: "Grid.FileIndex" n - 1) and makes
    // their selectables; unreadable files are passed over.
    void AttachBoundaryFiles(const QStringList &paths);
    // Opens the data-set dialog on the current data set and carries out what
    // the user accepts: with "No Data Read" a FieldView restart or a display
    // file is applied to every view over the data loaded; otherwise the file
    // sets are loaded, the boundary files beside the grids attached and the
    // restart and display file applied. False when cancelled, refused or
    // without a grid file.
    bool ImportDataSet();
    // The import again; true whatever it did.
    bool ReloadData() override;

    // A wireframe surface (mask 1) on the default face ("Data.DefaultFace")
    // of each selected block and on each selected block face, selected
    // afterwards.
    void CreateSurfaces(qint64 viewId);

    // A new streamline (mask 64) of the view, without seeds; selected and
    // opened in its editor when asked. Its serial.
    qint64 CreateStreamline(qint64 viewId, bool select);
    // A new ISO surface (mask 4); when asked, over every block, opened and
    // the only selection. Its serial.
    qint64 CreateISOSurface(qint64 viewId, bool select);
    // A new extreme point (mask 32) over the selected blocks, surfaces and
    // coordinate surfaces (with select and none selected: every block);
    // when asked, opened and the only selection. Its serial.
    qint64 CreateExtremePoint(qint64 viewId, bool select) override;
    // A new coordinate surface (mask 2); with select it cuts the selected
    // selectables that can be cut (else every block), its plane reset, and
    // is opened and selected. Its serial.
    qint64 CreateCoordinateSurface(qint64 viewId, bool select);
    // The selection commands: any number of blocks or one other object may
    // be modified (opened in the docks), one kind but faces deleted, surfaces,
    // coordinate and ISO surfaces and extreme points duplicated, blocks and
    // geometry transformed. Deleting items or boundary surfaces asks first.
    bool CanModifySelection(qint64 viewId) const override;
    bool CanDelete(qint64 viewId) const override;
    bool CanDuplicate(qint64 viewId) const override;
    bool CanTransform(qint64 viewId) const override;
    void ModifySelection(qint64 viewId) override;
    void DeleteSelection(qint64 viewId) override;
    void DuplicateSelection(qint64 viewId) override;
    // The selected blocks and geometry items (mask 528).
    QVector<ISelectable *> GetSelectedItemSelectables(qint64 viewId) const;
    // The serial of each block's main selectable (mask 16) in the view, in
    // item order; blocks without one add nothing.
    QVector<qint64> GetBlockMainSerials(qint64 viewId) const;
    // Clones of the selected surfaces (mask 1); one clone is opened and
    // becomes the only selection.
    void DuplicateSelectedSurfaces(qint64 viewId);
    // Writes the grids of the selected blocks (all blocks when none is
    // selected or not from the selection) as one double-precision PLOT3D
    // grid file; an empty path asks for one, a path without suffix gets
    // ".x". False without blocks, when cancelled or not written.
    bool ExportPlot3D(qint64 viewId, const QString &path, bool fromSelection);

    // The restart record: the module type, the file path and the data-set
    // keys; restoring tells whether the record describes the simulation as
    // it is (it changes nothing).
    QByteArray SaveRestartData() const override;
    bool RestoreRestartData(const QByteArray &bytes) override;
    // Force filters (IForceFilterSetup) get the ids of "P" (else "P[Q]"),
    // "U", "V", "W", "T" (else "T[Q]") and the cell-centred "nf", and
    // distributions the direction (-sin a, 0, cos a) of the angle of attack.
    void InitForceFilter(IDataFilter *filter) override;
    // Grows the selected faces over every visible face across matching edges.
    void SelectAdjacent(qint64 viewId) override;

    bool SkipNextDisplayChoice() const { return m_bSkipNextDisplayChoice; }
    void SetSkipNextDisplayChoice(bool skip) { m_bSkipNextDisplayChoice = skip; }

protected:
    // Whether undo steps load the data-set files they kept again.
    virtual bool UndoReloadsDataSet() const { return true; }

private:
    CDisplayFile::SHooks DisplayFileHooks(qint64 viewId);
    // The dialog's grid sets: the first replaces the data set, each further
    // one is added with the q set of its position.
    void LoadDialogFileSets(const CPlot3DDialog &dialog, bool readTransient);
    // Says why, when a grid or q file of the dialog no longer reads.
    bool RefuseUnreadableFileSets(const CPlot3DDialog &dialog) const;
    // "fieldview-import~analyze.disp" of the restart record over this data
    // set, in the folder (its path); false when it cannot be written, and
    // without a folder (never at the file-system root).
    bool WriteRestartDisplay(const CFieldViewRestart &restart, const QString &folder, QString &path);
    // Into each view in an edit, up to the first that refuses it.
    void LoadDisplayFileIntoViews(const QString &path);

    // Deletes the block and keeps its grids and solutions registered.
    void RetireBlock(qint64 itemId);
    // Brings back a retired block from its record, with its selectables.
    bool RestoreRetiredBlock(qint64 itemId, const QByteArray &record);
    // Drops the grids and solutions of the retired block (all with -1).
    void ForgetRetiredBlock(qint64 itemId);

    bool m_bSkipNextDisplayChoice = false;
    CDisplayFileWrites m_DisplayWrites;
    QString m_FieldViewRestartPath;
    bool m_bRetireDeletedBlocks = false;
    // The ids of deleted blocks whose data are still registered.
    QSet<qint64> m_RetiredBlocks;
    // Whether an item of the ids holds; the ids of items gone or no longer
    // holding leave the set on the way.
    bool AnyNotedItem(QSet<qint64> &ids, const std::function<bool(const CItem &)> &holds) const;
    // The blocks given boundary surfaces and the geometry items made; those
    // deleted or cleared since leave when HasBoundarySurfaces or
    // HasGeometryItems meets them.
    mutable QSet<qint64> m_BoundaryBlocks;
    mutable QSet<qint64> m_GeometryItems;
};
