#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/pack/CDataPack.h"

// The solver settings of a Tarno simulation: a plain pack whose "Log",
// "Output", "Table" and "Material" lists follow SolverPackEntries. The
// accessors read the keys the input file needs with their defaults; 999999
// marks a number that is not set.
class CTarnoSolver : public CDataPack
{
public:
    static constexpr double kNotSet = 999999;

    // The linear-solver keys of a system: "Ablation_decomposition",
    // "Ablation_energy_eq", "Ablation_gas_typeI", "Ablation_grid_movement".
    QString GetKspType(const QString &system) const;
    QString GetPcType(const QString &system) const;
    double GetRtol(const QString &system) const;
    double GetMaxIter(const QString &system) const;

    double GetRefVelocity() const { return GetDouble("Ref.Velocity", kNotSet); }
    double GetRefLength() const { return GetDouble("Ref.Length", kNotSet); }
    double GetRefArea() const { return GetDouble("Ref.Area", kNotSet); }
    DVector3D GetRefMomentLength() const;
    DVector3D GetRefMomentPoint() const;
    bool GetSurfaceRecession() const { return GetBool("Physical.SurfaceRecession", true); }
    qint64 GetTimeMarching() const { return GetInt("Numerical.TimeMarching", 0); }
    qint64 GetSimulationType() const { return GetInt("Physical.SimulationType", 0); }
};

// One material "Material 1", an output "plot" and a log "convergence" (to
// the screen) with the five system scopes and no parameter, a table "table".
void AddDefaultSolverEntries(CDataPack &pack);
// Drops what the settings keep of a deleted item: the log, output and table
// parameters whose scope names it (a scope meant for every block stays)
// and its place in the materials' block lists.
void RemoveItemScopes(CDataPack &pack, qint64 itemId);
