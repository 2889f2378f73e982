/*
 * Runs the selection commands of the selectable manager against an open test simulation and checks
 * both the resulting flags and the calls that reach the main window and the item panel. The
 * fixture gives each selectable one drawable, whose visibility decides whether SelectAll and
 * ToggleSelection touch it. The window and the panel record their calls as strings, so a test
 * clears the logs after preparing its state and then compares them in full. Further tests cover
 * mask resolution, the list utilities and signals passed on by the manager.
 */
#include "selection/CSelectableManager.h"

#include "core/startup/CWidgetManager.h"
#include "support/TSignalLog.h"
#include "support/core/CRecordingItemPanel.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CTestDrawable.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 1;
constexpr qint64 kUnknownSimulation = 777;

QVector<qint64> MasksOf(const QVector<ISelectable *> &list)
{
    QVector<qint64> masks;
    for (const ISelectable *s : list)
        masks.append(s->GetMask());
    return masks;
}

// An open test simulation in view 1 with a recording item panel, shown in
// a recording main window.
class SelectionCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_nSimulation = OpenTestSimulation(kView);
        // The lookup needs the id returned by OpenTestSimulation, so the simulation has to be
        // opened first.
        m_pPanel = CRecordingItemPanels::Find(kView, m_nSimulation);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // the panel without checking it.
        ASSERT_NE(m_pPanel, nullptr);
    }

    void TearDown() override
    {
        // Selectables and drawables refer to each other by raw pointer. The selectables go first,
        // and both go while the simulation is still open.
        m_Own.clear();
        m_Drawables.clear();
        ResetSimulationManager();
    }

    // A selectable of the mask and item that owns one drawable of the view.
    CTestSelectable *Add(qint64 mask, qint64 itemId, bool visible)
    {
        // The drawable comes first because the selectable's constructor takes it; the link back is
        // set afterwards.
        m_Drawables.emplace_back(new CTestDrawable(kView, m_nSimulation));
        m_Own.emplace_back(new CDrawableSelectable(m_nSimulation, kView, {m_Drawables.back().get()}));
        m_Own.back()->SetMask(mask);
        m_Own.back()->SetItemId(itemId);
        m_Drawables.back()->SetSelectable(m_Own.back().get());
        m_Drawables.back()->SetVisible(visible);
        // The result stays owned by m_Own and remains valid while the vector grows, since only the
        // unique_ptr moves.
        return m_Own.back().get();
    }

    // Flags in the order of the Add calls, so position n of an expected list is the nth selectable
    // added.
    QVector<bool> Flags() const
    {
        QVector<bool> flags;
        for (const auto &s : m_Own)
            flags.append(s->IsSelected());
        return flags;
    }

    CRecordingItemPanels m_Panels;
    CRecordingMainWindow m_Window;
    qint64 m_nSimulation = -1;
    CRecordingItemPanel *m_pPanel = nullptr;
    std::vector<std::unique_ptr<CTestDrawable>> m_Drawables;
    // Declared after m_Drawables and therefore destroyed before it, the same order as in TearDown.
    std::vector<std::unique_ptr<CTestSelectable>> m_Own;
};
} // namespace

TEST_F(SelectionCommandsTest, SelectedSelectablesPassATypeMaskOfZeroAndMaskMinusTwoWithoutAModuleIsAny)
{
    for (qint64 mask : {0, 1, 2, 4, 6, 10})
        Add(mask, 1, true);
    CSelectableManager *manager = CSelectableManager::Instance();
    // With everything selected, the two queries below can differ only in how they treat masks.
    for (auto &s : m_Own)
        s->SetSelected(true);
    // No module is registered here: the checked categories are unknown.
    struct Case
    {
        qint64 mask;
        QVector<qint64> byMask;
        QVector<qint64> selected;
    };
    // For mask 6 both queries drop 1 and 10, which have bits outside 6. Mask 0 is dropped by
    // GetSelectablesByMask but kept by GetSelectedSelectables. Without a module -2 gives the same
    // lists as -1.
    const Case cases[] = {
        {6, {2, 4, 6}, {0, 2, 4, 6}},
        {-1, {0, 1, 2, 4, 6, 10}, {0, 1, 2, 4, 6, 10}},
        {-2, {0, 1, 2, 4, 6, 10}, {0, 1, 2, 4, 6, 10}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MasksOf(manager->GetSelectablesByMask(kView, m_nSimulation, c.mask, false)), c.byMask) << c.mask;
        EXPECT_EQ(MasksOf(manager->GetSelectedSelectables(kView, m_nSimulation, c.mask)), c.selected) << c.mask;
    }
    // The special mask -2 falls back to -1 both for an unknown simulation and for an open one
    // without a module; an ordinary mask such as 12 comes back unchanged.
    EXPECT_EQ(CSelectableManager::ResolveMask(kUnknownSimulation, -2), -1);
    EXPECT_EQ(CSelectableManager::ResolveMask(m_nSimulation, -2), -1);
    EXPECT_EQ(CSelectableManager::ResolveMask(m_nSimulation, 12), 12);
}

TEST_F(SelectionCommandsTest, SelectAllWithEveryDrawableHiddenChangesNothing)
{
    Add(1, 1, false);
    Add(1, 2, false);
    // One hidden selectable starts selected, so an unwanted select, deselect or flip would each
    // show in the flags.
    m_Own.at(1)->SetSelected(true);
    m_Window.m_Calls.clear();
    CSelectableManager *manager = CSelectableManager::Instance();
    manager->SelectAll(kView, m_nSimulation);
    manager->ToggleSelection(kView, m_nSimulation);
    EXPECT_EQ(Flags(), (QVector<bool>{false, true}));
    EXPECT_TRUE(m_Window.m_Calls.isEmpty());
    // The panel log was not cleared in this test, so opening the simulation and setting a flag
    // must not have recorded anything there either.
    EXPECT_TRUE(m_pPanel->m_Calls.isEmpty());

    // Deselecting reaches the hidden ones too.
    manager->DeselectAll(kView, m_nSimulation);
    // Unlike the two commands above, DeselectAll ignores visibility and clears the hidden second
    // selectable.
    EXPECT_EQ(Flags(), (QVector<bool>{false, false}));
    EXPECT_EQ(m_Window.m_Calls, QStringList{QStringLiteral("UpdateViews 1 0 1")});
    EXPECT_EQ(m_pPanel->m_Calls, QStringList{"ResetSelection"});
}

TEST_F(SelectionCommandsTest, EachCommandSetsTheFlagsAndRefreshesViewAndPanel)
{
    CTestSelectable *a = Add(1, 1, true);
    CTestSelectable *b = Add(1, 2, true);
    Add(1, 3, false);
    // All three are main selectables so that SelectByItemIds can reach them by item id, including
    // the hidden third.
    a->SetMainSelectable(true);
    b->SetMainSelectable(true);
    m_Own.at(2)->SetMainSelectable(true);
    CSelectableManager *manager = CSelectableManager::Instance();
    struct Case
    {
        const char *name;
        std::function<void()> run;
        QVector<bool> before;
        QVector<bool> after;
    };
    // The third selectable is hidden: SelectAll and ToggleSelection leave it alone, while
    // selecting by item id or through SetSelection takes it. An empty id list clears all three.
    const Case cases[] = {
        {"SelectAll takes the visible ones", [&] { manager->SelectAll(kView, m_nSimulation); },
         {false, false, false}, {true, true, false}},
        {"ToggleSelection flips them", [&] { manager->ToggleSelection(kView, m_nSimulation); },
         {true, false, false}, {false, true, false}},
        {"SelectByItemIds takes main selectables", [&] { manager->SelectByItemIds(kView, m_nSimulation, {2, 3}); },
         {true, false, false}, {false, true, true}},
        {"SelectByItemIds with no ids deselects", [&] { manager->SelectByItemIds(kView, m_nSimulation, {}); },
         {true, true, true}, {false, false, false}},
        {"SetSelection", [&] { manager->SetSelection(kView, m_nSimulation, {b, m_Own.at(2).get()}); },
         {true, false, false}, {false, true, true}},
        {"SelectOnly", [&] { manager->SelectOnly(kView, m_nSimulation, a); }, {false, true, true},
         {true, false, false}},
    };
    for (const Case &c : cases) {
        for (size_t n = 0; n < m_Own.size(); ++n)
            m_Own.at(n)->SetSelected(c.before.at(int(n)));
        // The logs are cleared after the flags are prepared, so that only calls made by the
        // command itself are compared.
        m_Window.m_Calls.clear();
        m_pPanel->m_Calls.clear();
        c.run();
        EXPECT_EQ(Flags(), c.after) << c.name;
        // Each command refreshes once, however many flags it changes: SelectAll changes two here
        // and SelectOnly three, yet one UpdateViews and one ResetSelection are expected.
        EXPECT_EQ(m_Window.m_Calls, QStringList{QStringLiteral("UpdateViews 1 0 1")}) << c.name;
        EXPECT_EQ(m_pPanel->m_Calls, QStringList{"ResetSelection"}) << c.name;
    }
}

TEST_F(SelectionCommandsTest, ThePanelHearsOfUpdatesHighlightsAndRemovals)
{
    CTestSelectable *a = Add(1, 1, true);
    CSelectableManager *manager = CSelectableManager::Instance();
    TSignalLog<ISelectable *> updated(manager, &CSelectableManager::SignalUpdateSelectable);
    const QString serial = QString::number(a->GetSerial());
    manager->UpdateSelectable(a);
    a->SetHighlighted(true);
    // Repeating the same highlight state must stay silent; the expected log has a single
    // UpdateHighlight.
    a->SetHighlighted(true);
    manager->SetProbedSelectable(a);
    // Removed without deletion, because m_Own still owns it and destroys it in TearDown.
    manager->RemoveSelectable(a, false);
    EXPECT_EQ(m_pPanel->m_Calls, (QStringList{"UpdateSelectable " + serial, "UpdateHighlight " + serial,
                                              "SlotSelectableDeleted " + serial}));
    EXPECT_EQ(updated.Count(), 1);
    // Removal must also clear the probed selectable, or the manager would go on handing out one
    // that is no longer registered.
    EXPECT_EQ(manager->GetProbedSelectable(), nullptr);
}

TEST_F(SelectionCommandsTest, ListUtilitiesOverSerialsAndSelectables)
{
    CTestSelectable *a = Add(2, 1, true);
    CTestSelectable *b = Add(4, 1, true);
    Add(2, 2, true);
    m_Drawables.at(0)->SetBoundingBox(DVector3D{0, -1, 2}, DVector3D{1, 3, 4});
    m_Drawables.at(1)->SetBoundingBox(DVector3D{-2, 0, 3}, DVector3D{0, 1, 9});
    m_Drawables.at(0)->SetScalarVariable(5);
    m_Drawables.at(2)->SetScalarVariable(5);
    m_Drawables.at(1)->SetScalarVariable(7);
    CSelectableManager *manager = CSelectableManager::Instance();
    QVector<ISelectable *> all;
    for (const auto &s : m_Own)
        all.append(s.get());
    // The masks are 2, 4, 2 and the scalar variables 5, 7, 5; the repeats from the third
    // selectable must collapse.
    EXPECT_EQ(CSelectableManager::GetDistinctMasks(all), (QVector<qint64>{2, 4}));
    EXPECT_EQ(CSelectableManager::GetScalarVariables(all), (QVector<qint64>{5, 7}));
    // 999999 stands for no selectable and must be skipped without disturbing the boxes of its
    // neighbours.
    const QVector<qint64> serials{a->GetSerial(), 999999, b->GetSerial()};
    // Joined per component: the minimum is min(0, -2), min(-1, 0), min(2, 3), and the maximum
    // below is max(1, 0), max(3, 1), max(4, 9).
    EXPECT_EQ(manager->GetBoundingBoxMin(serials), (DVector3D{-2, -1, 2}));
    EXPECT_EQ(manager->GetBoundingBoxMax(serials), (DVector3D{1, 3, 9}));
    // If no serial is known, each component keeps DBL_MAX, so callers must not take the result for
    // a real corner.
    EXPECT_EQ(manager->GetBoundingBoxMin({999999}), (DVector3D{DBL_MAX, DBL_MAX, DBL_MAX}));
    a->SetAnalyzeDataFilterList({3, 8});
    b->SetAnalyzeDataFilterList({8});
    // Type 8 is in both filter lists and type 3 only in that of a; the third selectable has no
    // list set and must not appear.
    EXPECT_EQ(manager->GetSelectablesForFilterType(-1, m_nSimulation, 8), (QVector<ISelectable *>{a, b}));
    EXPECT_EQ(manager->GetSelectablesForFilterType(kView, m_nSimulation, 3), QVector<ISelectable *>{a});
    EXPECT_EQ(manager->GetViewSelectables(kView), manager->GetSelectableList(kView, -1));
}

TEST_F(SelectionCommandsTest, ADoubleClickReachesTheDocksThroughTheRegistry)
{
    CTestSelectable *a = Add(1, 1, true);
    CSelectableManager *manager = CSelectableManager::Instance();
    // The signal is overloaded, so QOverload picks the variant that carries the selectable.
    TSignalLog<ISelectable *> clicked(manager,
                                      QOverload<ISelectable *>::of(&CSelectableManager::SignalSelectableDoubleClicked));
    a->DoubleClicked();
    ASSERT_EQ(clicked.Count(), 1);
    EXPECT_EQ(std::get<0>(clicked.At(0)), a);
}
