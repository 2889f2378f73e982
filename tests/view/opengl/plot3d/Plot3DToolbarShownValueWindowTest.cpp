// The toolbar fields that store what they show, in the real main window on a
// block whose R runs over values the Threshold toolbar shows to five digits:
// focus leaving a field as it shows its value (the Edit menu opened, Tab) or
// Return pressed in it stores nothing and makes no step, so that the
// threshold keeps its ends whole, the scalar field does not colour the block
// anew (which gives its colormap the local range again) and the mirror
// offset keeps its digits. A typed change is stored, one step where the
// field's value is undone, and Edit > Undo from the opened menu takes it
// back.
#include "support/view/CPlot3DCaseWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CMirrorCommands.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/variables/CVariableDialog.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/gui/ChooseCommand.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace
{
enum class Field_e { ThresholdMinimum, ThresholdMaximum, Scalar, MirrorOffset };

struct SFieldCase
{
    const char *name;
    Field_e field;
    // What the field shows once the test made its value.
    QString shown;
    QString typed;
    // The steps a typed change makes: the mirror is a view setting, none.
    int typedSteps;
};

class Plot3DToolbarShownValueWindowTest : public CPlot3DCaseWindowFixture,
                                          public ::testing::WithParamInterface<SFieldCase>
{
protected:
    // One 6 x 3 x 4 block whose R rises along x from 0.123456789 to
    // 0.710414089, shown by the Threshold toolbar as "0.12346" and "0.71041":
    // both inside the range, so that the slider holds neither shown end.
    bool WriteCase() override
    {
        return m_Scene.WriteSlab(
            m_Folder.path(), 0.0, 1.0, [](double x) { return 0.123456789 + 0.5869573 * x / 16.5; },
            [](double) { return 1.0; });
    }

    const SVariableCommandWidgets &Variables() const { return m_Window->GetVariableCommands()->Widgets(); }
    const SMirrorCommandWidgets &Mirror() const { return m_Window->GetMirrorCommands()->Widgets(); }

    QVector<CSelectable *> Selected() const
    {
        QVector<CSelectable *> selected;
        for (ISelectable *shown :
             CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, m_nSimulationId, -1)) {
            if (auto *selectable = dynamic_cast<CSelectable *>(shown))
                selected.append(selectable);
        }
        return selected;
    }

    // The block with R as its threshold variable, chosen in the variable
    // dialog of the toolbar's browse command, and the threshold switched on.
    void ThresholdByR()
    {
        TModalDialogDriver<CVariableDialog> driver([](CVariableDialog *dialog) {
            if (ClickVariableRow(*dialog, "R"))
                QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
        });
        Variables().browseThreshold->trigger();
        ASSERT_TRUE(driver.Driven());
        QTest::mouseClick(Variables().thresholdEnable, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The block coloured by R typed into the scalar field, its colormap
    // then given a maximum of its own in the toolbar's Colormap dialog.
    void ColourByRToAMaximumOfItsOwn()
    {
        TypeIntoField(*Variables().scalarField, "R");
        ASSERT_TRUE(TypeColormapMaximum(*m_Window, "0.5"));
        QApplication::setActiveWindow(m_Window.get());
        ASSERT_FALSE(Selected().isEmpty());
        ASSERT_EQ(Selected().first()->GetColormapSettings().rangeMax, 0.5);
    }

    QLineEdit *Field(Field_e field) const
    {
        switch (field) {
        case Field_e::ThresholdMinimum:
            return Variables().thresholdMin;
        case Field_e::ThresholdMaximum:
            return Variables().thresholdMax;
        case Field_e::Scalar:
            return Variables().scalarField;
        case Field_e::MirrorOffset:
            return Mirror().offsets.value(0);
        }
        return nullptr;
    }

    // What the field's command keeps, every digit of it.
    std::string Stored(Field_e field) const
    {
        const auto number = [](double value) { return QString::number(value, 'g', 17); };
        if (field == Field_e::MirrorOffset) {
            const SMirrorSettings mirror = CSimulationManager::Instance()->GetMirrorSettings(m_nViewId, m_nSimulationId);
            return QStringLiteral("%1 %2").arg(mirror.mirrorX).arg(number(mirror.offsetX)).toStdString();
        }
        QStringList kept;
        for (const CSelectable *selectable : Selected()) {
            const std::pair<double, double> threshold = selectable->GetThresholdRange();
            const SColormapSettings colormap = selectable->GetColormapSettings();
            kept << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(number(threshold.first), number(threshold.second))
                        .arg(selectable->GetScalarVariable())
                        .arg(colormap.bindToLocal)
                        .arg(number(colormap.rangeMin), number(colormap.rangeMax));
        }
        return kept.join('\n').toStdString();
    }

    // The field given the focus with a click, then left as it shows its
    // value in each way a user leaves it; nothing is stored, no step made.
    void ExpectLeavingAsShownStoresNothing(QLineEdit &field, Field_e kind, const char *why)
    {
        const QString shown = field.text();
        const std::string stored = Stored(kind);
        const int steps = m_pSimulation->GetUndoCount();
        for (const char *gesture : {"Edit menu", "Tab", "Return"}) {
            QApplication::setActiveWindow(m_Window.get());
            QTest::mouseClick(&field, Qt::LeftButton);
            ASSERT_TRUE(field.hasFocus()) << why << ", " << gesture;
            if (QString(gesture) == "Edit menu")
                ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit")) << why;
            else
                QTest::keyClick(&field, QString(gesture) == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(Stored(kind), stored) << why << ", " << gesture;
            EXPECT_EQ(m_pSimulation->GetUndoCount(), steps) << why << ", " << gesture;
            EXPECT_EQ(field.text().toStdString(), shown.toStdString()) << why << ", " << gesture;
        }
    }
};

TEST_P(Plot3DToolbarShownValueWindowTest, LeavingTheShownValueStoresNothingAndATypedChangeIsUndone)
{
    if (IsSkipped())
        return;
    const SFieldCase &c = GetParam();
    QApplication::setActiveWindow(m_Window.get());
    ASSERT_TRUE(ChooseCommand(*m_Window, "Select All"));
    QCoreApplication::processEvents();
    if (c.field == Field_e::ThresholdMinimum || c.field == Field_e::ThresholdMaximum)
        ThresholdByR();
    else if (c.field == Field_e::Scalar)
        ColourByRToAMaximumOfItsOwn();
    else
        Mirror().mirror.at(0)->trigger();
    if (HasFatalFailure())
        return;
    QLineEdit *field = Field(c.field);
    ASSERT_NE(field, nullptr);
    // The field's toolbar dragged to a row of its own, where nothing hides it.
    auto *toolBar = qobject_cast<QToolBar *>(field->parentWidget());
    ASSERT_NE(toolBar, nullptr);
    m_Window->insertToolBarBreak(toolBar);
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->isVisible() && field->isEnabled());
    EXPECT_EQ(field->text(), c.shown);

    ExpectLeavingAsShownStoresNothing(*field, c.field, "as made");

    // A typed change is stored; left as it then shows, it stays whole.
    const std::string before = Stored(c.field);
    const int steps = m_pSimulation->GetUndoCount();
    TypeIntoField(*field, c.typed);
    const std::string typed = Stored(c.field);
    EXPECT_NE(typed, before);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.typedSteps);
    ExpectLeavingAsShownStoresNothing(*field, c.field, "typed");
    if (c.typedSteps == 0)
        return;

    // Edit > Undo from the opened menu, the focus in the field, takes the
    // typed change back.
    QApplication::setActiveWindow(m_Window.get());
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Undo"));
    EXPECT_EQ(Stored(c.field), before);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Plot3DToolbarShownValueWindowTest,
    ::testing::Values(SFieldCase{"ThresholdMinimum", Field_e::ThresholdMinimum, "0.12346", "0.3", 1},
                      SFieldCase{"ThresholdMaximum", Field_e::ThresholdMaximum, "0.71041", "0.6", 1},
                      SFieldCase{"Scalar", Field_e::Scalar, "R", "RU", 1},
                      // Shown to ten digits.
                      SFieldCase{"MirrorOffset", Field_e::MirrorOffset, "0", "0.1234567890123", 0}),
    [](const ::testing::TestParamInfo<SFieldCase> &info) { return std::string(info.param.name); });

} // namespace
