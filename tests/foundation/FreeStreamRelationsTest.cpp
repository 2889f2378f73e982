/*
 * Checks the standard atmosphere functions and the conversion from calibrated to true airspeed.
 * The atmosphere tests compare temperature and pressure with reference values on both sides of
 * 11000. The airspeed tests feed those results into SolveFreeStreamCubic and compare with a known
 * speed or with the equivalent airspeed, which the solver returns where its search does not apply
 * or does not converge.
 */
#include "foundation/FreeStreamRelations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct AtmosphereCase {
    qint64 offset;
    double height;
    double expected;
    double tolerance;
};

TEST(FreeStreamRelations, IsaTemperatureFollowsGradientThenStaysConstant)
{
    // The offset shifts the whole profile: 1000 with offset 10 gives 288.15 + 10 - 6.5 = 291.65.
    // From 11000 on the temperature stays at 216.65 plus the offset, hence 196.65 for -20.
    const AtmosphereCase cases[] = {
        {0, 0.0, 288.15, 1e-12},
        {0, 11000.0, 216.65, 1e-12},
        {0, 12000.0, 216.65, 1e-12},
        {10, 1000.0, 291.65, 1e-12},
        {-20, 30000.0, 196.65, 1e-12},
    };
    for (const AtmosphereCase &c : cases)
        EXPECT_NEAR(IsaTemperature(c.offset, c.height), c.expected, c.tolerance)
            << "offset " << c.offset << " height " << c.height;
}

TEST(FreeStreamRelations, IsaPressureMatchesStandardAtmosphere)
{
    const AtmosphereCase cases[] = {
        {0, 0.0, 101325.0, 1e-9},
        {0, 5000.0, 54018.46, 0.01},
        {10, 1000.0, 90240.37, 0.01},
        {0, 11000.0, 22630.62, 0.01},
        // isothermal layer above the tropopause
        {0, 20000.0, 5474.54, 0.01},
        {15, 20000.0, 6534.81, 0.01},
        {0, 50000.0, 48.29, 0.01},
    };
    for (const AtmosphereCase &c : cases)
        EXPECT_NEAR(IsaPressure(c.offset, c.height), c.expected, c.tolerance)
            << "offset " << c.offset << " height " << c.height;
}

TEST(FreeStreamRelations, IsaPressureIsContinuousAndFallsWithHeightAboveTropopause)
{
    // A different formula applies above 11000, and the two must meet there without a jump.
    EXPECT_NEAR(IsaPressure(0, 11000.0 + 1e-6), IsaPressure(0, 11000.0), 1e-3);
    double previous = IsaPressure(0, 11000.0);
    for (double h = 12000.0; h <= 80000.0; h += 1000.0) {
        const double p = IsaPressure(0, h);
        ASSERT_TRUE(std::isfinite(p)) << h;
        EXPECT_GT(p, 0.0) << h;
        EXPECT_LT(p, previous) << h;
        previous = p;
    }
}

TEST(FreeStreamRelations, RatioOfProductGivesDensity)
{
    EXPECT_DOUBLE_EQ(RatioOfProduct(101325.0, 288.15, 287.04), 101325.0 / (288.15 * 287.04));
    EXPECT_DOUBLE_EQ(RatioOfProduct(6.0, 2.0, 1.5), 2.0);
}

class CalibratedAirspeed : public ::testing::Test
{
protected:
    static constexpr double Gamma = 1.4;
    static constexpr double R = 287.04;
    static constexpr double PRef = 101325.0;
    static constexpr double TRef = 288.15;

    static double TrueAirspeed(double calibrated, double p, double T)
    {
        // All nine arguments are doubles, so a swapped pair would compile unnoticed. Actual
        // pressure and temperature each come before their reference value, and the two densities
        // come last in the same order.
        return SolveFreeStreamCubic(calibrated, Gamma, R, p, PRef, T, TRef, RatioOfProduct(p, T, R),
                                    RatioOfProduct(PRef, TRef, R));
    }
    static double EquivalentAirspeed(double calibrated, double p, double T)
    {
        // The speed is scaled by the root of reference density over actual density; equal
        // densities leave it unchanged.
        return calibrated * std::sqrt(RatioOfProduct(PRef, TRef, R) / RatioOfProduct(p, T, R));
    }
};

TEST_F(CalibratedAirspeed, SolvesCompressibleRelationAtAltitude)
{
    // The equivalent airspeed here would be about 129.0, so the expected 127.817 can only come
    // from the compressible relation.
    EXPECT_NEAR(TrueAirspeed(100.0, IsaPressure(0, 5000.0), IsaTemperature(0, 5000.0)), 127.817, 0.001);
}

TEST_F(CalibratedAirspeed, SeaLevelGivesCalibratedSpeedBack)
{
    EXPECT_NEAR(TrueAirspeed(100.0, PRef, TRef), 100.0, 1e-9);
}

TEST_F(CalibratedAirspeed, FallsBackToEquivalentAirspeedWhereCubicDoesNotApply)
{
    struct Case {
        const char *what;
        double pressure;
        double temperature;
    };
    // Negative pressure gives a negative density and so the root of a negative number, which is
    // NaN. Zero pressure divides by a zero density and gives infinity, which still compares equal
    // to itself.
    const Case cases[] = {
        {"pressure above reference", 120000.0, 280.0},
        {"negative pressure", -5.0, 280.0},
        {"zero pressure", 0.0, 280.0},
    };
    for (const Case &c : cases) {
        const double result = TrueAirspeed(80.0, c.pressure, c.temperature);
        const double expected = EquivalentAirspeed(80.0, c.pressure, c.temperature);
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(result)) << c.what;
        else
            EXPECT_DOUBLE_EQ(result, expected) << c.what;
    }
}

TEST_F(CalibratedAirspeed, EndsForSpeedsTheSearchCannotResolve)
{
    // The residual cannot come within the tolerance at this magnitude;
    // the search must give up instead of stepping forever.
    const double p = IsaPressure(0, 5000.0);
    const double T = IsaTemperature(0, 5000.0);
    // Equality with the equivalent airspeed shows that the search ended in the fallback, not at
    // some half-finished speed.
    EXPECT_DOUBLE_EQ(TrueAirspeed(1e12, p, T), EquivalentAirspeed(1e12, p, T));
}

TEST_F(CalibratedAirspeed, ZeroSpeedStaysZero)
{
    EXPECT_DOUBLE_EQ(TrueAirspeed(0.0, IsaPressure(0, 5000.0), IsaTemperature(0, 5000.0)), 0.0);
}

} // namespace
