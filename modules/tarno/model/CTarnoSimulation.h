#pragma once

#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSolver.h"

#include <QDateTime>

// The simulation of the Tarno heat-conduction and ablation solver: blocks
// (item type 0, CTarnoUnsBlock), solver logs (1) and STL geometry (2) with
// the Tarno solver settings. Selection, display files, imports and runs are the
// Kelvo simulation's; the gas and free-stream questions read the Tarno
// settings.
class CTarnoSimulation : public CKelvoSimulation
{
public:
    static constexpr qint64 kModuleType = 3;

    CTarnoSimulation();

    // Two byte arrays: the simulation with its items, then the settings.
    void WriteContents(QDataStream &out) const override;
    // A record whose either array does not read changes nothing; then the
    // grid issues of the items are settled with the user.
    bool Load(const QByteArray &bytes, double version) override;
    // Also "#SimulationId" of the settings.
    void SetSimulationId(qint64 id) override;
    // The items of types 0 to 2; -1 for any other type.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;

    // The binary display state of a view (CTarnoDisplayState) and the view
    // display object of the display files: the Kelvo simulation's without
    // its structural points.
    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double version) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    // The blocks and derived objects, then the geometry; false when a
    // derived object cannot be found once made.
    bool ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version) override;

    CTarnoSolver &GetTarnoSolver() { return m_Solver; }
    const CTarnoSolver &GetTarnoSolver() const { return m_Solver; }

    // The whole file into the stream: header, parallel section, the solver
    // sections, then each block's. False when the settings' simulation is
    // not registered.
    bool WriteInputFile(QTextStream &out) const override;
    // The file at the path (asked for, or "tarno_input" in "Directory",
    // when empty), replaced only by a complete one. Names and paths that
    // cannot stand in one line refuse the export ("Input File"); failures
    // are shown as "Write File".
    bool ExportInputFile(const QString &path, bool showMessage) override;
    // Why the names and paths cannot be written raw: "<item>: <field>" of
    // the first holding a control character; empty when they can.
    QString InputRefusal() const override;
    // "block: condition" of each boundary condition left out for want of a
    // keyword.
    QStringList InputBCsWithoutKeyword() const;
    // The clock of "Created on"; the system clock when null.
    static void SetInputFileClock(QDateTime (*clock)());

    // "Directory", or its folder when it names a file (a grid import).
    QString DirectoryFolder() const;

    // Asks for a run's result folder and analyses it; false when cancelled.
    bool OpenCgnsInput();
    // The folder, made the working directory and the recent one, names the
    // simulation; read by its echo file, else its layout frames, else its
    // CGNS files. Failures are shown as "Analyze Error".
    bool AnalyzeResultFolder(const QString &folder);
    // The plot directory of the echo file (which must lie in the run folder)
    // with the echoed walls, then a log item per echoed log file inside the
    // run folder. The plot directory is the working directory meanwhile.
    bool AnalyzeEchoFile(const QString &echoFile);
    // The folder's layout frames, read by name ignoring letter case.
    bool AnalyzeLayoutFolder(const QString &folder);
    // The initial display after a load (only wall faces shown), from the
    // folder of "Directory"; always true.
    bool AnalyzeSources(bool resetDisplay, bool chooseDisplayFile);
    // The layout frames of the folder by name ignoring letter case, as
    // absolute paths.
    static QStringList LayoutFrames(const QString &folder);

    // The building steps of the loaders: blocks from a grid file's zones
    // (block id to sub id), a time step's fields, a CGNS time series.
    QMap<qint64, qint64> BuildBlocksFromGridFile(const QString &gridFile, const QString &label,
                                                 const QSet<QString> &boundaryNames, const KelvoWallMap &walls)
    {
        return CreateZoneItems(gridFile, label, boundaryNames, walls);
    }
    bool AddTimeStepSolutions(const QStringList &gridFiles, const QString &label, qint64 frame)
    {
        return RegisterFrameSolutions(gridFiles, label, frame);
    }
    bool LoadCgnsTimeSeries(const KelvoFrameMap &series, bool movingGrid, const KelvoWallMap &walls)
    {
        return ImportCgnsSeries(series, movingGrid, walls);
    }

    // The reload of a run's results from "Directory", or from the plot
    // directory of the echo file the analysis read ("EchoFile").
    static constexpr const char *kEchoFileKey = "EchoFile";
    // The frames beyond the last time, each with its own grid when the grid
    // moves; true when one was added.
    bool LoadNewTimeSteps();
    // Rebuilds the simulation from its results keeping each view's display,
    // the data filters and the analysis items; with nothing to load it says
    // why ("Reload") and changes nothing. False then and when a view's
    // display does not come back.
    bool Refresh() override;
    // Blocks, times and solutions (and the echo's log items) from the
    // results; false when there is nothing to load.
    bool ReloadResults();
    // Why the results cannot be reloaded; empty when they can.
    QString ReloadRefusal() const;

protected:
    QString NameSuffix() const override { return QStringLiteral("-Tarno"); }
    const CDataPack &FlowSettings() const override { return m_Solver; }
    void RemoveItemSettings(qint64 itemId) override;
    // Tarno has walls and symmetries; a far field is left to the name.
    qint64 BCTypeOfKind(ECgnsBoundaryKind kind) const override;

private:
    CTarnoSolver m_Solver;
};
