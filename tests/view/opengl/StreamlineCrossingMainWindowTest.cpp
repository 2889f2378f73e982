// Streamlines integrated in the running main window on a PLOT3D set of two
// blocks that share a face, in a flow turning about that face, written by the
// test: the lines go back and forth between the blocks, every point lies in
// the cell recorded with it, and the pool's trace of all seeds at once gives
// the same lines, to the last bit, as tracing each seed alone.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/docks/streamline/CStreamlineDataDock.h"
#include "modules/structured/CPlot3DModule.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/io/CPlot3DFlowSet.h"
#include "support/view/CGLViewFixture.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// Rotation about x = 9, y = 4.5 (the blocks' common face), climbing in z.
DVector3D Turning(const DVector3D &p)
{
    // The angular speed is 1, so a full turn takes a time of 2 pi and climbs 0.3 * 2 pi, about
    // 1.9. At (11, 4.5) the velocity is (0, 2, 0.3): along y, at a speed that grows with the
    // distance from the axis.
    return DVector3D::Set(-(p.y - 4.5), p.x - 9.0, 0.3);
}

// GoogleTest calls TearDown even after SetUp has skipped or stopped at a failed assertion. The raw
// pointers therefore start as null, and TearDown checks the view before it uses it.
class StreamlineCrossingMainWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        if (IsSkipped())
            return;
        m_Window = std::make_unique<CMainWindow>();
        m_Window->resize(640, 480);
        m_Window->show();
        m_pView = m_Window->GetActiveViewer()->m_pDrawer;
        // Showing the window is not enough: the view gets its GL context and its size while events
        // run, and the steps below need both.
        ASSERT_TRUE(WaitUntil([this] { return m_pView->isValid() && m_pView->GetViewportWidth() > 0; }));
        // Block 1 from x = 0 to 9, block 2 from 9 to 18; y from 0 to 9, z from 0 to 7.
        m_pSimulation = m_Set.Load(CMainWindow::kFirstViewId, {{{10, 10, 8}, DVector3D::Set(0, 0, 0), 1.0},
                                                               {{10, 10, 8}, DVector3D::Set(9, 0, 0), 1.0}},
                                   &Turning);
        ASSERT_NE(m_pSimulation, nullptr);
        CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId,
                                                            m_pSimulation->GetSimulationId());
        // CreateAction searches the module's menus, so the module sets up its interface before a
        // test body runs.
        m_Module.CreateUi();
        m_pDock = qobject_cast<CStreamlineDataDock *>(m_Window->GetCommonDock(CommonDock_e::Streamline));
        ASSERT_NE(m_pDock, nullptr);
    }
    void TearDown() override
    {
        // GL objects can be freed only with their context current, so this comes before the window
        // is destroyed. The managers are emptied after the window, so the views do not outlive the
        // data they draw.
        if (m_pView)
            m_pView->makeCurrent();
        m_Window.reset();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    QAction *CreateAction(const QString &text) const
    {
        // Title and text must match exactly. Without a match the result is null, which the caller
        // has to check before it triggers the action.
        for (QMenu *menu : m_Module.GetMenus())
            for (QAction *action : menu->actions())
                if (menu->title() == "Create" && action->text() == text)
                    return action;
        return nullptr;
    }

    // Members are destroyed in reverse order of declaration, so the temporary settings outlast the
    // module, the data set and the window.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    CScriptedPromptService m_Prompts;
    CPlot3DFlowSet m_Set;
    CPlot3DModule m_Module;
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_pView = nullptr;
    CPlot3DSimulation *m_pSimulation = nullptr;
    CStreamlineDataDock *m_pDock = nullptr;
};

bool SameBits(double a, double b)
{
    // Unlike ==, this tells 0.0 from -0.0 and accepts two NaNs with the same bits.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST_F(StreamlineCrossingMainWindowTest, LinesCrossingBetweenBlocksLieInTheirCellsAndMatchSeedBySeedTraces)
{
    QAction *create = CreateAction("Streamline");
    ASSERT_NE(create, nullptr);
    create->trigger();
    CStreamlineSelectable *streamline = m_pDock->FindStreamline();
    ASSERT_NE(streamline, nullptr);
    QVector<DVector3D> seeds;
    for (int s = 0; s < 24; ++s) {
        // The radii run from 1.3 to 4.29, less than the 4.5 from the axis to the sides in y, so a
        // whole circle fits inside the blocks. The starting heights run from 0.4 to 6.15, below
        // the top at z = 7.
        const double radius = 1.3 + 0.13 * s;
        const double angle = 0.7 * s;
        seeds << DVector3D::Set(9.0 + radius * std::cos(angle), 4.5 + radius * std::sin(angle), 0.4 + 0.25 * s);
    }
    streamline->AddSeeds(seeds);
    // The seeds went straight to the streamline, past the dock's own controls, so the dock has to
    // be told to show them.
    m_pDock->RefreshSeedTable();
    m_pDock->m_pMaxStepsSB->setValue(400);
    m_pDock->m_pIntegrateB->click();
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    // Held by value, because the retracing below changes the drawable's lines and this result has
    // to survive for the comparison.
    const QVector<StreamlinePolyline> together = streamline->GetStreamlineDrawable()->GetLines();
    ASSERT_EQ(together.size(), seeds.size());

    // The cell test takes points up to its tolerance, 1e-3, outside a cell.
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CBlock::kItemType);
    ASSERT_EQ(blocks.size(), 2);
    int crossing = 0;
    for (int s = 0; s < together.size(); ++s) {
        ASSERT_GT(together[s].size(), 10) << s;
        QSet<qint64> entered;
        for (const SStreamlinePoint &point : together[s]) {
            entered.insert(point.itemId);
            // An id that is not the first block's is taken for the second's, and the assertion
            // below then rejects an id that belongs to neither.
            const int block = blocks[0]->GetId() == point.itemId ? 0 : 1;
            ASSERT_EQ(blocks[block]->GetId(), point.itemId) << s;
            // The index counts grid points, 10 along x and 10 along y, and names the cell by its
            // lowest corner. Index 347 gives (7, 4, 3), and in the second block that cell starts
            // at x = 9 + 7 = 16.
            const qint64 cell[3] = {point.cellIndex % 10, (point.cellIndex / 10) % 10, point.cellIndex / 100};
            const double low[3] = {9.0 * block + double(cell[0]), double(cell[1]), double(cell[2])};
            const double at[3] = {point.position.x, point.position.y, point.position.z};
            for (int axis = 0; axis < 3; ++axis) {
                // The margin is a little wider than the tolerance, to leave room for rounding.
                // Cell 4 of the first block takes x from 3.998999 to 5.001001.
                EXPECT_GE(at[axis], low[axis] - 1.001e-3) << s << " axis " << axis;
                EXPECT_LE(at[axis], low[axis] + 1.0 + 1.001e-3) << s << " axis " << axis;
            }
        }
        // Adds 1 for a line with points in both blocks. The ids were checked above, so the set
        // cannot hold a third one.
        crossing += entered.size() == 2;
    }
    EXPECT_GT(crossing, seeds.size() / 2);

    // Alone on the calling thread, seed by seed.
    for (qint64 id : streamline->GetSeedIds())
        ASSERT_TRUE(streamline->RetraceSeed(id));
    const QVector<StreamlinePolyline> &alone = streamline->GetStreamlineDrawable()->GetLines();
    ASSERT_EQ(alone.size(), together.size());
    for (int s = 0; s < together.size(); ++s) {
        // The lengths must agree before the points are compared, or the index would run past the
        // end of the shorter line.
        ASSERT_EQ(alone[s].size(), together[s].size()) << s;
        for (int n = 0; n < together[s].size(); ++n) {
            const SStreamlinePoint &a = alone[s][n], &b = together[s][n];
            EXPECT_TRUE(SameBits(a.position.x, b.position.x) && SameBits(a.position.y, b.position.y) &&
                        SameBits(a.position.z, b.position.z) && a.itemId == b.itemId && a.cellIndex == b.cellIndex)
                << s << " point " << n;
        }
    }
}
