/*
 * Loads the colormap dialog with drawables of a test simulation, works its form widgets and reads
 * the drawables and legends back. Edits take effect on the objects at once, so the tests check
 * them while the dialog is still open, and then that rejecting restores what each object had
 * before. Which legend is edited depends on the selection: the simulation's own when every object
 * is selected, otherwise the legends the selected objects offer. For this reason many tests add
 * one unselected object. The fixture owns drawables and selectables in two parallel vectors.
 */
#include "gui/dialogs/CColormapDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRangeSlider.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CTestDrawable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cfloat>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 4;

// Objects of one simulation in view 4, each one drawable with a legend of its
// own and a scalar variable, with a preset, a range and a contour count.
class CColormapDialogTest : public VariableTest
{
protected:
    void SetUp() override { m_nSimulation = OpenTestSimulation(kView); }
    // Drawables and selectables hold plain pointers to each other, so both lists are emptied here,
    // selectables first, before the base class takes down what they were created for.
    void TearDown() override
    {
        m_Selectables.clear();
        m_Drawables.clear();
        VariableTest::TearDown();
    }

    // Object i sits at index i of both vectors, which own the pair; the returned pointer is only
    // for further setup.
    CDrawableSelectable *Add(qint64 variable, qint32 preset, std::pair<double, double> range, bool selected)
    {
        auto drawable = std::make_unique<CTestDrawable>(kView, m_nSimulation, variable);
        drawable->m_bOwnLegend = true;
        drawable->SetGeometricColor(false);
        SColormapSettings settings;
        settings.preset = preset;
        settings.SetRange(range);
        drawable->SetColormapSettings(settings);
        // Read before the push_back below, so the first object gets 5, the second 6 and the third
        // 7. Different counts reveal a restore that mixes up the objects.
        drawable->SetContourCount(5 + qint64(m_Drawables.size()));
        auto selectable = std::make_unique<CDrawableSelectable>(m_nSimulation, kView,
                                                                QVector<IDrawable *>{drawable.get()});
        drawable->SetSelectable(selectable.get());
        selectable->SetSelected(selected);
        m_Drawables.push_back(std::move(drawable));
        m_Selectables.push_back(std::move(selectable));
        return m_Selectables.back().get();
    }
    // The index follows the order of the Add calls and shifts down when an earlier object is
    // erased.
    CTestDrawable *DrawableOf(size_t i) const { return m_Drawables[i].get(); }

    qint64 m_nSimulation = -1;
    // Declared before the selectables and therefore destroyed after them, the same order TearDown
    // uses.
    std::vector<std::unique_ptr<CTestDrawable>> m_Drawables;
    std::vector<std::unique_ptr<CDrawableSelectable>> m_Selectables;
};
} // namespace

TEST_F(CColormapDialogTest, FormHoldsThePresetsAndNoLegendDisablesItsTab)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    Add(pressure, 3, {0.0, 1.0}, true);
    // Left unselected so that the load does not cover the whole view; otherwise the simulation's
    // legend would be edited and its tab enabled.
    Add(pressure, 3, {0.0, 1.0}, false);
    CColormapDialog dialog;
    SColormapDialogForm &form = dialog.Form();
    // The position in the combo box is the preset number, so the names must keep the order of
    // ColormapNames: preset 3 appears as index 3 below.
    ASSERT_EQ(form.m_pColormapCB->count(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(form.m_pColormapCB->itemText(i), ColormapNames()[i]);
    EXPECT_EQ(dialog.windowTitle(), "Colormap");
    EXPECT_EQ(form.m_pRangeCB->currentText(), "Set Range ...");
    EXPECT_EQ(form.m_pTabWidget->currentIndex(), 0);
    // The drawables' legends are there, but the objects offer none.
    dialog.LoadState(kView, m_nSimulation, false);
    EXPECT_EQ(dialog.GetLegend(), nullptr);
    EXPECT_FALSE(form.m_pLegendTab->isEnabled());
    EXPECT_EQ(form.m_pColormapCB->currentIndex(), 3);
    // The count of the selected first object, 5 + 0.
    EXPECT_EQ(form.m_pContourAmountE->value(), 5);
}

TEST_F(CColormapDialogTest, APresetChangeGivesEveryObjectOnePresetAndRangeAndCancelGivesEachItsOwnBack)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    // Presets and ranges differ from object to object, so Cancel has to give back three separate
    // states and not a shared one.
    const struct
    {
        qint32 preset;
        std::pair<double, double> range;
    } objects[] = {{1, {0.0, 2.0}}, {4, {-5.0, 5.0}}, {12, {10.0, 30.0}}};
    for (const auto &o : objects)
        Add(pressure, o.preset, o.range, true);
    // Not selected, so the dialog must leave its preset at 0 throughout.
    Add(pressure, 0, {0.0, 1.0}, false);
    // Set on one object only: the preset change has to clear it and Cancel has to bring it back.
    DrawableOf(1)->SetColormapBindToLocal(true);
    CColormapDialog dialog;
    // Loading with true takes the three selected objects and clears their selection while the
    // dialog is open; Cancel selects them again.
    dialog.LoadState(kView, m_nSimulation, true);
    EXPECT_EQ(dialog.GetSelectables().size(), 3);
    EXPECT_FALSE(m_Selectables[0]->IsSelected());
    dialog.Form().m_pColormapCB->setCurrentIndex(9);
    // Read after the preset change, since the slider's handles give the range that all three
    // objects now share.
    const std::pair<double, double> handles(dialog.Form().m_pSlider->GetHandleValue(0),
                                            dialog.Form().m_pSlider->GetHandleValue(1));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(DrawableOf(i)->GetColormapIndex(), 9) << i;
        EXPECT_EQ(DrawableOf(i)->GetColormapSettings().rangeMin, handles.first) << i;
        EXPECT_EQ(DrawableOf(i)->GetColormapSettings().rangeMax, handles.second) << i;
        EXPECT_FALSE(DrawableOf(i)->GetColormapBindToLocal()) << i;
    }
    EXPECT_EQ(DrawableOf(3)->GetColormapIndex(), 0);
    // Reaches the last object at once, without OK.
    dialog.Form().m_pContourAmountE->setValue(40);
    EXPECT_EQ(DrawableOf(2)->GetContourCount(), 40);

    QTest::mouseClick(dialog.Form().m_pCancelB, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(DrawableOf(i)->GetColormapIndex(), objects[i].preset) << i;
        EXPECT_EQ(DrawableOf(i)->GetColormapSettings().rangeMin, objects[i].range.first) << i;
        EXPECT_EQ(DrawableOf(i)->GetColormapSettings().rangeMax, objects[i].range.second) << i;
        // The counts return to 5, 6 and 7, although all three objects were set to 40.
        EXPECT_EQ(DrawableOf(i)->GetContourCount(), qint64(5 + i)) << i;
        EXPECT_TRUE(m_Selectables[i]->IsSelected()) << i;
    }
    EXPECT_TRUE(DrawableOf(1)->GetColormapBindToLocal());
}

TEST_F(CColormapDialogTest, EscapeRestoresLikeCancel)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    Add(pressure, 2, {0.0, 1.0}, true);
    Add(pressure, 2, {0.0, 1.0}, false);
    CColormapDialog dialog;
    dialog.LoadState(kView, m_nSimulation, true);
    dialog.show();
    dialog.Form().m_pColormapCB->setCurrentIndex(7);
    ASSERT_EQ(DrawableOf(0)->GetColormapIndex(), 7);
    // QDialog turns Escape into reject() without a click on the Cancel button, so restoring must
    // not depend on that button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(DrawableOf(0)->GetColormapIndex(), 2);
    EXPECT_TRUE(m_Selectables[0]->IsSelected());
}

TEST_F(CColormapDialogTest, RangeFieldsTakeNumbersOnly)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    Add(pressure, 2, {10.0, 20.0}, true);
    Add(pressure, 2, {0.0, 1.0}, false);
    CColormapDialog dialog;
    dialog.LoadState(kView, m_nSimulation, false);
    SColormapDialogForm &form = dialog.Form();
    // The variable has no values: the slider spans the fallback (0, 100).
    EXPECT_EQ(dialog.GetGlobalRange(), std::make_pair(0.0, 100.0));
    EXPECT_EQ(form.m_pMinE->text(), "10");
    EXPECT_EQ(form.m_pMaxE->text(), "20");
    // The rows run in order on one dialog, so each starts from the range the last one left. Text
    // that is no number brings back 10; a minimum of 50 stops at the maximum of 20; a maximum of
    // 250 is taken although the slider ended at 100. An emptied field falls back to its end of the
    // global range, 0 or 100.
    const struct
    {
        CLineEdit *field;
        QString typed;
        QString shown;
        int handle;
        double value;
    } cases[] = {
        {form.m_pMinE, "abc", "10", 0, 10.0},   {form.m_pMinE, "15", "15", 0, 15.0},
        {form.m_pMinE, "50", "20", 0, 20.0},    {form.m_pMaxE, "250", "250", 1, 250.0},
        {form.m_pMinE, "", "0", 0, 0.0},        {form.m_pMaxE, "", "100", 1, 100.0},
    };
    for (const auto &c : cases) {
        c.field->setText(c.typed);
        // setText() does not emit this signal, and the dialog takes over the typed number only
        // when it arrives.
        emit c.field->editingFinished();
        EXPECT_EQ(c.field->text(), c.shown) << qPrintable(c.typed);
        EXPECT_EQ(form.m_pSlider->GetHandleValue(c.handle), c.value) << qPrintable(c.typed);
        EXPECT_EQ(c.handle == 0 ? DrawableOf(0)->GetColormapSettings().rangeMin
                                : DrawableOf(0)->GetColormapSettings().rangeMax,
                  c.value)
            << qPrintable(c.typed);
    }
    // The 250 typed earlier stretched the slider, and it stays stretched after the maximum went
    // back to 100.
    EXPECT_EQ(form.m_pSlider->GetMaximum(), 250.0);

    SColormapSettings shown;
    // Small numbers switch to exponent form and long ones are rounded without trailing zeros:
    // 0.1234567890123 is shown as 0.123456789.
    const struct
    {
        double minimum, maximum;
        QString minText, maxText;
    } numbers[] = {{0.1, 2500.75, "0.1", "2500.75"}, {0.000000000001, 0.1234567890123, "1e-12", "0.123456789"}};
    for (const auto &n : numbers) {
        shown.SetRange(n.minimum, n.maximum);
        dialog.SetColormap(shown);
        EXPECT_EQ(form.m_pMinE->text(), n.minText);
        EXPECT_EQ(form.m_pMaxE->text(), n.maxText);
    }

    // "Selected Item(s)" over objects without values falls back to (0, 100).
    form.m_pRangeCB->setCurrentIndex(2);
    // activated() is emitted for a user's choice and not by setCurrentIndex(), so the test sends
    // it itself.
    emit form.m_pRangeCB->activated(2);
    // The combo box works like a menu: after the choice is carried out it returns to its first
    // entry, "Set Range ...".
    EXPECT_EQ(form.m_pRangeCB->currentIndex(), 0);
    EXPECT_EQ(form.m_pSlider->GetHandleValue(0), 0.0);
    EXPECT_EQ(form.m_pSlider->GetHandleValue(1), 100.0);
}

TEST_F(CColormapDialogTest, AWholeViewLoadEditsTheSimulationsLegend)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    const qint64 density = MakeField(m_nSimulation, "Density")->GetId();
    // Both objects are selected and there are no others, which makes this a load of the whole
    // view.
    Add(pressure, 2, {0.0, 1.0}, true);
    Add(density, 2, {0.0, 1.0}, true);
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulation);
    CColormapDialog dialog;
    dialog.LoadState(kView, m_nSimulation, false);
    auto *legend = dynamic_cast<CAnnotationColormap *>(simulation->GetColormapAnnotation(kView, false));
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(dialog.GetLegend(), legend);
    EXPECT_TRUE(dialog.Form().m_pLegendTab->isEnabled());
    // Pressure and Density share the legend, so it cannot carry the name of one variable and hides
    // its subtitle.
    EXPECT_EQ(legend->GetTitle(), "various variables");
    EXPECT_FALSE(legend->IsSubTitleVisible());
    // The legend is tied to the first of the drawables it stands for.
    EXPECT_EQ(legend->GetDrawableId(), DrawableOf(0)->GetId());
    EXPECT_EQ(dialog.Form().m_pTitleE->text(), "various variables");

    // With one variable left the title follows it; a typed title stays.
    DrawableOf(1)->SetScalarVariable(pressure);
    dialog.LoadState(kView, m_nSimulation, false);
    EXPECT_EQ(legend->GetTitle(), "Pressure");
    // Differs from the titles the dialog makes up itself, which is why the next load leaves it
    // alone.
    legend->SetTitle("My own");
    dialog.LoadState(kView, m_nSimulation, false);
    EXPECT_EQ(legend->GetTitle(), "My own");

    dialog.Form().m_pShowLegendCB->setChecked(true);
    // setChecked() emits no clicked(), so the signal a real click would bring is sent by hand.
    emit dialog.Form().m_pShowLegendCB->clicked(true);
    dialog.Form().m_pLabelE->setValue(7);
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_EQ(legend->GetLabelCount(), 7);
    dialog.reject();
    // Rejecting covers the simulation's legend too: it is hidden again and its label count goes
    // from 7 back to 2.
    EXPECT_FALSE(legend->IsVisible());
    EXPECT_EQ(legend->GetLabelCount(), 2);
}

TEST_F(CColormapDialogTest, LegendTabEditsEveryLegendFromTheFirst)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    // Only these two objects offer a legend, and the unselected third keeps the simulation's
    // legend out of it.
    for (int i = 0; i < 2; ++i)
        Add(pressure, 2, {0.0, 1.0}, true)->SetSupportAnnotationColormap(true);
    Add(pressure, 2, {0.0, 1.0}, false);
    CAnnotationColormap *first = DrawableOf(0)->GetAnnotationColormap();
    CAnnotationColormap *second = DrawableOf(1)->GetAnnotationColormap();
    // The legend tab's widgets are enabled while the first legend is shown.
    first->SetVisible(true);
    // The two legends now start from opposite states, which tells copying from toggling: the click
    // hides the first title and gives that state to the second, whereas toggling each would have
    // shown the second.
    second->SetTitleVisible(false);
    CScriptedPromptService prompts;
    CColormapDialog dialog;
    dialog.LoadState(kView, m_nSimulation, false);
    ASSERT_EQ(dialog.GetLegendCount(), 2);
    EXPECT_EQ(dialog.GetLegend(), first);

    QTest::mouseClick(dialog.Form().m_pTitleVisibleB, Qt::LeftButton);
    EXPECT_FALSE(first->IsTitleVisible());
    EXPECT_FALSE(second->IsTitleVisible());

    // An answer has to be waiting before the click, because the prompt is asked and answered while
    // the click is handled.
    prompts.Answer(QColor(1, 2, 3));
    QTest::mouseClick(dialog.Form().m_pLabelColorB, Qt::LeftButton);
    // An empty answer stands for a cancelled prompt. It still appears among the kinds, but the
    // title color stays black.
    prompts.Answer(QVariant());
    QTest::mouseClick(dialog.Form().m_pTitleColorB, Qt::LeftButton);
    QFont font("DejaVu Sans", 21);
    prompts.Answer(font);
    QTest::mouseClick(dialog.Form().m_pSubTitleFontB, Qt::LeftButton);
    EXPECT_EQ(prompts.Kinds(), (QStringList{"color", "color", "font"}));
    EXPECT_EQ(first->GetLabelColor(), QColor(1, 2, 3));
    EXPECT_EQ(second->GetLabelColor(), QColor(1, 2, 3));
    EXPECT_EQ(second->GetTitleColor(), QColor(Qt::black));
    EXPECT_EQ(second->GetSubTitleFont(), font);

    dialog.Form().m_pBackgroundCB->setCurrentIndex(2);
    // The second legend changes as soon as the combo box does, and OK below keeps the change.
    EXPECT_EQ(second->GetBackgroundKind(), 2);
    QTest::mouseClick(dialog.Form().m_pOKB, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(first->GetBackgroundKind(), 2);
}

TEST_F(CColormapDialogTest, ObjectsThatGoAwayAreForgotten)
{
    const qint64 pressure = MakeField(m_nSimulation, "Pressure")->GetId();
    for (int i = 0; i < 2; ++i)
        Add(pressure, 2, {0.0, 1.0}, true)->SetSupportAnnotationColormap(true);
    Add(pressure, 2, {0.0, 1.0}, false);
    CColormapDialog dialog;
    dialog.LoadState(kView, m_nSimulation, false);
    ASSERT_EQ(dialog.GetLegendCount(), 2);
    // The objects are destroyed while the dialog still has them loaded. From here on index 0 means
    // the object that was added second.
    m_Selectables.erase(m_Selectables.begin());
    m_Drawables.erase(m_Drawables.begin());
    EXPECT_EQ(dialog.GetSelectables().size(), 1);
    EXPECT_EQ(dialog.GetLegendCount(), 1);
    // The first legend went with its drawable, so the remaining one takes its place as the legend
    // the tab edits.
    EXPECT_EQ(dialog.GetLegend(), DrawableOf(0)->GetAnnotationColormap());
    dialog.Form().m_pColormapCB->setCurrentIndex(5);
    dialog.Form().m_pTitleE->setText("Kept");
    EXPECT_EQ(DrawableOf(0)->GetColormapIndex(), 5);
    // Restoring must skip the destroyed object and still give the remaining one its preset 2 and
    // its empty title back.
    dialog.reject();
    EXPECT_EQ(DrawableOf(0)->GetColormapIndex(), 2);
    EXPECT_TRUE(DrawableOf(0)->GetAnnotationColormap()->GetTitle().isEmpty());
}
