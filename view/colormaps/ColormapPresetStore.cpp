/*
 * Builds the colormap presets and hands out pointers into one process-wide store. For each name,
 * ControlsOf makes three lists of control values, from literal runs, formulas, smoothed knots or
 * stored rows, and Resample stretches them to the 1024-entry table. The first lookup or explicit
 * build fills the store, and it stays unchanged afterwards, which keeps the pointers valid. A
 * preset's three lists must have equal length and at least two values, since Resample takes the
 * count from red alone.
 */
#include "view/colormaps/ColormapPresetStore.h"

#include "foundation/NameLists.h"
#include "view/colormaps/PerceptualColormapRows.h"
#include "view/colormaps/SColormapSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using Controls = QVector<qint64>;

// Appends value count times.
void Repeat(Controls &c, qint64 value, int count)
{
    for (int n = 0; n < count; ++n)
        c.append(value);
}

// Appends from, from + step, ..., to.
void Run(Controls &c, qint64 from, qint64 to, qint64 step)
{
    // The sign of step picks the direction, so step must not be 0. The end value is included only
    // when whole steps reach it: 247 down to 7 by -24 gives 11 values.
    for (qint64 v = from; step > 0 ? v <= to : v >= to; v += step)
        c.append(v);
}

// Taking an initializer list lets literal brace lists stand beside calls of Of and Steps.
Controls Join(std::initializer_list<Controls> parts)
{
    Controls joined;
    for (const Controls &part : parts)
        joined += part;
    return joined;
}

Controls Of(int count, qint64 value)
{
    Controls c;
    Repeat(c, value, count);
    return c;
}

Controls Steps(qint64 from, qint64 to, qint64 step)
{
    Controls c;
    Run(c, from, to, step);
    return c;
}

struct SControlLists
{
    Controls red, green, blue;
};

// Each channel adds up to 67 values, for example red 25 + 7 + 35; a change to one run must be
// balanced within its channel.
SControlLists Nasa1()
{
    SControlLists p;
    p.red = Join({Of(25, 0), {5, 46, 87, 129, 170, 211, 252}, Of(35, 255)});
    p.green = Join({{1, 11, 21, 31, 42, 52, 62, 73, 83, 93, 103, 114, 124, 134, 145, 165, 186, 206, 227, 248},
                    Of(12, 255),
                    {247, 236, 226, 216, 205, 195, 185, 174, 164, 154, 144, 133, 123, 113, 102, 92, 82, 72, 61, 51,
                     41, 30, 20, 10, 0},
                    {12, 25, 38, 51, 63, 76, 89, 102, 114, 127}});
    p.blue = Join({Of(20, 255), {251, 169, 86, 45, 4}, Of(32, 0), {25, 51, 76, 102, 127, 153, 178, 204, 229, 255}});
    return p;
}

// Nasa1 with 9 controls of rising blue put before it and 5 of rising green after it, 81 in all.
// The low end thus starts at a dark blue and the high end runs on from (255, 127, 255) to white.
SControlLists Nasa2()
{
    const SControlLists nasa1 = Nasa1();
    const Controls before{25, 51, 76, 102, 127, 153, 178, 204, 229};
    const Controls after{153, 178, 204, 229, 255};
    SControlLists p;
    p.red = Join({Of(9, 0), nasa1.red, Of(5, 255)});
    p.green = Join({Of(9, 0), nasa1.green, after});
    p.blue = Join({before, nasa1.blue, Of(5, 255)});
    return p;
}

// 64 controls per channel, red to red through yellow, green, cyan, blue and magenta.
SControlLists Hsv()
{
    SControlLists p;
    p.red = Join({Of(11, 255), Steps(247, 7, -24), Of(21, 0), Steps(7, 247, 24), Of(10, 255)});
    p.green = Join({{0}, Steps(23, 239, 24), Of(22, 255), Steps(231, 15, -24), Of(21, 0)});
    p.blue = Join({Of(22, 0), Steps(15, 255, 24), Of(21, 255), Steps(239, 23, -24)});
    return p;
}

SControlLists Jet()
{
    SControlLists p;
    p.red = Join({Of(24, 0), Steps(7, 247, 16), Of(16, 255), Steps(247, 135, -16)});
    p.green = Join({Of(8, 0), Steps(7, 247, 16), Of(16, 255), Steps(247, 7, -16), Of(8, 0)});
    p.blue = Join({Steps(135, 247, 16), Of(16, 255), Steps(247, 7, -16), Of(24, 0)});
    return p;
}

// Red, green and blue rise one after the other over 24, 24 and 16 rows. Integer division makes the
// first red 255 / 24 = 10, so the low end is not quite black, while each ramp ends at exactly 255.
SControlLists Hot()
{
    SControlLists p;
    for (qint64 r = 0; r < 64; ++r) {
        p.red.append(r < 24 ? 255 * (r + 1) / 24 : 255);
        p.green.append(r < 24 ? 0 : r < 48 ? 255 * (r - 23) / 24 : 255);
        p.blue.append(r < 48 ? 0 : 255 * (r - 47) / 16);
    }
    return p;
}

// Only the controls alternate between black and white; Resample interpolates between them, so the
// table holds grey ramps rather than hard stripes.
SControlLists Zebra()
{
    SControlLists p;
    for (int r = 0; r < 20; ++r)
        p.red.append(r % 2 ? 255 : 0);
    p.green = p.blue = p.red;
    return p;
}

// 101 controls per channel, blue through cyan, green and yellow to red. The ramps step by 10 up to
// 240 and the neighbouring run supplies the 255.
SControlLists RgbLinear()
{
    SControlLists p;
    p.red = Join({Of(51, 0), Steps(10, 240, 10), Of(26, 255)});
    p.green = Join({Steps(0, 240, 10), Of(51, 255), Steps(240, 0, -10)});
    p.blue = Join({Of(26, 255), Steps(240, 0, -10), Of(50, 0)});
    return p;
}

// Three controls in which the chosen channel (0 red, 1 green, else blue) rises and the other two
// stay 0.
SControlLists Ramp(int channel, qint64 middle)
{
    const Controls ramp{0, middle, 255};
    SControlLists p{Of(3, 0), Of(3, 0), Of(3, 0)};
    (channel == 0 ? p.red : channel == 1 ? p.green : p.blue) = ramp;
    return p;
}

using Knots = std::vector<std::pair<qint64, qint64>>;

// A monotone cubic (Fritsch-Carlson) through the knots (row, value), rows
// rising from 0 to count - 1, truncated to integers: it never overshoots, so
// a run of equal knots stays flat and a monotone run stays monotone.
Controls Smooth(int count, const Knots &k)
{
    // Needs at least two knots, in rising order and on distinct rows: the slopes divide by the row
    // distance.
    const size_t m = k.size();
    std::vector<double> slope(m - 1), tangent(m);
    for (size_t i = 0; i + 1 < m; ++i)
        slope[i] = double(k[i + 1].second - k[i].second) / double(k[i + 1].first - k[i].first);
    tangent[0] = slope[0];
    tangent[m - 1] = slope[m - 2];
    for (size_t i = 1; i + 1 < m; ++i) {
        // At a peak, a valley or the edge of a flat run the tangent must be level, or the curve
        // would pass the knot's value.
        if (slope[i - 1] * slope[i] <= 0.0) {
            tangent[i] = 0.0;
            continue;
        }
        const double h0 = double(k[i].first - k[i - 1].first), h1 = double(k[i + 1].first - k[i].first);
        const double w0 = 2.0 * h1 + h0, w1 = h1 + 2.0 * h0;
        // A weighted harmonic mean, which leans to the gentler slope: with knots 16 rows apart and
        // slopes 1 and 3 it gives 96 / (48 + 16) = 1.5, not 2.
        tangent[i] = (w0 + w1) / (w0 / slope[i - 1] + w1 / slope[i]);
    }
    for (size_t i = 0; i + 1 < m; ++i) {
        if (slope[i] == 0.0)
            tangent[i] = tangent[i + 1] = 0.0;
    }
    Controls c;
    size_t i = 0;
    for (qint64 row = 0; row < count; ++row) {
        // Stops at the last interval, so that k[i + 1] stays within the knots.
        while (i + 2 < m && row > k[i + 1].first)
            ++i;
        // Knot rows take their value directly, as rounding in the cubic followed by floor could
        // lower it by one.
        if (row == k[i].first || row == k[i + 1].first) {
            c.append(row == k[i].first ? k[i].second : k[i + 1].second);
            continue;
        }
        const double h = double(k[i + 1].first - k[i].first), t = double(row - k[i].first) / h;
        const double t2 = t * t, t3 = t2 * t;
        const double v = (2 * t3 - 3 * t2 + 1) * double(k[i].second) + (t3 - 2 * t2 + t) * h * tangent[i] +
                         (-2 * t3 + 3 * t2) * double(k[i + 1].second) + (t3 - t2) * h * tangent[i + 1];
        c.append(std::clamp<qint64>(qint64(std::floor(v)), 0, 255));
    }
    return c;
}

// Every 16th row of RAINBOW, BTY and BTC and their last, as (red, green, blue).
constexpr int kSmoothRows = 17;
constexpr qint64 kRainbow[kSmoothRows][3] = {
    {45, 0, 36},    {58, 10, 109},  {23, 69, 143},  {24, 93, 139},   {27, 115, 135},  {32, 134, 128},
    {40, 152, 113}, {51, 168, 95},  {72, 183, 77},  {123, 197, 70},  {177, 200, 80},  {233, 192, 98},
    {254, 180, 134}, {255, 185, 179}, {255, 201, 201}, {255, 223, 223}, {255, 255, 255}};
constexpr qint64 kBty[kSmoothRows + 1][3] = {
    {7, 7, 254},     {68, 68, 230},   {88, 88, 217},   {103, 103, 208}, {116, 116, 201}, {128, 128, 195},
    {140, 140, 190}, {152, 152, 185}, {163, 163, 179}, {174, 174, 172}, {186, 186, 164}, {197, 197, 155},
    {209, 209, 144}, {220, 220, 130}, {232, 232, 112}, {243, 243, 84},  {253, 253, 28},  {254, 254, 13}};
constexpr qint64 kBtc[kSmoothRows][3] = {
    {0, 0, 40},     {0, 41, 95},    {0, 66, 122},   {0, 90, 147},   {0, 114, 173},  {0, 138, 198},
    {0, 160, 222},  {2, 184, 248},  {20, 197, 255}, {53, 219, 255}, {85, 242, 255}, {115, 255, 255},
    {143, 255, 255}, {171, 255, 255}, {197, 255, 255}, {224, 255, 255}, {255, 255, 255}};

// The knots of one channel: the given rows (0, 16, ..., 240, 254 and, for
// 256 rows, 255) and the extra knots where a channel reaches a bound.
Controls SmoothChannel(const qint64 (*rows)[3], int count, int channel, const Knots &extra = {})
{
    // An extra knot must not fall on a given row, as two knots on one row would divide by zero in
    // Smooth. It fixes where a bound is reached: Rainbow's red is 254 at row 192 and 255 at row
    // 208, and without the knot at 194 the truncated curve would stay at 254 until 208.
    Knots knots = extra;
    const int given = count == 256 ? kSmoothRows + 1 : kSmoothRows;
    // Entry 15 is row 240, entry 16 row 254 and entry 17 row 255. The count of 256 therefore
    // demands a table with the 18th entry, which kBty has.
    for (int r = 0; r < given; ++r)
        knots.emplace_back(r < 16 ? 16 * r : 254 + (r - 16), rows[r][channel]);
    std::sort(knots.begin(), knots.end());
    return Smooth(count, knots);
}

SControlLists Rainbow()
{
    return {SmoothChannel(kRainbow, 255, 0, {{194, 255}}), SmoothChannel(kRainbow, 255, 1),
            SmoothChannel(kRainbow, 255, 2)};
}

SControlLists Bty()
{
    return {SmoothChannel(kBty, 256, 0), SmoothChannel(kBty, 256, 1), SmoothChannel(kBty, 256, 2)};
}

SControlLists Btc()
{
    return {SmoothChannel(kBtc, 255, 0, {{111, 0}}), SmoothChannel(kBtc, 255, 1, {{169, 255}}),
            SmoothChannel(kBtc, 255, 2, {{120, 255}})};
}

// The parameter carries no row count, so the loop relies on the tables having 255 rows.
SControlLists Perceptual(const unsigned char (*rows)[3])
{
    SControlLists p;
    for (int r = 0; r < 255; ++r) {
        p.red.append(rows[r][0]);
        p.green.append(rows[r][1]);
        p.blue.append(rows[r][2]);
    }
    return p;
}

// The case numbers are positions in ColormapNames(), so the two orders must agree. Index 17, the
// one SColormapSettings starts with, takes the default, as would a further name without a case of
// its own.
SControlLists ControlsOf(int preset)
{
    switch (preset) {
    case 0: return Nasa1();
    case 1: return Nasa2();
    case 2: return Hsv();
    case 3: return Jet();
    case 4: return Hot();
    case 5: return Rainbow();
    case 6: return Bty();
    case 7: return Btc();
    case 8: return Zebra();
    case 9: return Ramp(0, 125);
    case 10: return Ramp(1, 125);
    case 11: return Ramp(2, 125);
    case 12: {
        SControlLists p;
        p.red = p.green = p.blue = Controls{0, 128, 255};
        return p;
    }
    case 13: return Perceptual(kMagmaRows);
    case 14: return Perceptual(kInfernoRows);
    case 15: return Perceptual(kPlasmaRows);
    case 16: return Perceptual(kViridisRows);
    default: return RgbLinear();
    }
}

QByteArray Resample(const SControlLists &c)
{
    QByteArray table(3 * 1024, '\0');
    const qint64 n = c.red.size();
    for (int i = 0; i < 1024; ++i) {
        const double pos = (i / 1023.0) * double(n - 1);
        qint64 k = qint64(pos);
        // The last entry falls on control n - 1; stepping back one interval makes f 1 there, so
        // the last control is met without reading past the list.
        if (k > n - 2)
            k = n - 2;
        const double f = pos - double(k);
        const Controls *lists[3] = {&c.red, &c.green, &c.blue};
        for (int channel = 0; channel < 3; ++channel) {
            const Controls &l = *lists[channel];
            // Truncates, not rounds. For controls 0, 128, 255 entry 256 lies at 256 / 1023 * 2 =
            // 0.5005, which gives 64.06 and is stored as 64.
            table[3 * i + channel] = char(quint8(qint64(double(l[k + 1] - l[k]) * f + double(l[k]))));
        }
    }
    return table;
}

QVector<SColormapPreset> &Store()
{
    static QVector<SColormapPreset> store;
    return store;
}
} // namespace

void BuildColormapTables()
{
    // A second fill would append duplicates and could move the presets that callers already point
    // to.
    QVector<SColormapPreset> &store = Store();
    if (!store.isEmpty())
        return;
    for (int p = 0; p < ColormapNames().size(); ++p) {
        const SControlLists controls = ControlsOf(p);
        store.append(SColormapPreset{controls.red, controls.green, controls.blue, Resample(controls)});
    }
}

const SColormapPreset *ColormapPreset(qint64 index)
{
    BuildColormapTables();
    return IsColormapPresetIndex(index) ? &Store()[int(index)] : nullptr;
}

// Tests against the names, not the store, so it gives the right answer before the tables are
// built; the two agree once they are, with one preset per name.
bool IsColormapPresetIndex(qint64 index)
{
    return index >= 0 && index < ColormapNames().size();
}

const unsigned char *ColormapTableBytes(const SColormapSettings &settings)
{
    const SColormapPreset *preset = ColormapPreset(settings.preset);
    return preset ? reinterpret_cast<const unsigned char *>(preset->table.constData()) : nullptr;
}
