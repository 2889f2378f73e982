/*
 * Keeps the solver settings as values under text keys in a CDataPack. The getters hand the pack a
 * fallback for a key that was not stored, so a bare pack still answers, and a setter has to pass
 * the same fallback as its getter. The gas components follow rules of their own: preset, active
 * flags and dominant component are separate keys, and SetMCGPreset and SetComponentActive adjust
 * the dominant one when the flags change. SetDefaults uses these methods to fill in the starting
 * settings.
 */
#include "modules/frisa/model/simulation/CSolver.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

namespace {

const QString kSimulationId = QStringLiteral("#SimulationId");
const QString kMCGPreset = QStringLiteral("Vrek.MCGPreset");
const QString kActive = QStringLiteral("Vrek.Active");
// Component 3 is stored under Vrek.Active.3.data, which makes the component index a child id of
// kActive. GetActiveComponents and RemoveChild depend on that layout.
const QString kActiveFormat = QStringLiteral("Vrek.Active.%1.data");
const QString kFractionFormat = QStringLiteral("Vrek.ComponentFraction.%1.data");
const QString kDominant = QStringLiteral("Vrek.DominantComponent");
constexpr qint64 kDefaultPreset = 3;
// Stands for a number nobody has set; callers of GetCutoff and GetFkValue have to test for it
// before using the result.
constexpr double kUnset = 999999.0;

// The air set a preset makes active: 5 species for 1 to 3, 11 for 4 and 5;
// the other presets keep the components as they are.
const QVector<qint64> *PresetSpecies(qint64 preset)
{
    if (preset >= 1 && preset <= 3)
        return &FrisaAir5SpeciesIndexes();
    if (preset == 4 || preset == 5)
        return &FrisaAir11SpeciesIndexes();
    return nullptr;
}

} // namespace

CSolver::CSolver() = default;
CSolver::~CSolver() = default;

// Picks the default gas preset, then sets up one output file for cells, one for nodes and a log.
// The ids that go into the Output and Log keys come from GetOutputId and GetLogId, not straight
// from the value the add call returned.
void CSolver::SetDefaults()
{
    const qint64 n2 = FrisaComponentNames().indexOf(QStringLiteral("N2"));
    SetInt(kDominant, n2 < 0 ? 0 : n2, 0);
    SetMCGPreset(kDefaultPreset);

    const qint64 cells = AddOutputFile(true);
    SetOutputName(cells, QStringLiteral("global_c"));
    // WriteOnNodes has true as its fallback, so the cell file must store false, while the node
    // file below can leave the key alone.
    SetBool(QStringLiteral("Output.%1.WriteOnNodes").arg(GetOutputId(*this, cells)), false, true);
    SetOutputParameterList(*this, cells, {QStringLiteral("MORVA.ERR")});

    const qint64 nodes = AddOutputFile(true);
    SetOutputName(nodes, QStringLiteral("global_n"));
    SetOutputParameterList(*this, nodes, {QStringLiteral("xyzb")});

    const qint64 log = AddLogEntry(*this);
    const qint64 logId = GetLogId(*this, log);
    SetString(QStringLiteral("Log.%1.Name").arg(logId), QStringLiteral("global"), QString());
    SetLogParameterList(*this, log, {QStringLiteral("default"), QStringLiteral("ITIME"), QStringLiteral("STIME")});
    SetIntList(QStringLiteral("Log.%1.ScopeIdList").arg(logId), {-1, -1, -1}, {});
}

// False does not have to mean that the pack failed: from version 2.9 on the result is false even
// though the values were loaded. With a good pack, 2.8 gives true and 2.9 gives false.
bool CSolver::Load(const QByteArray &bytes, double version)
{
    const bool loaded = CDataPack::Load(bytes, version);
    return loaded && version < 2.9;
}

qint64 CSolver::GetSimulationId() const { return GetInt(kSimulationId, -1); }
void CSolver::SetSimulationId(qint64 simulationId) { SetInt(kSimulationId, simulationId, -1); }

qint64 CSolver::GetMCGPreset() const { return GetInt(kMCGPreset, kDefaultPreset); }

// The preset number is stored in any case. Presets 1 to 5 also replace the active components and
// the dominant one; other numbers leave both untouched.
void CSolver::SetMCGPreset(qint64 preset)
{
    SetInt(kMCGPreset, preset, kDefaultPreset);
    const QVector<qint64> *species = PresetSpecies(preset);
    if (!species)
        return;
    // Clears the flags of the earlier set; without this, going from 11 species to 5 would leave
    // the surplus ones active.
    RemoveChild(kActive);
    // The loop recognises a missing dominant component by -1. It has to be written out, because an
    // unset key reads as 0, which is a valid component.
    SetInt(kDominant, -1, 0);
    for (qint64 component : *species) {
        // A negative index names no component. In a list of -1, 4 and 2 the first is skipped, 4
        // becomes dominant and 2 is only made active.
        if (component < 0)
            continue;
        SetBool(kActiveFormat.arg(component), true, false);
        if (GetDominantComponent() == -1)
            SetInt(kDominant, component, 0);
    }
}

QVector<qint64> CSolver::GetActiveComponents() const { return GetChildIds(kActive); }

bool CSolver::IsComponentActive(qint64 component) const
{
    return component >= 0 && GetBool(kActiveFormat.arg(component), false);
}

// Switches one component and moves the dominant role when needed; the stored preset number stays
// as it is. Negative indexes are ignored.
void CSolver::SetComponentActive(qint64 component, bool active)
{
    if (component < 0)
        return;
    SetBool(kActiveFormat.arg(component), active, false);
    const qint64 dominant = GetDominantComponent();
    // The first component switched on after all were off takes the dominant role.
    if (active && dominant == -1) {
        SetInt(kDominant, component, 0);
    } else if (!active && dominant == component) {
        // Read after the flag was cleared, so the component being switched off is not picked
        // again. With 0 and 2 active and 0 dominant, switching 0 off makes 2 dominant; switching
        // off the last one stores -1.
        const QVector<qint64> remaining = GetActiveComponents();
        SetInt(kDominant, remaining.isEmpty() ? -1 : remaining.first(), 0);
    }
}

// Two different cases: 0 is the answer while nothing is stored, -1 is stored when no component is
// active.
qint64 CSolver::GetDominantComponent() const { return GetInt(kDominant, 0); }

double CSolver::GetComponentFraction(qint64 component) const
{
    const QStringList &names = FrisaComponentNames();
    // O2 is found by its name, so the rule holds wherever the table places it. The range test
    // comes first because at() must not be given an index outside the list.
    const bool isO2 = component >= 0 && component < names.size() && names.at(int(component)) == QLatin1String("O2");
    // Without a stored fraction O2 reads as 22.0 and any other component as 1e-5, whether or not
    // it is active.
    return GetDouble(kFractionFormat.arg(component), isO2 ? 22.0 : 1e-5);
}

qint64 CSolver::GetChemicalKinetics() const
{
    // The fallback is worked out on each call, even when the key is stored, so the vocabulary list
    // must never be empty: first() needs an element. The other getters that use first() or last()
    // depend on this too.
    return GetInt(QStringLiteral("Vrek.ChemicalKinetics"), FrisaChemicalKineticsValues().first());
}

qint64 CSolver::GetChemicalEquillibrium() const
{
    return GetInt(QStringLiteral("Vrek.ChemicalEquillibrium"), FrisaChemicalEquillibriumValues().first());
}

qint64 CSolver::GetThermalRelaxation() const
{
    return GetInt(QStringLiteral("Vrek.ThermalRelaxation"), FrisaOptionValue(FrisaThermalRelaxationValues(), 0));
}

qint64 CSolver::GetThermodynamicalProperties() const
{
    return GetInt(QStringLiteral("Vrek.ThermodynamicalProperties"), FrisaThermodynamicalPropertiesValues().first());
}

qint64 CSolver::GetTransportModel() const
{
    return GetInt(QStringLiteral("Vrek.TransportModel"), FrisaTransportModelValues().first());
}

qint64 CSolver::GetViscousModel() const
{
    return GetInt(QStringLiteral("Vrek.ViscousModel"), FrisaViscousModelValues().first());
}

qint64 CSolver::GetMassDiffusion() const
{
    return GetInt(QStringLiteral("Vrek.MassDiffusion"), FrisaMassDiffusionValues().first());
}

void CSolver::SetMassDiffusion(qint64 value)
{
    // Uses the same first entry as GetMassDiffusion; if the two fallbacks differed, an unset key
    // and a stored default would no longer mean the same.
    SetInt(QStringLiteral("Vrek.MassDiffusion"), value, FrisaMassDiffusionValues().first());
}

qint64 CSolver::GetNeqScheme() const
{
    return GetInt(QStringLiteral("Vrek.NeqScheme"), FrisaOptionValue(FrisaNeqSchemeValues(), 2));
}

qint64 CSolver::GetNeqLimiter() const
{
    return GetInt(QStringLiteral("Vrek.NeqLimiter"), FrisaOptionValue(FrisaNeqLimiterValues(), 4));
}

void CSolver::SetCanteraDBFile(const QString &path)
{
    SetString(QStringLiteral("Vrek.CanteraDBFile"), path, QString());
}

qint64 CSolver::GetPhysicalModel() const
{
    return GetInt(QStringLiteral("Numerical.PhysicalModel"), FrisaPhysicalModelValues().first());
}

qint64 CSolver::GetEquationSet() const
{
    // The fallback here is the last entry of the vocabulary, not the first, so appending an
    // equation set changes what an unset key means.
    return GetInt(QStringLiteral("Numerical.EquationSet"), FrisaEquationSetValues().last());
}

qint64 CSolver::GetTimeMarching() const
{
    return GetInt(QStringLiteral("Numerical.TimeMarching"), FrisaTimeMarchingValues().first());
}

qint64 CSolver::GetTemporalOrder() const { return GetInt(QStringLiteral("Numerical.TemporalOrder"), 0); }

qint64 CSolver::GetMethod() const
{
    return GetInt(QStringLiteral("Numerical.Method"), FrisaOptionValue(FrisaMethodValues(), 1));
}

void CSolver::SetMethod(qint64 value)
{
    // The fallback has to stay equal to the one in GetMethod.
    SetInt(QStringLiteral("Numerical.Method"), value, FrisaOptionValue(FrisaMethodValues(), 1));
}

qint64 CSolver::GetExplicitScheme() const
{
    return GetInt(QStringLiteral("Numerical.ExplicitNumericalScheme"), FrisaExplicitSchemeValues().first());
}

qint64 CSolver::GetImplicitScheme() const
{
    return GetInt(QStringLiteral("Numerical.ImplicitNumericalScheme"), FrisaImplicitSchemeValues().first());
}

qint64 CSolver::GetConvectionFlux() const
{
    return GetInt(QStringLiteral("Numerical.ConvectionFlux"), FrisaConvectionFluxValues().first());
}

qint64 CSolver::GetConvectionJacobian() const
{
    return GetInt(QStringLiteral("Numerical.ConvectionJacobian"), FrisaConvectionJacobianValues().first());
}

qint64 CSolver::GetSpatialOrder() const { return GetInt(QStringLiteral("Numerical.SpatialOrder"), 2); }

qint64 CSolver::GetSpatialOrderSubType() const
{
    return GetInt(QStringLiteral("Numerical.SpatialOrderSubType"), FrisaSpatialOrderSubTypeValues().first());
}

qint64 CSolver::GetLimiter() const
{
    return GetInt(QStringLiteral("Numerical.Limiter"), FrisaOptionValue(FrisaLimiterValues(), 4));
}

// The component becomes part of the key, so 0 reads Flow.UVW0; the number is not checked, and one
// without a stored value gives 0.0.
double CSolver::GetFlowUVW(int component) const { return GetDouble(QStringLiteral("Flow.UVW%1").arg(component), 0.0); }

QPointF CSolver::GetCutoff(int variable) const
{
    // Both coordinates carry the unset value when no cutoff is stored, so either one can be
    // tested.
    return GetPointF(QStringLiteral("Cutoff.%1").arg(variable), QPointF(kUnset, kUnset));
}

double CSolver::GetInitialMFCFL() const { return GetDouble(QStringLiteral("CFL.InitialMFCFL"), 1.0); }
double CSolver::GetInitialTurbCFL() const { return GetDouble(QStringLiteral("CFL.InitialTurbCFL"), 1.0); }
double CSolver::GetInitialNeqCFL() const { return GetDouble(QStringLiteral("CFL.InitialNeqCFL"), 1.0); }
double CSolver::GetFkValue() const { return GetDouble(QStringLiteral("Turb.FkValue"), kUnset); }

bool CSolver::GetGISWallDistanceShield() const
{
    return GetBool(QStringLiteral("Turb.GISWallDistanceShield"), false);
}

qint64 CSolver::GetMinimizationPriority() const { return GetInt(QStringLiteral("Chimera.MinimizationPriority"), 2); }
bool CSolver::GetChimeraAutoForce() const { return GetBool(QStringLiteral("Chimera.AutoForce"), false); }

void CSolver::SetSpatialOrderEpsilon(double value)
{
    // kUnset is the fallback here, so 999999.0 cannot serve as a real epsilon.
    SetDouble(QStringLiteral("Numerical.SpatialOrderEpsilon"), value, kUnset);
}

void CSolver::SetSubIterAmount(qint64 value) { SetInt(QStringLiteral("Numerical.SubIterAmount"), value, 1); }

qint64 CSolver::GetTurbModel() const
{
    return GetInt(QStringLiteral("Turb.TurbModel"), FrisaTurbModelValues().first());
}

// The fallback is a plain number, not a vocabulary entry, so reordering a vocabulary does not move
// it. The same goes for the other getters below with a literal fallback.
qint64 CSolver::GetHybridModel() const { return GetInt(QStringLiteral("Turb.HybridModel"), 0); }
qint64 CSolver::GetTurbOrder() const { return GetInt(QStringLiteral("Turb.TurbOrder"), 0); }

qint64 CSolver::GetTurbScheme() const
{
    return GetInt(QStringLiteral("Turb.TurbScheme"), FrisaTurbSchemeValues().first());
}

void CSolver::SetTurbScheme(qint64 value)
{
    SetInt(QStringLiteral("Turb.TurbScheme"), value, FrisaTurbSchemeValues().first());
}

qint64 CSolver::GetTurbLimiter() const
{
    return GetInt(QStringLiteral("Turb.TurbLimiter"), FrisaTurbLimiterValues().first());
}

// Kept apart from Numerical.ConvectionJacobian, which GetConvectionJacobian reads; setting one
// does not affect the other.
qint64 CSolver::GetTurbConvectionJacobian() const { return GetInt(QStringLiteral("Turb.ConvectionJacobian"), 1); }
qint64 CSolver::GetRealizeRSM() const { return GetInt(QStringLiteral("Turb.RealizeRSM"), 0); }
qint64 CSolver::GetGISShield() const { return GetInt(QStringLiteral("Turb.GISShield"), 0); }
qint64 CSolver::GetSGSLength() const { return GetInt(QStringLiteral("Turb.SGSLength"), 1); }
qint64 CSolver::GetFkMethod() const { return GetInt(QStringLiteral("Turb.FkMethod"), 1); }
qint64 CSolver::GetWallFunction() const { return GetInt(QStringLiteral("Exec.WallFunction"), 0); }
qint64 CSolver::GetBCDetect() const { return GetInt(QStringLiteral("Exec.BCDetect"), 0); }

qint64 CSolver::GetChimeraAutoEnclave() const { return GetInt(QStringLiteral("Chimera.AutoEnclave"), 0); }
qint64 CSolver::GetChimeraCuttingAlgorithm() const { return GetInt(QStringLiteral("Chimera.CuttingAlgorithm"), 2); }
qint64 CSolver::GetChimeraSurfaceCut() const { return GetInt(QStringLiteral("Chimera.SurfaceCut"), 1); }
qint64 CSolver::GetChimeraSurfacePriority() const { return GetInt(QStringLiteral("Chimera.SurfacePriority"), 0); }
qint64 CSolver::GetChimeraTrilinear() const { return GetInt(QStringLiteral("Chimera.Trilinear"), 0); }
qint64 CSolver::GetChimeraInterpolation() const { return GetInt(QStringLiteral("Chimera.Interpolation"), 0); }

// The stored values count only while the minimization priority is 5. Otherwise the vocabulary's
// value for that priority is returned and the stored ones are passed over, though they stay in the
// pack. An unset priority reads as 2 and so takes the vocabulary's value.
double CSolver::GetSuitabilityValue(int criterion) const
{
    constexpr qint64 kCustom = 5;
    const qint64 priority = GetMinimizationPriority();
    if (priority != kCustom)
        return FrisaDefaultParameterValue(priority, criterion);
    // With nothing stored, criterion 2 gets 1.0 and the others 0.0, so a custom priority starts
    // out with criterion 2 alone being nonzero.
    return GetDouble(QStringLiteral("Chimera.SuitabilityValue%1").arg(criterion), criterion == 2 ? 1.0 : 0.0);
}
