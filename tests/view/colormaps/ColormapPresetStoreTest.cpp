#include "view/colormaps/ColormapPresetStore.h"

#include "foundation/NameLists.h"
#include "view/colormaps/SColormapSettings.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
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
    EXPECT_EQ(settings.localMin, DBL_MAX);
    EXPECT_EQ(settings.localMax, -DBL_MAX);
    EXPECT_FALSE(settings.bindToLocal);
    settings.SetRange(2.0, 2.0);
    EXPECT_EQ(settings.span, DBL_EPSILON);
    settings.preset = 12;
    settings.SetRange(0.0, 1.0);
    EXPECT_EQ(settings.ColorAt(0.0), QColor(128, 128, 128));
    EXPECT_EQ(settings.ColorAt(0.5), QColor(64, 64, 64));
    EXPECT_EQ(settings.ColorAt(1.0), QColor(0, 0, 0));
}
