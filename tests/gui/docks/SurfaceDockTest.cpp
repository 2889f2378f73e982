// The block-surface dock in the real main window: dimensions on nodes and
// cell centres, the constant direction and index, the clipping ranges and
// the section sweep's transport.
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/TMainWindowDockTest.h"
#include "support/selection/CTestSelectable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Works the block-surface dock on one surface of a 5 x 4 x 3 node block, whose clipping range at
// first covers the whole block. A double click on the surface binds the dock. Tests then set its
// combo boxes and spin boxes and look at the surface, the limits of the other fields and the
// sweep's timer. The surface holds the animating state and the dock holds the timer, so the sweep
// tests check both.
constexpr qint64 kView = CMainWindow::kFirstViewId;

class SurfaceDockTest : public TMainWindowDockTest<CSurfaceDataDock, CommonDock_e::Surface>
{
protected:
    void SetUp() override
    {
        TMainWindowDockTest::SetUp();
        CItem *block = m_pSimulation->Add(TestModule::kBlockType);
        block->SetName("Block 1", 0);
        // The dimensions are set before the surface is made, to match the range end (5, 4, 3) it
        // is given.
        block->SetDimensions(IVector3D{5, 4, 3});
        m_pSurface = std::make_unique<CSurfaceSelectable>(1, m_nSimulationId, kView, block->GetId(), 0, 1,
                                                          IVector3D{1, 1, 1}, IVector3D{5, 4, 3}, true);
    }
    void TearDown() override
    {
        // A test may end with the sweep still running, so it is stopped before the surface is
        // destroyed.
        if (m_pSurface)
            m_pSurface->SetAnimating(false);
        m_pSurface.reset();
        TMainWindowDockTest::TearDown();
    }
    // The index along whichever direction is constant at the moment, so it follows a change of
    // direction.
    qint64 Index() const { return m_pSurface->GetConstIndex(m_pSurface->GetConstDirection()); }

    std::unique_ptr<CSurfaceSelectable> m_pSurface;
};
} // namespace

TEST_F(SurfaceDockTest, OnlyABlockSurfaceOpensTheDockWithItsDimensionsOnNodesOrCellCentres)
{
    // This selectable is no block surface, and its double click must leave the dock hidden and
    // unbound.
    CTestSelectable face(1, m_nSimulationId, kView, -1);
    face.SetBaseDataDockMask(0);
    face.DoubleClicked();
    EXPECT_TRUE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->windowTitle(), "Surface: Not Selected");

    m_pSurface->DoubleClicked();
    EXPECT_FALSE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->windowTitle(), "Surface: [Zone Block 1]");
    // A direction with n nodes has n - 1 cells, so 5 x 4 x 3 nodes are 4 x 3 x 2 cells. The
    // largest constant index follows the same count, 5 on nodes and 4 on cell centres.
    const struct
    {
        int displayOn;
        const char *dimensions;
        const char *m;
        int constMaximum;
    } cases[] = {{1, "4 x 3 x 2 [cells]", "J [3]", 4}, {0, "5 x 4 x 3 [nodes]", "J [4]", 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dimensions);
        m_pDock->m_pDisplayOnCB->setCurrentIndex(c.displayOn);
        EXPECT_EQ(m_pDock->m_pDimensionE->text(), c.dimensions);
        EXPECT_EQ(m_pDock->m_pMDirectionT->text(), c.m);
        EXPECT_EQ(m_pDock->m_pConstValueE->maximum(), c.constMaximum);
    }
}

TEST_F(SurfaceDockTest, AConstantDirectionChangeIsOneEditStepAndResetsTheSweepRange)
{
    m_pSurface->DoubleClicked();
    EXPECT_EQ(m_pDock->m_pAnimMaxE->value(), 5);
    m_pSimulation->snapshots = 0;
    // The sweep's direction and the constant direction are one setting. Index 2 is K with 3
    // layers, which limits the constant index to 3 and makes I, with 5 nodes, the first of the two
    // remaining directions.
    m_pDock->m_pAnimDirectionCB->setCurrentIndex(2);
    EXPECT_EQ(m_pSimulation->snapshots, 2); // one Begin and one End
    EXPECT_EQ(m_pSurface->GetConstDirection(), 2);
    EXPECT_EQ(m_pDock->m_pConstDirectionCB->currentIndex(), 2);
    EXPECT_EQ(m_pDock->m_pConstValueE->maximum(), 3);
    EXPECT_EQ(m_pDock->m_pMDirectionT->text(), "I [5]");
    // After a reload the sweep must span the 3 layers of K and not keep the 5 of the former
    // direction.
    m_pDock->SetViewAndSimulation(kView, m_nSimulationId);
    EXPECT_EQ(m_pDock->m_pAnimMinE->value(), 1);
    EXPECT_EQ(m_pDock->m_pAnimMaxE->value(), 3);
}

TEST_F(SurfaceDockTest, AStartNeverPassesItsEndNorAnEndTheDimension)
{
    m_pSurface->DoubleClicked();
    // Entry 0 is J, with 4 nodes. Lowering its end to 3 also lowers the start's maximum, so the 4
    // set below is cut to 3 by the spin box.
    m_pDock->m_pEndE[0]->setValue(3);
    EXPECT_EQ(m_pSurface->GetRangeEnd().j, 3);
    EXPECT_EQ(m_pDock->m_pStartE[0]->maximum(), 3);
    m_pDock->m_pStartE[0]->setValue(4);
    EXPECT_EQ(m_pSurface->GetRangeStart().j, 3);
    EXPECT_EQ(m_pDock->m_pEndE[0]->minimum(), 3);
    // Entry 1 is K, whose end cannot go beyond its 3 nodes.
    EXPECT_EQ(m_pDock->m_pEndE[1]->maximum(), 3);
}

TEST_F(SurfaceDockTest, AnAnimationMaximumBelowItsMinimumIsRefused)
{
    m_pSurface->DoubleClicked();
    m_pDock->m_pAnimMinE->setValue(3);
    // With the minimum at 3, a maximum of 2 is dropped: the surface keeps 5 and the field returns
    // to it.
    m_pDock->m_pAnimMaxE->setValue(2);
    EXPECT_EQ(m_pSurface->Animation().minimum, 3);
    EXPECT_EQ(m_pSurface->Animation().maximum, 5);
    EXPECT_EQ(m_pDock->m_pAnimMaxE->value(), 5);
}

TEST_F(SurfaceDockTest, ForwardWithFrameSkipTenMovesTenStepsAndPausingThisSurfaceResetsIt)
{
    m_pSurface->DoubleClicked();
    m_pDock->m_pAnimateCB->setCurrentIndex(1);
    EXPECT_TRUE(m_pSurface->IsAnimating());
    EXPECT_TRUE(m_pDock->GetAnimationTimer()->isActive());
    // The skip has to be set before the click, which uses it as the number of steps.
    m_pDock->m_pAnimRecSkipSB->setValue(10);
    m_pDock->m_pAnimForwardB->click();
    // Ten steps of (5 - 1) x 0.005 x speed 8 from index 1: 2.6, shown as 3.
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(m_pDock->m_pConstValueE->value(), 3);
    // Stepping by hand stops the timer. The pause below then ends the animation itself and puts
    // the index back to 1.
    EXPECT_FALSE(m_pDock->GetAnimationTimer()->isActive());
    m_pDock->m_pAnimPauseB->click();
    EXPECT_FALSE(m_pSurface->IsAnimating());
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(m_pDock->m_pAnimateCB->currentIndex(), 0);
}

TEST_F(SurfaceDockTest, ClosingWithTheKeepBoxLeavesTheSweepRunning)
{
    m_pSurface->DoubleClicked();
    m_pDock->m_pKeepAnimOnCloseCB->setChecked(true);
    m_pDock->m_pAnimateCB->setCurrentIndex(2);
    m_pDock->m_pCloseB->click();
    EXPECT_TRUE(m_pDock->isHidden());
    EXPECT_TRUE(m_pSurface->IsAnimating());
    EXPECT_TRUE(m_pDock->GetAnimationTimer()->isActive());
    m_pSurface->SetAnimating(false);
    // The dock learns that the surface has stopped when its timer slot runs. The test calls the
    // slot directly and does not wait for the next tick.
    m_pDock->SlotAnimTimerUpdate();
    EXPECT_FALSE(m_pDock->GetAnimationTimer()->isActive());
}
