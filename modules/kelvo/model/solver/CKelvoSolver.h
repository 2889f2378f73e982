#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/pack/CDataPack.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CKelvoScopeOutputs;
class QTextStream;

// The free-stream state the input file writes and derives its densities from.
struct SKelvoFreeStream
{
    double T = 0.0;
    double p = 0.0;
    double R = 0.0;
    double gamma = 0.0;
    double T0 = 0.0;
    double rho = 0.0;
    double rho0 = 0.0;
};

// The solver settings of a Kelvo simulation: free stream ("Flow."), physical
// model ("Physical."), numerical scheme ("Numerical."), turbulence
// ("Turb."), steps ("Steps."), CFL ("CFL."), gas and chemistry
// ("Equillibrium.", "Kinetics."), reference values ("Ref.") and three
// lists of requested outputs, "Output" (plot files), "Log" and "Table".
// An entry of a list is a child pack named by its id; each of its
// parameters ("%1.ParameterList") carries a scope triple at the same
// position ("%1.ScopeInfoList", three integers per triple).
class CKelvoSolver : public QObject, public CDataPack
{
    Q_OBJECT

public:
    CKelvoSolver() = default;

    // An "Output" entry "plot", a "Log" entry "convergence" written to the
    // screen and a "Table" entry "table", their parameters those of the
    // default candidates that the help text lists in their scopes.
    void SetDefaults();
    // Drops the Log and Output parameters scoped to the block item or to its
    // boundary conditions; parameters for any block stay.
    void RemoveItemScopes(qint64 itemId);

    QVector<IVector3D> GetIVector3DList(const QString &key, const QVector<IVector3D> &defaultValue) const;
    void SetIVector3DList(const QString &key, const QVector<IVector3D> &value,
                          const QVector<IVector3D> &defaultValue);

    qint64 GetOutputCount() const;
    // -1 when the position is outside the list.
    qint64 GetOutputId(qint64 index) const;
    QStringList GetOutputParameterList(qint64 index) const;
    QVector<IVector3D> GetOutputScopeInfoList(qint64 index) const;
    void SetOutputParameterList(qint64 index, const QStringList &list);
    void SetOutputScopeInfoList(qint64 index, const QVector<IVector3D> &list);
    // The parameters whose triples match the scope, in list order.
    QStringList GetOutputParametersInScope(qint64 index, const IVector3D &scope) const;
    // Appends an entry; its position.
    qint64 AddOutputEntry();
    void RemoveOutputParametersInScope(qint64 index, const IVector3D &scope);

    qint64 GetLogCount() const;
    qint64 GetLogId(qint64 index) const;
    QStringList GetLogParameterList(qint64 index) const;
    QVector<IVector3D> GetLogScopeInfoList(qint64 index) const;
    void SetLogParameterList(qint64 index, const QStringList &list);
    void SetLogScopeInfoList(qint64 index, const QVector<IVector3D> &list);
    QStringList GetLogParametersInScope(qint64 index, const IVector3D &scope) const;
    qint64 AddLogEntry();
    void RemoveLogParametersInScope(qint64 index, const IVector3D &scope);

    qint64 GetTableCount() const;
    qint64 GetTableId(qint64 index) const;
    QStringList GetTableParameterList(qint64 index) const;
    QVector<IVector3D> GetTableScopeInfoList(qint64 index) const;
    void SetTableParameterList(qint64 index, const QStringList &list);
    void SetTableScopeInfoList(qint64 index, const QVector<IVector3D> &list);
    QStringList GetTableParametersInScope(qint64 index, const IVector3D &scope) const;
    qint64 AddTableEntry();

    // The final CFL numbers of the "CFL.Preset": 20 and 20 for Stable (0),
    // 100 and 500 for Fast (2), the stored ones for Custom (3), else those
    // of Balanced, 50 and 50.
    double GetFinalMeanFlowCfl() const;
    double GetFinalTurbulenceCfl() const;
    // The rest of the schedule a preset stands for: every preset but Custom
    // (3) ramps from 1 over 50 steps exponentially (growth method 1).
    double GetMFInitialCFL() const;
    qint64 GetMFGrowthMethod() const;
    qint64 GetMFGrowthSteps() const;
    double GetTurbInitialCFL() const;
    qint64 GetTurbGrowthMethod() const;
    qint64 GetTurbGrowthSteps() const;

    // -1, the default, leaves the setting unset.
    void SetExplicitMultiStage(qint64 code) { SetInt("Numerical.ExplicitMultiStage", code, -1); }
    // The entry's "%1.Name", "NONAME" when absent or outside the list.
    QString GetOutputName(qint64 index) const;
    QString GetLogName(qint64 index) const;
    QString GetTableName(qint64 index) const;
    // "Equillibrium.ComponentFraction.%1.data" of the species index.
    double GetComponentFraction(qint64 component) const;
    void SetComponentFraction(qint64 component, double fraction);

    // The input file's sections from the equation of state to the Krylov
    // options; false, writing nothing, when the pack's simulation is gone.
    bool WriteInputSections(QTextStream &out) const;
    // Per output entry, the "-plot", "-table" and "-log" lines of the
    // parameters in the scope.
    void WriteScopeOutputs(const IVector3D &scope, QTextStream &out) const;
    // The lists read once for the many scopes of one input file: while
    // held (the pack unchanged meanwhile), the scope lines come from them;
    // null reads the pack again at each call.
    void HoldScopeOutputs(const CKelvoScopeOutputs *outputs) const;
    // The table's starting and end points, each written when all three of
    // its axes are flagged.
    void WriteTablePoints(qint64 index, QTextStream &out) const;
    // Temperature and pressure from the standard atmosphere or as entered.
    SKelvoFreeStream GetInputFreeStream() const;
    // Why these settings cannot be written into an input file ("the … must
    // be …"): a state that is not finite and positive, or a name or path
    // that is no single word. Empty when they can.
    QString InputRefusal() const;

    // What the input file writes under the settings of the moment: the
    // section writers, the check of stored values and the solver dock's
    // fields ask the same, so that a value is checked where it is written.
    // The turbulence system and values: a turbulent flow regime.
    bool WritesTurbulence() const { return GetInt("Physical.FlowRegime", 2) == 2; }
    // The limiter and its parameter: the second spatial order.
    bool WritesLimiter() const { return GetInt("Numerical.SpatialOrder", 1) == 1; }
    // The pressure and temperature ranges of the property table that an
    // equilibrium gas creates.
    bool WritesTableRanges() const { return GetEos() == 1 && GetBool("Equillibrium.CreateTable", false); }

    double GetAlpha() const { return GetDouble("Flow.Alpha", 0.0); }
    double GetBeta() const { return GetDouble("Flow.Beta", 0.0); }
    qint64 GetCflPreset() const { return GetInt("CFL.Preset", 1); }
    QString GetCanteraDatabase() const { return GetString("Equillibrium.CanteraDatabase", QString()); }
    qint64 GetEos() const { return GetInt("Physical.EOS", 0); }
    qint64 GetExplicitMultiStage() const { return GetInt("Numerical.ExplicitMultiStage", -1); }
    qint64 GetLimiter() const { return GetInt("Numerical.Limiter", 0); }
    qint64 GetLimiterParameter() const { return GetInt("Numerical.LimiterParameter", 999999); }
    QString GetReactionDatabase() const { return GetString("Equillibrium.ReactionDatabase", QString()); }
    double GetRefArea() const { return GetDouble("Ref.Area", 999999.0); }
    double GetRefLength() const { return GetDouble("Ref.Length", 999999.0); }
    DVector3D GetRefMomentLength() const;
    DVector3D GetRefMomentPoint() const;
    double GetRefVelocity() const { return GetDouble("Ref.Velocity", 999999.0); }
    double GetResConverge() const { return GetDouble("Steps.ResConverge", 6.0); }
    double GetSchmidtValue() const { return GetDouble("Equillibrium.SchmidtValue", 999999.0); }
    qint64 GetStepCount() const { return GetInt("Steps.StepCount", 1000); }
    QString GetTablePath() const { return GetString("Equillibrium.TablePath", QString()); }
    QString GetThermoDatabase() const { return GetString("Equillibrium.ThermoDatabase", QString()); }
    qint64 GetThermodynamicsModel() const { return GetInt("Equillibrium.ThermodynamicsModel", 0); }
    qint64 GetTimeMarching() const { return GetInt("Numerical.TimeMarching", 0); }
    double GetTimeStep() const { return GetDouble("Steps.TimeStep", 0.1); }
    QString GetTransportDatabase() const { return GetString("Equillibrium.TransportDatabase", QString()); }
    qint64 GetTransportModel() const { return GetInt("Equillibrium.TransportModel", 0); }
    double GetTurbSchmidtValue() const { return GetDouble("Equillibrium.TurbSchmidtValue", 999999.0); }

private:
    void WriteEquationOfState(QTextStream &out, const SKelvoFreeStream &state) const;
    void WriteGasModel(QTextStream &out) const;
    QString CompositionLine() const;
    void WritePlots(QTextStream &out) const;
    void WriteLogs(QTextStream &out) const;
    void WriteTables(QTextStream &out) const;
    // One "-system" section: the mean flow or the turbulence model.
    void WriteSystem(QTextStream &out, bool turbulence) const;
    void WriteSolve(QTextStream &out, const SKelvoFreeStream &state) const;
    void WriteKrylov(QTextStream &out, qint64 performanceBalance) const;

    struct SCandidate
    {
        const char *name;
        qint64 scope;
    };

    QVector<IVector3D> GetScopeInfoList(const QString &list, qint64 index) const;
    void SetScopeInfoList(const QString &list, qint64 index, const QVector<IVector3D> &value);
    QStringList GetParametersInScope(const QString &list, qint64 index, const IVector3D &scope) const;
    // Trims the longer of the two lists, drops the parameters whose triples
    // the predicate accepts and stores both lists when that changed them.
    void RemoveParameters(const QString &list, qint64 index, const std::function<bool(const IVector3D &)> &drop);
    // A new entry named so, with those of the candidates that the help
    // text lists for their scopes.
    void AddDefaultEntry(const QString &list, const QString &name, const QVector<SCandidate> &candidates,
                         QStringList &(*known)(qint64));

    mutable const CKelvoScopeOutputs *m_pHeldScopeOutputs = nullptr;
};
