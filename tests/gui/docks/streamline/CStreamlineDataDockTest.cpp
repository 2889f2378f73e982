// The streamline dock bound to a streamline of a PLOT3D data set of two
// blocks the tests write: seeds, the clipboard, seeding pages, integration
// and the animation controls.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "data/grid/CGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DFlowSet.h"
#include "view/drawables/CCurveDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Exercises the streamline dock on a small two-block flow whose regular spacing lets the tests
// work out cells and seed positions by hand. Input enters through the dock's widgets, its table or
// the clipboard, and results are read from the bound streamline, the seed table and the recorded
// prompts. The dock works on the streamline last passed to its double-click slot, so SetUp binds
// one before a test starts. Seeds changed directly on the streamline reach the table only after a
// refresh or a new binding. Teardown drops the dock first, then the process-wide managers that
// hold the simulation, grids and solutions.
constexpr qint64 kViewId = 1;

class CStreamlineDataDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Block 1: x 2 … 10, y 0 … 8, z 0 … 16/9 in 10 × 10 × 3 nodes;
        // block 2: x 2 … 10, y 10 … 18, z 0 … 8.
        m_pSimulation = m_Set.Load(kViewId, {{{10, 10, 3}, DVector3D::Set(2, 0, 0), 8.0 / 9.0},
                                             {{5, 5, 5}, DVector3D::Set(2, 10, 0), 2.0}});
        // A failed load ends SetUp here. GoogleTest then skips the test body but still runs
        // TearDown, where resetting the empty dock pointer does nothing.
        ASSERT_NE(m_pSimulation, nullptr);
        CSimulationManager::Instance()->SetActiveSimulation(kViewId, m_pSimulation->GetSimulationId());
        m_pStreamline = NewStreamline();
        m_Dock = std::make_unique<CStreamlineDataDock>(nullptr);
        m_Dock->SlotSelectableDoubleClicked(m_pStreamline);
    }
    void TearDown() override
    {
        // The dock is bound to a streamline the simulation provides, so it goes first. The
        // managers cleared after it are singletons, and grids left in them would still be there
        // for the next test.
        m_Dock.reset();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    CStreamlineSelectable *NewStreamline()
    {
        // Creation returns only a serial number, so the object is fetched from the selectable
        // manager by view, simulation and serial. The result is null if nothing of this class is
        // registered under them.
        const qint64 serial = m_pSimulation->CreateStreamline(kViewId, false);
        return dynamic_cast<CStreamlineSelectable *>(
            CSelectableManager::Instance()->FindSelectable(kViewId, m_pSimulation->GetSimulationId(), serial));
    }

    void AddTyped(const QString &point)
    {
        // Goes the way a user does, so the point is parsed and located by the dock. A refused
        // point adds no seed and stays in the edit.
        m_Dock->m_pAddPointE->setText(point);
        m_Dock->m_pAddSeedB->click();
    }

    void SelectRows(const QVector<int> &rows)
    {
        // Rows toggled on add to the selection, so the earlier one is cleared to leave exactly the
        // given rows.
        m_Dock->m_pSeedTable->clearSelection();
        for (int row : rows)
            m_Dock->ToggleSeedRowSelection(row, true);
    }

    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *item = m_Dock->m_pSeedTable->item(row, column);
        // A cell without an item reads as "(none)", which keeps it apart from an item with empty
        // text.
        return item ? item->text() : QString("(none)");
    }

    // Records the prompts the dock raises and supplies the answers queued with Answer(). It is
    // declared before the dock and so outlives it.
    CScriptedPromptService m_Prompts;
    CPlot3DFlowSet m_Set;
    CPlot3DSimulation *m_pSimulation = nullptr;
    CStreamlineSelectable *m_pStreamline = nullptr;
    std::unique_ptr<CStreamlineDataDock> m_Dock;
};

TEST_F(CStreamlineDataDockTest, TheFormsBoxesAndCombosStartAtTheirDefaults)
{
    const struct
    {
        const char *name;
        double minimum, maximum, value;
    } boxes[] = {
        {"m_pMaxStepsSB", 1, 1000000, 20000},   {"m_pStepsPerCellSB", 1, 100, 5},
        {"m_pAnimDivSB", 1, 100000, 50},        {"m_pAnimGapSB", 0, 90, 40},
        {"m_pAnimSpeedSB", 1, 25, 8},           {"m_pAnimSphereSizeSB", 0.001, 10, 1},
        {"m_pSeedSizeSB", 0.001, 10, 1},        {"m_pLineThicknessStreamLinesE", 0.01, 10, 2},
        {"m_pAnimRecSkipSB", 1, 10000, 1},      {"m_pAnimRecFramesSB", 2, 100000, 200},
    };
    // A second, unbound dock is used because m_Dock is already bound to a streamline, which
    // changes at least its title.
    CStreamlineDataDock fresh(nullptr);
    for (const auto &b : boxes) {
        const auto *box = fresh.findChild<QAbstractSpinBox *>(b.name);
        ASSERT_NE(box, nullptr) << b.name;
        // The common base class has no value or range, so the box is cast to the integer or the
        // real kind. Exactly one of the two pointers is set for the boxes in the table.
        const auto *whole = qobject_cast<const QSpinBox *>(box);
        const auto *real = qobject_cast<const QDoubleSpinBox *>(box);
        EXPECT_EQ(whole ? whole->minimum() : real->minimum(), b.minimum) << b.name;
        EXPECT_EQ(whole ? whole->maximum() : real->maximum(), b.maximum) << b.name;
        EXPECT_EQ(whole ? whole->value() : real->value(), b.value) << b.name;
    }
    const struct
    {
        const char *name;
        QStringList items;
    } combos[] = {
        {"m_pSeedMethodCB",
         {"Seeds Table", "Segment", "Tube", "Rectangle", "Computational Plane", "Coordinate Surface"}},
        {"m_pIntegrationDirectionCB", {"Both", "Forward", "Backwards"}},
        {"m_pAnimDisplayTypeCB", {"None", "Streaklines", "Spheres on Lines", "Dots", "Lines of Spheres"}},
        {"m_pAnimateCB", {"Off", "Down Stream", "Up Stream"}},
        {"m_pAnimRecScopeCB", {"This streamline only", "All animating streamlines"}},
        {"m_pChoosePlaneCB", {"XY", "XZ", "YZ"}},
    };
    // The order of the entries matters as much as their texts, because the other tests choose them
    // by index: seed method 2 is the tube, 3 the rectangle and 4 the computational plane.
    for (const auto &c : combos) {
        const auto *combo = fresh.findChild<QComboBox *>(c.name);
        ASSERT_NE(combo, nullptr) << c.name;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, c.items) << c.name;
        EXPECT_EQ(combo->currentIndex(), 0) << c.name;
    }
    EXPECT_TRUE(fresh.m_pChoosePointsB->isChecked());
    EXPECT_FALSE(fresh.m_pPickStreamlineB->isChecked());
    EXPECT_EQ(fresh.windowTitle(), "Streamlines: Not Selected");
    EXPECT_EQ(fresh.m_pXEndE->text(), "100");
    EXPECT_EQ(fresh.m_pXStartE->text(), "-100");
    EXPECT_EQ(fresh.m_pTubePlaneNormalE->text(), "1 0 0");
    EXPECT_EQ(fresh.m_pSSRowsE->text(), "10");
}

TEST_F(CStreamlineDataDockTest, TypedSeedsAreLocatedAndNewIdsFollowTheLargest)
{
    EXPECT_EQ(m_Dock->windowTitle(), "Modify Streamline");
    ASSERT_EQ(m_Dock->m_pSeedTable->columnCount(), 2);
    AddTyped("3 1 0.5");
    AddTyped("4,2,0.5");
    AddTyped("5 3 0.5");
    EXPECT_EQ(m_pStreamline->GetSeedIds(), QVector<qint64>({1, 2, 3}));
    EXPECT_EQ(Cell(0, 0), "(3, 1, 0.5)");
    // The nodes of block 1 are 8/9 apart. For x, (3 - 2) / (8/9) = 1.125, which is the second
    // cell. y gives 1.125 as well, and z gives 0.56, the first cell.
    EXPECT_EQ(Cell(0, 1), "(2, 2, 1)");
    // Row 1 holds id 2. After its removal the largest id is 3, so the next seed gets 4 and the
    // freed 2 is not used again.
    SelectRows({1});
    m_Dock->m_pRemoveSeedB->click();
    AddTyped("6 4 0.5");
    EXPECT_EQ(m_pStreamline->GetSeedIds(), QVector<qint64>({1, 3, 4}));
    EXPECT_EQ(m_Dock->m_pSeedTable->rowCount(), 3);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());

    // A point outside both blocks is refused and stays typed.
    AddTyped("50 50 50");
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Seed not added"});
    EXPECT_EQ(m_Dock->m_pAddPointE->text(), "50 50 50");
    EXPECT_EQ(m_pStreamline->GetSeedCount(), 3);
}

TEST_F(CStreamlineDataDockTest, EachSeedCellIsCentredAndShowsItsTextAsToolTip)
{
    AddTyped("3 1 0.5");
    // The seed is added to the streamline directly, because the dock would refuse a point outside
    // both blocks. Such a seed is listed with a dash in place of its cell.
    m_pStreamline->AddSeed(DVector3D::Set(50, 50, 50));
    m_Dock->RefreshSeedTable();
    const struct
    {
        int row, column;
        QString text;
    } cells[] = {{0, 0, "(3, 1, 0.5)"}, {0, 1, "(2, 2, 1)"}, {1, 0, "(50, 50, 50)"}, {1, 1, "\u2014"}};
    for (const auto &c : cells) {
        const QTableWidgetItem *item = m_Dock->m_pSeedTable->item(c.row, c.column);
        ASSERT_NE(item, nullptr) << c.row << ", " << c.column;
        EXPECT_EQ(item->text(), c.text) << c.row << ", " << c.column;
        EXPECT_EQ(item->toolTip(), c.text) << c.row << ", " << c.column;
        EXPECT_EQ(item->textAlignment(), int(Qt::AlignCenter)) << c.row << ", " << c.column;
    }
}

TEST_F(CStreamlineDataDockTest, ARefreshClearsTheSelectionWhetherTheSeedsChangedOrNot)
{
    AddTyped("3 1 0.5");
    AddTyped("4 2 0.5");
    // The false pass matters because a refresh with nothing new to show must still drop the
    // selection and the current cell.
    for (bool changed : {false, true}) {
        SelectRows({1});
        // NoUpdate moves the current cell without touching the selection, so there are two
        // separate states for the refresh to clear.
        m_Dock->m_pSeedTable->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate);
        ASSERT_EQ(m_Dock->m_pSeedTable->selectionModel()->selectedRows().size(), 1);
        // Id 2 is the seed in row 1, the row that is selected.
        if (changed)
            m_pStreamline->SetSeedPoint(2, DVector3D::Set(5, 3, 0.5));
        m_Dock->RefreshSeedTable();
        EXPECT_TRUE(m_Dock->m_pSeedTable->selectionModel()->selectedRows().isEmpty()) << changed;
        EXPECT_FALSE(m_Dock->m_pSeedTable->currentIndex().isValid()) << changed;
        EXPECT_EQ(Cell(1, 0), changed ? "(5, 3, 0.5)" : "(4, 2, 0.5)") << changed;
    }
}

TEST_F(CStreamlineDataDockTest, RowsKeptThroughTheAddsPageChangeFollowLaterChangesOfTheSeeds)
{
    // Two seeds across block 1 at z 0.5; the add goes back to the seed table's page.
    m_Dock->m_pSeedMethodCB->setCurrentIndex(3);
    m_Dock->m_pChoosePlaneCB->setCurrentIndex(0);
    // The texts go into the edits in the order of the array below: 3 to 9 in the first direction,
    // 1 to 1.5 in the second, 0.5 for the constant one, then one row and two columns. This makes
    // two seeds, the first at the start corner (3, 1, 0.5).
    const QStringList texts{"3", "9", "1", "1.5", "0.5", "1", "2"};
    QLineEdit *edits[] = {m_Dock->m_pMDirectionStartE_2, m_Dock->m_pMDirectionEndE_2, m_Dock->m_pNDirectionStartE_2,
                          m_Dock->m_pNDirectionEndE_2,   m_Dock->m_pConstantDirE,     m_Dock->m_pRectangleNRowsE,
                          m_Dock->m_pRectangleNColsE};
    for (int n = 0; n < texts.size(); ++n)
        edits[n]->setText(texts[n]);
    m_Dock->m_pRectangeAddSeedsB->click();
    EXPECT_EQ(m_Dock->m_pSeedMethodCB->currentIndex(), 0);
    ASSERT_EQ(m_Dock->m_pSeedTable->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "(3, 1, 0.5)");
    EXPECT_EQ(Cell(0, 1), "(2, 2, 1)");
    const struct
    {
        const char *how;
        std::function<void()> refresh;
    } refreshes[] = {
        {"refreshed", [&] { m_Dock->RefreshSeedTable(); }},
        {"page changed", [&] { m_Dock->m_pSeedMethodCB->setCurrentIndex(1); }},
        {"page changed back", [&] { m_Dock->m_pSeedMethodCB->setCurrentIndex(0); }},
    };
    double x = 4;
    for (const auto &r : refreshes) {
        // The seed is moved behind the dock's back, to x = 4, 5 and 6 in turn, so a row still
        // showing its old text would fail. With nodes 8/9 apart these x values fall into cells 3,
        // 4 and 5, which is x - 1.
        m_pStreamline->SetSeedPoint(m_pStreamline->GetSeedIdAt(0), DVector3D::Set(x, 1, 0.5));
        r.refresh();
        EXPECT_EQ(Cell(0, 0), QStringLiteral("(%1, 1, 0.5)").arg(x)) << r.how;
        EXPECT_EQ(Cell(0, 1), QStringLiteral("(%1, 2, 1)").arg(x - 1)) << r.how;
        x += 1;
    }
}

TEST_F(CStreamlineDataDockTest, CopyWritesTheSelectedRowsInTableOrder)
{
    m_pStreamline->AddSeeds({DVector3D::Set(3, 1, 0.5), DVector3D::Set(4, 1, 0.5), DVector3D::Set(5, 1, 0.5),
                             DVector3D::Set(6, 1, 0.5), DVector3D::Set(50, 50, 50)});
    m_Dock->RefreshSeedTable();
    // The rows are selected out of order on purpose. The copied text must still list rows 1, 2 and
    // 4 from top to bottom.
    SelectRows({4, 1, 2});
    m_Dock->copySelectedSeeds();
    // A tab separates the point from its cell. The last seed lies in no cell, so its line ends
    // after the point, without a tab.
    EXPECT_EQ(QApplication::clipboard()->text(), "4 1 0.5\t3 2 1\n5 1 0.5\t4 2 1\n50 50 50");
}

TEST_F(CStreamlineDataDockTest, PasteAddsLinesOfThreeNumbersInFlowCellsAndListsTheOthers)
{
    // Of the six lines, "1 2" and the one with letters are not read as seeds and are not reported
    // either. Brackets, commas and tabs are accepted. From six numbers the first three are taken,
    // so rows written by the copy, point then cell, can be pasted back.
    QApplication::clipboard()->setText("(3, 1, 0.5)\n3\t2\t0.5\n1 2\nx=1 y=2 z=3\n3 3 0.5 9 9 9\n50 50 50");
    m_Dock->pasteSeedsFromClipboard();
    const QVector<DVector3D> seeds = m_pStreamline->GetSeedPoints();
    ASSERT_EQ(seeds.size(), 3);
    EXPECT_EQ(seeds[1].y, 2.0);
    EXPECT_EQ(seeds[2].y, 3.0);
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts()[0].kind, "information");
    EXPECT_EQ(m_Prompts.Prompts()[0].title, "Some seeds skipped");
    // The counts cover the four lines that were read as points, so the outside point is entry 4
    // although it stands on the sixth line.
    EXPECT_TRUE(m_Prompts.Prompts()[0].text.startsWith("1 of 4 pasted seeds"));
    EXPECT_TRUE(m_Prompts.Prompts()[0].text.endsWith("  \u2022 Pasted entry 4: (50, 50, 50)\n"));
}

// A cell set to the text it shows is no edit, as for a text stored on the item: the seed is not moved
// and the rows are not rebuilt.
TEST_F(CStreamlineDataDockTest, ACellSetToTheTextItShowsIsNoEdit)
{
    AddTyped("3 1 0.5");
    const struct
    {
        int column;
        QString text;
        int changes;
        QString shown;
    } cases[] = {
        {0, "(3, 1, 0.5)", 0, "(3, 1, 0.5)"},
        {1, "(2, 2, 1)", 0, "(2, 2, 1)"},
        {0, "(4, 1, 0.5)", 1, "(4, 1, 0.5)"},
    };
    for (const auto &c : cases) {
        // A new spy in each pass starts counting at zero. The single change expected for the real
        // edit also means that updating the tool tip raises no further signal.
        QSignalSpy changes(m_Dock->m_pSeedTable, &QTableWidget::cellChanged);
        m_Dock->m_pSeedTable->item(0, c.column)->setText(c.text);
        EXPECT_EQ(changes.count(), c.changes) << c.text.toStdString();
        EXPECT_EQ(Cell(0, c.column), c.shown) << c.text.toStdString();
        EXPECT_EQ(m_Dock->m_pSeedTable->item(0, c.column)->toolTip(), Cell(0, c.column)) << c.text.toStdString();
    }
}

TEST_F(CStreamlineDataDockTest, AnIJKEditOutsideTheZoneOffersTheNearestCell)
{
    AddTyped("3 1 0.5");
    // Cancel comes first because it must leave the seed where it was typed, whereas Yes moves it
    // to the centre of cell (1, 1, 1), half a spacing or 4/9 from the corner (2, 0, 0).
    const struct
    {
        QMessageBox::StandardButton answer;
        DVector3D point;
        QString cell;
    } cases[] = {
        {QMessageBox::Cancel, DVector3D::Set(3, 1, 0.5), "(2, 2, 1)"},
        {QMessageBox::Yes, DVector3D::Set(2 + 4.0 / 9.0, 4.0 / 9.0, 4.0 / 9.0), "(1, 1, 1)"},
    };
    for (const auto &c : cases) {
        const int asked = m_Prompts.Prompts().size();
        // The prompt is raised inside the setText call below, so the answer has to be queued
        // beforehand.
        m_Prompts.Answer(int(c.answer));
        m_Dock->m_pSeedTable->item(0, 1)->setText("0, 0, 0");
        ASSERT_EQ(m_Prompts.Prompts().size(), asked + 1);
        EXPECT_EQ(m_Prompts.Prompts().last().title, "Invalid (I,J,K)");
        // The ranges count cells, not nodes: 10 x 10 x 3 nodes make 9 x 9 x 2 cells. Each 0 is
        // moved to the nearest limit, 1.
        EXPECT_TRUE(m_Prompts.Prompts().last().text.contains("I [1..9]   J [1..9]   K [1..2]"));
        EXPECT_TRUE(m_Prompts.Prompts().last().text.contains("Use the nearest in-range cell (1, 1, 1) instead?"));
        const DVector3D seed = m_pStreamline->GetSeedPoint(1);
        EXPECT_NEAR(seed.x, c.point.x, 1e-12) << int(c.answer);
        EXPECT_NEAR(seed.y, c.point.y, 1e-12) << int(c.answer);
        EXPECT_NEAR(seed.z, c.point.z, 1e-12) << int(c.answer);
        // After Cancel the typed "0, 0, 0" is gone and the cell shows the seed's real place again.
        EXPECT_EQ(Cell(0, 1), c.cell);
    }
}

TEST_F(CStreamlineDataDockTest, ValidatingAnIJKGivesTheZoneGridBackOnEveryPath)
{
    const qint64 zone = m_pSimulation->GetItemIdList(0).first();
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(m_pSimulation->GetSimulationId(), zone, -1, -1.0));
    auto *memory = dynamic_cast<CGrid *>(grid.Get());
    ASSERT_NE(memory, nullptr);
    // This count includes the handle held by the test. A validation that kept its own use of the
    // grid would leave the count higher, so it is compared after the accepted, the declined and
    // the corrected index.
    const qint64 held = memory->GetUseCount();
    const struct
    {
        IVector3D ijk;
        int answer;
        bool accepted;
    } cases[] = {{{2, 2, 1}, -1, true}, {{0, 0, 0}, QMessageBox::Cancel, false}, {{0, 0, 0}, QMessageBox::Yes, true}};
    for (const auto &c : cases) {
        // An index inside the zone raises no prompt, so no answer is queued for it.
        if (c.answer != -1)
            m_Prompts.Answer(c.answer);
        qint64 i = c.ijk.i, j = c.ijk.j, k = c.ijk.k;
        DVector3D centre;
        EXPECT_EQ(m_Dock->ValidateSeedIJK(zone, i, j, k, centre), c.accepted) << c.ijk.i;
        EXPECT_EQ(memory->GetUseCount(), held) << c.ijk.i << " answered " << c.answer;
    }
}

TEST_F(CStreamlineDataDockTest, BindingReportsSeedsOutsideEveryZoneOncePerStreamline)
{
    CStreamlineSelectable *outside = NewStreamline();
    QVector<DVector3D> points;
    // The seeds are added past the dock's own check, 25 outside and one inside. That is enough to
    // exceed the 20 the report lists by name.
    for (int n = 0; n < 25; ++n)
        points.append(DVector3D::Set(100 + n, 0, 0));
    points.append(DVector3D::Set(3, 1, 0.5));
    outside->AddSeeds(points);
    m_Dock->SlotSelectableDoubleClicked(outside);
    ASSERT_EQ(m_Prompts.Titles(), QStringList{"Invalid seeds in loaded display"});
    const QString text = m_Prompts.Prompts()[0].text;
    EXPECT_TRUE(text.startsWith("25 of 26 seeds are outside every zone")) << qPrintable(text);
    EXPECT_EQ(text.count("  \u2022 Seed "), 20);
    // Seed numbers start at 1 while n starts at 0, so seed 20 is at x = 100 + 19. The remaining 25
    // - 20 = 5 are only counted.
    EXPECT_TRUE(text.contains("  \u2022 Seed 20: (119, 0, 0)\n  \u2026 and 5 more\n"));
    EXPECT_EQ(Cell(0, 1), "\u2014");

    // Binding the streamline that is already bound reports nothing new. Going to another one and
    // back does report again, which makes two prompts in all. The other streamline has no seeds
    // and adds none.
    m_Dock->SlotSelectableDoubleClicked(outside);
    EXPECT_EQ(m_Prompts.Prompts().size(), 1);
    m_Dock->SlotSelectableDoubleClicked(m_pStreamline);
    m_Dock->SlotSelectableDoubleClicked(outside);
    EXPECT_EQ(m_Prompts.Prompts().size(), 2);
}

TEST_F(CStreamlineDataDockTest, TubeSeedsEndOnTheSeedTableWhetherReturnOrTheButtonAddsThem)
{
    // Both ways end with the same seeds on the same page but in a different order. Return switches
    // the page before the seeds are added, a click afterwards, and code listening to the page
    // change sees that difference.
    const struct
    {
        const char *label;
        std::function<void(CStreamlineDataDock &)> trigger;
        // Seeds added by the time the method goes back to "Seeds Table".
        qint64 addedAtSwitch;
    } cases[] = {
        {"Return", [](CStreamlineDataDock &dock) { QTest::keyClick(dock.m_pSeedsPerTubeE, Qt::Key_Return); }, 0},
        {"click", [](CStreamlineDataDock &dock) { dock.m_pTubeAddSeedsB->click(); }, 9},
    };
    for (const auto &c : cases) {
        const qint64 before = m_pStreamline->GetSeedCount();
        // The previous pass left the dock on the seed table, so the tube page is chosen and filled
        // in again.
        m_Dock->m_pSeedMethodCB->setCurrentIndex(2);
        m_Dock->m_pTubePlaneNormalE->setText("0 0 1");
        m_Dock->m_pTubeCenterPointE->setText("6 4 0.5");
        m_Dock->m_pTubeRadiusE->setText("1");
        m_Dock->m_pTubeSubTubesE->setText("2");
        m_Dock->m_pSeedsPerTubeE->setText("4");
        qint64 atSwitch = -1;
        // The probe refers to variables of this loop pass, so it must be disconnected before the
        // pass ends. Otherwise the next page change would write to variables that no longer exist.
        const QMetaObject::Connection probe =
            QObject::connect(m_Dock->m_pSeedMethodCB, QOverload<int>::of(&QComboBox::currentIndexChanged),
                             [&](int index) {
                                 if (index == 0)
                                     atSwitch = m_pStreamline->GetSeedCount() - before;
                             });
        c.trigger(*m_Dock);
        QObject::disconnect(probe);
        EXPECT_EQ(atSwitch, c.addedAtSwitch) << c.label;
        // Two sub tubes of four seeds plus one more make 2 * 4 + 1 = 9. With radius 1 about (6, 4,
        // 0.5) they all lie in block 1.
        EXPECT_EQ(m_pStreamline->GetSeedCount(), before + 9) << c.label;
        EXPECT_EQ(m_Dock->m_pSeedMethodCB->currentIndex(), 0) << c.label;
        EXPECT_EQ(m_Dock->stackedWidget->currentIndex(), 0) << c.label;
    }
}

TEST_F(CStreamlineDataDockTest, AZeroTubeNormalMakesNoSeedsAndKeepsTheOutline)
{
    m_Dock->m_pSeedMethodCB->setCurrentIndex(2);
    // The outline is copied before the edit, so the later comparison is with the last valid tube.
    const QVector<DVector3D> outline = m_Dock->GetOutline()->GetPoints();
    ASSERT_EQ(outline.size(), 360);
    m_Dock->m_pTubePlaneNormalE->setText("0 0 0");
    // setText alone does not count as a finished edit, so the signal is sent by hand to make the
    // dock read the zero vector.
    emit m_Dock->m_pTubePlaneNormalE->editingFinished();
    m_Dock->m_pTubeAddSeedsB->click();
    EXPECT_EQ(m_pStreamline->GetSeedCount(), 0);
    const QVector<DVector3D> kept = m_Dock->GetOutline()->GetPoints();
    ASSERT_EQ(kept.size(), 360);
    EXPECT_EQ(kept.first().x, outline.first().x);
    // A vector of length zero has no direction, and dividing by its length would put NaN into the
    // outline.
    EXPECT_FALSE(std::isnan(kept.first().y));
}

TEST_F(CStreamlineDataDockTest, ComputationalPlaneIncrementsSeedEveryFewNodesAndTheLastOne)
{
    m_Dock->m_pSeedMethodCB->setCurrentIndex(4);
    ASSERT_EQ(m_Dock->m_pCPZoneCB->count(), 2);
    m_Dock->m_pCPConstantDirectionCB->setCurrentIndex(2);
    EXPECT_EQ(m_Dock->m_pCPIncrementOneSB->value(), 10);
    EXPECT_EQ(m_Dock->m_pCPIncrementTwoSB->value(), 10);
    // Over 10 nodes a step of 3 reaches 1, 4, 7 and 10, and a step of 4 reaches 1, 5 and 9, which
    // gives 4 * 3 = 12 seeds.
    m_Dock->m_pCPIncrementOneSB->setValue(3);
    m_Dock->m_pCPIncrementTwoSB->setValue(4);
    m_Dock->m_pCPAddSeedB->click();
    const QVector<DVector3D> seeds = m_pStreamline->GetSeedPoints();
    ASSERT_EQ(seeds.size(), 12);
    const double step = 8.0 / 9.0;
    const int is[] = {1, 4, 7, 10};
    const int js[] = {1, 5, 9};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 3; ++b) {
            // The second direction runs fastest, so seed a * 3 + b belongs to nodes is[a] and
            // js[b]. Node numbers start at 1, hence the - 1: node 4 lies at 2 + 3 * 8/9.
            EXPECT_NEAR(seeds[a * 3 + b].x, 2 + (is[a] - 1) * step, 1e-12);
            EXPECT_NEAR(seeds[a * 3 + b].y, (js[b] - 1) * step, 1e-12);
            EXPECT_EQ(seeds[a * 3 + b].z, 0.0);
        }
    // Unlike the tube and rectangle pages, this one stays open after adding.
    EXPECT_EQ(m_Dock->m_pSeedMethodCB->currentIndex(), 4);
}

TEST_F(CStreamlineDataDockTest, TheRectanglePageStartsAQuarterInFromTheExtents)
{
    m_Dock->m_pSeedMethodCB->setCurrentIndex(3);
    EXPECT_EQ(m_Dock->m_pMDirectionStartE_2->text(), "5");
    EXPECT_EQ(m_Dock->m_pMDirectionEndE_2->text(), "7");
    // The y extents are those of both blocks together, 0 to 18. Block 1 alone would end at 8.
    EXPECT_EQ(m_Dock->m_pNDirectionStartE_2->text(), "4.5");
    EXPECT_EQ(m_Dock->m_pNDirectionEndE_2->text(), "13.5");
    EXPECT_EQ(m_Dock->GetOutline()->GetPoints().size(), 4);
}

TEST_F(CStreamlineDataDockTest, IntegrationAsksAboveAThousandSeedsAndWarnsWhenNoneTraces)
{
    const struct
    {
        const char *label;
        int seeds;
        bool inside;
        QStringList titles;
        // The drawable keeps one line per seed even where nothing could be traced, so the two
        // outside seeds still give 2. A declined question leaves it without lines.
        int lines;
    } cases[] = {
        {"a thousand", 1000, true, {}, 1000},
        {"one more, declined", 1001, true, {"Many streamlines"}, 0},
        {"outside", 2, false, {"Integrate"}, 2},
    };
    for (const auto &c : cases) {
        CStreamlineSelectable *streamline = NewStreamline();
        QVector<DVector3D> points;
        // The inside seeds start at x = 2.5 and are 0.001 apart, so even the 1001st, at 3.5, is
        // within block 1.
        for (int n = 0; n < c.seeds; ++n)
            points.append(c.inside ? DVector3D::Set(2.5 + 0.001 * n, 1, 0.5) : DVector3D::Set(100, n, 0));
        streamline->AddSeeds(points);
        m_Dock->SlotSelectableDoubleClicked(streamline);
        // Short lines: the count matters here, not the tracing.
        m_Dock->m_pMaxStepsSB->setValue(3);
        // Binding the streamline with outside seeds has already raised a prompt of its own.
        // Counting only now leaves the prompts of the integration for the comparison below.
        const int asked = m_Prompts.Prompts().size();
        if (c.titles.contains("Many streamlines"))
            m_Prompts.Answer(int(QMessageBox::No));
        m_Dock->m_pIntegrateB->click();
        EXPECT_EQ(m_Prompts.Titles().mid(asked), c.titles) << c.label;
        EXPECT_EQ(streamline->GetStreamlineDrawable()->GetLines().size(), c.lines) << c.label;
    }
    EXPECT_TRUE(m_Prompts.Prompts().last().text.startsWith(
        "None of the 2 seed point(s) produced a streamline.\n\nThe usual causes are:"));
}

TEST_F(CStreamlineDataDockTest, AnimateOffRestoresNoneOnlyWhenTheDockChoseStreaklines)
{
    const struct
    {
        const char *label;
        // A value of -1 leaves the display type as the dock set it.
        int chosenBetween;
        int typeAfterOff;
    } cases[] = {{"dock's choice", -1, 0}, {"user picked Dots", 3, 3}};
    for (const auto &c : cases) {
        // Starting from None makes the dock choose Streaklines, index 1, when the animation goes
        // on. The second pass needs this reset because the first user choice is kept after the
        // animation stops, and the dock picks a type only for None.
        m_Dock->m_pAnimDisplayTypeCB->setCurrentIndex(0);
        m_Dock->m_pAnimateCB->setCurrentIndex(1);
        EXPECT_EQ(m_Dock->m_pAnimDisplayTypeCB->currentIndex(), 1) << c.label;
        EXPECT_TRUE(m_pStreamline->GetStreamlineDrawable()->IsAnimating()) << c.label;
        EXPECT_TRUE(m_Dock->IsAnimationTimerActive()) << c.label;
        if (c.chosenBetween >= 0)
            m_Dock->m_pAnimDisplayTypeCB->setCurrentIndex(c.chosenBetween);
        m_Dock->m_pAnimateCB->setCurrentIndex(0);
        EXPECT_EQ(m_Dock->m_pAnimDisplayTypeCB->currentIndex(), c.typeAfterOff) << c.label;
        // The drawable must follow the combo box, or the view would keep drawing the type used
        // during the animation.
        EXPECT_EQ(m_pStreamline->GetStreamlineDrawable()->m_nAnimationType, c.typeAfterOff) << c.label;
        EXPECT_FALSE(m_pStreamline->GetStreamlineDrawable()->IsAnimating()) << c.label;
        EXPECT_FALSE(m_Dock->IsAnimationTimerActive()) << c.label;
    }
}

TEST_F(CStreamlineDataDockTest, DeleteRemovesSelectedSeedsOnlyWithTheFocusInTheDock)
{
    m_pStreamline->AddSeeds({DVector3D::Set(3, 1, 0.5), DVector3D::Set(4, 1, 0.5), DVector3D::Set(5, 1, 0.5)});
    m_Dock->RefreshSeedTable();
    QWidget panel;
    // The panel owns this table and deletes it, so only the panel lives on the stack.
    auto *other = new QTableWidget(2, 1, &panel);
    panel.show();
    SelectRows({0});
    // The same row stays selected throughout, and the case that deletes comes last, so the first
    // two are checked against the full three seeds. In the point edit the key belongs to the text,
    // not to the seeds.
    const struct
    {
        const char *label;
        QWidget *focus;
        qint64 seedsAfter;
    } cases[] = {
        {"another window's list", other, 3},
        {"the dock's point edit", m_Dock->m_pAddPointE, 3},
        {"the seed table", m_Dock->m_pSeedTable, 2},
    };
    for (const auto &c : cases) {
        // Qt gives the keyboard focus only within the active window, so the window is activated
        // before the widget asks for it.
        QApplication::setActiveWindow(c.focus->window());
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_Delete);
        EXPECT_EQ(m_pStreamline->GetSeedCount(), c.seedsAfter) << c.label;
    }
}
} // namespace
