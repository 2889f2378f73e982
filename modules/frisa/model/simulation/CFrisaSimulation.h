#pragma once

#include "core/display/CDisplayFileWrites.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/log/CGlobalLog.h"
#include "modules/frisa/model/log/SOutputFileRecord.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/zones/ZoneInputSettings.h"

#include <QByteArray>
#include <QIcon>
#include <QJsonObject>
#include <QVector>

#include <memory>
#include <utility>
#include <vector>

class CForcing;
class CLogItem;
class CZone;

// The simulation of the Frisa module: the chimera set-up as items and the
// solver settings (CSolver), and the data read back from a run. Its
// analysis kind is 0 for a set-up simulation, 2 for the analysis of a run
// directory. A new one is named "FRISA", takes the preferences' default
// solver as "Run.SolverPath" and the solver pack's default content.
class CFrisaSimulation : public ISimulation
{
public:
    static constexpr qint64 kSimulationType = 0;
    static constexpr int kOrdinalCount = 9;

    CFrisaSimulation();
    ~CFrisaSimulation() override;

    qint64 GetAnalysisKind() const { return m_nAnalysisKind; }
    void SetAnalysisKind(qint64 kind) { m_nAnalysisKind = kind; }
    bool IsSetUp() const { return m_nAnalysisKind == 0; }
    qint64 GetBatchFlag() const { return m_nBatchFlag; }
    void SetBatchFlag(qint64 flag) { m_nBatchFlag = flag; }
    // The counter's value, which it then passes; -1 for an index that names
    // no counter.
    qint64 NextItemOrdinal(int index);
    QVector<qint64> GetItemOrdinals() const { return m_ItemOrdinals; }
    // Sets a counter; an index that names no counter changes nothing.
    void SetItemOrdinal(int index, qint64 value);
    // Cuts the zones into crop pieces by "Run.CropMethod" (1 by size, 2 by
    // boards; any other leaves them whole) before an input file is written.
    void ApplyCropSettings();
    // Empties every zone's crop lists.
    void ResetCrops();
    // Spreads the zones over "Run.BoardCount" boards of about equal cell
    // count, cutting one piece per board where that evens the load; a count
    // below 1 counts as 1, and pieces left after the last board go to it.
    void CropByBoards();
    // The smallest board load over the largest (0 with an empty board) and
    // the number of zones; the zones are left uncropped.
    std::pair<double, double> ComputeBoardBalance();
    qint64 GetCropMethod() const;
    void SetCropMethod(qint64 method);
    qint64 GetCropMaximumPoints() const;
    void SetCropMaximumPoints(qint64 points);
    // The solver settings the zone blocks compare with: those held while an
    // export writes the items, else read now.
    SZoneInputSettings GetZoneInputSettings() const;
    void HoldZoneInputSettings(bool hold);
    void SetContinueRun(bool continueRun) { m_bContinueRun = continueRun; }
    bool IsContinueRun() const { return m_bContinueRun; }

    // Run settings of the simulation's own pack ("Run.BoardCount",
    // "Run.CorePerBoardCount", default 1 each).
    qint64 GetBoardCount() const;
    void SetBoardCount(qint64 count);
    qint64 GetCorePerBoardCount() const;
    void SetCorePerBoardCount(qint64 count);
    // Module type, file path, "Directory" and analysis kind.
    QByteArray SaveRestartData() const override;
    // Makes the run directory's "restart" and "backup" folders and writes
    // "input_file" there whole; with giveToProcess the process runs there.
    // False, with the path named to the user, when a folder cannot be made;
    // the input-file writer reports its own failures.
    bool PrepareRunDirectory(bool giveToProcess);
    // Starts the solver on this machine in the prepared run directory with
    // "-f input_file [-sim load ./restart/] -parallel <boards> <cores>";
    // true when started or already running. A solver path with a blank is
    // refused ("Invalid Path"), a missing solver named.
    bool StartSolver();
    // The solver's command line as it is started: program, then arguments.
    QStringList SolverCommandLine() const;

    // The run-result import: the analysis of the run directory of
    // "Directory" (with the derived variables when asked), the global log
    // and the solution directory read again, a run's log rebuilt into a
    // set-up, and the results reloaded in place. Each says why it failed.
    virtual bool AnalyzeRunDirectory(bool createVariables);
    virtual bool ReadGlobalLog(const QString &path);
    virtual bool ReadSolutionDirectory(const QString &path, double time);
    virtual bool ImportGlobalLog(const QString &path);
    virtual bool ReloadResults();

    // The global log read back (model/log/): its kept lines and sections,
    // the readers of the set-up each section echoes (false stops the entry
    // that runs them), and the run's results the analysis goes on with.
    const QStringList &GetGlobalLogLines() const { return m_GlobalLog.Lines(); }
    const CGlobalLog &GetGlobalLog() const { return m_GlobalLog; }
    // What the last read of the log's zones left out, each with its line and
    // why, as the warning after the read names them.
    const QStringList &GetLogRefusals() const { return m_ZoneRefusals; }
    QStringList GetGlobalLogSection(const QString &header, const QString &endMarker1,
                                    const QString &endMarker2) const;
    QStringList ExtractGlobalLogSection(const QString &header, const QStringList &endMarkers,
                                        const QStringList &exclusions) const;
    bool ReadSolverSections();
    bool ReadBoundaryConditions(bool skipSplitZones);
    // Adds at most one BC to the zone from a topology line; what of the line
    // is left out, each with why (none for a line that is no BC line).
    QStringList ReadBCLine(CZone &zone, const QString &line);
    // Whether ReadBCLine takes the line for a BC line, to add or to name.
    static bool IsBCLine(const QString &line);
    bool ReadChimeraBodies();
    bool ReadChimeraVertices();
    bool ReadFormations();
    bool ApplyTransformations(bool applyConvert);
    STransformMatrix GetTransformation(const QString &kind, const QString &name) const;
    IVector3D GetConvertFlags(const QString &kind, const QString &name) const;
    bool ReadReferenceValuesSection();
    // The chimera set-up: force directions, envelopes with their subjects
    // and the numbered legends, the overlaps as forcings, the phantoms, the
    // chimera options with the zones' own keys, and the zones' cut rules.
    bool ReadDirectionVectors();
    bool ReadEnvelopeLegends();
    void ReadLegends();
    const QStringList &GetLegendLabels() const { return m_LegendLabels; }
    const QVector<double> &GetLegendValues() const { return m_LegendValues; }
    bool ReadOverlaps();
    bool ReadPhantoms();
    DVector3D ReadShapeValue(const QString &key, const QString &line, bool point, const QStringList &names,
                             const QVector<qint64> &itemIds) const;
    void ReadDisturbances(qint64 phantomId);
    bool ReadChimeraSection();
    bool ReadChimeraCutRules();
    // Solver settings: physics, scheme, tricks, chemistry, multigrid, free
    // stream, steps and CFL schedules.
    bool ReadEquationSetSection();
    bool ReadSchemeSection();
    bool ReadTricksSection();
    bool ReadMultiComponentGasSection();
    bool ReadMultigridSection();
    bool ReadFarFieldSection();
    bool ReadStepIterationSection();
    virtual bool ImportSolutionDirectory(const QString &logPath, qint64 minimumStep);
    virtual bool ImportForceFiles(const QString &logPath);
    // The run's outputs, logs and files (model/log/): the output definitions
    // of "###### Out ######", the Output and Log lists rebuilt from them
    // (the logs also as new log items, which the caller owns), and how the
    // run saves under "## Files & Folders".
    QVector<SOutputFileRecord> ReadOutputRecords() const;
    bool ReadOutputSection();
    bool ReadLogSection();
    std::vector<std::unique_ptr<CLogItem>> ReadLogDefinitions() const;
    bool ReadFilesAndFoldersSection();

    CSolver &GetSolver() { return m_Solver; }
    const CSolver &GetSolver() const { return m_Solver; }

    // A set-up simulation is stored as two byte arrays, the simulation pack
    // with its items and the solver pack; an analysis simulation as nothing.
    void WriteContents(QDataStream &out) const override;
    // Reads both arrays before anything changes, and refuses bytes that do
    // not hold them, a pack or items that do not load. While items of
    // another file are merged (mode 1) the solver settings stay. Then the
    // grid issues of the items are settled with the user, the items take
    // their dimensions again and the output ranges are clamped to them.
    bool Load(const QByteArray &bytes, double version) override;
    // Also "#SimulationId" of the solver pack.
    void SetSimulationId(qint64 id) override;
    QIcon GetIcon() const override;
    // The question before closing a set-up simulation that is not saved or
    // whose run goes on; empty otherwise.
    QString GetCloseWarning() const override;
    // False for the force-overlap candidates until they are accepted.
    bool IsListedItem(qint64 itemId) const override;

    // The view's display state record and display files; a batch
    // simulation writes no display file.
    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    bool ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version);
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    bool WritesDisplayFile() const override;
    bool SaveDisplayFileAs(qint64 viewId, const QString &path) override;
    bool LoadDisplayFile(const QString &path, qint64 viewId) override;
    void NoteDisplayShown(qint64 viewId) override;
    bool ChooseDisplayFile(qint64 viewId) override;
    // Run results (CFrisaSimulationResults.cpp): the solver's variables and
    // reference values preset on a flux or force filter; whether a restart
    // record names this simulation; the three directions read from the
    // solver log; after an analysis, the solver's flagged cells as error,
    // warning and interpolation cell packs in every view.
    void InitForceFilter(IDataFilter *filter) override;
    bool RestoreRestartData(const QByteArray &record) override;
    DVector3D GetDirection(int k) const { return m_Directions[qBound(0, k, 2)]; }
    void SetDirection(int k, const DVector3D &direction) { m_Directions[qBound(0, k, 2)] = direction; }
    void ShowSolverErrorCells();

private:
    bool RunItemReaders(bool analysis);
    void ResetViewsAfterAnalysis();
    CGlobalLog m_GlobalLog;
    // The zones, BC lines and BC values of the last log read that were left
    // out, each with its line and why.
    QStringList m_ZoneRefusals;
    DVector3D m_Directions[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    QStringList m_LegendLabels;
    QVector<double> m_LegendValues;

public:
    // A zone (0), body (1), formation (4), force overlap (5) or integrator
    // (7); -1 for the types whose items are not made here yet.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;
    bool SupportsDerivedVariables() const override { return true; }

    // "Flow.Gamma" in (1, 100), else 1.4; "Flow.R" in (0, 100000), else
    // 287.22; either out of its range means the defaults are used.
    double GetGamma() const override;
    double GetGasConstant() const override;
    bool UsesDefaultGasProperties() const override;
    // "Flow.Mach" in (0, 100), else 1, which is then assumed.
    double GetFreeStreamMach() const;
    bool UsesAssumedFreeStream() const override;

    // A zone bound to the block of the grid file, its grid registered; its id
    // or -1.
    qint64 AddGridZone(const QString &fileName, qint64 blockIndex, const IVector3D &dimensions);
    // Grid files chosen in a dialog become zones, one per chosen block (all
    // blocks when several files are chosen), shown in every view; false
    // when nothing was chosen or a file has no block.
    bool ImportGridZones();
    // A BC of the type on each selected zone (on the preference's default
    // face) and zone face, and on their linked zones; the new ones are
    // selected and the first opened.
    void CreateBoundaryConditions(qint64 viewId, qint32 bcType);
    // An envelope over each selected zone.
    void CreateEnvelopes(qint64 viewId);
    // A force overlap between the view's two selected zones, zone faces,
    // BCs or boundary surfaces, opened; its id, or -1 when the selection
    // does not give two sides.
    qint64 CreateForceOverlap(qint64 viewId);

    // Suggested force overlaps, kept outside the item list until accepted.
    const std::vector<std::unique_ptr<CForcing>> &GetForceOverlapCandidates() const { return m_ForceOverlapCandidates; }
    void AddForceOverlapCandidate(std::unique_ptr<CForcing> candidate);
    // Deletes the candidates whose zones are not both in the simulation.
    void DropStaleForceOverlapCandidates();
    // Makes the candidates at the positions (of the list as it was) force
    // overlaps, stopping at a position outside the list or already taken;
    // the sides are swapped so that the smaller one comes first when
    // smaller-first is 1 and last when it is 0.
    void AcceptForceOverlapCandidates(const QVector<int> &positions, int smallerSideFirst, int overlapMethod);
    // Replaces the candidates by the pairs of faces of the zones (all when
    // the list is empty) that lie on one another within the tolerances;
    // each candidate has an item id of its own and hidden selectables.
    void SearchPossibleForceOverlaps(double angleDegrees, double distance, const QVector<qint64> &zoneIds);

    // Post-processing objects of the view. Surfaces on the selected zones'
    // default faces, faces and boundary conditions; the others return the
    // new selectable's serial.
    void CreateSurfaces(qint64 viewId);
    qint64 CreateCoordinateSurface(qint64 viewId, bool interactive);
    qint64 CreateISOSurface(qint64 viewId, bool interactive);
    qint64 CreateStreamline(qint64 viewId, bool interactive);
    qint64 CreateExtremePoint(qint64 viewId, bool interactive) override;

    // Selection edits of the view; items are deleted only on Yes.
    bool CanModifySelection(qint64 viewId) const override;
    bool CanDelete(qint64 viewId) const override;
    bool CanDuplicate(qint64 viewId) const override;
    bool CanTransform(qint64 viewId) const override;
    // Opens the selection in the docks when it may be modified.
    void ModifySelection(qint64 viewId) override;
    void DeleteSelection(qint64 viewId) override;
    void DuplicateSelection(qint64 viewId) override;
    // The selected zones, bodies, formations, phantoms, forcings,
    // integrators and vertices.
    QVector<ISelectable *> GetSelectedItemSelectables(qint64 viewId) const;
    // Selected BCs go from their zones and the zones linked to them;
    // envelopes from their own zones only.
    void DeleteSelectedBCs(qint64 viewId);
    void DeleteSelectedEnvelopes(qint64 viewId);
    void DuplicateSelectedBCs(qint64 viewId);
    void DuplicateSelectedEnvelopes(qint64 viewId);
    void DuplicateSelectedSurfaces(qint64 viewId);
    void DuplicateSelectedCoordinateSurfaces(qint64 viewId);
    // The deleted items' references in the solver settings go too.
    void DeleteItemsOfType(qint64 itemType) override;
    void DeleteItem(qint64 itemId, qint64 subId) override;
    void DeleteAllItems() override;

private:
    qint64 m_nAnalysisKind = 0;
    qint64 m_nBatchFlag = 0;
    CDisplayFileWrites m_DisplayWrites;
    QVector<qint64> m_ItemOrdinals = QVector<qint64>(kOrdinalCount, 0);
    CSolver m_Solver;
    bool m_bContinueRun = false;
    std::unique_ptr<SZoneInputSettings> m_pHeldZoneInputSettings;
    std::vector<std::unique_ptr<CForcing>> m_ForceOverlapCandidates;
};
