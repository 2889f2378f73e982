#include "view/colormaps/ColormapPresetStore.h"

#include "foundation/NameLists.h"
#include "view/colormaps/SColormapSettings.h"

#include <array>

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
    for (qint64 v = from; step > 0 ? v <= to : v >= to; v += step)
        c.append(v);
}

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

SControlLists Zebra()
{
    SControlLists p;
    for (int r = 0; r < 20; ++r)
        p.red.append(r % 2 ? 255 : 0);
    p.green = p.blue = p.red;
    return p;
}

SControlLists RgbLinear()
{
    SControlLists p;
    p.red = Join({Of(51, 0), Steps(10, 240, 10), Of(26, 255)});
    p.green = Join({Steps(0, 240, 10), Of(51, 255), Steps(240, 0, -10)});
    p.blue = Join({Of(26, 255), Steps(240, 0, -10), Of(50, 0)});
    return p;
}

SControlLists Ramp(int channel, qint64 middle)
{
    const Controls ramp{0, middle, 255};
    SControlLists p{Of(3, 0), Of(3, 0), Of(3, 0)};
    (channel == 0 ? p.red : channel == 1 ? p.green : p.blue) = ramp;
    return p;
}

// Rows of the smooth presets known so far, as (row, red, green, blue); the
// rows between are interpolated linearly until the full lists are added.
SControlLists Through(int count, std::initializer_list<std::array<qint64, 4>> rows)
{
    SControlLists p;
    const std::array<qint64, 4> *previous = nullptr;
    for (const std::array<qint64, 4> &row : rows) {
        if (previous) {
            const qint64 from = (*previous)[0];
            for (qint64 r = from + 1; r <= row[0]; ++r) {
                const double f = double(r - from) / double(row[0] - from);
                p.red.append(qint64((*previous)[1] + f * double(row[1] - (*previous)[1])));
                p.green.append(qint64((*previous)[2] + f * double(row[2] - (*previous)[2])));
                p.blue.append(qint64((*previous)[3] + f * double(row[3] - (*previous)[3])));
            }
        } else {
            p.red.append(row[1]);
            p.green.append(row[2]);
            p.blue.append(row[3]);
        }
        previous = &row;
    }
    Q_ASSERT(p.red.size() == count);
    (void)count;
    return p;
}

SControlLists ControlsOf(int preset)
{
    switch (preset) {
    case 0: return Nasa1();
    case 1: return Nasa2();
    case 2: return Hsv();
    case 3: return Jet();
    case 4: return Hot();
    case 5:
        return Through(255, {{0, 45, 0, 36}, {16, 58, 10, 109}, {32, 23, 69, 143}, {48, 24, 93, 139},
                             {64, 27, 115, 135}, {80, 32, 134, 128}, {96, 40, 152, 113}, {112, 51, 168, 95},
                             {128, 72, 183, 77}, {144, 123, 197, 70}, {160, 177, 200, 80}, {176, 233, 192, 98},
                             {192, 254, 180, 134}, {208, 255, 185, 179}, {224, 255, 201, 201},
                             {240, 255, 223, 223}, {254, 255, 255, 255}});
    case 6:
        return Through(256, {{0, 7, 7, 254}, {16, 68, 68, 230}, {32, 88, 88, 217}, {48, 103, 103, 208},
                             {64, 116, 116, 201}, {80, 128, 128, 195}, {96, 140, 140, 190}, {112, 152, 152, 185},
                             {128, 163, 163, 179}, {144, 174, 174, 172}, {160, 186, 186, 164},
                             {176, 197, 197, 155}, {192, 209, 209, 144}, {208, 220, 220, 130},
                             {224, 232, 232, 112}, {240, 243, 243, 84}, {254, 253, 253, 28}, {255, 254, 254, 13}});
    case 7:
        return Through(255, {{0, 0, 0, 40}, {16, 0, 41, 95}, {32, 0, 66, 122}, {48, 0, 90, 147}, {64, 0, 114, 173},
                             {80, 0, 138, 198}, {96, 0, 160, 222}, {112, 2, 184, 248}, {128, 20, 197, 255},
                             {144, 53, 219, 255}, {160, 85, 242, 255}, {176, 115, 255, 255},
                             {192, 143, 255, 255}, {208, 171, 255, 255}, {224, 197, 255, 255},
                             {240, 224, 255, 255}, {254, 255, 255, 255}});
    case 8: return Zebra();
    case 9: return Ramp(0, 125);
    case 10: return Ramp(1, 125);
    case 11: return Ramp(2, 125);
    case 12: {
        SControlLists p;
        p.red = p.green = p.blue = Controls{0, 128, 255};
        return p;
    }
    case 13: return Through(255, {{0, 0, 0, 3}, {254, 251, 250, 189}});
    case 14: return Through(255, {{0, 0, 0, 3}, {254, 250, 253, 160}});
    case 15: return Through(255, {{0, 12, 7, 134}, {254, 240, 246, 35}});
    case 16: return Through(255, {{0, 68, 1, 84}, {127, 32, 143, 140}, {254, 250, 230, 34}});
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
        if (k > n - 2)
            k = n - 2;
        const double f = pos - double(k);
        const Controls *lists[3] = {&c.red, &c.green, &c.blue};
        for (int channel = 0; channel < 3; ++channel) {
            const Controls &l = *lists[channel];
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

bool IsColormapPresetIndex(qint64 index)
{
    return index >= 0 && index < ColormapNames().size();
}

const unsigned char *ColormapTableBytes(const SColormapSettings &settings)
{
    const SColormapPreset *preset = ColormapPreset(settings.preset);
    return preset ? reinterpret_cast<const unsigned char *>(preset->table.constData()) : nullptr;
}
