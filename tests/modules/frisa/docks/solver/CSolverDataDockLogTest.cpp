// The "Log" page of the solver dock: log files added and renamed, their
// write frequency and the (parameter, scope) pairs added with the global
// scope menu or by dropped items.
#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/modules/frisa/CSolverFilesFixture.h"
#include "support/modules/frisa/DragRecordBytes.h"

#include <QIcon>
#include <QMimeData>
#include <QRadioButton>
#include <QTableWidget>

namespace
{
// The helpers read and write log 0, the global one that a new simulation already has. A log keeps
// its pairs as two lists, parameters and scope ids, that belong together by position.
class CSolverDataDockLogTest : public CSolverFilesFixture
{
protected:
    // The position in the list that the chooser offers, so the result also serves as a row when a
    // prompt is answered. An unknown keyword gives -1.
    static int Keyword(const QString &keyword) { return int(FrisaLogParameterKeywords(2).indexOf(keyword)); }
    QStringList Parameters() const { return GetLogParameterList(Solver(), 0); }
    QVector<qint64> Scopes() const { return Solver().GetLogScopeIdList(0); }
    // The pairs stored directly, as another writer would.
    void StorePairs(const QStringList &parameters, const QVector<qint64> &scopes)
    {
        // Writes the two lists past the dock, so they may differ in length, which the buttons of
        // the page would not produce. The tables follow only with the Refresh() at the end.
        SetLogParameterList(Solver(), 0, parameters);
        Solver().SetLogScopeIdList(0, scopes);
        Refresh();
    }
};

TEST_F(CSolverDataDockLogTest, ANewSimulationListsTheGlobalLogWithItsThreeColumns)
{
    EXPECT_EQ(Rows("m_pLogFileTable"), (QStringList{"global"}));
    EXPECT_EQ(Child<QTableWidget>("m_pLogFileTable")->currentRow(), 0);
    // The other tests use these positions as chooser rows, where a -1 would select nothing
    // sensible, so the keywords are checked here first.
    ASSERT_GE(Keyword("default"), 0);
    ASSERT_GE(Keyword("ITIME"), 0);
    EXPECT_EQ(Rows("m_pLogParameterTable"), (QStringList{"default | global", "ITIME | global", "STIME | global"}));
    EXPECT_TRUE(SameIcon(Icon("m_pLogParameterTable", 0, 1), QIcon(":/Icons/global.png")));
    EXPECT_TRUE(Child<QRadioButton>("m_pLogWriteEveryIterationCB")->isChecked());
}

TEST_F(CSolverDataDockLogTest, TheGlobalScopeMenuAppendsOnePairPerChosenParameter)
{
    // Each menu entry stands for a negative scope id, one below the other from -1 to -4, which
    // keeps these scopes apart from the ids of single items.
    const struct {
        int entry;
        qint64 scope;
        QString shown;
    } cases[] = {{0, -1, "global"}, {1, -2, "all.zones"}, {2, -3, "all.bodies"}, {3, -4, "all.formations"}};
    const int itime = Keyword("ITIME");
    const int stime = Keyword("STIME");
    for (const auto &c : cases) {
        // Emptied in every round, so the lists checked below hold only what this one click added.
        StorePairs({}, {});
        // Two prompts follow one click: first the menu, then the parameter chooser. The answers
        // are used in the order in which they are queued.
        m_Prompts.Answer(c.entry);
        m_Prompts.Answer(QVariantMap{{"rows", QVariantList{stime, itime}}});
        const int undo = UndoCount();
        Click("m_pAddGlobalLogScopeB");
        EXPECT_EQ(UndoCount(), undo + 1);
        // The chosen rows were STIME, then ITIME, and the pairs keep that order of choice and not
        // the order of the keyword list.
        EXPECT_EQ(Parameters(), (QStringList{"STIME", "ITIME"})) << c.entry;
        EXPECT_EQ(Scopes(), (QVector<qint64>{c.scope, c.scope})) << c.entry;
        EXPECT_EQ(Rows("m_pLogParameterTable"), (QStringList{"STIME | " + c.shown, "ITIME | " + c.shown}));
    }
    // The prompts of all rounds pile up, so entries 0 and 1 are the menu and the chooser of the
    // first round.
    const auto &menu = m_Prompts.Prompts().at(0);
    EXPECT_EQ(menu.kind, "menu");
    EXPECT_EQ(menu.options, (QStringList{"Global", "All Zones", "All Bodies", "All Formations"}));
    const auto &chooser = m_Prompts.Prompts().at(1);
    EXPECT_EQ(chooser.title, "Choose desired log parameters");
    EXPECT_EQ(chooser.iconPath, ":/Icons/log.png");
    EXPECT_EQ(chooser.headers, (QStringList{"Parameter", "Description"}));
    EXPECT_EQ(chooser.options, FrisaLogParameterKeywords(2));
    EXPECT_TRUE(chooser.showFilter);

    // The same pair again is kept twice; a closed menu or chooser adds none.
    m_Prompts.Answer(3);
    m_Prompts.Answer(itime);
    Click("m_pAddGlobalLogScopeB");
    EXPECT_EQ(Rows("m_pLogParameterTable").mid(1), (QStringList{"ITIME | all.formations", "ITIME | all.formations"}));
    const int undo = UndoCount();
    // Three ways to add nothing: the menu is closed, so no chooser opens; the chooser is
    // cancelled; the chooser is accepted without a row. The list stays at three pairs and no undo
    // step appears.
    m_Prompts.Answer(QVariant());
    Click("m_pAddGlobalLogScopeB");
    m_Prompts.Answer(1);
    m_Prompts.Answer(QVariant());
    Click("m_pAddGlobalLogScopeB");
    m_Prompts.Answer(1);
    m_Prompts.Answer(QVariantMap{{"rows", QVariantList{}}});
    Click("m_pAddGlobalLogScopeB");
    EXPECT_EQ(Parameters().size(), 3);
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(CSolverDataDockLogTest, DroppedZonesGetEveryChosenParameterParameterFirst)
{
    ASSERT_TRUE(AddWingZones(*m_pSimulation));
    const QVector<CItem *> zones = m_pSimulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 2);
    const qint64 a = zones[0]->GetId();
    const qint64 b = zones[1]->GetId();
    StorePairs({}, {});
    const QStringList &keywords = FrisaLogParameterKeywords(2);
    ASSERT_GE(keywords.size(), 3);
    // The rows are deliberately out of order, to show that the order of choice is kept.
    m_Prompts.Answer(QVariantMap{{"rows", QVariantList{2, 0, 1}}});
    const int undo = UndoCount();
    const auto drop = DragRecordData(
        DragRecordBytes(-1, kViewId, m_pSimulation->GetSimulationId(), {a, b}, {CZone::kCategory, CZone::kCategory}));
    Dock().DropMimeData(8, drop.get());
    EXPECT_EQ(UndoCount(), undo + 1);
    // Parameters form the outer loop and zones the inner one: three parameters with two zones give
    // six pairs, each parameter twice in a row against the scopes a, b, a, b, a, b.
    EXPECT_EQ(Parameters(),
              (QStringList{keywords[2], keywords[2], keywords[0], keywords[0], keywords[1], keywords[1]}));
    EXPECT_EQ(Scopes(), (QVector<qint64>{a, b, a, b, a, b}));
    const QString first = zones[0]->GetDisplayName();
    const QString second = zones[1]->GetDisplayName();
    EXPECT_EQ(Rows("m_pLogParameterTable").mid(0, 2),
              (QStringList{keywords[2] + " | " + first, keywords[2] + " | " + second}));

    // A cancelled chooser adds nothing.
    m_Prompts.Answer(QVariant());
    // The same record can be dropped again; it is only read. The undo count still stands one above
    // the start, so the cancelled drop left no empty step.
    Dock().DropMimeData(8, drop.get());
    EXPECT_EQ(Parameters().size(), 6);
    EXPECT_EQ(UndoCount(), undo + 1);
}

TEST_F(CSolverDataDockLogTest, APairOfAMissingItemShowsGlobal)
{
    // No item has the id 4242, so its pair falls back to "Global" with the global icon, spelled
    // with a capital unlike the real global scope. The id -5 is a known scope although the menu
    // does not offer it.
    StorePairs({"ITIME", "STIME"}, {4242, -5});
    EXPECT_EQ(Rows("m_pLogParameterTable"), (QStringList{"ITIME | Global", "STIME | all.forces"}));
    EXPECT_TRUE(SameIcon(Icon("m_pLogParameterTable", 0, 1), QIcon(":/Icons/global.png")));
}

TEST_F(CSolverDataDockLogTest, ListsOfUnequalLengthArePairedUpToTheShorter)
{
    // In the first case "default" has no scope, in the second -4 has no parameter. Both lists
    // count as two pairs, and the loose entry is dropped when a pair is added: the new scope -1
    // lands in third place next to its own parameter.
    const struct {
        QStringList parameters;
        QVector<qint64> scopes;
    } cases[] = {
        {{"ITIME", "STIME", "default"}, {-2, -3}},
        {{"ITIME", "STIME"}, {-2, -3, -4}},
    };
    for (const auto &c : cases) {
        StorePairs(c.parameters, c.scopes);
        EXPECT_EQ(Rows("m_pLogParameterTable"), (QStringList{"ITIME | all.zones", "STIME | all.bodies"}));
        // New pairs follow the pairs, never a parameter without its scope.
        m_Prompts.Answer(0);
        m_Prompts.Answer(Keyword("default"));
        Click("m_pAddGlobalLogScopeB");
        EXPECT_EQ(Parameters(), (QStringList{"ITIME", "STIME", "default"}));
        EXPECT_EQ(Scopes(), (QVector<qint64>{-2, -3, -1}));
    }
}

TEST_F(CSolverDataDockLogTest, ANewLogFileIsEmptyNamedAndRenamedToOneWordOnly)
{
    const int undo = UndoCount();
    Click("m_pAddLogFileB");
    EXPECT_EQ(UndoCount(), undo + 1);
    ASSERT_EQ(GetLogCount(Solver()), 2);
    EXPECT_EQ(GetLogId(Solver(), 1), 1);
    EXPECT_EQ(Rows("m_pLogFileTable"), (QStringList{"global", ""}));
    // The new file becomes the current row, so the parameter table now shows its empty list and
    // not the pairs of the global log.
    EXPECT_EQ(Child<QTableWidget>("m_pLogFileTable")->currentRow(), 1);
    EXPECT_TRUE(Rows("m_pLogParameterTable").isEmpty());
    // The name is empty already, so this changes nothing and raises no message, as the single
    // "Input Error" below confirms.
    Rename("m_pLogFileTable", 1, "");
    EXPECT_EQ(UndoCount(), undo + 1);
    // A name with a space is refused and the cell shows the old, empty name again. Only adding the
    // file and the valid name "wall" count as undo steps.
    Rename("m_pLogFileTable", 1, "wall forces");
    EXPECT_EQ(Rows("m_pLogFileTable").value(1), "");
    EXPECT_EQ(m_Prompts.Titles(), (QStringList{"Input Error"}));
    Rename("m_pLogFileTable", 1, "wall");
    EXPECT_EQ(Solver().GetLogName(1), "wall");
    EXPECT_EQ(UndoCount(), undo + 2);
}

TEST_F(CSolverDataDockLogTest, TheWriteFrequencyIsStoredForTheSelectedFileOnly)
{
    // The iteration button comes last because its value 0 is the default and leaves no entry.
    // After the 2 of the cycle button the entry must be gone, so reading with the default 7 gives
    // 7.
    const struct {
        const char *button;
        qint64 stored;
    } cases[] = {{"m_pLogWriteEveryStepCB", 1}, {"m_pLogWriteEveryCycleCB", 2}, {"m_pLogWriteEveryIterationCB", 0}};
    for (const auto &c : cases) {
        Click(c.button);
        EXPECT_EQ(Solver().GetInt("Log.0.WriteEvery", 7), c.stored == 0 ? 7 : c.stored) << c.button;
        Refresh();
        EXPECT_TRUE(Child<QRadioButton>(c.button)->isChecked()) << c.button;
    }
    Solver().RemoveChild("Log");
    Refresh();
    EXPECT_FALSE(IsEnabled("m_pLogDataTab"));
    EXPECT_FALSE(IsEnabled("m_pLogParametersTab"));
    // Without a log file there is no selected file to write to. The bytes are taken after the
    // removal, so equal bytes afterwards prove that neither click created a log entry again.
    const QByteArray before = Solver().Save();
    Click("m_pLogWriteEveryStepCB");
    Click("m_pAddGlobalLogScopeB");
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    EXPECT_EQ(Solver().Save(), before);
}

TEST_F(CSolverDataDockLogTest, ScopeNamesFollowRenamedItemsWhenAZoneSelectableGoes)
{
    ASSERT_TRUE(AddWingZones(*m_pSimulation));
    CItem *zone = m_pSimulation->GetItemList(CZone::kItemType).first();
    StorePairs({"ITIME"}, {zone->GetId()});
    SetOutputParameterList(Solver(), 0, {"MORVA.ERR"});
    Solver().SetOutputDataScopeId(0, 0, zone->GetId());
    Refresh();
    const QString before = zone->GetDisplayName();
    // Renaming the item does not update the tables by itself; they keep the old name until the
    // dock is told that a selectable of the zone has gone.
    zone->SetName("wing", 0);
    ASSERT_EQ(zone->GetDisplayName(), "wing");
    // A surface of the zone going changes nothing shown; the zone's own
    // selectable, of the shown simulation only, shows the new name.
    const struct {
        // The order matters: the first two cases must leave the old name standing, since the last
        // one updates the tables for good.
        qint64 mask;
        qint64 simulation;
        QString shown;
    } cases[] = {{1, m_pSimulation->GetSimulationId(), before},
                 {CZone::kCategory, m_pSimulation->GetSimulationId() + 1, before},
                 {CZone::kCategory, m_pSimulation->GetSimulationId(), "wing"}};
    for (const auto &c : cases) {
        CSurfaceSelectable gone(c.mask, c.simulation, kViewId, zone->GetId(), 0, 1, {1, 1, 1}, {1, 4, 3}, false);
        Dock().SlotSelectableDeleted(&gone);
        EXPECT_EQ(Rows("m_pLogParameterTable"), (QStringList{"ITIME | " + c.shown})) << c.mask;
        EXPECT_EQ(Rows("m_pOutputScopeTable"), (QStringList{c.shown + " | Entire Grid"})) << c.mask;
    }
}
} // namespace
