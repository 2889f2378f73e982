/*
 * Pins the colormap presets at each stage they pass through: the control rows of a preset, the
 * table of 1024 RGB entries, the colour a settings record returns for a value, and the painted
 * pixmap. Presets are addressed by index, 0 to 17, and a settings record selects one through its
 * preset field. Two small helpers read a single table entry or control row as a QColor, so the
 * tests can list expected colours. The tables belong to the store and are shared by the records
 * that select them.
 */
#include "view/colormaps/ColormapPresetStore.h"

#include "foundation/NameLists.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/colormaps/SColormapSettings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cfloat>
#include <cmath>

namespace
{
// Entries are three consecutive bytes, so entry 512 is read from bytes 1536 to 1538. The table
// pointer is not checked: the preset must lie in 0..17 and i in 0..1023.
QColor Entry(qint32 preset, int i)
{
    SColormapSettings settings;
    settings.preset = preset;
    const unsigned char *table = ColormapTableBytes(settings);
    return QColor(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
}
} // namespace

TEST(ColormapPresetStoreTest, TableEntriesOfTheFullySpecifiedPresets)
{
    // Entries 511 and 512 sit on either side of the middle of the table, where gray steps from 127
    // to 128 and zebra drops from 129 to 125. Entries 0 and 1023 pin the two ends.
    const qint32 gray = 12, red = 9, zebra = 8, rgbLinear = 17, hsv = 2, jet = 3, viridis = 16;
    struct SCase
    {
        qint32 preset;
        int entry;
        QColor colour;
    } cases[] = {
        {gray, 0, QColor(0, 0, 0)},        {gray, 511, QColor(127, 127, 127)}, {gray, 512, QColor(128, 128, 128)},
        {gray, 1023, QColor(255, 255, 255)}, {red, 512, QColor(125, 0, 0)},    {zebra, 511, QColor(129, 129, 129)},
        {zebra, 512, QColor(125, 125, 125)}, {rgbLinear, 0, QColor(0, 0, 255)}, {rgbLinear, 512, QColor(0, 255, 0)},
        {rgbLinear, 1023, QColor(255, 0, 0)}, {hsv, 1023, QColor(255, 0, 23)},  {jet, 0, QColor(0, 0, 135)},
        {viridis, 0, QColor(68, 1, 84)},    {viridis, 1023, QColor(250, 230, 34)},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(Entry(c.preset, c.entry), c.colour) << c.preset << " " << c.entry;
}

TEST(ColormapPresetStoreTest, EveryNameHasAPresetOfItsCountAndNothingLiesPast)
{
    // Indexed by preset number, so the order matters. The number of control rows varies from 3 to
    // 256, while the table is 3072 bytes (1024 entries of 3) for every preset.
    const int counts[] = {67, 81, 64, 64, 64, 255, 256, 255, 20, 3, 3, 3, 3, 255, 255, 255, 255, 101};
    ASSERT_EQ(ColormapNames().size(), 18);
    for (int p = 0; p < 18; ++p) {
        const SColormapPreset *preset = ColormapPreset(p);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->red.size(), counts[p]) << p;
        EXPECT_EQ(preset->green.size(), counts[p]) << p;
        EXPECT_EQ(preset->blue.size(), counts[p]) << p;
        EXPECT_EQ(preset->table.size(), 3072) << p;
    }
    SColormapSettings past;
    // The nearest index on each side of the valid range has to give a null table, not a
    // neighbour's bytes.
    for (qint32 index : {-1, 18}) {
        past.preset = index;
        EXPECT_EQ(ColormapTableBytes(past), nullptr) << index;
    }
}

TEST(ColormapPresetStoreTest, ANewRecordAndItsRange)
{
    SColormapSettings settings;
    EXPECT_EQ(settings.preset, 17);
    EXPECT_EQ(settings.span, 1.0);
    // A new record holds an empty local range, with its minimum above its maximum.
    EXPECT_EQ(settings.localMin, DBL_MAX);
    EXPECT_EQ(settings.localMax, -DBL_MAX);
    EXPECT_FALSE(settings.bindToLocal);
    settings.SetRange(2.0, 2.0);
    // The span is the width of the range plus DBL_EPSILON, so a range with equal ends still has a
    // span above zero to divide by.
    EXPECT_EQ(settings.span, DBL_EPSILON);
    settings.preset = 12;
    settings.SetRange(0.0, 1.0);
    EXPECT_EQ(settings.ColorAt(0.0), QColor(128, 128, 128));
    EXPECT_EQ(settings.ColorAt(0.5), QColor(64, 64, 64));
    EXPECT_EQ(settings.ColorAt(1.0), QColor(0, 0, 0));
}

namespace
{
// The control values are cut to whole numbers, not rounded, so the expected colours below are the
// integer parts. As above, the preset must exist and have that row.
QColor Control(qint32 preset, int row)
{
    const SColormapPreset *p = ColormapPreset(preset);
    return QColor(int(p->red[row]), int(p->green[row]), int(p->blue[row]));
}
} // namespace

TEST(ColormapPresetStoreTest, GivenRowsOfThePerceptualAndSmoothPresets)
{
    // Most of these presets have 255 rows, which makes 254 their last; bty has 256 and is also
    // checked at 255. Rows 0 and 254 of viridis equal entries 0 and 1023 of its table.
    const qint32 rainbow = 5, bty = 6, btc = 7, magma = 13, inferno = 14, plasma = 15, viridis = 16;
    struct SCase
    {
        qint32 preset;
        int row;
        QColor colour;
    } cases[] = {
        {magma, 0, QColor(0, 0, 3)},         {magma, 254, QColor(251, 250, 189)},
        {inferno, 0, QColor(0, 0, 3)},       {inferno, 254, QColor(250, 253, 160)},
        {plasma, 0, QColor(12, 7, 134)},     {plasma, 254, QColor(240, 246, 35)},
        {viridis, 0, QColor(68, 1, 84)},     {viridis, 127, QColor(32, 143, 140)},
        {viridis, 254, QColor(250, 230, 34)}, {rainbow, 0, QColor(45, 0, 36)},
        {rainbow, 144, QColor(123, 197, 70)}, {rainbow, 192, QColor(254, 180, 134)},
        {rainbow, 254, QColor(255, 255, 255)}, {bty, 0, QColor(7, 7, 254)},
        {bty, 128, QColor(163, 163, 179)},   {bty, 254, QColor(253, 253, 28)},
        {bty, 255, QColor(254, 254, 13)},    {btc, 0, QColor(0, 0, 40)},
        {btc, 112, QColor(2, 184, 248)},     {btc, 240, QColor(224, 255, 255)},
        {btc, 254, QColor(255, 255, 255)},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(Control(c.preset, c.row), c.colour) << c.preset << " row " << c.row;
}

TEST(ColormapPresetStoreTest, SmoothPresetsKeepTheirStatedCourse)
{
    const SColormapPreset &rainbow = *ColormapPreset(5);
    const SColormapPreset &bty = *ColormapPreset(6);
    const SColormapPreset &btc = *ColormapPreset(7);
    for (int r = 0; r < 255; ++r) {
        // Comparing two truth values checks both directions at once: red is 255 from row 194 on,
        // and at no row before it.
        EXPECT_EQ(rainbow.red[r] == 255, r >= 194) << r;
        EXPECT_EQ(btc.red[r] == 0, r <= 111) << r;
        EXPECT_EQ(btc.green[r] == 255, r >= 169) << r;
        EXPECT_EQ(btc.blue[r] == 255, r >= 120) << r;
        if (r > 0) {
            EXPECT_GE(btc.green[r], btc.green[r - 1]) << r;
            EXPECT_GE(btc.blue[r], btc.blue[r - 1]) << r;
            // The red of btc is zero up to row 111, so its rise is compared from row 113 against
            // row 112 onwards.
            if (r > 112) {
                EXPECT_GE(btc.red[r], btc.red[r - 1]) << r;
            }
        }
    }
    EXPECT_EQ(bty.red, bty.green);
    // This loop runs to 255 because bty has one row more than the two presets above.
    for (int r = 1; r < 256; ++r) {
        EXPECT_GE(bty.red[r], bty.red[r - 1]) << r;
        EXPECT_LE(bty.blue[r], bty.blue[r - 1]) << r;
    }
}

TEST(ColormapPresetStoreTest, ColorAtRunsAgainstTheTableAndStopsOneShort)
{
    // Low values take colours from the far end of the preset, but not its last one: gray gives 128
    // at 0.0 although its table ends in 255, then 64 at 0.5 and 0 at 1.0. Values outside the range
    // are clamped, so -3.0 acts as 0.0 and 7.0 as 1.0. NaN gives the same colour as the upper end.
    const qint32 gray = 12, jet = 3, red = 9;
    struct SCase
    {
        qint32 preset;
        double value;
        QColor colour;
    } cases[] = {
        {gray, 0.0, QColor(128, 128, 128)}, {gray, 0.5, QColor(64, 64, 64)}, {gray, 1.0, QColor(0, 0, 0)},
        {gray, std::nan(""), QColor(0, 0, 0)}, {gray, -3.0, QColor(128, 128, 128)}, {gray, 7.0, QColor(0, 0, 0)},
        {jet, 0.0, QColor(151, 0, 0)},      {jet, 1.0, QColor(0, 0, 135)},   {red, 0.0, QColor(125, 0, 0)},
        {red, 0.5, QColor(62, 0, 0)},
    };
    for (const SCase &c : cases) {
        SColormapSettings settings;
        settings.preset = c.preset;
        const QColor colour = settings.ColorAt(c.value);
        EXPECT_EQ(colour, c.colour) << c.preset << " at " << c.value;
        EXPECT_EQ(colour.alpha(), 255);
    }
    SColormapSettings collapsed;
    collapsed.preset = gray;
    // With a span of only DBL_EPSILON the value 2.0 is still the low end, while 2.1 lies far
    // beyond the span and is clamped to the high end.
    collapsed.SetRange(2.0, 2.0);
    EXPECT_EQ(collapsed.ColorAt(2.0), QColor(128, 128, 128));
    EXPECT_EQ(collapsed.ColorAt(2.1), QColor(0, 0, 0));
    collapsed.SetRange(0.0, 1.0);
    EXPECT_EQ(collapsed.span, 1.0 + DBL_EPSILON);
    EXPECT_EQ(collapsed.ColorAt(1.0), QColor(0, 0, 0));
}

TEST(ColormapPresetStoreTest, ASecondRecordLeavesTheStoreAsItWas)
{
    SColormapSettings first;
    const unsigned char *bytes = ColormapTableBytes(first);
    // QByteArray makes its own copy here, so the later comparison would notice a change to the
    // bytes behind the pointer.
    const QByteArray copy(reinterpret_cast<const char *>(bytes), 3072);
    SColormapSettings second;
    EXPECT_EQ(ColormapTableBytes(second), bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(bytes), 3072), copy);
    EXPECT_EQ(ColormapPreset(17)->red.size(), 101);
}

TEST(ColormapPresetStoreTest, PixmapRunsFromTheHighEndOnTopToTheLowEnd)
{
    SColormapSettings settings;
    settings.preset = 9;
    const QImage image = ColormapPixmap(settings, 10).toImage();
    ASSERT_EQ(image.size(), QSize(2, 10));
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(QColor(image.pixel(x, 0)), QColor(255, 0, 0)) << x;
        EXPECT_EQ(QColor(image.pixel(x, 9)), QColor(0, 0, 0)) << x;
    }
    const QColor middle(image.pixel(0, 5));
    // Ten rows cover 255 levels of red, about 28 a row, and row 5 lies just below the exact
    // middle, hence the wide tolerance.
    EXPECT_NEAR(middle.red(), 125, 30);
    EXPECT_EQ(middle.green(), 0);
    EXPECT_TRUE(ColormapPixmap(settings, 0).isNull());
    settings.preset = 18;
    EXPECT_TRUE(ColormapPixmap(settings, 10).isNull());
}
