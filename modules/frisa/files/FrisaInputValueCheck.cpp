/*
 * Finds the first reason why a part of the input file may not be written and returns it as a
 * sentence for the user. Marked input fields come first, then the solver's values, then those of
 * zones, formations and forcings, as far as the part covers them. Most solver values are checked
 * through a table that pairs a key with its default, its range and the condition under which it is
 * written; values that depend on each other are checked by hand after it. An empty string passes
 * from each step to the next and, at the end, means that nothing was refused.
 */
#include "modules/frisa/files/FrisaInputValueCheck.h"

#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"

#include "core/simulation/FieldMarks.h"
#include "foundation/FreeStreamRelations.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/simulation/FrisaQuantityRanges.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

#include <functional>

namespace
{
// Marks a value as not set: it is the default handed to the getters and is compared exactly, which
// works because it comes back unchanged. A stored 999999 therefore also counts as not set.
constexpr double kNotSet = 999999.0;
// The two time-marching values that the table's conditions compare with: the time step is checked
// unless steady, the initial CFL numbers unless unsteady. Any other value has both checked.
constexpr qint64 kSteady = 0;
constexpr qint64 kUnsteady = 2;

struct SCheckedValue {
    const char *key;
    const char *caption;
    double defaultValue;
    FrisaQuantity_e quantity;
    // Whether the part writes the value; always when not given.
    std::function<bool(const CSolver &)> written;
};

QString Refusal(const QString &caption, double value, FrisaQuantity_e quantity)
{
    return QStringLiteral("%1 %2 must be %3.").arg(caption, FrisaQuantityText(value), FrisaQuantityRule(quantity));
}

bool UsesIsa(const CSolver &solver) { return solver.GetBool(QStringLiteral("Flow.UseISA"), false); }

// Selects how the free stream is given: 0 by Mach, 1 or 2 by velocity, each with Alpha and Beta,
// and 3 by the three velocity components. Only the values of the chosen form are checked.
qint64 Entry(const CSolver &solver) { return solver.GetInt(QStringLiteral("Flow.Entry"), 0); }

qint64 TimeMarching(const CSolver &solver)
{
    return FrisaOptionValue(FrisaTimeMarchingValues(), solver.GetTimeMarching());
}

// The choice of a CFL entry under which its initial value is checked.
constexpr qint64 kCustomCFL = 2;

// Built once and shared by all simulations, which works because the conditions capture nothing and
// get the solver as an argument. The order of the rows is the order of the checks, so it decides
// which of several bad values is named. A key that is not stored is checked with the default of
// its row.
const QVector<SCheckedValue> &SolverValues()
{
    static const QVector<SCheckedValue> values = {
        {"Flow.Temperature", "The free-stream Temperature [K]", 288.0, FrisaQuantity_e::Positive,
         [](const CSolver &s) { return !UsesIsa(s); }},
        {"Flow.Pressure", "The free-stream Pressure [Pa]", 101325.0, FrisaQuantity_e::Positive,
         [](const CSolver &s) { return !UsesIsa(s); }},
        {"Flow.Height", "The Height [m]", 0.0, FrisaQuantity_e::Finite, UsesIsa},
        {"Flow.R", "The Gas Constant", 287.22, FrisaQuantity_e::Positive, nullptr},
        {"Flow.Gamma", "The Heat Capacity Ratio", 1.4, FrisaQuantity_e::AboveOne, nullptr},
        {"Flow.Mach", "The free-stream Mach", 0.4, FrisaQuantity_e::NotNegative,
         [](const CSolver &s) { return Entry(s) == 0; }},
        {"Flow.Velocity", "The free-stream Velocity [m/sec]", 0.0, FrisaQuantity_e::NotNegative,
         [](const CSolver &s) { return Entry(s) == 1 || Entry(s) == 2; }},
        {"Flow.Alpha", "The free-stream Alpha [deg]", 0.0, FrisaQuantity_e::Finite,
         [](const CSolver &s) { return Entry(s) >= 0 && Entry(s) <= 2; }},
        {"Flow.Beta", "The free-stream Beta [deg]", 0.0, FrisaQuantity_e::Finite,
         [](const CSolver &s) { return Entry(s) >= 0 && Entry(s) <= 2; }},
        {"Exec.DetectTolerance", "The Detect Tolerance", 1e-8, FrisaQuantity_e::NotNegative, nullptr},
        {"Exec.ChimeraTolerance", "The Chimera Tolerance", kNotSet, FrisaQuantity_e::NotNegative, nullptr},
        {"Steps.TimeStep", "The Time Step [sec]", 0.001, FrisaQuantity_e::Positive,
         [](const CSolver &s) { return TimeMarching(s) != kSteady; }},
        {"Reference.ReynoldsLength", "The Reynolds Length", kNotSet, FrisaQuantity_e::Positive, nullptr},
        {"Reference.TurbVelocity", "The Turbulence Velocity", kNotSet, FrisaQuantity_e::Positive, FrisaWritesTurbulence},
        {"Reference.ForceSummationPressure", "The Force Summation Pressure", kNotSet, FrisaQuantity_e::Positive,
         nullptr},
        {"Reference.RefArea", "The Reference Area", kNotSet, FrisaQuantity_e::Positive, nullptr},
        {"CFL.InitialMFCFL", "The Initial Mean Flow CFL", 1.0, FrisaQuantity_e::Positive,
         [](const CSolver &s) { return TimeMarching(s) != kUnsteady; }},
        {"CFL.InitialTurbCFL", "The Initial Turbulence CFL", 1.0, FrisaQuantity_e::Positive,
         [](const CSolver &s) {
             // An absent choice reads as 1, not 2, so the initial turbulence CFL is then left
             // unchecked.
             return TimeMarching(s) != kUnsteady && FrisaWritesTurbulence(s) &&
                    s.GetInt(QStringLiteral("CFL.TurbCFL"), 1) == kCustomCFL;
         }},
        {"CFL.InitialNeqCFL", "The Initial NEQ CFL", 1.0, FrisaQuantity_e::Positive,
         [](const CSolver &s) {
             return TimeMarching(s) != kUnsteady && FrisaWritesComponentGas(s) &&
                    s.GetInt(QStringLiteral("CFL.NeqCFL"), 1) == kCustomCFL;
         }},
    };
    return values;
}

QString SolverRefusal(const CSolver &solver)
{
    for (const SCheckedValue &checked : SolverValues()) {
        // A row without a condition is always checked. A value that the part does not write must
        // not block the export, for example a bad Mach while the free stream is given by velocity.
        if (checked.written && !checked.written(solver))
            continue;
        const double value = solver.GetDouble(QLatin1String(checked.key), checked.defaultValue);
        if (value != kNotSet && !IsFrisaQuantity(value, checked.quantity))
            return Refusal(QLatin1String(checked.caption), value, checked.quantity);
    }
    // With the standard atmosphere the table skips the stored temperature and pressure, and the
    // two computed from offset and height are checked instead. A height can pass as a finite
    // number and still lead to a temperature or pressure out of range, so the message shows the
    // inputs and both results.
    if (UsesIsa(solver)) {
        const qint64 offset = solver.GetInt(QStringLiteral("Flow.ISA"), 0);
        const double height = solver.GetDouble(QStringLiteral("Flow.Height"), 0.0);
        const double T = IsaTemperature(offset, height);
        const double p = IsaPressure(offset, height);
        if (!IsFrisaQuantity(T, FrisaQuantity_e::Positive) || !IsFrisaQuantity(p, FrisaQuantity_e::Positive))
            return QStringLiteral("The standard atmosphere ISA%1 at Height %2 m gives the temperature %3 K and the "
                                  "pressure %4 Pa, which must be finite and above 0.")
                .arg(offset)
                .arg(FrisaQuantityText(height), FrisaQuantityText(T), FrisaQuantityText(p));
    }
    const DVector3D moments = solver.GetDVector3D(QStringLiteral("Reference.MomentsLength"),
                                                  DVector3D::Set(kNotSet, kNotSet, kNotSet));
    // The x component alone tells whether the vector is set. Once it is, each component must be
    // positive: 1, 0, 1 is refused because of y, and the message shows all three numbers.
    if (moments.x != kNotSet) {
        for (const double component : {moments.x, moments.y, moments.z}) {
            if (!IsFrisaQuantity(component, FrisaQuantity_e::Positive))
                return QStringLiteral("The Moments Length %1 %2 %3 must be three numbers that are %4.")
                    .arg(FrisaQuantityText(moments.x), FrisaQuantityText(moments.y), FrisaQuantityText(moments.z),
                         FrisaQuantityRule(FrisaQuantity_e::Positive));
        }
    }
    // The components may be zero or negative, as they carry a direction, so they only have to be
    // finite. There is no value for not set here.
    if (Entry(solver) == 3) {
        const char *const captions[] = {"The free-stream U [m/sec]", "The free-stream V [m/sec]",
                                        "The free-stream W [m/sec]"};
        for (int component = 0; component < 3; ++component) {
            const double value = solver.GetFlowUVW(component);
            if (!IsFrisaQuantity(value, FrisaQuantity_e::Finite))
                return Refusal(QLatin1String(captions[component]), value, FrisaQuantity_e::Finite);
        }
    }
    return QString();
}

// Names are put on one line because they go into the text of a message.
QString ZoneName(const CZone &zone) { return OneLineText(zone.GetDisplayName()); }

// The zone's own tolerance and the BC parameters of the flow condition page
// that a BC line writes.
QString ZoneRefusal(const CZone &zone)
{
    // Zero is allowed as a tolerance; a negative number is refused.
    const double tolerance = zone.GetDouble(QStringLiteral("1D.Tolerance"), kNotSet);
    if (tolerance != kNotSet && !IsFrisaQuantity(tolerance, FrisaQuantity_e::NotNegative))
        return Refusal(QStringLiteral("The Boundary Tolerance of zone '%1'").arg(ZoneName(zone)), tolerance,
                       FrisaQuantity_e::NotNegative);
    // A wall value is written while it is the chosen one.
    static const struct {
        const char *name;
        const char *caption;
        FrisaQuantity_e quantity;
        // The parameter that decides whether this one applies, and the value it must have for
        // that; null means no condition. With UseFlux at 0 the Temperature is checked and the
        // Emissivity is not, with 2 it is the other way round.
        const char *choice;
        double chosen;
    } parameters[] = {
        {"Temperature", "Temperature [K]", FrisaQuantity_e::Positive, "UseFlux", 0.0},
        {"Emissivity", "Emissivity", FrisaQuantity_e::UnitInterval, "UseFlux", 2.0},
        {"Pressure", "Pressure [Pa]", FrisaQuantity_e::Positive, nullptr, 0.0},
        {"VibTemperature", "Vib. Temperature [K]", FrisaQuantity_e::Positive, "UseVibFlux", 0.0},
        {"Vx", "U [m/sec]", FrisaQuantity_e::Finite, nullptr, 0.0},
        {"Vy", "V [m/sec]", FrisaQuantity_e::Finite, nullptr, 0.0},
        {"Vz", "W [m/sec]", FrisaQuantity_e::Finite, nullptr, 0.0},
    };
    for (const qint64 bcId : zone.GetBCIds()) {
        // Reads one parameter of this condition, for BC 12 and Temperature under the key
        // "BC.12.Parameter.Temperature", and gives kNotSet when nothing is stored.
        const auto stored = [&zone, bcId](const char *name) {
            return zone.GetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(QLatin1String(name)), kNotSet);
        };
        for (const auto &parameter : parameters) {
            const double value = stored(parameter.name);
            // Skips a value that is not set, in range, or not the chosen one. A choice that is not
            // stored reads as 999999 and equals neither 0 nor 2, so the value depending on it is
            // not checked.
            if (value == kNotSet || IsFrisaQuantity(value, parameter.quantity) ||
                (parameter.choice && stored(parameter.choice) != parameter.chosen))
                continue;
            const QString caption = QStringLiteral("The %1 of BC %2 of zone '%3'")
                                        .arg(QLatin1String(parameter.caption))
                                        .arg(bcId)
                                        .arg(ZoneName(zone));
            return Refusal(caption, value, parameter.quantity);
        }
    }
    return QString();
}
// A formation's reference area and length, a forcing's Lmax: positive lengths.
QString ChimeraItemRefusal(const CItem &item)
{
    const QString name = OneLineText(item.GetDisplayName());
    if (item.GetItemType() == CFormation::kItemType) {
        const double area = item.GetDouble(QStringLiteral("1D.RefArea"), kNotSet);
        // Unlike a tolerance, an area of 0 is refused.
        if (area != kNotSet && !IsFrisaQuantity(area, FrisaQuantity_e::Positive))
            return Refusal(QStringLiteral("The Reference Area of formation '%1'").arg(name), area,
                           FrisaQuantity_e::Positive);
        const DVector3D length =
            item.GetDVector3D(QStringLiteral("1D.RefLength"), DVector3D::Set(kNotSet, kNotSet, kNotSet));
        for (const double component : {length.x, length.y, length.z}) {
            // As with the solver's moments length, x decides whether the vector is set, and then
            // all three components must be positive.
            if (length.x != kNotSet && !IsFrisaQuantity(component, FrisaQuantity_e::Positive))
                return QStringLiteral("The Reference Length of formation '%1' %2 %3 %4 must be three numbers that "
                                      "are %5.")
                    .arg(name, FrisaQuantityText(length.x), FrisaQuantityText(length.y), FrisaQuantityText(length.z),
                         FrisaQuantityRule(FrisaQuantity_e::Positive));
        }
    } else if (item.GetItemType() == CForcing::kItemType) {
        // Only forcings get here; an item that is neither formation nor forcing falls through to
        // the empty result.
        const double lmax = item.GetDouble(QStringLiteral("Lmax"), kNotSet);
        if (lmax != kNotSet && !IsFrisaQuantity(lmax, FrisaQuantity_e::Positive))
            return Refusal(QStringLiteral("The Lmax of forcing '%1'").arg(name), lmax, FrisaQuantity_e::Positive);
    }
    return QString();
}
} // namespace

QString FrisaInputValueRefusal(const CFrisaSimulation &simulation, int part)
{
    // Asked first and for each part, since a mark concerns what stands in an input field, which
    // the checks of stored values below cannot see.
    const QString marked = FieldMarks::First(simulation.GetSimulationId());
    if (!marked.isEmpty())
        return marked;
    // Both conditions exclude the other part rather than ask for their own, so the whole file runs
    // through the solver checks and the item checks.
    if (part != kFrisaGeometryInput) {
        const QString refusal = SolverRefusal(simulation.GetSolver());
        if (!refusal.isEmpty())
            return refusal;
    }
    if (part != kFrisaSolverInput) {
        for (const CItem *item : simulation.GetItemList(CZone::kItemType)) {
            const auto *zone = dynamic_cast<const CZone *>(item);
            // An item that is no CZone gives an empty refusal and is passed over.
            const QString refusal = zone ? ZoneRefusal(*zone) : QString();
            if (!refusal.isEmpty())
                return refusal;
        }
        // All formations are checked before the first forcing, so a bad formation is named first.
        for (const qint64 type : {CFormation::kItemType, CForcing::kItemType}) {
            for (const CItem *item : simulation.GetItemList(type)) {
                const QString refusal = ChimeraItemRefusal(*item);
                if (!refusal.isEmpty())
                    return refusal;
            }
        }
    }
    return QString();
}
