#pragma once

#include "core/simulation/ISimulation.h"
#include "modules/kelvo/model/CKelvoSolver.h"

#include <QByteArray>
#include <QIcon>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QVector>

// The simulation of the Kelvo solver: blocks (item type 0), solver logs (1),
// STL geometry (2) and structural points (3), and the solver settings
// (CKelvoSolver), whose "Flow." keys answer the gas and free-stream
// questions. Its mode word is 0 for a set-up simulation (new or opened) and
// 2 for one opened by analysing results. The pack keeps the source folder
// ("Directory") and the source lists ("StructuralSourceFiles",
// "SelectedSourceFiles"), each with a twin of paths relative to the
// simulation file ("…RelativeFiles").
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

    // The display state comes with the display records: until then an empty
    // record, which restores as nothing to do.
    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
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

    // Repairs moved selected sources and "Directory" from the relative
    // entries and lists the selected sources by frame; the files missing
    // go to the list when one is given.
    virtual bool ReadSelectedSources(QStringList *missingFiles, QMap<qint64, QString> &sources);
    // Loads the structural sources into structural-points items (reusing
    // the existing ones when asked); false when they cannot be loaded.
    virtual bool RestoreStructuralSources(bool reuseItems);

    CKelvoSolver &GetSolverSettings() { return m_Solver; }
    const CKelvoSolver &GetSolverSettings() const { return m_Solver; }

private:
    // "Flow.Temperature", a value that is not positive counting as 288.
    double GetFlowTemperature() const;
    // The entries of the list key relative to the folder of the simulation
    // file where both are known, else the stored relative entry, else the
    // entry itself.
    QStringList RelativeSourcePaths(const QString &listKey, const QString &relativeKey) const;

    CKelvoSolver m_Solver;
    QMap<qint64, QString> m_LoadedSources;
    QVector<qint64> m_BlockIds;
    qint32 m_nSimulationMode = 0;
    bool m_bSeries = false;
    bool m_bContinueRun = false;
};
