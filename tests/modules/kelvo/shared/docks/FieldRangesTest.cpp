// What the number fields of the solver, boundary-condition and block docks
// take, and the fault they name for what they do not; the marks an export
// asks for.
#include "modules/kelvo/shared/docks/FieldRanges.h"

#include "core/simulation/FieldMarks.h"
#include "gui/widgets/CLineEdit.h"

#include <QDockWidget>
#include <QLabel>

#include <gtest/gtest.h>

// Puts text into number fields and compares the fault named for it, and whether it can be stored,
// with tables of expected results. SetFieldRange gives a field its rule, FieldFault words the
// complaint and FieldStorable reduces it to yes or no, so the two must agree for each table row.
// The other tests attach TrackFieldMarks to a dock, whose callback tells which simulation the dock
// shows. A bad text then appears in FieldMarks under that simulation's id, and goes away once the
// text is mended or the field is deleted, disabled or hidden.
TEST(FieldRangesTest, EachRangeTakesItsNumbersAndNamesTheFaultOfOthers)
{
    const struct {
        EFieldRange range;
        const char *text;
        // The words after "which" in the message; an empty string means that the text is taken and
        // can be stored.
        const char *fault;
    } cases[] = {
        {EFieldRange::Finite, "-3.5", ""},
        {EFieldRange::Finite, "", ""},
        {EFieldRange::Finite, "1e400", "is no finite number"},
        {EFieldRange::Finite, "inf", "is no finite number"},
        {EFieldRange::Finite, "nan", "is no finite number"},
        {EFieldRange::Positive, "1e-300", ""},
        {EFieldRange::Positive, "0", "must be above 0"},
        {EFieldRange::Positive, "1,5e5", "is no finite number"},
        {EFieldRange::NotNegative, "0", ""},
        {EFieldRange::NotNegative, "-1e-9", "must not be below 0"},
        {EFieldRange::AboveOne, "1.4", ""},
        {EFieldRange::AboveOne, "1", "must be above 1"},
        {EFieldRange::AboveOne, "0.5", "must be above 1"},
        {EFieldRange::Integer, "-7", ""},
        {EFieldRange::Integer, "2.5", "is no whole number"},
        // What a boundary-condition dock shows for faces that differ.
        {EFieldRange::Positive, "-Multiple-", ""},
    };
    QDockWidget dock;
    // The field has no accessible name here, so the message takes "Pressure [Pa]" from this label,
    // whose object name differs from the field's in the last letter alone: T for the label, E for
    // the field.
    auto *label = new QLabel("Pressure [Pa]", &dock);
    label->setObjectName("m_pPressureT");
    auto *field = new CLineEdit(&dock);
    field->setObjectName("m_pPressureE");
    // One field serves every row, so each call of SetFieldRange has to replace the range of the
    // row before. The field is not passed to SetNumberFieldsFinite, and its empty text is taken
    // even without a placeholder.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as range " + std::to_string(int(c.range)));
        SetFieldRange(*field, c.range);
        field->setText(c.text);
        // The two-argument arg fills %1 and %2 in one pass, so a percent sign in the typed text
        // could not be taken for a place marker. For "0" as Positive it gives: the field "Pressure
        // [Pa]" holds "0", which must be above 0.
        const QString expected =
            *c.fault ? QString("the field \"Pressure [Pa]\" holds \"%1\", which %2").arg(c.text, c.fault) : QString();
        EXPECT_EQ(FieldFault(*field).toStdString(), expected.toStdString());
        EXPECT_EQ(FieldStorable(field), !*c.fault);
    }
}

TEST(FieldRangesTest, AFieldIsMarkedForItsSimulationUntilItsTextCanBeStored)
{
    QDockWidget dock;
    auto *field = new CLineEdit(&dock);
    // With neither a label nor an accessible name, the message falls back on the object name:
    // m_pScaleE is reported as "Scale".
    field->setObjectName("m_pScaleE");
    SetFieldRange(*field, EFieldRange::Positive);
    qint64 simulation = 41;
    // The callback reads the variable by reference, so a later change of the id is seen without
    // tracking the dock anew.
    TrackFieldMarks(dock, [&simulation] { return simulation; });
    field->setText("-1");
    EXPECT_EQ(FieldMarks::First(41), "the field \"Scale\" holds \"-1\", which must be above 0");
    EXPECT_TRUE(FieldMarks::First(42).isEmpty());
    // Shown for another simulation, the mark goes with it.
    simulation = 42;
    // Marking the field under 42 must also withdraw its mark under 41, or the first simulation
    // would stay refused for a text it no longer shows.
    field->setText("-2");
    EXPECT_TRUE(FieldMarks::First(41).isEmpty());
    EXPECT_FALSE(FieldMarks::First(42).isEmpty());
    field->setText("2");
    EXPECT_TRUE(FieldMarks::First(42).isEmpty());
    // The text "x" is no number, so the field should carry a mark again when it is deleted;
    // otherwise the last check would hold without deletion doing anything.
    field->setText("x");
    delete field;
    EXPECT_TRUE(FieldMarks::First(42).isEmpty());
}

// A field without a placeholder has no empty value: emptied, it is marked
// with what it must hold; one the form gives a placeholder ("Default") takes
// the empty text. Point fields take exactly three numbers, each in range.
TEST(FieldRangesTest, EmptyAndPointFieldsNameWhatTheyMustHold)
{
    const struct {
        const char *placeholder;
        bool point;
        EFieldRange range;
        const char *text;
        // Here the fault is everything after the field's name, since an empty field and a wrong
        // text are worded differently.
        const char *fault;
    } cases[] = {
        {"", false, EFieldRange::Positive, "", "is empty, but must hold a number above 0"},
        {"", false, EFieldRange::Finite, "", "is empty, but must hold a finite number"},
        {"", false, EFieldRange::Count, "", "is empty, but must hold a whole number from 1"},
        {"", false, EFieldRange::UnitInterval, "", "is empty, but must hold a number from 0 to 1"},
        {"Default", false, EFieldRange::Positive, "", ""},
        {"", false, EFieldRange::Count, "0", "holds \"0\", which must be at least 1"},
        {"", false, EFieldRange::Count, "2.5", "holds \"2.5\", which is no whole number"},
        {"", false, EFieldRange::Count, "12", ""},
        {"Default", true, EFieldRange::Positive, "", ""},
        {"", true, EFieldRange::Positive, "", "is empty, but must hold three numbers above 0"},
        {"Default", true, EFieldRange::Positive, "1,5e5", "holds \"1,5e5\", which is not three finite numbers"},
        {"Default", true, EFieldRange::Finite, "1 2", "holds \"1 2\", which is not three finite numbers"},
        {"Default", true, EFieldRange::Finite, "1 nan 2", "holds \"1 nan 2\", which is not three finite numbers"},
        {"Default", true, EFieldRange::Positive, "1 0 2", "holds \"1 0 2\", which must be three numbers above 0"},
        {"Default", true, EFieldRange::Positive, "1, 2, 3", ""},
        {"Default", true, EFieldRange::Finite, "-1 2 -3", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.point ? " in a point field" : "") + " of range " +
                     std::to_string(int(c.range)));
        // Each row gets its own dock and field, because the kind is fixed by the constructor's
        // argument and the placeholder differs between rows.
        QDockWidget dock;
        auto *field = new CLineEdit(&dock, c.point ? 3 : 2);
        field->setObjectName("m_pRefMomentsLengthE");
        // The accessible name wins over the object name: the message says "Moments Reference
        // Length" and nothing made from m_pRefMomentsLengthE.
        field->setAccessibleName("Moments Reference Length");
        field->setPlaceholderText(c.placeholder);
        // The general rule for the dock comes first and the field's own range second. The expected
        // faults name the own range, such as "a number above 0", so the later call must decide.
        SetNumberFieldsFinite(dock);
        SetFieldRange(*field, c.range);
        // A point field stays kind 3 whatever its range. A field made as kind 2 becomes kind 1
        // when its range is Count, and stays 2 for the other ranges in the table.
        EXPECT_EQ(field->GetKind(), c.point ? 3 : c.range == EFieldRange::Count ? 1 : 2);
        field->setText(c.text);
        const QString expected =
            *c.fault ? QString("the field \"Moments Reference Length\" %1").arg(c.fault) : QString();
        EXPECT_EQ(FieldFault(*field).toStdString(), expected.toStdString());
        EXPECT_EQ(FieldStorable(field), !*c.fault);
    }
}

// A marked field refuses its simulation's file only while the file takes
// it: disabled or hidden by its dock's rules, it refuses nothing.
TEST(FieldRangesTest, AMarkCountsOnlyWhileItsFieldIsInUse)
{
    QDockWidget dock;
    auto *contents = new QWidget(&dock);
    dock.setWidget(contents);
    auto *field = new CLineEdit(contents);
    field->setObjectName("m_pTemperatureE");
    field->setAccessibleName("Temperature [K]");
    SetNumberFieldsFinite(dock);
    SetFieldRange(*field, EFieldRange::Positive);
    TrackFieldMarks(dock, [] { return qint64(7); });
    dock.show();
    // A new field is already empty, so it is filled first to make the empty text that follows a
    // real change.
    field->setText("300");
    field->setText("");
    const std::string fault = "the field \"Temperature [K]\" is empty, but must hold a number above 0";
    EXPECT_EQ(FieldMarks::First(7).toStdString(), fault);
    field->setEnabled(false);
    EXPECT_TRUE(FieldMarks::First(7).isEmpty());
    field->setEnabled(true);
    // Hiding the field itself takes it out of use, unlike hiding the dock around it further down.
    // A widget in a closed dock is not visible either, so plain visibility cannot decide whether
    // the mark counts.
    field->hide();
    EXPECT_TRUE(FieldMarks::First(7).isEmpty());
    field->show();
    // The dock closed still holds the field its simulation's file gets.
    dock.hide();
    EXPECT_EQ(FieldMarks::First(7).toStdString(), fault);
    // The text is mended while the dock is still closed, and the mark must go all the same.
    field->setText("250");
    EXPECT_TRUE(FieldMarks::First(7).isEmpty());
}
