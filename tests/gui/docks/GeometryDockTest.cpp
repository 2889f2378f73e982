// The geometry dock of the main window on a test simulation's STL item.
#include "gui/docks/CGeometryDataDock.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"

#include "support/core/CStlTestSimulation.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CTemporarySettings.h"

#include "gui/widgets/CRefusableSpinBox.h"
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Edits an STL item through the geometry dock and reads the results back from the item's name,
// stored scale and transform. The fixture adds a simulation, makes it active, tells the window and
// only then creates the item with its file name and selectables. Tests bind the dock by passing
// the item's main selectable to its double-click slot. On teardown the window goes first, before
// the simulation manager is reset.
class GeometryDockTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        m_pDock = qobject_cast<CGeometryDataDock *>(m_Window->GetCommonDock(CommonDock_e::Geometry));
        ASSERT_NE(m_pDock, nullptr);
        auto *simulation = new CStlTestSimulation();
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(simulation, kView);
        CSimulationManager::Instance()->SetActiveSimulation(kView, m_nSimulationId);
        m_Window->SlotActiveSimulationChanged();
        const qint64 id = simulation->CreateItem(TestModule::kStlType, 0, false, -1, -1, 0);
        m_pItem = simulation->FindItem(id, -1);
        ASSERT_NE(m_pItem, nullptr);
        m_pItem->SetName("geometry", 0);
        m_pItem->SetString("Grid.AbsoluteFileName", "C:/models/wing.fine.stl", QString());
        // The selectables have to exist before the main one can be fetched for this view.
        m_pItem->CreateSelectables(kView);
        m_pSelectable = m_pItem->GetMainSelectable(kView);
        ASSERT_NE(m_pSelectable, nullptr);
    }
    void TearDown() override
    {
        m_Window.reset();
        ResetSimulationManager();
    }

    static constexpr qint64 kView = CMainWindow::kFirstViewId;
    // Declared before the window because members are constructed in this order: the temporary
    // settings are in place when the window starts, and they outlast it.
    CTemporarySettings m_Settings;
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
    CGeometryDataDock *m_pDock = nullptr;
    qint64 m_nSimulationId = -1;
    CItem *m_pItem = nullptr;
    ISelectable *m_pSelectable = nullptr;
};
} // namespace

TEST_F(GeometryDockTest, AnEmptyNameFallsBackToTheFilesBaseName)
{
    m_pDock->SlotSelectableDoubleClicked(m_pSelectable);
    EXPECT_FALSE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->m_pNameE->text(), "geometry");
    EXPECT_EQ(m_pDock->windowTitle(), "Geometry: geometry");
    // A name of spaces counts as empty. The fallback drops the last suffix alone, so wing.fine.stl
    // becomes "wing.fine" and not "wing".
    for (const char *blank : {"", "   "}) {
        m_pDock->m_pNameE->setText(blank);
        // setText() does not emit editingFinished, so the test emits it to commit the name.
        emit m_pDock->m_pNameE->editingFinished();
        EXPECT_EQ(m_pItem->GetName(0), "wing.fine") << blank;
        EXPECT_EQ(m_pDock->m_pNameE->text(), "wing.fine");
    }
}

TEST_F(GeometryDockTest, ScalingThereAndBackRestoresTheGeometryAndAStoredZeroShowsOne)
{
    // The zero is stored before the dock opens, so that loading has to deal with it.
    m_pItem->SetDouble("Geometry.Scale", 0.0, 1.0);
    m_pDock->SlotSelectableDoubleClicked(m_pSelectable);
    EXPECT_EQ(m_pDock->m_pScaleSB->value(), 1.0);
    // The item reads 1 as well, so the replacement is not limited to the field.
    EXPECT_EQ(m_pItem->GetDouble("Geometry.Scale", 1.0), 1.0);

    // At 0.001 the point x = 1000 maps to 1. Going back to 1 has to enlarge the present transform
    // by 1 / 0.001 = 1000, which brings x to 1000 again. The tolerances allow for rounding in the
    // two steps.
    m_pDock->m_pScaleSB->setValue(0.001);
    EXPECT_NEAR(m_pItem->GetTransform().MapPoint(DVector3D{1000, 0, 0}).x, 1.0, 1e-9);
    EXPECT_NEAR(m_pItem->GetDouble("Geometry.Scale", 1.0), 0.001, 1e-15);
    m_pDock->m_pScaleSB->setValue(1.0);
    EXPECT_NEAR(m_pItem->GetTransform().MapPoint(DVector3D{1000, 0, 0}).x, 1000.0, 1e-9);
    EXPECT_NEAR(m_pItem->GetDouble("Geometry.Scale", 1.0), 1.0, 1e-12);
}

TEST_F(GeometryDockTest, AViewWithoutSimulationOrIdMakesItUnavailable)
{
    m_pDock->SlotSelectableDoubleClicked(m_pSelectable);
    // The simulation id stays valid here: a view id of -1 is enough to hide the dock.
    m_pDock->SetViewAndSimulation(-1, m_nSimulationId);
    EXPECT_FALSE(m_pDock->IsAvailable());
    EXPECT_TRUE(m_pDock->isHidden());
    m_pDock->SetViewAndSimulation(kView, m_nSimulationId);
    // Availability returns with the view. Whether the dock is shown again is not checked.
    EXPECT_TRUE(m_pDock->IsAvailable());
}
