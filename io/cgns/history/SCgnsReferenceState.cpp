/*
 * Collects a flow reference state from a CGNS file and answers questions about it. Reading lists
 * the places to look, bases before zones, then makes two passes: the first takes named reference
 * values from one place and converts angles and temperatures, the second fills the gas properties
 * from as many places as it needs. Both passes depend on the file's current position, which each
 * step sets before it reads. The state pairs each number with a presence flag, and the derived
 * velocity and density rest on checks that a value is both present and within bounds.
 */
#include "io/cgns/history/SCgnsReferenceState.h"

#include "io/cgns/file/CCgnsFile.h"

#include <QHash>
#include <QString>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A reference value with the units given at its array.
struct SUnitValue
{
    double value = 0.0;
    int angle = 0;
    int temperature = 0;
};

// Where a reference state may sit: a base (zone 0) or a zone of it.
struct SLocation
{
    int base = 0;
    int zone = 0;
};

// Builds the steps below the base, which GoTo takes separately: for zone 3 and a tail of
// ReferenceState_t 1 the path is Zone_t 3, ReferenceState_t 1; for zone 0 it is the tail alone.
std::vector<CCgnsFile::SNodeStep> PathAt(const SLocation &at, std::vector<CCgnsFile::SNodeStep> tail)
{
    std::vector<CCgnsFile::SNodeStep> path;
    if (at.zone > 0)
        path.push_back({"Zone_t", at.zone});
    path.insert(path.end(), tail.begin(), tail.end());
    return path;
}

// Lists every base before the first zone. Two bases of two zones each give (1,0), (2,0), (1,1),
// (1,2), (2,1), (2,2), so a value at the second base goes before one in a zone of the first.
std::vector<SLocation> SearchOrder(const CCgnsFile &file)
{
    std::vector<SLocation> order;
    int bases = 0;
    if (!file.BaseCount(bases) || bases < 1)
        return order;
    for (int b = 1; b <= bases; ++b)
        order.push_back({b, 0});
    for (int b = 1; b <= bases; ++b) {
        int zones = 0;
        if (!file.ZoneCount(b, zones))
            continue;
        for (int z = 1; z <= zones; ++z)
            order.push_back({b, z});
    }
    return order;
}

// The single value of array `array` at the current position.
bool ReadSingleValue(const CCgnsFile &file, int array, QString &name, double &value)
{
    CCgnsFile::SArrayInfo info;
    std::vector<double> values;
    // ReadArray is reached only for a one-dimensional array of one entry, which is what allows
    // values[0] below. Longer arrays are rejected, not cut to their first value.
    if (!file.ArrayInfo(array, info) || info.dims.size() != 1 || info.dims[0] != 1 || !file.ReadArray(array, values))
        return false;
    name = info.name.trimmed();
    value = values[0];
    return true;
}

// The single-valued arrays of the location's ReferenceState_t by name, a
// later array replacing an earlier one of the same name.
QHash<QString, SUnitValue> ReadReferenceValues(const CCgnsFile &file, const SLocation &at)
{
    QHash<QString, SUnitValue> found;
    const std::vector<CCgnsFile::SNodeStep> node = PathAt(at, {{"ReferenceState_t", 1}});
    int arrays = 0;
    if (!file.GoTo(at.base, node) || !file.ArrayCount(arrays) || arrays < 1)
        return found;
    for (int j = 1; j <= arrays; ++j) {
        SUnitValue entry;
        QString name;
        if (!ReadSingleValue(file, j, name, entry.value))
            continue;
        std::vector<CCgnsFile::SNodeStep> array = node;
        array.push_back({"DataArray_t", j});
        // Units belong to the array's own node, so the file has to step down into it. When they
        // cannot be read both codes go back to 0, dropping whatever the call may have written.
        if (file.GoTo(at.base, array) && !file.Units(entry.angle, entry.temperature)) {
            entry.angle = 0;
            entry.temperature = 0;
        }
        found.insert(name, entry);
        // The next array number counts from the ReferenceState_t node, so the position must return
        // there. If that fails the loop ends and the values found so far are kept.
        if (!file.GoTo(at.base, node))
            break;
    }
    return found;
}

double ToRadians(const SUnitValue &entry)
{
    // An angle not marked as radian counts as degrees, also when it has no units: 90 becomes about
    // 1.5708.
    return entry.angle == CCgnsFile::kAngleRadian ? entry.value : entry.value * kPi / 180.0;
}

double ToKelvin(const SUnitValue &entry)
{
    // Celsius 15, Rankine 518.67 and Fahrenheit 59 all give 288.15. A temperature with no units or
    // another code is taken as kelvin already.
    switch (entry.temperature) {
    case CCgnsFile::kTemperatureCelsius:
        return entry.value + 273.15;
    case CCgnsFile::kTemperatureRankine:
        return entry.value * 5.0 / 9.0;
    case CCgnsFile::kTemperatureFahrenheit:
        return (entry.value + 459.67) * 5.0 / 9.0;
    default:
        return entry.value;
    }
}

void FillReferenceValues(SCgnsReferenceState &state, const QHash<QString, SUnitValue> &found)
{
    // Leaves the entry alone when the name is missing, so the shared entry may still hold an
    // earlier value and must be used only after a true result.
    const auto take = [&found](const char *name, SUnitValue &entry) {
        const auto at = found.constFind(QString::fromLatin1(name));
        if (at == found.constEnd())
            return false;
        entry = at.value();
        return true;
    };
    SUnitValue entry;
    if (take("Mach", entry))
        state.Set(SCgnsReferenceState::Mach, entry.value);
    if (take("AngleofAttack", entry))
        state.Set(SCgnsReferenceState::AngleOfAttack, ToRadians(entry));
    if (take("AngleofYaw", entry))
        state.Set(SCgnsReferenceState::AngleOfYaw, ToRadians(entry));
    if (take("Reynolds", entry))
        state.Set(SCgnsReferenceState::Reynolds, entry.value);
    if (take("Pressure", entry))
        state.Set(SCgnsReferenceState::Pressure, entry.value);
    if (take("Density", entry))
        state.Set(SCgnsReferenceState::Density, entry.value);
    if (take("Temperature", entry))
        state.Set(SCgnsReferenceState::Temperature, ToKelvin(entry));
    if (take("VelocitySound", entry))
        state.Set(SCgnsReferenceState::SoundSpeed, entry.value);
    // VelocityX decides whether a velocity is set; a missing Y or Z counts as 0, so 3 and 4
    // without Z give 5. Each component is copied out before the entry is reused.
    if (take("VelocityX", entry)) {
        const double x = entry.value;
        const double y = take("VelocityY", entry) ? entry.value : 0.0;
        const double z = take("VelocityZ", entry) ? entry.value : 0.0;
        state.Set(SCgnsReferenceState::Velocity, std::sqrt(x * x + y * y + z * z));
    }
}

void ReadGasModel(const CCgnsFile &file, const SLocation &at, SCgnsReferenceState &state)
{
    int arrays = 0;
    if (!file.GoTo(at.base, PathAt(at, {{"FlowEquationSet_t", 1}, {"GasModel_t", 1}})) ||
        !file.ArrayCount(arrays))
        return;
    for (int j = 1; j <= arrays; ++j) {
        QString name;
        double value = 0.0;
        if (!ReadSingleValue(file, j, name, value))
            continue;
        // The first value found stays, both among the arrays of a node and across locations,
        // because a value already present is not replaced. That is the reverse of the reference
        // values, where the later array of a name counts.
        if (name == QLatin1String("SpecificHeatRatio") && !state.Has(SCgnsReferenceState::SpecificHeatRatio))
            state.Set(SCgnsReferenceState::SpecificHeatRatio, value);
        else if (name == QLatin1String("IdealGasConstant") && !state.Has(SCgnsReferenceState::GasConstant))
            state.Set(SCgnsReferenceState::GasConstant, value);
    }
}

} // namespace

void SCgnsReferenceState::Set(Value_e value, double number)
{
    values[value] = number;
    present[value] = true;
}

bool SCgnsReferenceState::HasWithin(Value_e value, double low, double high) const
{
    // Both bounds are excluded, and a NaN fails the comparisons, so a present but unusable number
    // is treated like a missing one.
    return present[value] && values[value] > low && values[value] < high;
}

bool SCgnsReferenceState::HasPositive(Value_e value) const
{
    return present[value] && values[value] > 0.0;
}

bool SCgnsReferenceState::HasAnyValue() const
{
    for (const bool has : present) {
        if (has)
            return true;
    }
    return false;
}

double SCgnsReferenceState::GetVelocity(bool *found) const
{
    if (found)
        *found = true;
    if (HasPositive(Velocity))
        return values[Velocity];
    // With Mach 0.5 and a sound speed of 340 the result is 170; without a sound speed it is 0.5, a
    // plain ratio that *found still reports as true.
    if (HasPositive(Mach))
        return HasPositive(SoundSpeed) ? values[Mach] * values[SoundSpeed] : values[Mach];
    if (found)
        *found = false;
    return 0.0;
}

bool SCgnsReferenceState::CanDeriveDensity() const
{
    // The three checks also keep the divisor in DerivedDensity above zero.
    return HasPositive(Pressure) && HasPositive(Temperature) && HasValidGasConstant();
}

double SCgnsReferenceState::DerivedDensity() const
{
    // For example, 101325 / (287 x 288.15) is about 1.225.
    return values[Pressure] / (values[GasConstant] * values[Temperature]);
}

bool SCgnsReferenceState::HasFreeStream() const
{
    return GetVelocity() > 0.0 && HasPositive(Pressure) && (HasPositive(Density) || CanDeriveDensity());
}

SCgnsReferenceState ReadCgnsReferenceState(const CCgnsFile &file)
{
    SCgnsReferenceState state;
    const std::vector<SLocation> order = SearchOrder(file);
    for (const SLocation &at : order) {
        const QHash<QString, SUnitValue> found = ReadReferenceValues(file, at);
        // One location supplies all reference values; they are not merged. A location whose
        // single-valued arrays have none of the known names still ends the search.
        if (!found.isEmpty()) {
            FillReferenceValues(state, found);
            break;
        }
    }
    for (const SLocation &at : order) {
        // Stops once both gas values are present; until then the ratio may come from one location
        // and the gas constant from another.
        if (state.Has(SCgnsReferenceState::SpecificHeatRatio) && state.Has(SCgnsReferenceState::GasConstant))
            break;
        ReadGasModel(file, at, state);
    }
    return state;
}
