// What the number fields of the solver, boundary-condition and block docks
// take, and the fault they name for what they do not; the marks an export
// asks for.
#include "modules/kelvo/shared/docks/FieldRanges.h"

#include "core/simulation/FieldMarks.h"
#include "gui/widgets/CLineEdit.h"

#include <QDockWidget>
#include <QLabel>

#include <gtest/gtest.h>

TEST(FieldRangesTest, EachRangeTakesItsNumbersAndNamesTheFaultOfOthers)
{
    const struct {
        EFieldRange range;
        const char *text;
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
    auto *label = new QLabel("Pressure [Pa]", &dock);
    label->setObjectName("m_pPressureT");
    auto *field = new CLineEdit(&dock);
    field->setObjectName("m_pPressureE");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as range " + std::to_string(int(c.range)));
        SetFieldRange(*field, c.range);
        field->setText(c.text);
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
    field->setObjectName("m_pScaleE");
    SetFieldRange(*field, EFieldRange::Positive);
    qint64 simulation = 41;
    TrackFieldMarks(dock, [&simulation] { return simulation; });
    field->setText("-1");
    EXPECT_EQ(FieldMarks::First(41), "the field \"Scale\" holds \"-1\", which must be above 0");
    EXPECT_TRUE(FieldMarks::First(42).isEmpty());
    // Shown for another simulation, the mark goes with it.
    simulation = 42;
    field->setText("-2");
    EXPECT_TRUE(FieldMarks::First(41).isEmpty());
    EXPECT_FALSE(FieldMarks::First(42).isEmpty());
    field->setText("2");
    EXPECT_TRUE(FieldMarks::First(42).isEmpty());
    field->setText("x");
    delete field;
    EXPECT_TRUE(FieldMarks::First(42).isEmpty());
}
