/*
 * Checks that a property descriptor stores only the string entries that differ from their
 * defaults, and that the getters read them back. A table of descriptors, built directly or by the
 * Make functions, is flattened by StringEntries into maps and compared with the expected entries.
 * Caption and With compose those expectations, so a row names just what its builder adds.
 * TypedTablesEmpty confirms that nothing landed outside the string table.
 */
#include "foundation/pack/CDataProperty.h"
#include "foundation/pack/PropertyBuilders.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

using Entries = QMap<QString, QString>;

// Pairs the two parallel lists by index. The map sorts by name, so comparisons do not depend on
// the order in which a builder stored its entries.
Entries StringEntries(const CDataPack &pack)
{
    Entries entries;
    for (int i = 0; i < pack.StringNames.size(); ++i)
        entries.insert(pack.StringNames.at(i), pack.StringValues.at(i));
    return entries;
}

// Text mode keeps every value in the string table.
bool TypedTablesEmpty(const CDataPack &pack)
{
    // The pack is const, so the string lists are emptied on a copy; IsEmpty then speaks for the
    // remaining tables alone.
    CDataPack typedOnly(pack);
    typedOnly.StringNames.clear();
    typedOnly.StringValues.clear();
    return typedOnly.IsEmpty();
}

Entries Caption(const QString &kind)
{
    return {{"Category", "Cat"}, {"Name", "Key"}, {"Text", "Caption"}, {"Property", kind}};
}

// Takes entries by value, so the caller's map stays as it was; a key present in both maps ends up
// with the value from more.
Entries With(Entries entries, const Entries &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        entries.insert(it.key(), it.value());
    return entries;
}

struct DescriptorCase {
    const char *what;
    CDataProperty property;
    Entries entries;
};

TEST(CDataProperty, HoldsOnlyWhatDiffersFromTheDefaults)
{
    // Kind 0 is stored as "0" while kind 12 leaves no Property entry, because 12 is the default.
    // Empty texts and a range or validator of 999999 are left out too. The slider value is the
    // exception: at its default it is written as the word "Default".
    const DescriptorCase cases[] = {
        {"plain line edit", CDataProperty("Hidden", "Name", "Display Name", 0, ""),
         {{"Category", "Hidden"}, {"Name", "Name"}, {"Text", "Display Name"}, {"Property", "0"}}},
        {"caption only kind", CDataProperty("Cat", "Key", "Caption", 12, "v"),
         {{"Category", "Cat"}, {"Name", "Key"}, {"Text", "Caption"}, {"Value", "v"}}},
        {"line edit at builder defaults", MakeLineEditProperty("Cat", "Key", "Caption", true, "", "", 999999),
         Caption("0")},
        {"line edit with parameters", MakeLineEditProperty("Cat", "Key", "Caption", false, "Default", "x", 1),
         With(Caption("0"), {{"Value", "x"}, {"IsReadOnly", "0"}, {"PlaceHolder", "Default"}, {"Validator", "1"}})},
        {"combo box", MakeComboBoxProperty("Cat", "Key", "Caption", {"A", "B"}, "1"),
         With(Caption("4"), {{"Value", "1"}, {"PossibleValues", "A,B"}})},
        {"combo box without choices", MakeComboBoxProperty("Cat", "Key", "Caption", {}, ""), Caption("4")},
        {"button line edit",
         MakeButtonLineEditProperty("Cat", "Key", "Caption", "", ":/Icons/Delete.png", "0", true, 999999),
         With(Caption("5"), {{"Value", "0"}, {"Icon", ":/Icons/Delete.png"}})},
        {"button", MakeButtonProperty("Cat", "Key", "Caption", ":/Icons/unify.png"),
         With(Caption("6"), {{"Value", ":/Icons/unify.png"}})},
        {"spin box at builder defaults",
         MakeSpinBoxProperty("Cat", "Key", "Caption", QPoint(999999, 999999), "", "", true), Caption("8")},
        {"spin box with range", MakeSpinBoxProperty("Cat", "Key", "Caption", QPoint(-2, 5), "Auto", "3", false),
         With(Caption("8"), {{"Value", "3"}, {"Range", "-2,5"}, {"SpecialValueText", "Auto"}, {"IncludeSlider", "0"}})},
        {"slider", MakeSliderProperty("Cat", "Key", "Caption", QPointF(0, 2.5), 1.25, false),
         With(Caption("9"), {{"Value", "1.25"}, {"Range", "0,2.5"}, {"IsInt", "0"}})},
        {"slider without value", MakeSliderProperty("Cat", "Key", "Caption", QPointF(999999, 999999), 999999, true),
         With(Caption("9"), {{"Value", "Default"}})},
        {"range slider", MakeRangeSliderProperty("Cat", "Key", "Caption", QPointF(0, 10), QPointF(2, 3), true, false),
         With(Caption("10"), {{"Value", "2,3"}, {"Range", "0,10"}, {"IncludeSpinbox", "0"}})},
    };
    for (const DescriptorCase &c : cases) {
        EXPECT_TRUE(c.property.TextModeFlag) << c.what;
        // Whole maps are compared, so a superfluous entry fails the row just as a missing one
        // does.
        EXPECT_EQ(StringEntries(c.property), c.entries) << c.what;
        EXPECT_TRUE(TypedTablesEmpty(c.property)) << c.what;
    }
}

TEST(CDataProperty, ReadsKindAndParametersBack)
{
    const CDataProperty captionOnly("Cat", "Key", "Caption", 12, "");
    // No Property entry exists here, so the 12 comes from the fallback argument.
    EXPECT_EQ(captionOnly.GetInt("Property", 12), 12);

    const CDataProperty spin = MakeSpinBoxProperty("Cat", "Key", "Caption", QPoint(-2, 5), "", "3", true);
    EXPECT_EQ(spin.GetInt("Property", 12), CDataProperty::SpinBox);
    // The fallback (0, 1) differs from the expected point, so a match proves that the text "-2,5"
    // was found and parsed.
    EXPECT_EQ(spin.GetPoint("Range", QPoint(0, 1)), QPoint(-2, 5));
    EXPECT_EQ(spin.GetInt("Value", 999999), 3);
    EXPECT_TRUE(spin.GetBool("IncludeSlider", true));

    const CDataProperty range = MakeRangeSliderProperty("Cat", "Key", "Caption", QPointF(0, 1), QPointF(0.25, 0.5),
                                                        true, true);
    EXPECT_EQ(range.GetPointF("Value", QPointF(999999, 999999)), QPointF(0.25, 0.5));

    // Even without entries a descriptor is in text mode, so values set later go to the string
    // table.
    const CDataProperty empty;
    EXPECT_TRUE(empty.TextModeFlag);
    EXPECT_TRUE(empty.IsEmpty());
}

} // namespace
