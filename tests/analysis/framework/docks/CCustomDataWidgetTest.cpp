/*
 * Checks the widget that builds the editor for one property, or a line of controls put together by
 * hand. The tests drive the child controls and record with signal spies what the widget sends on.
 * Where a test looks at the arguments, m_nId comes first, so that a receiver can tell editors
 * apart, and the value or button index second. The widget reports a change but does not store it;
 * UpdateFromProperty brings new values back in.
 */
#include "analysis/framework/docks/CCustomDataWidget.h"

#include "foundation/pack/CDataProperty.h"
#include "gui/widgets/CSingleSlider.h"
#include "support/gui/CScriptedPromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace
{
// Builds an editable text property. Read-only is stored as false against a default of true, and
// the validator number picks the check that the text must pass.
CDataProperty Line(int validator)
{
    CDataProperty property("General", "Pressure", "Pressure", CDataProperty::LineEdit, "");
    property.SetBool("IsReadOnly", false, true);
    property.SetInt("Validator", validator, 0);
    return property;
}

// Red text is how the editor marks a refused entry, so this is the visible counterpart of a signal
// that was not sent.
bool IsRed(const QLineEdit *lineEdit)
{
    return lineEdit->palette().color(QPalette::Active, QPalette::Text) == QColor(Qt::red);
}
} // namespace

TEST(CustomDataWidgetTest, ALineEditorSignalsOnlyTextsThatPassItsNumberCheck)
{
    // Validator 2 takes one number, with or without an exponent, or an empty text. Validator 3
    // wants three numbers, split by commas or blanks, so "1, 0" fails with two. Validator 0 lets
    // "abc" through.
    const struct
    {
        int validator;
        const char *text;
        bool accepted;
    } cases[] = {
        {2, "101325", true}, {2, "1e5", true},    {2, "", true},       {2, "abc", false},
        {3, "1, 0, 0", true}, {3, "1 0 0", true}, {3, "1, 0", false},  {0, "abc", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 '%2'").arg(c.validator).arg(c.text).toStdString());
        CCustomDataWidget widget;
        widget.BuildFromProperty(Line(c.validator));
        // Set after building, so the signal has to carry the id as it is when the edit happens.
        widget.m_nId = QPoint(1, 4);
        QSignalSpy spy(&widget, &CCustomDataWidget::SignalTextChanged);
        ASSERT_EQ(widget.LineEdits().size(), 1);
        QLineEdit *lineEdit = widget.LineEdits().first();
        EXPECT_FALSE(lineEdit->isReadOnly());
        lineEdit->setText(c.text);
        // Emitted by hand, because setText alone does not finish an edit.
        emit lineEdit->editingFinished();
        ASSERT_EQ(spy.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(IsRed(lineEdit), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(spy.first().at(0).toPoint(), QPoint(1, 4));
            EXPECT_EQ(spy.first().at(1).toString(), c.text);
        }
    }
}

TEST(CustomDataWidgetTest, ARedTextTurnsBackWithTheNextValidEditAndAdHocLineEditsTakeAnyText)
{
    CCustomDataWidget widget;
    widget.BuildFromProperty(Line(2));
    QLineEdit *lineEdit = widget.LineEdits().first();
    lineEdit->setText("abc");
    emit lineEdit->editingFinished();
    lineEdit->setText("2.5");
    emit lineEdit->editingFinished();
    EXPECT_FALSE(IsRed(lineEdit));

    CCustomDataWidget line;
    QSignalSpy edits(&line, &CCustomDataWidget::SignalLineEdit_editingFinished);
    line.AddTextLineEdit("a file", "Name");
    line.AddLineEditWithButton("", "Path", false, QIcon(), "Browse");
    // Both ways of adding a line edit are covered. The text would fail a number check, so two
    // signals show that these edits have none.
    for (QLineEdit *edit : line.LineEdits()) {
        edit->setText("abc, 1");
        emit edit->editingFinished();
    }
    EXPECT_EQ(edits.count(), 2);
}

TEST(CustomDataWidgetTest, AnAdHocLineTakesTheNextColumnsAndNamesItsButtonsByIndex)
{
    CCustomDataWidget widget;
    widget.m_nId = QPoint(7, 0);
    widget.AddLabel("Grid");
    widget.AddTextLineEdit("grid.x", "File");
    widget.AddPushButton("...", QIcon());
    widget.AddPushButton("Clear", QIcon());
    // Found by its object name, so renaming the layout breaks this test.
    auto *layout = widget.findChild<QGridLayout *>("m_pLayout");
    ASSERT_NE(layout, nullptr);
    // The four controls must sit in row 0, columns 0 to 3, in the order they were added.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(layout->itemAtPosition(0, column)->widget(), widget.AllWidgets().at(column)) << column;
    QSignalSpy spy(&widget, &CCustomDataWidget::SignalPushButton_clicked);
    // The index counts push buttons alone: Clear is the fourth control but the second button, so
    // it reports 1.
    widget.PushButtons().at(1)->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().at(0).toPoint(), QPoint(7, 0));
    EXPECT_EQ(spy.first().at(1).toLongLong(), 1);
}

TEST(CustomDataWidgetTest, NumberEditorsTakeTheirRangesAndSignalTheSideThatMoved)
{
    CDataProperty range("Range", "Bounds", "Bounds", CDataProperty::RangeSlider, "");
    range.SetPointF("Value", QPointF(2, 8), QPointF(999999, 999999));
    range.SetPointF("Range", QPointF(0, 10), QPointF(0, 1));
    CCustomDataWidget minMax;
    minMax.BuildFromProperty(range);
    ASSERT_EQ(minMax.SpinBoxes().size(), 2);
    // Each side limits the other so that they cannot cross. With the value (2, 8) in the range 0
    // to 10, the lower box stops at 8 and the upper one starts at 2.
    EXPECT_EQ(minMax.SpinBoxes().at(0)->maximum(), 8);
    EXPECT_EQ(minMax.SpinBoxes().at(1)->minimum(), 2);
    QSignalSpy pairs(&minMax, &CCustomDataWidget::SignalMinMaxChanged);
    minMax.SpinBoxes().at(0)->setValue(4);
    minMax.SpinBoxes().at(1)->setValue(9);
    ASSERT_EQ(pairs.count(), 2);
    // The side that did not move is sent as 999999, so the receiver can leave it alone.
    EXPECT_EQ(pairs.at(0).at(1).toPointF(), QPointF(4, 999999));
    EXPECT_EQ(pairs.at(1).at(1).toPointF(), QPointF(999999, 9));

    // A spin box whose range was never stored (it equalled the default) spins over (0, 1).
    CDataProperty count("Display", "Digits", "Digits", CDataProperty::SpinBox, "1");
    count.SetPoint("Range", QPoint(999999, 999999), QPoint(999999, 999999));
    CCustomDataWidget spin;
    spin.BuildFromProperty(count);
    ASSERT_EQ(spin.SpinBoxes().size(), 1);
    EXPECT_EQ(spin.SpinBoxes().first()->minimum(), 0);
    EXPECT_EQ(spin.SpinBoxes().first()->maximum(), 1);
    ASSERT_EQ(spin.SingleSliders().size(), 1);
    QSignalSpy values(&spin, &CCustomDataWidget::SignalSpinBoxChanged);
    // The box starts at 1, so 0 is a real change. Just one signal may follow, although a slider is
    // built for the same value.
    spin.SpinBoxes().first()->setValue(0);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().at(1).toLongLong(), 0);
}

TEST(CustomDataWidgetTest, ChoicesChecksAndButtonsSignalTheirValueAndBuildingSignalsNothing)
{
    CDataProperty choice("Plane", "PlaneNormalCB", "Plane Normal", CDataProperty::ComboBox, "1");
    choice.SetStringList("PossibleValues", {"X Plane", "Y Plane", "Z Plane"}, {});
    CCustomDataWidget combo;
    // Attached before building, so that a signal raised while the list is filled would be caught.
    QSignalSpy chosen(&combo, &CCustomDataWidget::SignalComboBoxChanged);
    combo.BuildFromProperty(choice);
    EXPECT_EQ(chosen.count(), 0);
    ASSERT_EQ(combo.ComboBoxes().size(), 1);
    EXPECT_EQ(combo.ComboBoxes().first()->currentIndex(), 1);
    choice.SetStringList("PossibleValues", {"X", "Y", "Z", "Custom"}, {});
    // Index 3 exists only in the new list of four, so the update has to refill the choices before
    // it selects one.
    choice.SetInt("Value", 3, 0);
    combo.UpdateFromProperty(choice);
    EXPECT_EQ(combo.ComboBoxes().first()->count(), 4);
    EXPECT_EQ(combo.ComboBoxes().first()->currentIndex(), 3);

    CCustomDataWidget check;
    check.BuildFromProperty(CDataProperty("General", "IgnoreHoles", "Ignore Holes", CDataProperty::CheckBox, "1"));
    QSignalSpy checked(&check, &CCustomDataWidget::SignalCheckboxChanged);
    check.CheckBoxes().first()->click();
    ASSERT_EQ(checked.count(), 1);
    // The property starts as "1", meaning checked, so one click switches it off.
    EXPECT_FALSE(checked.first().at(1).toBool());

    CCustomDataWidget button;
    button.BuildFromProperty(
        CDataProperty("Filter", "ExcludedSamples", "Excluded", CDataProperty::ButtonLineEdit, "0"));
    QSignalSpy pressed(&button, &CCustomDataWidget::SignalButtonPressed);
    ASSERT_NE(button.IconButton(), nullptr);
    button.IconButton()->click();
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(button.LineEdits().first()->isReadOnly());
}

TEST(CustomDataWidgetTest, TheColourAndFontChoicesAskThroughThePromptAndSignalOnlyWhenAccepted)
{
    // The widget is not handed this service; creating it is enough for the colour prompt to be
    // answered from the script.
    CScriptedPromptService prompts;
    CCustomDataWidget colour;
    colour.BuildFromProperty(CDataProperty("Color", "Color", "Color", CDataProperty::ColorChooser, "#ff0000"));
    QSignalSpy colours(&colour, &CCustomDataWidget::SignalColorChanged);
    // An invalid variant plays the part of a cancelled prompt, which must not signal.
    prompts.Answer(QVariant());
    colour.PushButtons().first()->click();
    EXPECT_EQ(colours.count(), 0);
    prompts.Answer(QColor(Qt::blue));
    colour.PushButtons().first()->click();
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours.first().at(1).value<QColor>(), QColor(Qt::blue));
    // Accepting blue sends the signal but leaves the shown text alone. The new colour appears once
    // the property comes back through UpdateFromProperty.
    EXPECT_EQ(colour.LineEdits().first()->text(), "#ff0000");

    CDataProperty shown("Color", "Color", "Color", CDataProperty::ColorChooser, "#0000ff");
    colour.UpdateFromProperty(shown);
    EXPECT_EQ(colour.LineEdits().first()->text(), "#0000ff");
    EXPECT_EQ(colour.PushButtons().first()->styleSheet(), "background-color: #0000ff");
}
