#pragma once

#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"
#include "core/display/CDisplayFileWrites.h"
#include "core/simulation/ISimulation.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "modules/kelvo/model/points/SPointMarkerStyle.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/shared/model/KelvoSourceFrames.h"

#include <QByteArray>
#include <QDateTime>
#include <QIcon>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <functional>

struct SKelvoSourceSelection;
struct SSolverEcho;

// The simulation of the Kelvo solver: blocks (item type 0), solver logs (1),
// STL geometry (2) and structural points (3), and the solver settings
// (CKelvoSolver), whose "Flow." keys answer the gas and free-stream
// questions. Its mode word is 0 for a set-up simulation (new or opened) and
// 2 for one opened by analysing results. The pack keeps the source folder
// ("Directory") and the source lists ("StructuralSourceFiles",
// "SelectedSourceFiles"), each with a twin of paths relative to the
// simulation file ("…RelativeFiles").
class QTextStream;

class CKelvoSimulation : public ISimulation
{
public:
    static constexpr qint64 kSimulationType = 2;
    enum ItemType_e : qint64
    {
        BlockItemType = 0,
        LogItemType = 1,
        GeometryItemType = 2,
        StructuralPointsItemType = 3
    };

    explicit CKelvoSimulation(qint64 simulationType = kSimulationType);

    qint32 GetSimulationMode() const { return m_nSimulationMode; }
    void SetSimulationMode(qint32 mode) { m_nSimulationMode = mode; }
    void SetContinueRun(bool continueRun) { m_bContinueRun = continueRun; }
    bool IsContinueRun() const { return m_bContinueRun; }
    // Whether the loaded sources have more than one frame.
    bool IsSeries() const { return m_bSeries; }
    void SetSeries(bool series) { m_bSeries = series; }
    // Whether the last series or layout frames were loaded with a grid per
    // frame ("MovingGrid", kept in the simulation file for a later refresh).
    bool IsMovingGrid() const;
    void SetMovingGrid(bool moving);

    QString GetDirectory() const;
    // An empty path removes the key.
    void SetDirectory(const QString &path);

    // Four fields: the simulation with its items, the solver pack, then the
    // structural and the selected source paths, relative to the simulation
    // file's folder where they can be made so.
    void WriteContents(QDataStream &out) const override;
    // Reads every field before anything changes: a cut or damaged field, a
    // solver pack or a simulation that does not load refuses the whole
    // record. A record may end after the second or third field. Then the
    // grid issues of the items are settled with the user.
    bool Load(const QByteArray &bytes, double version) override;
    // Also "#SimulationId" of the solver pack.
    void SetSimulationId(qint64 id) override;
    QIcon GetIcon() const override;
    // The module type, the simulation file and "Directory".
    QByteArray SaveRestartData() const override;
    // Whether the record names this simulation as it is now; changes nothing.
    bool RestoreRestartData(const QByteArray &bytes) override;

    // The binary display state of a view (CKelvoDisplayState).
    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    // The view display object of the display files: the shared arrays and
    // "aeroPoints" (zone, item name and visibility of each structural
    // points item shown in the view).
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    // The blocks and derived objects, the structural points by zone (a
    // later entry of a zone decides, an unnamed zone is shown), then the
    // geometry; false when a derived object cannot be found once made.
    virtual bool ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version);
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    bool WritesDisplayFile() const override;
    bool SaveDisplayFileAs(qint64 viewId, const QString &path) override;
    bool LoadDisplayFile(const QString &path, qint64 viewId) override;
    void NoteDisplayShown(qint64 viewId) override;
    bool ChooseDisplayFile(qint64 viewId) override;
    // Zone name to visibility of the structural points items with a zone
    // and a main selectable in the view.
    QMap<QString, bool> CollectStructuralVisibility(qint64 viewId) const;
    // Shows or hides each structural points item of the view by its zone;
    // a zone the map lacks is shown.
    void ApplyStructuralVisibility(const QMap<QString, bool> &zones, qint64 viewId);
    // Set-up simulations, and analysed ones when the preferences ask for it.
    bool IsSelectionHighlighted() const override;
    bool IsHoverHighlighted() const override { return IsSelectionHighlighted(); }

    // Deleting items drops the solver outputs scoped to them.
    void DeleteAllItems() override;
    void DeleteItemsOfType(qint64 itemType) override;
    void DeleteItem(qint64 itemId, qint64 subId) override;
    bool HasGeometryItems() const override;
    // The items of types 0 to 3; -1 for any other type.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;

    // "Steps.TimeStep" times the iteration when the step is positive, else
    // the time of the iteration's time code.
    double TimeOfIteration(qint64 iteration) const override;
    qint64 GetIterationBase() const override { return m_bSeries ? 1 : 0; }

    // The flow settings where they make sense, else air at sea level.
    double GetGamma() const override;
    double GetGasConstant() const override;
    bool UsesDefaultGasProperties() const override;
    double GetFreeStreamPressure() const override;
    // Pressure / (gas constant x temperature).
    double GetFreeStreamDensity() const override;
    // "Flow.Velocity" when positive, else the Mach number times the speed
    // of sound.
    double GetFreeStreamVelocity() const override;
    bool UsesAssumedFreeStream() const override;

    // The derived objects of a view, each not tied to an item; the serial
    // of the new selectable. Categories: coordinate surface 4, ISO surface
    // 8, extreme point 16 (subjects within blocks, boundary conditions and
    // coordinate surfaces), streamline 64; blocks are category 1.
    qint64 CreateCoordinateSurface(qint64 viewId, bool interactive);
    qint64 CreateISOSurface(qint64 viewId, bool interactive);
    qint64 CreateExtremePoint(qint64 viewId, bool interactive) override;
    qint64 CreateStreamline(qint64 viewId, bool interactive);

    // The selection commands of a view. Blocks (mask 1) and STL geometry
    // (128) stand for whole items; several selectables are modified
    // together only when they are structural points (256).
    bool CanModifySelection(qint64 viewId) const override;
    void ModifySelection(qint64 viewId) override;
    bool CanDelete(qint64 viewId) const override;
    // Asks before deleting the items behind selected blocks and geometry
    // (blocks first); removes other selected objects without asking.
    void DeleteSelection(qint64 viewId) override;
    // Exactly when a block or geometry item is selected: those are what
    // DuplicateSelection duplicates.
    bool CanDuplicate(qint64 viewId) const override;
    void DuplicateSelection(qint64 viewId) override;
    bool CanTransform(qint64 viewId) const override;
    QVector<ISelectable *> GetSelectedItemSelectables(qint64 viewId) const;

    // Items from the zones of a CGNS file (for a partitioned frame its first
    // partition), each block recording the source path as its grid file: a
    // block per flow zone of a multi-zone file, else one block for the file
    // with the given boundary names (the file's own when none are given).
    // Boundary conditions are walls by the wall map, else of the type the
    // file gives them where the module has it (BCTypeOfKind), else walls
    // when their name holds "WALL" in any case; only wall faces stay shown.
    // What the file's boundary conditions leave out goes to the terminal.
    // Block id to sub id.
    QMap<qint64, qint64> CreateZoneItems(const QString &cgnsFile, const QString &sourcePath,
                                         const QSet<QString> &bcNames, const KelvoWallMap &walls);
    // After a block is made: the window paints and, once the user has
    // cancelled the read, the blocks made so far go and the read ends
    // (CReadProgress::SCancelled).
    void StopIfCancelled(QMap<qint64, qint64> &blocks);
    // Deletes the blocks (block id to sub id).
    void RemoveBlocks(const QMap<qint64, qint64> &blocks);
    // A new block named after the source's base name, its grid registered
    // at time -1 when the source exists; -1 when none could be made.
    qint64 CreateFileBlock(const QString &sourcePath);
    // The same for one zone: named after it (or "<base name>_Zone<n>"),
    // sub id the zone index.
    qint64 CreateZoneBlock(const QString &sourcePath, qint64 zoneIndex, const QString &zoneName);
    // Hides the faces of the boundary conditions that are no walls.
    void ApplyBCVisibility(const QVector<qint64> &bcIds, qint64 blockId);
    // One structural-points item per structural zone, the child of the flow
    // block whose zone name shares the most trailing parts with it (none on
    // a tie); the count made, or -1 after a zone whose points do not read.
    qint64 CreateStructuralItems(const std::vector<SCgnsZoneInfo> &zones, const QMap<qint64, qint64> &itemMap,
                                 const QStringList &modeFiles);

    // Loads a selection of CGNS sources whose frames may hold structural
    // zones: checks every frame first, makes the items (unless reusing the
    // existing blocks), registers grids and fields per frame from metadata
    // only, adds the times and records the selection in the
    // "StructuralSource" keys. Failures are shown as "Analyze Error".
    bool LoadCgnsSources(const KelvoFrameMap &sources, bool reuseItems, const KelvoWallMap &walls);
    // The initial display after a load: wall faces shown, the other faces,
    // blocks and geometry hidden, derived objects hidden when resetting,
    // structural points shown (or as they were); always true.
    bool AnalyzeSources(bool rebuildVariables, bool resetDisplay);

    // The imports of ordinary (non-structural) selections.
    bool IsStructuralSource(const QString &source) const;
    // The layout files by frame number; false after "Cannot determine
    // unique frame numbers for the fvlayout files in '%1'.".
    bool NumberLayoutFiles(const QStringList &layoutFiles, KelvoFrameMap &frames) const;
    // The moving-grid question's texts, which differ in their first
    // sentence: a folder analysis, a selection of the import browser, a
    // run's echo file.
    enum class GridQuestion_e { Folder, Selection, Simulation };
    static QString MovingGridQuestion(GridQuestion_e subject);
    // The moving-grid question; true for Yes.
    bool AskMovingGrid(const QString &text) const;
    // The boundary names of every zone of the CGNS file pass
    // CheckBCNameLengths (which shows why not).
    bool CheckCgnsBCNames(const QString &path) const;
    // Registers the fields of the frame's CGNS file (the first entry) on the
    // blocks made from its zones; true when some block received fields.
    bool RegisterFrameSolutions(const QStringList &files, const QString &label, qint64 frame);
    bool ImportSingleCgns(const QString &path, const KelvoWallMap &walls);
    bool ImportCgnsSeries(const KelvoFrameMap &frames, bool movingGrid, const KelvoWallMap &walls);
    // Choice -1 asks whether the grid moves, 0 no, 1 yes.
    bool ImportFvlayoutSeries(const KelvoFrameMap &frames, int movingGridChoice);
    bool ImportStructuralFvlayouts(const QStringList &layoutFiles, const KelvoWallMap &walls);

    // The result imports' entry points. Failures are shown as "Analyze
    // Error" unless a step says otherwise.
    // "IO.RecentDirectory" when it names a folder, else empty.
    static QString RecentFolder();
    // The import browser on the recent folder (a Kelvo simulation; with the
    // flag it offers the solver case), else a folder chooser; true when an
    // import ran and succeeded.
    bool OpenCgnsInput(bool offerEchoCase);
    // The browser's files: name, tool tip and "Directory" from the folder,
    // "CgnsSelectedFamily", then the structural loader or the import of a
    // single file, a series or layout frames, whose selection is stored.
    bool ImportSourceSelection(const SKelvoSourceSelection &selection);
    // A result folder, made the working directory: by its echo file (with
    // useEcho), else its layout files, its structural mode files or its
    // CGNS files.
    bool AnalyzeFolder(const QString &folder, bool useEcho);
    // The given layout files (the folder's when none) as numbered frames.
    bool AnalyzeFvlayoutFolder(const QString &folder, const QStringList &layoutFiles);
    // The folder's CGNS files with a flow solution: one file or a series.
    bool AnalyzeCgnsFolder(const QString &folder);
    // A run by its echo file: the plot directory's results with the echoed
    // walls, then a log item per echoed log file. The working directory is
    // the plot directory only meanwhile.
    bool AnalyzeEchoFile(const QString &echoFile);
    // A log item (type 1) of the file with its table; its id, or -1.
    qint64 AddLogItem(const QString &name, const QString &file);
    // The frames beyond the last time: of the saved family selection, else
    // of the "Directory" folder's series or layout files (the folder made
    // the working directory). Structural sources get none. True when a
    // frame was added.
    bool LoadAdditionalTransientData();
    // The stored family's files not yet loaded, added and stored with the
    // selection.
    bool LoadAdditionalFamilyFrames();
    // A CGNS grid file chosen as the grid of a run: blocks from its zones,
    // no time step; "Directory" is the file itself.
    bool ImportCgns();
    bool ImportCgnsFile(const QString &path);
    // A STAR-CD deck chosen: one block over the deck's vertex file with a
    // boundary condition (type 4) per region its "RDEF" lines name.
    bool ImportStarCD();
    // The block over "<deck folder>/<deck name>.vrt", named by the deck's
    // base name; -1 when none could be made.
    qint64 CreateStarCdBlock(const QString &deckPath);

    // The ordinary selection in the "SelectedSource" keys.
    void SaveSelectedSources(const KelvoFrameMap &sources, bool movingGrid);
    // Repairs moved selected sources and "Directory" from the relative
    // entries and lists the selected sources by frame; the files missing
    // go to the list when one is given. False for an invalid saved list.
    virtual bool ReadSelectedSources(QStringList *missingFiles, QMap<qint64, QString> &sources);
    // Imports the saved ordinary selection again.
    bool RestoreSelectedSources();
    // Loads the saved structural selection (reusing the existing items when
    // asked); false when it cannot be loaded. Reused items whose sources
    // are gone open without data.
    virtual bool RestoreStructuralSources(bool reuseItems);

    // The solver's input file: header, path definitions and parallel
    // section, the solver's sections, then each block's. Nothing is
    // written when a setting cannot stand in the file (shown in an "Input
    // File" box); false then and when the solver's simulation is gone.
    virtual bool WriteInputFile(QTextStream &out) const;
    // The input file at the path (asked for, or "kelvo_input" in
    // "Directory", when empty). The file on disk is replaced only by a
    // complete one; failures are shown as "Write File".
    virtual bool ExportInputFile(const QString &path, bool showMessage);
    // Why the settings cannot be written as an input file; empty when they can.
    virtual QString InputRefusal() const;
    // Whether the input file is refused: then its reason is shown once,
    // before anything is asked for or written, in an "Input File" box, or
    // for a run in a "Start Run" box that says the run was not started.
    bool RefusesInputFile(bool run = false) const;
    // "block: condition" of each boundary condition the input file leaves
    // out for want of a keyword.
    QStringList InputBCsWithoutKeyword() const;
    // The clock of the header's "Created on"; the system clock when null.
    static void SetInputFileClock(QDateTime (*clock)());

    // The run directory W: "save", "plot" and "log", "inputfile" and, for a
    // server run not of parallel method 1, "machinefile". Failures are shown.
    bool PrepareRunDirectory();
    // Prepares the run directory and starts the solver there, on this
    // machine or the run's first server; true also while a run goes on.
    bool StartRun();
    QString GetCloseWarning() const override;

    // Rebuilds the simulation from its sources on disk and keeps its data
    // filters, analysis items, per-view display (streamlines stay) and the
    // look of its structural points. A refusal changes nothing; a failure
    // after the teardown puts the state before back. Both are told in the
    // status bar and on the warning channel.
    virtual bool Refresh();
    // Whether the saved sources still exist; else the reason.
    bool CheckRefreshSources(QString &reason);
    // Loads the sources into the emptied simulation: the saved structural or
    // selected sources, else the "Directory" folder's results (a run
    // folder's by its echo file).
    bool ReloadSources();
    // The display records of the structural points items by zone; a later
    // item of a zone replaces an earlier one.
    QMap<QString, SPointMarkerStyle> SaveStructuralPointDisplays() const;
    void RestoreStructuralPointDisplays(const QMap<QString, SPointMarkerStyle> &styles);

    CKelvoSolver &GetSolverSettings() { return m_Solver; }
    const CKelvoSolver &GetSolverSettings() const { return m_Solver; }

protected:
    // Once a saved simulation is read: warns once of the boundary
    // conditions of CGNS blocks whose names neither a boundary nor a face
    // section of their grid has, which show no faces.
    void TellUnplacedBoundaries() const;
    // What follows the source's name in the name of an analysed or
    // imported simulation.
    virtual QString NameSuffix() const { return QStringLiteral("-Kelvo"); }
    // Loads layout frames (absolute paths, read in the given order): the
    // boundary names of every frame gathered and checked, the blocks built
    // from the first frame (without any, false only when blocks are
    // required), moving grids registered for the later ones and each
    // frame's fields. A failure keeps what was made.
    bool LoadLayoutFrames(const QStringList &layouts, const KelvoWallMap &walls, bool moving, bool requireBlocks);
    // The CGNS files a layout frame lists.
    using LayoutReader = std::function<QStringList(const QString &layout)>;
    // The frames beyond the last time: of the layouts in the given order
    // when there are any (a layout listing nothing is passed over), else of
    // the CGNS series. Each gets its time, its own grid when the grid moves
    // and its fields. True when one was added.
    bool AddFramesAfter(qint64 last, const QStringList &layouts, const KelvoFrameMap &series,
                        const LayoutReader &readLayout);
    // Each block's grid at the frame, read from the file: blocks of a
    // multi-zone file have their zone as sub id, and zone 0 is the whole file.
    void RegisterFrameGrids(const QString &file, qint64 frame);
    // A log item per echoed log: its file, else each file beginning with
    // the file part of the log's path in its folder.
    void AddEchoLogItems(const SSolverEcho &echo);
    // The CGNS series of a run's plot directory, which holds several result
    // files, with the echoed walls, and the echo's log items.
    bool ImportEchoSeries(const QString &plotDirectory, const SSolverEcho &echo, const KelvoWallMap &walls);
    // Every view showing the simulation without a time gets its first time.
    void SetFirstTimeForViews();
    // The pack whose "Flow." and "Steps.TimeStep" keys answer the gas,
    // free-stream and time questions.
    virtual const CDataPack &FlowSettings() const { return m_Solver; }
    // Drops what the solver settings keep of a deleted item.
    virtual void RemoveItemSettings(qint64 itemId);

    // What a refresh keeps of the user's post-processing: the display state
    // of each view showing the simulation (in the order of the views), the
    // data filters and the analysis items.
    struct SKeptPostProcessing
    {
        QVector<qint64> views;
        QVector<QByteArray> displays;
        QByteArray filters;
        QByteArray analysis;
    };
    // The start of a refresh: keeps the post-processing, then removes the
    // coordinate surfaces, ISO surfaces and extreme points (they come back
    // from the display states), deletes every item but the STL geometry and
    // empties the times.
    SKeptPostProcessing TearDownForRefresh();
    // The data filters (each in its view) and analysis items restored.
    static void RestoreKeptAnalysis(const SKeptPostProcessing &kept);
    // Each view's display state in order; false at the first that does not
    // restore, the later views left as they are.
    bool RestoreKeptDisplays(const SKeptPostProcessing &kept);

private:
    // What a refresh puts back when it fails.
    struct SRefreshSnapshot
    {
        QByteArray pack;
        QMap<qint64, QString> loadedSources;
        SKeptPostProcessing kept;
        // The time list, which the pack does not hold.
        QVector<QPair<double, qint64>> times;
    };
    // True when every part of the snapshot came back.
    bool RestoreRefreshSnapshot(const SRefreshSnapshot &snapshot);
    void ReportRefreshFailure(const SRefreshSnapshot &snapshot, const QString &message);
    // The results of the "Directory" folder when it holds no saved sources.
    bool ReloadDirectory(const QString &folder);
    // The plot directory of the folder's echo file, else the folder.
    static QString ResultFolder(const QString &folder);

    CDisplayFile::SHooks DisplayFileHooks(qint64 viewId);
    CDisplayFileWrites m_DisplayWrites;
    // "Flow.Temperature", a value that is not positive counting as 288.
    double GetFlowTemperature() const;
    // The entries of the list key relative to the folder of the simulation
    // file where both are known, else the stored relative entry, else the
    // entry itself.
    QStringList RelativeSourcePaths(const QString &listKey, const QString &relativeKey) const;
    // The path relative to the folder of the simulation file, or the path
    // itself while the simulation has no file.
    QString RelativeToSimulationFile(const QString &path) const;
    // The relative entry resolved beside the simulation file when that
    // exists; empty otherwise.
    QString ResolveBesideSimulationFile(const QString &relative) const;
    // The echo analysis of a plot directory's layout series.
    bool ImportEchoLayouts(const QStringList &layouts, const KelvoWallMap &walls);
    // Typed boundary conditions on the new block, its selectables, then the
    // faces of the non-walls hidden.
    void AddBlockBCs(qint64 blockId, const QSet<QString> &names, const KelvoWallMap &walls,
                     const QMap<QString, ECgnsBoundaryKind> &kinds);
    // The "BC.%1.BCType" code of a boundary the file types so; -1 where
    // the module has no such type and the name decides.
    virtual qint64 BCTypeOfKind(ECgnsBoundaryKind kind) const;
    // Tells in the terminal which boundary conditions of the file claim
    // the same faces and which name none, and that the mid-side nodes of
    // its higher-order elements are not used.
    void TellElementNotes(const QString &cgnsFile, const SCgnsFileBoundaries &boundaries);
    // The variable of the field at the location, made when there is none.
    qint64 FindOrCreateFieldVariable(const QString &name, qint32 location);

    CKelvoSolver m_Solver;
    QMap<qint64, QString> m_LoadedSources;
    QVector<qint64> m_BlockIds;
    qint32 m_nSimulationMode = 0;
    bool m_bSeries = false;
    bool m_bContinueRun = false;
    // While set, a deleted item's settings stay: the blocks of a cancelled
    // read have none.
    bool m_bKeepItemSettings = false;
};
