// The Frisa item docks after the user went to a Kelvo simulation's tab and
// came back, in the real main window: a boundary condition, a formation or a
// forcing double-clicked in "Simulations' Items" opens its dock on it, as
// before the switch.
#include "support/modules/frisa/CFrisaWingWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/chimera/CForcingDataDock.h"
#include "modules/frisa/docks/chimera/CFormationDataDock.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

namespace
{
// Checks that a double-click in the item panel still opens the right dock after the active tab
// went to another simulation and back. The enum picks one of three item kinds and is the test
// parameter: Make creates such an item through the menus and closes its dock, Dock finds the dock
// widget, and ShowsItem compares the dock's simulation and selection with the panel entry. The
// test runs the tab switch twice, and the second pass relies on the dock that the first one
// opened.
enum class EDock { Boundary, Formation, Forcing };
// Indexed with the enum's value to name the test instances, so the order has to match EDock:
// Forcing is 2 and gives "Forcing".
const char *const kDockNames[] = {"Boundary", "Formation", "Forcing"};

class FrisaItemDocksAfterTabSwitchWindowTest : public CFrisaWingWindowFixture,
                                               public ::testing::WithParamInterface<EDock>
{
protected:
    COpenGLDrawer &View() const { return *m_Window->findChild<COglViewer *>()->m_pDrawer; }

    // The item made as a user makes it, its dock closed by its Close
    // button; the entry of the item panel that stands for it, or null.
    ISelectable *Make(CFrisaSimulation &simulation, EDock kind)
    {
        const QVector<CItem *> zones = simulation.GetItemList(CZone::kItemType);
        auto &first = *static_cast<CZone *>(zones[0]);
        ISelectable *made = nullptr;
        switch (kind) {
        case EDock::Boundary:
            // The menu entry works on the selection, so the first zone alone is selected before
            // Farfield is triggered.
            CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation.GetSimulationId(),
                                                       first.GetMainSelectable(m_nViewId));
            if (!TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Farfield"})) ||
                first.GetBCIds().size() != 1)
                return nullptr;
            // value(0) gives null for an empty list, which the caller sees as a failed Make.
            made = first.FindBCSelectables(m_nViewId, first.GetBCIds().first()).value(0);
            break;
        case EDock::Formation:
            if (!TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Formation"})) ||
                simulation.GetItemList(CFormation::kItemType).size() != 1)
                return nullptr;
            made = simulation.GetItemList(CFormation::kItemType).first()->GetMainSelectable(m_nViewId);
            break;
        case EDock::Forcing:
            // Imin of each zone picked, the second with Ctrl.
            if (!PickZoneFace(View(), m_nViewId, first, 0, {0.0, 1.5, 0.0}) ||
                !PickZoneFace(View(), m_nViewId, *static_cast<CZone *>(zones[1]), 0, {7.0, 1.0, 0.0},
                              Qt::ControlModifier) ||
                !TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Force Overlap"})) ||
                simulation.GetItemList(CForcing::kItemType).size() != 1)
                return nullptr;
            made = simulation.GetItemList(CForcing::kItemType).first()->GetMainSelectable(m_nViewId);
            break;
        }
        QWidget *dock = Dock(kind);
        // The dock has to have been seen open before it is closed; otherwise a dock that appears
        // late could be taken for a closed one.
        if (!dock || !WaitUntil([dock] { return dock->isVisible(); }))
            return nullptr;
        CloseDockByButton(dock);
        // A dock still visible after its Close button counts as a failure, because the first pass
        // of the test starts from a closed dock.
        return dock->isVisible() ? nullptr : made;
    }

    // Null when the window has no dock of that class; Make checks for it before it waits.
    QWidget *Dock(EDock kind) const
    {
        switch (kind) {
        case EDock::Boundary: return m_Window->findChild<CBCDataDock *>();
        case EDock::Formation: return m_Window->findChild<CFormationDataDock *>();
        case EDock::Forcing: return m_Window->findChild<CForcingDataDock *>();
        }
        return nullptr;
    }

    // The dock of the kind, shown on the item of the entry.
    bool ShowsItem(EDock kind, const ISelectable &entry) const
    {
        switch (kind) {
        case EDock::Boundary: {
            const auto *dock = m_Window->findChild<CBCDataDock *>();
            // The cast to a reference throws std::bad_cast if the entry is not a boundary
            // condition. A BC is identified by two ids, its item's and its own, so both go into
            // the expected selection.
            const auto &bc = dynamic_cast<const CFrisaBCSelectable &>(entry);
            return dock && WaitUntil([dock] { return dock->isVisible(); }) &&
                   dock->GetCurrentSimulationId() == entry.GetSimulationId() &&
                   dock->GetSelection() ==
                       CBCDataDock::BCSelection{CBCDataDock::SBCPair(qint32(bc.GetItemId()), qint32(bc.GetBCId()))};
        }
        case EDock::Formation: {
            const auto *dock = m_Window->findChild<CFormationDataDock *>();
            // The wait stands before the comparisons, so they read the dock once it is shown. The
            // selection must equal a list of exactly this one id; a further selected item fails
            // it.
            return dock && WaitUntil([dock] { return dock->isVisible(); }) &&
                   dock->GetCurrentSimulationId() == entry.GetSimulationId() &&
                   dock->GetCurrentSelection() == QVector<qint64>{entry.GetItemId()};
        }
        case EDock::Forcing: {
            const auto *dock = m_Window->findChild<CForcingDataDock *>();
            return dock && WaitUntil([dock] { return dock->isVisible(); }) &&
                   dock->GetCurrentSimulationId() == entry.GetSimulationId() &&
                   dock->GetCurrentSelection() == QVector<qint64>{entry.GetItemId()};
        }
        }
        return false;
    }
};

TEST_P(FrisaItemDocksAfterTabSwitchWindowTest, AnItemDoubleClickedInTheItemPanelOpensItsDock)
{
    const EDock kind = GetParam();
    ASSERT_TRUE(m_Folder.isValid());
    ISimulation *kelvo = NewSimulation("Kelvo");
    ASSERT_NE(kelvo, nullptr);
    // Made after the Kelvo simulation, so that the import and the Create menu that follow meet the
    // Frisa simulation as the newest one.
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    // Two zones are required because the forcing case picks a face on zones[1] as well.
    ASSERT_EQ(ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation).size(), 2);
    TurnToWingFaces(View());
    ISelectable *entry = Make(*simulation, kind);
    ASSERT_NE(entry, nullptr);

    // The Kelvo tab clicked and the Frisa one again, with the dock closed,
    // then with the dock the double-click opened.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open);
        // Make left the dock closed for the first pass, and the double-click of that pass leaves
        // it open for the second. This line confirms the starting state before the tabs are
        // clicked.
        ASSERT_EQ(Dock(kind)->isVisible(), open);
        ASSERT_TRUE(ClickTab(kelvo->GetSimulationId()));
        ASSERT_TRUE(ClickTab(simulation->GetSimulationId()));
        // Looked up again in each pass, after the switch, so no panel pointer is kept across a
        // change of tab.
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, entry));
        EXPECT_TRUE(ShowsItem(kind, *entry));
    }
}

// The lambda turns the parameter into a readable suffix, so a failure names Boundary, Formation or
// Forcing instead of an index.
INSTANTIATE_TEST_SUITE_P(Docks, FrisaItemDocksAfterTabSwitchWindowTest,
                         ::testing::Values(EDock::Boundary, EDock::Formation, EDock::Forcing),
                         [](const ::testing::TestParamInfo<EDock> &info) { return kDockNames[int(info.param)]; });
} // namespace
