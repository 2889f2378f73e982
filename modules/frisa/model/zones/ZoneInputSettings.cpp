/*
 * Copies the solver's settings into a plain record and answers from it what the BC lines should
 * write. Read supplies a fallback for each plain key and settles a few values that depend on each
 * other or on a vocabulary. The predicates then work on the record alone, without going back to
 * the solver. The equation set is kept as the solver gives it and mapped to a known one only in
 * BCEquationSet, so it matters which of the two a predicate uses.
 */
#include "modules/frisa/model/zones/ZoneInputSettings.h"

#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

SZoneInputSettings SZoneInputSettings::Read(const CSolver &s)
{
    SZoneInputSettings r;
    r.detectTolerance = s.GetDouble(QStringLiteral("Exec.DetectTolerance"), 1e-8);
    // Zero layers count as not set: both a missing key and a stored 0 become 2, and other values
    // pass unchanged.
    r.layers = s.GetInt(QStringLiteral("Chimera.Layers"), 0);
    if (r.layers == 0)
        r.layers = 2;
    r.spatialOrder = s.GetInt(QStringLiteral("Numerical.SpatialOrder"), 2);
    // Where the fallback is the first entry of a vocabulary, as for the sub-type below, reordering
    // that vocabulary changes the default. The vocabulary must not be empty.
    r.spatialOrderSubType =
        s.GetInt(QStringLiteral("Numerical.SpatialOrderSubType"), FrisaSpatialOrderSubTypeValues().first());
    r.blendFunction = s.GetInt(QStringLiteral("Numerical.HybridBlendFunction"), 0);
    r.centralOrder = s.GetInt(QStringLiteral("Numerical.HybridCentralOrder"), 0);
    r.sigma0 = s.GetDouble(QStringLiteral("Numerical.HybridSigma0"), 999999);
    r.hybridModel = s.GetInt(QStringLiteral("Turb.HybridModel"), 0);
    r.equationSet = s.GetEquationSet();
    r.gisShield = s.GetInt(QStringLiteral("Turb.GISShield"), 0);
    // The distance counts only with the flag set and a non-zero gisShield, which therefore has to
    // be read first; otherwise it is 0. With both on but no distance stored it is 999999.
    const bool shield = s.GetBool(QStringLiteral("Turb.GISWallDistanceShield"), false);
    r.gisWallDistance =
        !shield || r.gisShield == 0 ? 0.0 : s.GetDouble(QStringLiteral("Turb.GISWallDistanceValue"), 999999);
    r.turbModel = s.GetInt(QStringLiteral("Turb.TurbModel"), FrisaTurbModelValues().first());
    r.fkMethod = s.GetInt(QStringLiteral("Turb.FkMethod"), 1);
    r.multigridLevel = s.GetInt(QStringLiteral("Numerical.MultigridLevel"), 1);
    r.multigridDamp = s.GetBool(QStringLiteral("Numerical.MultigridDamp"), false);
    r.allowInnerInterp = s.GetBool(QStringLiteral("Chimera.AllowInnerInterp"), false);
    r.allowFSInterp = s.GetBool(QStringLiteral("Chimera.AllowFSInterp"), false);
    r.allowUnhandledInterp = s.GetBool(QStringLiteral("Chimera.AllowUnhandledInterpolation"), false);
    r.disableInterp = s.GetBool(QStringLiteral("Chimera.DisableInterpolation"), false);
    r.autoOverlap = s.GetBool(QStringLiteral("Chimera.AutoOverlap"), false);
    r.minimizationPriority = s.GetInt(QStringLiteral("Chimera.MinimizationPriority"), 2);
    r.timeMarching = s.GetInt(QStringLiteral("Numerical.TimeMarching"), FrisaTimeMarchingValues().first());
    r.surfaceCut = s.GetChimeraSurfaceCut();
    r.bcDetect = s.GetInt(QStringLiteral("Exec.BCDetect"), 0);
    r.wallFunction = s.GetInt(QStringLiteral("Exec.WallFunction"), 0);
    r.solveGas = s.GetBool(QStringLiteral("Flow.SolveGas"), false);
    r.solveVapor = s.GetBool(QStringLiteral("Flow.SolveVapor"), false);
    // An unknown model is replaced by the first known one right here, so later comparisons see
    // known values only.
    r.physicalModel = s.GetInt(QStringLiteral("Numerical.PhysicalModel"), FrisaPhysicalModelValues().first());
    if (!FrisaPhysicalModelValues().contains(int(r.physicalModel)))
        r.physicalModel = FrisaPhysicalModelValues().first();
    r.autoForce = s.GetBool(QStringLiteral("Chimera.AutoForce"), false);
    r.autoLogi = s.GetBool(QStringLiteral("Chimera.AutoLogi"), false);
    r.dominantComponent = s.GetInt(QStringLiteral("Vrek.DominantComponent"), 0);
    // The fractions are appended in the order of the active components, so one index fits both
    // lists.
    r.activeComponents = s.GetActiveComponents();
    for (const qint64 component : r.activeComponents)
        r.componentFractions.append(s.GetComponentFraction(component));
    return r;
}

// Maps an unknown equation set to the vocabulary's first without changing the field, which
// IsViscousWall still reads as it was stored.
qint64 SZoneInputSettings::BCEquationSet() const
{
    return FrisaEquationSetValues().contains(int(equationSet)) ? equationSet : FrisaEquationSetValues().first();
}

bool SZoneInputSettings::WritesVibration() const
{
    constexpr qint64 kMultiComponentGas = 4;
    return physicalModel == kMultiComponentGas;
}

// Goes by the mapped equation set, so an unknown one is judged as the vocabulary's first. With set
// 2, BC type 1 gives true and type 0 gives false.
bool SZoneInputSettings::WritesMuT(qint64 bcType) const
{
    constexpr qint64 kFarfield = 1;
    constexpr qint64 kTurbulent = 2;
    return bcType == kFarfield && BCEquationSet() == kTurbulent;
}

// Type 0 is required, and then one of three conditions is enough. With sub-type 0 and bcDetect 0,
// equation set 2 makes the wall viscous and set 0 does not; with bcDetect 1 it is viscous in both.
// The raw equation set is compared, so an unknown non-zero value counts as viscous.
bool SZoneInputSettings::IsViscousWall(qint64 bcType, qint64 bcSubType) const
{
    constexpr qint64 kWall = 0;
    constexpr qint64 kNoSlip = 1;
    constexpr qint64 kInviscid = 0;
    constexpr qint64 kDetectNoSlip = 1;
    return bcType == kWall && (bcSubType == kNoSlip || bcDetect == kDetectNoSlip || equationSet != kInviscid);
}

// The same flow test as in WritesMuT, but for BCs of every type.
bool SZoneInputSettings::WritesTurbIntensity() const
{
    constexpr qint64 kTurbulent = 2;
    return BCEquationSet() == kTurbulent;
}
