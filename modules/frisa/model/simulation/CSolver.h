#pragma once

#include "foundation/pack/CDataPack.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

// One segment of a CFL schedule: the growth law (a caption index), the
// iteration it reaches and the CFL number there.
struct CFLSegment
{
    qint32 Growth = 0;
    qint64 Iteration = 100;
    double CFL = 1.0;
};

// The simulation-wide settings of the Frisa solver: keyed options under
// "Exec.", "Flow.", "Numerical.", "Turb.", "Chimera.", "CFL.", "Steps.",
// "Reference.", "Cutoff." and "Vrek.", and three kinds of numbered records:
// CFL schedules ("CFL.List%1.%2"), output files ("Output.%1" with their data
// entries "Output.%1.Data.%2") and log files ("Log.%1"). A record exists
// while its child pack does; "Junk" = "Junk" holds a new one in place.
// Positions run over the record ids in stored order; a new record takes the
// last id plus one. "#SimulationId" names the owning simulation.
class CSolver : public CDataPack
{
public:
    CSolver();
    ~CSolver() override;

    // The content of a new simulation's pack: the 5-species air gas with N2
    // dominant, outputs 0 "global_c" (cell values of "MORVA.ERR") and
    // 1 "global_n" (node values of "xyzb"), both of global scope, and log 0
    // "global" with the columns "default", "ITIME", "STIME" of global scope.
    void SetDefaults();

    // Loads as CDataPack::Load does; true only when that succeeds and the
    // version is below 2.9. The values read stay in the pack either way.
    bool Load(const QByteArray &bytes, double version) override;

    // Brings the index ranges of the output data entries scoped to the item
    // (-1: every item) into [1, the item's dimensions].
    virtual void ClampOutputRanges(qint64 itemId);

    qint64 GetSimulationId() const;
    void SetSimulationId(qint64 simulationId);

    // Multi-component gas.
    qint64 GetMCGPreset() const;
    // Stores the preset; presets 1 to 5 make their air set the active
    // components (5 species for 1 to 3, 11 for 4 and 5).
    void SetMCGPreset(qint64 preset);
    QVector<qint64> GetActiveComponents() const;
    bool IsComponentActive(qint64 component) const;
    // Keeps a dominant component among the active ones: the first one
    // activated when there was none, the first remaining one (or -1) when
    // the dominant one is deactivated.
    void SetComponentActive(qint64 component, bool active);
    qint64 GetDominantComponent() const;
    // 22 for "O2", 1e-5 for any other component and for an index that
    // names no component.
    double GetComponentFraction(qint64 component) const;
    qint64 GetChemicalKinetics() const;
    qint64 GetChemicalEquillibrium() const;
    qint64 GetThermalRelaxation() const;
    qint64 GetThermodynamicalProperties() const;
    qint64 GetTransportModel() const;
    qint64 GetViscousModel() const;
    qint64 GetMassDiffusion() const;
    void SetMassDiffusion(qint64 value);
    qint64 GetNeqScheme() const;
    qint64 GetNeqLimiter() const;
    void SetCanteraDBFile(const QString &path);

    // Flow model and numerical scheme: the stored caption index, or the
    // family's default when none is stored.
    qint64 GetPhysicalModel() const;
    qint64 GetEquationSet() const;
    qint64 GetTimeMarching() const;
    qint64 GetTemporalOrder() const;
    qint64 GetMethod() const;
    void SetMethod(qint64 value);
    qint64 GetExplicitScheme() const;
    qint64 GetImplicitScheme() const;
    qint64 GetConvectionFlux() const;
    qint64 GetConvectionJacobian() const;
    qint64 GetSpatialOrder() const;
    qint64 GetSpatialOrderSubType() const;
    qint64 GetLimiter() const;

    // Turbulence and wall treatment: the stored caption index, or the
    // family's default ("Turb.SGSLength" 1, "Turb.FkMethod" 1,
    // "Turb.ConvectionJacobian" 1, the others their first value).
    qint64 GetTurbModel() const;
    qint64 GetHybridModel() const;
    qint64 GetTurbOrder() const;
    qint64 GetTurbScheme() const;
    void SetTurbScheme(qint64 value);
    qint64 GetTurbLimiter() const;
    qint64 GetTurbConvectionJacobian() const;
    qint64 GetRealizeRSM() const;
    qint64 GetGISShield() const;
    qint64 GetSGSLength() const;
    qint64 GetFkMethod() const;
    qint64 GetWallFunction() const;
    qint64 GetBCDetect() const;

    // Overset assembly, likewise ("Chimera.CuttingAlgorithm" 2,
    // "Chimera.SurfaceCut" 1, the others 0).
    qint64 GetChimeraAutoEnclave() const;
    qint64 GetChimeraCuttingAlgorithm() const;
    qint64 GetChimeraSurfaceCut() const;
    qint64 GetChimeraSurfacePriority() const;
    qint64 GetChimeraTrilinear() const;
    qint64 GetChimeraInterpolation() const;
    // The weight of a donor-suitability criterion (0 to 5) under the
    // minimisation priority: the stored "Chimera.SuitabilityValue%1" for
    // "Custom" (absent: 1 for criterion 2, else 0), the priority's own
    // weight otherwise.
    double GetSuitabilityValue(int criterion) const;

    // Plain values.
    double GetFlowUVW(int component) const;
    QPointF GetCutoff(int variable) const;
    double GetInitialMFCFL() const;
    double GetInitialTurbCFL() const;
    double GetInitialNeqCFL() const;
    double GetFkValue() const;
    bool GetGISWallDistanceShield() const;
    qint64 GetMinimizationPriority() const;
    bool GetChimeraAutoForce() const;
    void SetSpatialOrderEpsilon(double value);
    void SetSubIterAmount(qint64 value);

    // CFL schedules of kind 0 (mean flow), 1 (turbulence), 2 (non-equilibrium).
    QVector<CFLSegment> GetCFLSchedule(int kind) const;
    void SetCFLSchedule(int kind, const QVector<CFLSegment> &segments);

    // Output files and their data entries, by position.
    qint64 AddOutputFile(bool withData);
    qint64 AddOutputData(qint64 outputPosition);
    void SetOutputName(qint64 outputPosition, const QString &name);
    qint64 GetOutputDataCount(qint64 outputPosition) const;
    // -1 when the entry position is not below the count.
    qint64 GetOutputDataId(qint64 outputPosition, qint64 entryPosition) const;
    qint64 GetOutputWriteEvery(qint64 outputPosition) const;
    qint64 GetOutputWriteEveryAmount(qint64 outputPosition) const;
    bool GetOutputWriteOnNodes(qint64 outputPosition) const;

    // Log files, by position.
    QString GetLogName(qint64 logPosition) const;
    QVector<qint64> GetLogScopeIdList(qint64 logPosition) const;

    // Single keys that the solver dock's handlers write inside their own
    // edit bracket. The record setters do nothing for a position that names
    // no entry.
    void SetDominantComponent(qint64 component);
    void SetLogScopeIdList(qint64 logPosition, const QVector<qint64> &ids);
    void SetOutputDataBCType(qint64 outputPosition, qint64 entryPosition, qint64 value);
    void SetOutputDataScopeId(qint64 outputPosition, qint64 entryPosition, qint64 value);
    void SetOutputDataType(qint64 outputPosition, qint64 entryPosition, qint64 value);
    void SetRefPoint(const DVector3D &point);
    void SetFlowUVW(int component, double value);

    // Drops the output data entries scoped to the item and the log columns
    // whose scope is the item.
    void RemoveScopeItem(qint64 itemId);
    // Reverses the index ranges of the item's data entries along the axis.
    void MirrorOutputRanges(qint64 itemId, int axis);
};
