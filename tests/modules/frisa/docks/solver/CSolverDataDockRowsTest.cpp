// Rows of the solver dock's tables removed by the Delete key and the remove
// buttons, in one undo step, and drops that change nothing.
#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CSolverFilesFixture.h"
#include "support/modules/frisa/DragRecordBytes.h"

#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

namespace
{
// Covers how table rows lead back to stored entries when rows are removed or items are dropped. A
// test selects rows, presses Delete or a remove button, and then checks the solver's lists, the
// undo count and often the rows that are left. Positions shift as entries go, while ids stay, and
// some stored entries are not shown at all, so a row number cannot simply be used as a list index.
// Actions that must do nothing are checked by comparing the saved solver and the undo count.
class CSolverDataDockRowsTest : public CSolverFilesFixture
{
protected:
    QVector<qint64> OutputIds() const
    {
        QVector<qint64> ids;
        for (qint64 n = 0; n < GetOutputCount(Solver()); ++n)
            ids.append(GetOutputId(Solver(), n));
        return ids;
    }
};

TEST_F(CSolverDataDockRowsTest, DeletingTwoOfFiveFilesKeepsTheOtherIdsAndSelectsTheFirst)
{
    // The two files of a new simulation have ids 0 and 1, so three more bring the list to 0 to 4.
    for (int n = 0; n < 3; ++n)
        Click("m_pAddOutputFileB");
    ASSERT_EQ(OutputIds(), (QVector<qint64>{0, 1, 2, 3, 4}));
    auto *table = Child<QTableWidget>("m_pOutputFilesTable");
    // The rows to delete are not neighbours, so the table must accept separate rows in one
    // selection.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    SelectRows("m_pOutputFilesTable", {1, 3});
    const int undo = UndoCount();
    PressDelete("m_pOutputFilesTable");
    // Removing position 1 first moves id 3 to position 2, so a second removal at position 3 would
    // take id 4 instead. The expected ids show that both selected files went.
    EXPECT_EQ(OutputIds(), (QVector<qint64>{0, 2, 4}));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(Rows("m_pOutputFilesTable"), (QStringList{"global_c", "NONAME", "NONAME"}));
}

TEST_F(CSolverDataDockRowsTest, EachTableRemovesTheSelectedRowsFromItsOwnList)
{
    ASSERT_TRUE(AddWingZones(*m_pSimulation));
    const qint64 zone = m_pSimulation->GetItemList(CZone::kItemType).first()->GetId();
    Solver().SetCFLSchedule(2, {{0, 100, 1.0}, {1, 200, 2.0}, {2, 300, 3.0}});
    SetOutputParameterList(Solver(), 0, {"MORVA.ERR", "xyzb"});
    // Adds entries with ids 1 and 2 next to the existing 0; only the one in the middle gets the
    // zone, so its removal can be seen in the table.
    Solver().AddOutputData(0);
    Solver().SetOutputDataScopeId(0, 1, zone);
    Solver().AddOutputData(0);
    SetLogParameterList(Solver(), 0, {"default", "ITIME", "STIME"});
    // The scope ids run parallel to the parameter names, one for each, and a removal must take the
    // same index out of both lists.
    Solver().SetLogScopeIdList(0, {-1, -2, -3});
    Refresh();

    // The log file comes last because deleting it also removes the parameter list that the case
    // before it needs.
    const struct {
        const char *table;
        QVector<int> rows;
        std::function<void()> check;
    } cases[] = {
        {"m_pNEQCFLTable",
         {0, 2},
         [&] {
             ASSERT_EQ(Solver().GetCFLSchedule(2).size(), 1);
             EXPECT_EQ(Solver().GetCFLSchedule(2).first().Iteration, 200);
             EXPECT_EQ(Child<QTableWidget>("m_pNEQCFLTable")->rowCount(), 1);
         }},
        {"m_pOutputParametersTable",
         {0},
         [&] { EXPECT_EQ(GetOutputParameterList(Solver(), 0), (QStringList{"xyzb"})); }},
        {"m_pOutputScopeTable",
         {1},
         [&] {
             EXPECT_EQ(Solver().GetOutputDataCount(0), 2);
             // The entry that moves up to position 1 keeps its id 2; entries are not numbered
             // anew.
             EXPECT_EQ(Solver().GetOutputDataId(0, 1), 2);
             EXPECT_EQ(Rows("m_pOutputScopeTable"), (QStringList{"global | Entire Grid", "global | Entire Grid"}));
         }},
        {"m_pLogParameterTable",
         {1},
         [&] {
             EXPECT_EQ(GetLogParameterList(Solver(), 0), (QStringList{"default", "STIME"}));
             // Both lists lost index 1, so "STIME" keeps its own -3, shown as "all.bodies". Had
             // the scopes stayed as they were, it would have taken over the -2 of "ITIME".
             EXPECT_EQ(Solver().GetLogScopeIdList(0), (QVector<qint64>{-1, -3}));
             EXPECT_EQ(Rows("m_pLogParameterTable"), (QStringList{"default | global", "STIME | all.bodies"}));
         }},
        {"m_pLogFileTable", {0}, [&] { EXPECT_EQ(GetLogCount(Solver()), 0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        // The non-equilibrium table opens with a gas of several components.
        Child<QWidget>(QLatin1String(c.table))->setEnabled(true);
        // Both columns selected: each row goes once.
        SelectRows(c.table, c.rows, true);
        const int undo = UndoCount();
        PressDelete(c.table);
        EXPECT_EQ(UndoCount(), undo + 1);
        c.check();
    }
    ASSERT_TRUE(Dock().isVisible());
}

TEST_F(CSolverDataDockRowsTest, RowsMapToTheStoredEntriesWhenSomeAreNotShown)
{
    // The name in the middle is not in the catalogue and gets no row, so row 1 on the screen is
    // entry 2 in the list. The log parameters below are set up the same way.
    SetOutputParameterList(Solver(), 0, {"MORVA.ERR", "no.such.function", "xyzb"});
    SetLogParameterList(Solver(), 0, {"ITIME", "no.such.column", "STIME"});
    Solver().SetLogScopeIdList(0, {-1, -2, -3});
    Refresh();
    ASSERT_EQ(Rows("m_pOutputParametersTable").size(), 2);
    ASSERT_EQ(Rows("m_pLogParameterTable"), (QStringList{"ITIME | global", "STIME | all.bodies"}));

    SelectRows("m_pOutputParametersTable", {1});
    PressDelete("m_pOutputParametersTable");
    // Using the row number as the index would have removed the hidden entry and left "xyzb" in
    // place.
    EXPECT_EQ(GetOutputParameterList(Solver(), 0), (QStringList{"MORVA.ERR", "no.such.function"}));
    SelectRows("m_pLogParameterTable", {1});
    PressDelete("m_pLogParameterTable");
    EXPECT_EQ(GetLogParameterList(Solver(), 0), (QStringList{"ITIME", "no.such.column"}));
    // The hidden column keeps its scope -2, and the -3 goes with "STIME".
    EXPECT_EQ(Solver().GetLogScopeIdList(0), (QVector<qint64>{-1, -2}));
}

TEST_F(CSolverDataDockRowsTest, UndoBringsDeletedRowsBack)
{
    SelectRows("m_pLogParameterTable", {0, 2});
    PressDelete("m_pLogParameterTable");
    ASSERT_EQ(GetLogParameterList(Solver(), 0), (QStringList{"ITIME"}));
    // A single undo has to bring back both rows, which holds only if they were removed in one
    // step.
    m_pSimulation->Undo();
    Refresh();
    EXPECT_EQ(GetLogParameterList(Solver(), 0), (QStringList{"default", "ITIME", "STIME"}));
    EXPECT_EQ(Rows("m_pLogParameterTable").size(), 3);
}

TEST_F(CSolverDataDockRowsTest, NothingIsRecordedWithoutRowsOrWithTheComponentsLocked)
{
    const int undo = UndoCount();
    const QByteArray before = Solver().Save();
    Child<QTableWidget>("m_pOutputFilesTable")->clearSelection();
    Click("m_pRemoveOutputFileB");
    Child<QTableWidget>("m_pLogFileTable")->clearSelection();
    Click("m_pRemoveLogFileB");
    // With a row present and the button disabled, it is the lock that prevents the removal and not
    // an empty table.
    ASSERT_GT(Child<QTableWidget>("m_pComponentsTable")->rowCount(), 0);
    ASSERT_FALSE(Child<QPushButton>("m_pRemoveComponentB")->isEnabled());
    SelectRows("m_pComponentsTable", {0});
    // The key does not go through the disabled button, so the delete path has to respect the lock
    // by itself.
    PressDelete("m_pComponentsTable");
    // The items come from a real table, but 42 names no table that rows can be removed from, so
    // the call must end without a change.
    Dock().SlotDeleteItem(Child<QTableWidget>("m_pOutputScopeTable")->findItems("global", Qt::MatchExactly), 42);
    EXPECT_EQ(Solver().Save(), before);
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(CSolverDataDockRowsTest, ADropThatCannotBeTakenChangesNothing)
{
    ASSERT_TRUE(AddWingZones(*m_pSimulation));
    const qint64 zone = m_pSimulation->GetItemList(CZone::kItemType).first()->GetId();
    const qint64 simulation = m_pSimulation->GetSimulationId();
    // The record that the cases start from; each of them spoils one thing, so a failure points to
    // the check that let it through.
    const QByteArray good = DragRecordBytes(-1, kViewId, simulation, {zone}, {CZone::kCategory});
    const QVector<qint64> noSerials;
    const struct {
        const char *name;
        qint64 table;
        QByteArray bytes;
    } cases[] = {
        {"kind 0", 8, DragRecordBytes(0, kViewId, simulation, {zone}, {CZone::kCategory})},
        {"another simulation", 6, DragRecordBytes(-1, kViewId, simulation + 1, {zone}, {CZone::kCategory})},
        {"a truncated record", 8, good.left(good.size() - 1)},
        {"unequal lists", 6, DragRecordBytes(-1, kViewId, simulation, {zone}, {CZone::kCategory}, &noSerials)},
        {"another table", 5, good},
        {"only an integrator on the output table", 6, DragRecordBytes(-1, kViewId, simulation, {zone}, {2048})},
    };
    const QByteArray before = Solver().Save();
    const int undo = UndoCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The drop gets a plain pointer, so the owner has to live until the call returns.
        const auto data = DragRecordData(c.bytes);
        // False means that the type dialog did not open: the record is refused before the user is
        // asked anything.
        EXPECT_FALSE(WithTypeDialog([&] { Dock().DropMimeData(c.table, data.get()); }, ""));
        EXPECT_EQ(Solver().Save(), before);
    }
    // A refused drop is silent as well, with no message shown for any of the cases.
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    EXPECT_EQ(UndoCount(), undo);
}
} // namespace
