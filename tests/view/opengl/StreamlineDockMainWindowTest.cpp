// The streamline dock in the running main window on two-block PLOT3D data
// sets that the test writes: in uniform flow created from the PLOT3D
// module's Create menu, seeded on a rectangle, integrated, animated and
// recorded; in turning flow across a shared face, integrated.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/docks/streamline/CStreamlineDataDock.h"
#include "modules/structured/CPlot3DModule.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/gui/WindowGestures.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CMovieOptionsDriver.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/MovieProbe.h"
#include "support/io/CPlot3DFlowSet.h"
#include "support/view/CGLViewFixture.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace
{
// SetUp gets its data from the virtual LoadSet, so a derived fixture changes the grid and the flow
// and keeps the rest. The call is made in SetUp, not in a constructor, where the override would
// not yet be reached.
class StreamlineDockMainWindowTest : public CGLViewFixture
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
        // The GL context and the viewport size arrive while events run, and the camera, grabbed
        // frames and clicks of the tests depend on them.
        ASSERT_TRUE(WaitUntil([this] { return m_pView->isValid() && m_pView->GetViewportWidth() > 0; }));
        UsePlainBackground();
        m_pSimulation = LoadSet();
        ASSERT_NE(m_pSimulation, nullptr);
        // The loaded set is made the view's active simulation before the module's interface and
        // the dock are used, so the Create action has a simulation to work on.
        CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId,
                                                            m_pSimulation->GetSimulationId());
        m_Module.CreateUi();
        m_pDock = qobject_cast<CStreamlineDataDock *>(m_Window->GetCommonDock(CommonDock_e::Streamline));
        ASSERT_NE(m_pDock, nullptr);
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp skipped. Otherwise the context has to be current
        // while the window's destruction frees GL objects, and the managers are emptied only after
        // that.
        if (m_pView)
            m_pView->makeCurrent();
        m_Window.reset();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    // Block 1: x, y and z from 0 to 4; block 2 beside it from x = 6; uniform flow.
    virtual CPlot3DSimulation *LoadSet()
    {
        // Five points at spacing 1 make four cells along an axis, four points make three. The
        // second block thus covers x from 6 to 9 and y and z from 0 to 3, and the range from x = 4
        // to 6 belongs to neither block.
        return m_Set.Load(CMainWindow::kFirstViewId, {{{5, 5, 5}, DVector3D::Set(0, 0, 0), 1.0},
                                                      {{4, 4, 4}, DVector3D::Set(6, 0, 0), 1.0}});
    }

    QAction *CreateAction(const QString &text) const
    {
        for (QMenu *menu : m_Module.GetMenus())
            for (QAction *action : menu->actions())
                if (menu->title() == "Create" && action->text() == text)
                    return action;
        return nullptr;
    }

    // Asked of the dock on each call and not kept, because Undo and Redo can change which
    // streamline the dock finds.
    CStreamlineSelectable *Bound() const { return m_pDock->FindStreamline(); }

    // "Create" > "Streamline", then four rectangle seeds in block 1.
    void CreateWithFourSeeds()
    {
        // A failed assertion here returns from this helper alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        QAction *create = CreateAction("Streamline");
        ASSERT_NE(create, nullptr);
        create->trigger();
        ASSERT_NE(Bound(), nullptr);
        AddRectangle({"0.5", "2.5", "1.2", "3.2", "2.3", "2", "2"});
        ASSERT_EQ(Bound()->GetSeedCount(), 4);
    }

    // Rectangle seeds on an XY plane: M start and end, N start and end, the constant Z, rows and columns.
    void AddRectangle(const QStringList &texts)
    {
        // Set on each call, because the dock goes back to its first seed method once the seeds are
        // added.
        m_pDock->m_pSeedMethodCB->setCurrentIndex(3);
        m_pDock->m_pChoosePlaneCB->setCurrentIndex(0);
        // The order is that of the texts, with rows before columns: a list ending in "24", "64"
        // means 24 rows of 64 seeds.
        QLineEdit *edits[] = {m_pDock->m_pMDirectionStartE_2, m_pDock->m_pMDirectionEndE_2,
                              m_pDock->m_pNDirectionStartE_2, m_pDock->m_pNDirectionEndE_2,
                              m_pDock->m_pConstantDirE,       m_pDock->m_pRectangleNRowsE,
                              m_pDock->m_pRectangleNColsE};
        // Texts beyond the seventh are ignored, and a shorter list leaves the remaining edits as
        // they were.
        for (int n = 0; n < texts.size() && n < 7; ++n)
            edits[n]->setText(texts[n]);
        m_pDock->m_pRectangeAddSeedsB->click();
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    CScriptedPromptService m_Prompts;
    CPlot3DFlowSet m_Set;
    CPlot3DModule m_Module;
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_pView = nullptr;
    CPlot3DSimulation *m_pSimulation = nullptr;
    CStreamlineDataDock *m_pDock = nullptr;
};

int CountChanged(const QImage &before, const QImage &after)
{
    // Compares the area the two images share. A difference in size is not counted, so the frames
    // should come from a view that kept its size.
    int count = 0;
    for (int y = 0; y < before.height() && y < after.height(); ++y)
        for (int x = 0; x < before.width() && x < after.width(); ++x)
            count += before.pixel(x, y) != after.pixel(x, y);
    return count;
}

// Rotation about x = 9, y = 4.5 (the blocks' common face), climbing in z.
DVector3D Turning(const DVector3D &p)
{
    // On the shared face the flow runs straight through it: at y = 7.5 the velocity is (-3, 0,
    // 0.3), into the first block, and at y = 1.5 it is (3, 0, 0.3), back into the second.
    return DVector3D::Set(-(p.y - 4.5), p.x - 9.0, 0.3);
}

// Two blocks sharing the face x = 9 (block 1 from x = 0, block 2 to 18; y
// from 0 to 9, z from 0 to 7) in a flow turning about that face.
class StreamlineCrossingMainWindowTest : public StreamlineDockMainWindowTest
{
protected:
    // Ten points along x and along y put the steps of a cell index at 1, 10 and 100, which the
    // crossing test relies on when it takes the index apart.
    CPlot3DSimulation *LoadSet() override
    {
        return m_Set.Load(CMainWindow::kFirstViewId, {{{10, 10, 8}, DVector3D::Set(0, 0, 0), 1.0},
                                                      {{10, 10, 8}, DVector3D::Set(9, 0, 0), 1.0}},
                          &Turning);
    }
};

bool SameBits(double a, double b)
{
    // Compares the stored bytes, so even 0.0 and -0.0 count as different, which == would let pass.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// A receiver of picked points that is not the streamline dock.
class COtherReceiver : public IMouseClickReceiver
{
public:
    // Ignores the point, since the test that uses this class compares only its address with the
    // receiver the window holds.
    void ReceivePoint(DVector3D, IVector3D) override {}
};
} // namespace

TEST_F(StreamlineDockMainWindowTest, RectangleSeedsIntegrateIntoStraightLinesAndRecordASeamlessLoop)
{
    QAction *create = CreateAction("Streamline");
    ASSERT_NE(create, nullptr);
    create->trigger();
    ASSERT_TRUE(m_pDock->isVisible());
    EXPECT_EQ(m_pDock->windowTitle(), "Modify Streamline");
    ASSERT_NE(Bound(), nullptr);
    // Hidden before the first frame is grabbed, so that seed spheres play no part in the
    // comparison of the frames.
    Bound()->SetShowSeeds(false);

    AddRectangle({"0.5", "2.5", "1.2", "3.2", "2.3", "2", "2"});
    EXPECT_EQ(m_pDock->m_pSeedMethodCB->currentIndex(), 0);
    ASSERT_EQ(Bound()->GetSeedCount(), 4);
    ASSERT_EQ(m_pDock->m_pSeedTable->rowCount(), 4);
    // Cells are numbered from 1, and the first index changes fastest: z = 2.3 gives 2 + 1 = 3. The
    // end values 2.5 and 3.2 would lie in cells 3 and 4, which no row expects, so the rectangle's
    // ends are not seeded themselves.
    const QStringList cells = {"(1, 2, 3)", "(2, 2, 3)", "(1, 3, 3)", "(2, 3, 3)"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(m_pDock->m_pSeedTable->item(row, 1)->text(), cells[row]) << row;

    // The box encloses both blocks with a margin. The camera then stays put, so that the two
    // frames differ by the lines and the projected click lands on its line.
    m_pView->FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{10.5, 4.5, 4.5});
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    // The frames are grabbed only once the window system has really put the window on screen.
    ASSERT_TRUE(WaitUntil([this] { return m_Window->windowHandle() && m_Window->windowHandle()->isExposed(); }));
    const QImage before = m_pView->grabFramebuffer();
    m_pDock->m_pIntegrateB->click();
    const QVector<StreamlinePolyline> &lines = Bound()->GetStreamlineDrawable()->GetLines();
    ASSERT_EQ(lines.size(), 4);
    for (int s = 0; s < 4; ++s) {
        ASSERT_GT(lines[s].size(), 2) << s;
        const DVector3D seed = Bound()->GetSeedPoints()[s];
        // The flow runs along x, so y and z keep the seed's values nearly to rounding.
        for (const SStreamlinePoint &point : lines[s]) {
            EXPECT_NEAR(point.position.y, seed.y, 1e-9) << s;
            EXPECT_NEAR(point.position.z, seed.z, 1e-9) << s;
        }
        // The seeds lie between the two ends, so each was traced both upstream and downstream. The
        // lines end at the face x = 4 and do not jump the gap to the second block at x = 6.
        EXPECT_NEAR(lines[s].first().position.x, 0.0, 0.02) << s;
        EXPECT_NEAR(lines[s].last().position.x, 4.0, 0.02) << s;
    }
    // Thicker lines change enough pixels for the count below to be clear of chance differences.
    Bound()->GetStreamlineDrawable()->SetLineThickness(3.0);
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    EXPECT_GT(CountChanged(before, m_pView->grabFramebuffer()), 100);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());

    // "Choose Streamline": a click on the third line selects its seed row,
    // a second click deselects it.
    m_pDock->m_pPickStreamlineB->setChecked(true);
    const StreamlinePolyline &third = lines[2];
    // Lines and table rows share the order of the seeds, so lines[2] belongs to row 2. Its middle
    // point is well away from the ends, where a click could miss.
    const QPoint onLine = m_pView->ProjectToWidget(third[third.size() / 2].position);
    for (const bool selected : {true, false}) {
        QTest::mouseClick(m_pView, Qt::LeftButton, Qt::NoModifier, onLine);
        EXPECT_EQ(m_pDock->m_pSeedTable->selectionModel()->isRowSelected(2, QModelIndex()), selected);
        EXPECT_EQ(Bound()->GetStreamlineDrawable()->m_SelectedLines.contains(2), selected);
        // While a streamline is being chosen, a click in the view must not add a seed.
        EXPECT_EQ(Bound()->GetSeedCount(), 4);
    }
    m_pDock->m_pPickStreamlineB->setChecked(false);

    m_pDock->m_pAnimateCB->setCurrentIndex(1);
    // Starting the animation has to change the display type by itself, as the test never sets this
    // box.
    EXPECT_EQ(m_pDock->m_pAnimDisplayTypeCB->currentIndex(), 1);
    EXPECT_TRUE(Bound()->GetStreamlineDrawable()->IsAnimating());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("streaks");
    // The answer is queued before the click that asks for it. The path has no suffix, and the
    // movie is looked for under ".mp4", which has to come from the chosen filter.
    m_Prompts.Answer(QStringList{path, "MPEG4 movie (*.mp4)"});
    // Created before Record is clicked, because it has to answer the movie options while that
    // click is still being handled.
    CMovieOptionsDriver movieOptions;
    // The number of frames expected below is checked at this speed, with the loop option set.
    EXPECT_EQ(m_pDock->m_pAnimSpeedSB->value(), 8);
    m_pDock->m_pAnimRecLoopCB->setChecked(true);
    ClearApplicationExit();
    m_pDock->m_pAnimRecordB->click();
    EXPECT_TRUE(movieOptions.pressed);
    const SMovieProbe probe = ProbeMovie(path + ".mp4");
    EXPECT_EQ(probe.decodedFrames, 19);
    // A single title also shows that no failure was reported.
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Choose file name"});
    EXPECT_TRUE(m_pDock->m_pAnimRecordB->isEnabled());
    // The animation ran before the recording, so it has to be running again afterwards, timer
    // included.
    EXPECT_TRUE(Bound()->GetStreamlineDrawable()->IsAnimating());
    EXPECT_TRUE(m_pDock->IsAnimationTimerActive());
}

TEST_F(StreamlineDockMainWindowTest, ARectangleOfManySeedsGetsTheCellOfEachSeedInBothBlocks)
{
    QAction *create = CreateAction("Streamline");
    ASSERT_NE(create, nullptr);
    create->trigger();
    ASSERT_NE(Bound(), nullptr);
    Bound()->SetShowSeeds(false);
    // 64 x 24 seeds at z = 2.3 over both blocks and the gap between them, located in runs at once.
    AddRectangle({"0.13", "9.0", "0.11", "4.0", "2.3", "24", "64"});
    // Ids come in the order of the table's rows, so one index serves for both below.
    const QVector<qint64> ids = Bound()->GetSeedIds();
    ASSERT_EQ(ids.size(), 64 * 24);
    ASSERT_EQ(m_pDock->m_pSeedTable->rowCount(), ids.size());
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    // Block 1 holds x and y in [0, 4], block 2 x in [6, 9] and y in [0, 3]; the cells are unit cubes.
    int inFirst = 0, inSecond = 0, inNone = 0;
    for (int row = 0; row < ids.size(); ++row) {
        const DVector3D p = Bound()->GetSeedPoint(ids[row]);
        // A seed on a whole coordinate would lie on the face between two cells, where rounding
        // down could not tell which of them is right. Such a seed stops the test instead of giving
        // a doubtful expectation.
        ASSERT_GT(std::fabs(p.x - std::round(p.x)), 1e-4) << row;
        ASSERT_GT(std::fabs(p.y - std::round(p.y)), 1e-4) << row;
        // The first block needs no test of y, as the rectangle ends at y = 4, its top. A seed at
        // (7.2, 3.5) is past x = 6 but above the second block, so it has no cell. One at (7.2,
        // 1.6) is in the second block and gives "(2, 2, 3)", since 7.2 - 6 rounds down to 1.
        const int block = p.x < 4.0 ? 0 : p.x > 6.0 && p.y < 3.0 ? 1 : -1;
        const QString expected = block < 0 ? QStringLiteral("\u2014")
                                           : QStringLiteral("(%1, %2, 3)")
                                                 .arg(int(std::floor(p.x - (block == 0 ? 0.0 : 6.0))) + 1)
                                                 .arg(int(std::floor(p.y)) + 1);
        EXPECT_EQ(m_pDock->m_pSeedTable->item(row, 1)->text(), expected) << row;
        EXPECT_EQ(Bound()->GetSeedZoneId(ids[row]), block < 0 ? -1 : blocks[block]->GetId()) << row;
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // chosen variable.
        ++(block == 0 ? inFirst : block == 1 ? inSecond : inNone);
    }
    // These lower bounds make sure that both blocks and the space outside them were really tested.
    EXPECT_GT(inFirst, 300);
    EXPECT_GT(inSecond, 200);
    EXPECT_GT(inNone, 200);
}

TEST_F(StreamlineDockMainWindowTest, ClosingTheDockLeavesAnotherReceiversPickAlone)
{
    CreateAction("Streamline")->trigger();
    ASSERT_TRUE(m_pDock->isVisible());
    // Opening the dock makes it the receiver, and closing it while it still is one has to leave
    // the window with none.
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), m_pDock);
    m_pDock->m_pCloseB->click();
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), nullptr);

    CreateAction("Streamline")->trigger();
    ASSERT_EQ(m_Window->GetMouseClickReceiver(), m_pDock);
    COtherReceiver other;
    // The other receiver takes over while the dock is open, so the dock may no longer clear the
    // window's receiver when it closes.
    m_Window->SlotMouseClickReceiver(&other);
    m_pDock->m_pCloseB->click();
    EXPECT_FALSE(m_pDock->isVisible());
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), &other);
    // The window holds a pointer to a local object, so it has to let go before that object leaves
    // scope.
    m_Window->SlotMouseClickReceiver(nullptr);
}

TEST_F(StreamlineDockMainWindowTest, ARecordingThatCannotWriteItsFileSaysSoAndPutsTheDockBack)
{
    CreateAction("Streamline")->trigger();
    ASSERT_NE(Bound(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "missing" is not created, so the movie file cannot be opened although the
    // temporary folder itself is valid.
    m_Prompts.Answer(QStringList{dir.filePath("missing/streaks"), "MPEG4 movie (*.mp4)"});
    CMovieOptionsDriver movieOptions;
    ClearApplicationExit();
    m_pDock->m_pAnimRecordB->click();
    // The second title is the failure message, which must follow the file prompt without another
    // prompt between them.
    EXPECT_EQ(m_Prompts.Titles(), QStringList({"Choose file name", "Recording Failed"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/streaks.mp4")));
    EXPECT_TRUE(m_pDock->m_pAnimRecordB->isEnabled());
    // Nothing was animated before the click, so putting the dock back means no animation and type
    // 0, unlike after the successful recording above.
    EXPECT_FALSE(Bound()->GetStreamlineDrawable()->IsAnimating());
    EXPECT_EQ(Bound()->GetStreamlineDrawable()->m_nAnimationType, 0);
}

// The lines go back and forth between the blocks, every point lies in the
// cell recorded with it, and the pool's trace of all seeds at once gives the
// same lines, to the last bit, as tracing each seed alone.
TEST_F(StreamlineCrossingMainWindowTest, LinesCrossingBetweenBlocksLieInTheirCellsAndMatchSeedBySeedTraces)
{
    QAction *create = CreateAction("Streamline");
    ASSERT_NE(create, nullptr);
    create->trigger();
    CStreamlineSelectable *streamline = m_pDock->FindStreamline();
    ASSERT_NE(streamline, nullptr);
    QVector<DVector3D> seeds;
    for (int s = 0; s < 24; ++s) {
        // The largest radius is 1.3 + 0.13 * 23 = 4.29, so the circles stay between y = 0.21 and y
        // = 8.79 and meet the shared face twice a turn. The highest seed starts at 0.4 + 0.25 * 23
        // = 6.15, below the top at 7.
        const double radius = 1.3 + 0.13 * s;
        const double angle = 0.7 * s;
        seeds << DVector3D::Set(9.0 + radius * std::cos(angle), 4.5 + radius * std::sin(angle), 0.4 + 0.25 * s);
    }
    streamline->AddSeeds(seeds);
    m_pDock->RefreshSeedTable();
    m_pDock->m_pMaxStepsSB->setValue(400);
    m_pDock->m_pIntegrateB->click();
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    // A copy, as RetraceSeed below works on the same drawable and would otherwise change the lines
    // they are compared with.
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
            const int block = blocks[0]->GetId() == point.itemId ? 0 : 1;
            ASSERT_EQ(blocks[block]->GetId(), point.itemId) << s;
            // Takes the index of the cell's lowest corner apart. Index 205 gives (5, 0, 2): the
            // cell starts at x = 5 in the first block and at x = 14 in the second.
            const qint64 cell[3] = {point.cellIndex % 10, (point.cellIndex / 10) % 10, point.cellIndex / 100};
            const double low[3] = {9.0 * block + double(cell[0]), double(cell[1]), double(cell[2])};
            const double at[3] = {point.position.x, point.position.y, point.position.z};
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(at[axis], low[axis] - 1.001e-3) << s << " axis " << axis;
                EXPECT_LE(at[axis], low[axis] + 1.0 + 1.001e-3) << s << " axis " << axis;
            }
        }
        // Adds 1 when the line has points in both blocks, and 0 when it stayed in one.
        crossing += entered.size() == 2;
    }
    EXPECT_GT(crossing, seeds.size() / 2);

    // Alone on the calling thread, seed by seed.
    for (qint64 id : streamline->GetSeedIds())
        ASSERT_TRUE(streamline->RetraceSeed(id));
    const QVector<StreamlinePolyline> &alone = streamline->GetStreamlineDrawable()->GetLines();
    ASSERT_EQ(alone.size(), together.size());
    for (int s = 0; s < together.size(); ++s) {
        // Stops before the point loop if the lengths differ, as n runs over the first result and
        // also indexes the second.
        ASSERT_EQ(alone[s].size(), together[s].size()) << s;
        for (int n = 0; n < together[s].size(); ++n) {
            const SStreamlinePoint &a = alone[s][n], &b = together[s][n];
            EXPECT_TRUE(SameBits(a.position.x, b.position.x) && SameBits(a.position.y, b.position.y) &&
                        SameBits(a.position.z, b.position.z) && a.itemId == b.itemId && a.cellIndex == b.cellIndex)
                << s << " point " << n;
        }
    }
}

// Seeding and Integrate are not undo steps of their own: Undo takes the
// streamline away whole, and Redo brings it back whole, seeds and lines.
TEST_F(StreamlineDockMainWindowTest, RedoAfterUndoBringsTheStreamlineBackWithItsSeedsAndLines)
{
    ASSERT_NO_FATAL_FAILURE(CreateWithFourSeeds());
    m_pDock->m_pIntegrateB->click();
    ASSERT_EQ(Bound()->GetStreamlineDrawable()->GetLines().size(), 4);
    // Copied before Undo, because the streamline they come from is then taken away.
    const QVector<DVector3D> seeds = Bound()->GetSeedPoints();
    // Asks the selectable manager afresh on each call, so the result does not depend on what the
    // dock is bound to.
    const auto streamlines = [this] {
        return CSelectableManager::Instance()->GetSelectablesByMask(CMainWindow::kFirstViewId,
                                                              m_pSimulation->GetSimulationId(),
                                                              CPlot3DDisplayState::kStreamlineMask, false);
    };
    ASSERT_EQ(streamlines().size(), 1);

    QAction *undo = FindMenuAction(*m_Window, "Undo");
    QAction *redo = FindMenuAction(*m_Window, "Redo");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    // Work queued by the step has to run before its effect is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(streamlines().isEmpty());
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(streamlines().size(), 1);
    // Found anew after Redo: a pointer kept from before Undo might refer to a streamline that no
    // longer exists.
    CStreamlineSelectable *back = dynamic_cast<CStreamlineSelectable *>(streamlines().first());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSeedPoints(), seeds);
    // The drawable keeps its own points, so the seeds have to be back there too, or they would
    // exist without being drawn.
    EXPECT_EQ(back->GetSeedDrawable()->GetPoints(), seeds);
    // The lines may arrive after Redo has returned, so the test waits for them and does not demand
    // them at once.
    ASSERT_TRUE(WaitUntil([back] { return back->GetStreamlineDrawable()->GetLines().size() == 4; }));
    for (const StreamlinePolyline &line : back->GetStreamlineDrawable()->GetLines())
        EXPECT_GT(line.size(), 2);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty()) << m_Prompts.Titles().join(", ").toStdString();
}

// How the seeds are drawn, which no rule keeps out of the undo steps, is one
// step each: Undo puts the edit back, Redo brings it again, the seeds stay.
TEST_F(StreamlineDockMainWindowTest, EachChangeOfHowTheSeedsAreDrawnIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(CreateWithFourSeeds());
    QAction *undo = FindMenuAction(*m_Window, "Undo");
    QAction *redo = FindMenuAction(*m_Window, "Redo");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    const struct
    {
        // Each case pairs an edit made through the dock with a check that reads the streamline, so
        // a change that stops at the widget fails. Both look things up when called, not when the
        // table is built.
        const char *name;
        std::function<void()> edit;
        std::function<bool()> edited;
    } cases[] = {
        {"Show Seeds", [this] { m_pDock->m_pShowSeedsCB->setChecked(!m_pDock->m_pShowSeedsCB->isChecked()); },
         [this] { return !Bound()->GetShowSeeds(); }},
        {"Seed Size", [this] { m_pDock->m_pSeedSizeSB->setValue(2.5); },
         [this] { return Bound()->GetSeedSphereScale() == 2.5; }},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        test.edit();
        // Without this, an edit that did nothing would make the check after Undo pass for no
        // reason.
        ASSERT_TRUE(test.edited());
        // Undo, then Redo: the edit goes and comes back on the same streamline.
        for (QAction *step : {undo, redo}) {
            ASSERT_TRUE(step->isEnabled()) << step->text().toStdString();
            step->trigger();
            QCoreApplication::processEvents();
            ASSERT_NE(Bound(), nullptr);
            // The check must be false after Undo and true after Redo. A case ends with its edit in
            // force, so the seed size is changed while the seeds are hidden.
            EXPECT_EQ(test.edited(), step == redo);
            // Undo must not reach past the edit to the creation of the streamline or its seeds.
            EXPECT_EQ(Bound()->GetSeedCount(), 4);
        }
    }
}
