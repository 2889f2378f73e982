/*
 * Checks how the vector dialog reads its fields from the selected objects and writes edits back.
 * LoadSelection fills the form without changing an object; from then on an edit goes straight to
 * each selected object, and unselected ones are left alone.
 */
#include "gui/dialogs/CVectorDialog.h"

#include "support/data/VariableBuilders.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CTestDrawable.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 6;

class CVectorDialogTest : public VariableTest
{
protected:
    void SetUp() override { m_nSimulation = OpenTestSimulation(kView); }
    void TearDown() override
    {
        // The selectables were built on raw pointers to the drawables, so they go first, and both
        // go before the base class tears down.
        m_Selectables.clear();
        m_Drawables.clear();
        VariableTest::TearDown();
    }

    // The pointer returned stays valid as more objects are added, because the vector moves only
    // the owning pointers.
    CTestDrawable *Add(double headScale, bool selected)
    {
        auto drawable = std::make_unique<CTestDrawable>(kView, m_nSimulation);
        drawable->SetVectorHeadScale(headScale);
        auto selectable = std::make_unique<CDrawableSelectable>(m_nSimulation, kView,
                                                                QVector<IDrawable *>{drawable.get()});
        selectable->SetSelected(selected);
        m_Drawables.push_back(std::move(drawable));
        m_Selectables.push_back(std::move(selectable));
        return m_Drawables.back().get();
    }

    qint64 m_nSimulation = -1;
    std::vector<std::unique_ptr<CTestDrawable>> m_Drawables;
    std::vector<std::unique_ptr<CDrawableSelectable>> m_Selectables;
};
} // namespace

TEST_F(CVectorDialogTest, ShowsTheFirstSetValueAndAppliesAChangeToEveryObject)
{
    // The first case passes over 999999.0 and shows 3.0, the second shows the first of two usable
    // values, and the third finds none and falls back to 1.0.
    const struct
    {
        std::vector<double> heads;
        double shown;
    } cases[] = {{{999999.0, 3.0}, 3.0}, {{2.0, 3.0}, 2.0}, {{-1.0, 999999.0}, 1.0}};
    for (const auto &c : cases) {
        for (double head : c.heads)
            Add(head, true);
        // Added last and unselected, so back() is the object that must keep 7.0.
        Add(7.0, false);
        CVectorDialog dialog;
        dialog.LoadSelection(kView, m_nSimulation);
        EXPECT_EQ(dialog.m_pHeadScaleE->value(), c.shown);
        // Filling the form applied nothing.
        EXPECT_EQ(m_Drawables[0]->GetVectorHeadScale(), c.heads[0]);
        dialog.m_pHeadScaleE->setValue(4.0);
        for (size_t i = 0; i < c.heads.size(); ++i)
            EXPECT_EQ(m_Drawables[i]->GetVectorHeadScale(), 4.0) << i;
        EXPECT_EQ(m_Drawables.back()->GetVectorHeadScale(), 7.0);
        // The change was applied at once, and rejecting the dialog does not take it back.
        dialog.reject();
        EXPECT_EQ(m_Drawables[0]->GetVectorHeadScale(), 4.0);
        // The next case expects its own objects from index 0.
        m_Selectables.clear();
        m_Drawables.clear();
    }
}

TEST_F(CVectorDialogTest, NothingSelectedShowsTheDefaults)
{
    Add(5.0, false);
    CVectorDialog dialog;
    dialog.LoadSelection(kView, m_nSimulation);
    EXPECT_EQ(dialog.m_pHeadScaleE->text(), "1.000");
    EXPECT_EQ(dialog.m_pBodyScaleE->text(), "1.000");
    EXPECT_EQ(dialog.m_pSkipE->text(), "None");
    EXPECT_EQ(dialog.m_pProjectPlaneCB->currentText(), "None");
    // With nothing selected, an edit must not reach the unselected object either.
    dialog.m_pSkipE->setValue(3);
    EXPECT_NE(m_Drawables[0]->GetVectorSkip(), 3);
}
