// In the running main window, a coordinate surface's display record binds its
// subjects again by their items.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Saves the display record of a coordinate surface that cuts one of two blocks, loads it into a
// second surface and checks that the same subject and persistent id come back. The blocks'
// selectables must exist in the window's view first, since the subjects are given by their
// serials. A reference written for the first surface is read back only after the second has taken
// over its id.
class SelectableRecordsWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
};
} // namespace

TEST_F(SelectableRecordsWindowTest, ACoordinateSurfaceRecordBindsTheBlocksOfTheWindowsViewAgain)
{
    auto window = std::make_unique<CMainWindow>();
    window->show();
    const qint64 view = CMainWindow::kFirstViewId;
    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(view, &simulation);
    CItem *wing = simulation->Add(TestModule::kBlockType);
    CItem *tail = simulation->Add(TestModule::kBlockType);
    wing->CreateSelectables(view);
    tail->CreateSelectables(view);
    ISelectable *wingSelectable = wing->GetMainSelectable(view);
    ISelectable *tailSelectable = tail->GetMainSelectable(view);
    ASSERT_NE(wingSelectable, nullptr);
    ASSERT_NE(tailSelectable, nullptr);

    CCoordinateSurfaceSelectable surface(2, simulationId, view, -1, true);
    // Just the second of the two blocks is a subject, so a restored surface that took every block,
    // or simply the first, would fail the check.
    surface.GetIntersector()->SetSubjects({tailSelectable->GetSerial()});
    const QByteArray record = surface.SaveDisplaySettings();
    // Written while a single surface carries the id, so the empty result at the end comes from
    // reading, once the id is ambiguous.
    const QByteArray reference = CSelectableManager::Instance()->WriteSelectableRefs({surface.GetSerial()});

    // Gets no subjects of its own: those compared below come from the record.
    CCoordinateSurfaceSelectable restored(2, simulationId, view, -1, true);
    ASSERT_TRUE(restored.LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(restored.GetPersistentId(), surface.GetPersistentId());
    EXPECT_EQ(restored.GetIntersector()->GetSubjects(), QVector<qint64>{tailSelectable->GetSerial()});
    // Two surfaces now carry one id: a reference to it binds neither.
    EXPECT_TRUE(CSelectableManager::Instance()->ReadSelectableRefs(reference, view, simulationId).isEmpty());
}
