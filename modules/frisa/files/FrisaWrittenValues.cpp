/*
 * Answers which optional lines the current settings call for, each time from the pack itself and
 * with no state kept between calls. The predicates compare the value that FrisaOptionValue
 * returns, not the raw stored one, so they must use the same value lists as the writers.
 */
#include "modules/frisa/files/FrisaWrittenValues.h"

#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

namespace
{
constexpr qint64 kIdealAir = 0;
constexpr qint64 kTurbulent = 2;
constexpr qint64 kMultiComponentGas = 4;
constexpr qint64 kExplicit = 0;
constexpr qint64 kFirstOrder = 0;
constexpr qint64 kMP4 = 4;
constexpr qint64 kWENO5 = 6;
constexpr qint64 kFirstOrderLimiter = 1;

qint64 SpatialOrder(const CSolver &solver)
{
    return FrisaOptionValue(FrisaSpatialOrderValues(), solver.GetSpatialOrder());
}
} // namespace

bool FrisaWritesTurbulence(const CSolver &solver)
{
    return FrisaOptionValue(FrisaEquationSetValues(), solver.GetEquationSet()) == kTurbulent;
}

bool FrisaWritesComponentGas(const CSolver &solver)
{
    return FrisaOptionValue(FrisaPhysicalModelValues(), solver.GetPhysicalModel()) == kMultiComponentGas;
}

bool FrisaWritesRelaxation(const CSolver &solver)
{
    return FrisaOptionValue(FrisaMethodValues(), solver.GetMethod()) != kExplicit;
}

bool FrisaWritesSpatialOrderEpsilon(const CSolver &solver)
{
    const qint64 order = SpatialOrder(solver);
    // Two separate values and not a range, since order 5 lies between them and writes no epsilon.
    return order == kMP4 || order == kWENO5;
}

bool FrisaWritesLimiterParameter(const CSolver &solver)
{
    // Limiter 2 under order 1 gives true; limiter 1, or any limiter under order 0, gives false.
    return SpatialOrder(solver) != kFirstOrder &&
           FrisaOptionValue(FrisaLimiterValues(), solver.GetLimiter()) > kFirstOrderLimiter;
}

bool FrisaWritesCutoff(const CSolver &solver, int variable)
{
    // Tested first, because this model writes variable 5 as well, which both limits below leave
    // out.
    if (FrisaWritesComponentGas(solver))
        return true;
    if (FrisaOptionValue(FrisaPhysicalModelValues(), solver.GetPhysicalModel()) == kIdealAir)
        return variable <= 2;
    return variable <= 4;
}

bool FrisaRunsPelta(const CSolver &solver)
{
    return solver.GetInt(QStringLiteral("Numerical.IsRunningPelta"), 0) != 0;
}
