// The "Output" page of the solver dock: output files added, renamed and
// numbered, their data settings, parameters from the catalogue and scopes
// from the type dialog and from drops.
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/dialogs/COutputDataTypeDialog.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CSolverFilesFixture.h"

#include <QComboBox>
#include <QIcon>
#include <QSpinBox>
#include <QTableWidget>

namespace
{
// Drives the output page through its widgets, found by object name, and then compares the rows
// shown with the values stored in the solver and with the undo count. A file has both a position
// in the list and a stored id; the solver's getters take the position while the stored keys
// contain the id, so the helpers here translate one into the other. A new simulation starts with
// two files and the first one selected, so a button of the page acts on position 0 until
// SelectFile or a newly added file moves the selection. The undo count is read right before the
// action under test, which keeps the preparation out of the comparison.
class CSolverDataDockOutputTest : public CSolverFilesFixture
{
protected:
    // Every output file removed from the pack and the dock shown again.
    void ClearOutputs()
    {
        // This removes the stored list without going through the dock, so the tables still show
        // the old files until the refresh that follows.
        Solver().RemoveChild("Output");
        Refresh();
    }

    QString DataKey(int position, int entry, const char *name) const
    {
        // The key is built from ids because they stop matching positions once a file is removed:
        // with ids 0 and 2 left, position 1 gives a key that begins with "Output.2.Data.".
        return QStringLiteral("Output.%1.Data.%2.%3")
            .arg(OutputId(position))
            .arg(Solver().GetOutputDataId(position, entry))
            .arg(QLatin1String(name));
    }

    // The result is a row of the chooser as well as an index into the descriptions; it is -1 for a
    // keyword that the catalogue lacks.
    static int Keyword(const QString &keyword) { return int(FrisaOutputParameterKeywords(2).indexOf(keyword)); }

    // The found module is used at once, so the simulation's module type must be in the registry
    // before this is called.
    const QIcon CategoryIcon(qint64 category) const
    {
        return FindModuleByType(GetModuleRegistry(), m_pSimulation->GetModuleType())->GetCategoryIcon(category);
    }
};

TEST_F(CSolverDataDockOutputTest, ANewSimulationListsItsTwoOutputFilesWithTheFirstSelected)
{
    EXPECT_EQ(Rows("m_pOutputFilesTable"), (QStringList{"global_c", "global_n"}));
    EXPECT_EQ(Child<QTableWidget>("m_pOutputFilesTable")->currentRow(), 0);
    EXPECT_EQ(Chosen("m_pOutputValuesOnCB"), "Cell Centers");
    EXPECT_EQ(Rows("m_pOutputScopeTable"), (QStringList{"global | Entire Grid"}));
    // If the catalogue lacked this keyword, the row checks below would fail for a reason that has
    // nothing to do with the dock, so the test stops here.
    ASSERT_GE(Keyword("MORVA.ERR"), 0);
    EXPECT_EQ(Rows("m_pOutputParametersTable").size(), 1);
    EXPECT_TRUE(Rows("m_pOutputParametersTable").first().startsWith("MORVA.ERR | "));

    // Selecting the other file must reload both the data settings and the parameter table, not
    // just move the highlight.
    SelectFile("m_pOutputFilesTable", 1);
    EXPECT_EQ(Chosen("m_pOutputValuesOnCB"), "Nodes");
    EXPECT_TRUE(Rows("m_pOutputParametersTable").first().startsWith("xyzb | "));
}

TEST_F(CSolverDataDockOutputTest, TheFirstFileOfAnEmptyListGetsIdZeroWithOneGlobalScopeAndIsSelected)
{
    ClearOutputs();
    EXPECT_TRUE(Rows("m_pOutputFilesTable").isEmpty());
    // Read after the list is cleared, so the difference below counts the click alone: file, data
    // entry and selection together make one step.
    const int undo = UndoCount();
    Click("m_pAddOutputFileB");
    EXPECT_EQ(UndoCount(), undo + 1);
    ASSERT_EQ(GetOutputCount(Solver()), 1);
    EXPECT_EQ(OutputId(0), 0);
    EXPECT_EQ(Solver().GetOutputDataCount(0), 1);
    EXPECT_EQ(Solver().GetString("Output.0.Data.0.Junk", QString()), "Junk");
    // The fallback of 7 comes back, which shows that the new entry stores no ScopeId of its own;
    // the scope table presents such an entry as global.
    EXPECT_EQ(Solver().GetInt("Output.0.Data.0.ScopeId", 7), 7);
    EXPECT_EQ(Rows("m_pOutputFilesTable"), (QStringList{"NONAME"}));
    EXPECT_EQ(Child<QTableWidget>("m_pOutputFilesTable")->currentRow(), 0);
    EXPECT_EQ(Rows("m_pOutputScopeTable"), (QStringList{"global | Entire Grid"}));
    EXPECT_TRUE(SameIcon(Icon("m_pOutputScopeTable", 0, 0), QIcon(":/Icons/global.png")));
}

TEST_F(CSolverDataDockOutputTest, AFreedLastIdIsTakenAgainAndAFreedMiddleIdIsNot)
{
    // Three files added to an empty list get ids 0, 1 and 2. Removing row 2 leaves 0 and 1, so the
    // next id is 2; removing row 1 leaves 0 and 2, so the next is 3. The new id is thus one above
    // the highest left and not the number of files, which would be 2 and clash in the second case.
    const struct {
        int removedRow;
        qint64 nextId;
    } cases[] = {{2, 2}, {1, 3}};
    for (const auto &c : cases) {
        // The second case needs ids that start at 0 again, so the files of the first one must go.
        ClearOutputs();
        for (int n = 0; n < 3; ++n)
            Click("m_pAddOutputFileB");
        ASSERT_EQ(GetOutputCount(Solver()), 3);
        SelectRows("m_pOutputFilesTable", {c.removedRow});
        Click("m_pRemoveOutputFileB");
        ASSERT_EQ(GetOutputCount(Solver()), 2) << c.removedRow;
        Click("m_pAddOutputFileB");
        // Two files were left, so the added one is at position 2 in both cases, whatever id it
        // got.
        EXPECT_EQ(OutputId(2), c.nextId) << c.removedRow;
        EXPECT_EQ(Child<QTableWidget>("m_pOutputFilesTable")->currentRow(), 2) << c.removedRow;
    }
}

TEST_F(CSolverDataDockOutputTest, RenamingStoresOneWordAndPutsTheOldNameBackOtherwise)
{
    // The cases run in order on the same file, and a stored name carries over to the next row:
    // after "wall_p" is accepted, each refused text must bring back "wall_p" and no longer
    // "global_n".
    const struct {
        QString typed;
        QString stored;
        bool recorded;
        bool refused;
    } cases[] = {
        {"", "global_n", false, false},       {"global_n", "global_n", false, false},
        {"wall_p", "wall_p", true, false},    {"two words", "wall_p", false, true},
        {"dir/file", "wall_p", false, true},  {"dir\\file", "wall_p", false, true},
        {"tab\tname", "wall_p", false, true}, {"line\nfeed", "wall_p", false, true},
    };
    for (const auto &c : cases) {
        const int undo = UndoCount();
        const int prompts = m_Prompts.Prompts().size();
        // An empty or unchanged name is put back silently, while white space or a path separator
        // inside the name also raises a message. Neither way may leave an undo step.
        Rename("m_pOutputFilesTable", 1, c.typed);
        EXPECT_EQ(GetOutputName(Solver(), 1), c.stored) << c.typed.toStdString();
        // The cell is checked apart from the stored name, because the refused text was typed into
        // the cell and has to be replaced there too.
        EXPECT_EQ(Rows("m_pOutputFilesTable").value(1), c.stored) << c.typed.toStdString();
        EXPECT_EQ(UndoCount(), undo + (c.recorded ? 1 : 0)) << c.typed.toStdString();
        EXPECT_EQ(m_Prompts.Prompts().size(), prompts + (c.refused ? 1 : 0)) << c.typed.toStdString();
        if (c.refused) {
            EXPECT_EQ(m_Prompts.Prompts().last().title, "Input Error");
        }
    }
    // A new file's empty name keeps showing "NONAME".
    Click("m_pAddOutputFileB");
    Rename("m_pOutputFilesTable", 2, "");
    EXPECT_EQ(Rows("m_pOutputFilesTable").value(2), "NONAME");
    // The fallback comes back, so "NONAME" is merely what the table shows for a file without a
    // name and is not written to the solver.
    EXPECT_EQ(Solver().GetString(QStringLiteral("Output.%1.Name").arg(OutputId(2)), "<absent>"), "<absent>");
}

TEST_F(CSolverDataDockOutputTest, ChosenParametersAreAddedOnceInTheOrderOfFirstAdding)
{
    const QStringList &keywords = FrisaOutputParameterKeywords(2);
    ASSERT_GE(keywords.size(), 3);
    // Picks two rows that differ from each other and from the parameter already in the file: error
    // 0 gives a = 1 and b = 2, error 1 gives a = 2 and b = 0, and a higher one gives a = 1 and b =
    // 0. This is why at least three keywords are required.
    const int error = Keyword("MORVA.ERR");
    const int a = error == 1 ? 2 : 1;
    const int b = error == 0 ? 2 : 0;
    // The answer must be set before the click, since the chooser opens and is answered while the
    // click runs. Its rows are indexes into the keyword list, and the one in the middle is already
    // in the file.
    m_Prompts.Answer(QVariantMap{{"rows", QVariantList{a, error, b}}});
    Click("m_pAddOutputParameterB");
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    const auto &chooser = m_Prompts.Prompts().first();
    EXPECT_EQ(chooser.title, "Choose desired output parameters");
    EXPECT_EQ(chooser.iconPath, ":/Icons/save.png");
    EXPECT_EQ(chooser.headers, (QStringList{"Parameter", "Description"}));
    EXPECT_EQ(chooser.options, keywords);
    EXPECT_EQ(chooser.secondColumn, FrisaOutputParameterDescriptions(2));
    EXPECT_TRUE(chooser.showFilter);
    // The parameter already present keeps its place at the front, its second choice is skipped,
    // and the new ones follow in the order of the answer.
    const QStringList expected{"MORVA.ERR", keywords.at(a), keywords.at(b)};
    EXPECT_EQ(GetOutputParameterList(Solver(), 0), expected);
    ASSERT_EQ(Rows("m_pOutputParametersTable").size(), 3);
    EXPECT_EQ(Rows("m_pOutputParametersTable").at(1),
              keywords.at(a) + " | " + FrisaOutputParameterDescriptions(2).value(a));

    // Cancelled, or only parameters the file has: nothing recorded.
    const int undo = UndoCount();
    // An invalid variant plays the part of a cancelled chooser.
    m_Prompts.Answer(QVariant());
    Click("m_pAddOutputParameterB");
    // Both rows are in the file by now and come in reverse order, so this also shows that choosing
    // them again does not reorder the list.
    m_Prompts.Answer(QVariantMap{{"rows", QVariantList{b, a}}});
    Click("m_pAddOutputParameterB");
    EXPECT_EQ(GetOutputParameterList(Solver(), 0), expected);
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(CSolverDataDockOutputTest, DataSettingsAreStoredOnlyWhenTheyChange)
{
    SelectFile("m_pOutputFilesTable", 1);
    EXPECT_EQ(Chosen("m_pOutputValuesOnCB"), "Nodes");
    const int undo = UndoCount();
    // Picks the entry that is already shown; a handler that wrote without comparing would add an
    // undo step here.
    ASSERT_TRUE(Choose("m_pOutputValuesOnCB", "Nodes"));
    EXPECT_EQ(UndoCount(), undo);
    ASSERT_TRUE(Choose("m_pOutputValuesOnCB", "Cell Centers"));
    EXPECT_FALSE(Solver().GetOutputWriteOnNodes(1));
    ASSERT_TRUE(Choose("m_pOutputFileTypeCB", "Vertical Table"));
    // The fallback 0 differs from the expected 2, so a match proves that the choice was stored
    // under this file's id.
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Output.%1.Type").arg(OutputId(1)), 0), 2);
    ASSERT_TRUE(Choose("m_pOutputOverwriteCB", "Solution"));
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Output.%1.Overwrite").arg(OutputId(1)), 0), 2);
    // Values on, file type and overwrite each changed once, which makes three steps; choosing
    // "Nodes" again added none.
    EXPECT_EQ(UndoCount(), undo + 3);

    // The count ("# Iterations" of a steady run) opens the amount; "Start"
    // and "End" close it and keep it.
    EXPECT_FALSE(IsEnabled("m_pOutputWriteEveryAmountE"));
    ASSERT_EQ(Entries("m_pOutputWriteEveryCB"), (QStringList{"Start", "End", "# Iterations"}));
    ASSERT_TRUE(Choose("m_pOutputWriteEveryCB", "# Iterations"));
    EXPECT_TRUE(IsEnabled("m_pOutputWriteEveryAmountE"));
    EXPECT_TRUE(IsEnabled("m_pOutputWriteEveryAmountT"));
    // An amount other than the initial 1 is needed to see that closing the field does not reset
    // it.
    Spin("m_pOutputWriteEveryAmountE", 50);
    for (const char *mode : {"Start", "End"}) {
        ASSERT_TRUE(Choose("m_pOutputWriteEveryCB", mode));
        EXPECT_FALSE(IsEnabled("m_pOutputWriteEveryAmountE")) << mode;
        EXPECT_FALSE(IsEnabled("m_pOutputWriteEveryAmountT")) << mode;
        EXPECT_EQ(Solver().GetOutputWriteEveryAmount(1), 50) << mode;
    }
    // The loop ended with "End", which is stored as its index in the list: 0 for "Start", 1 for
    // "End" and 2 for the count.
    EXPECT_EQ(Solver().GetOutputWriteEvery(1), 1);
    // A run by time steps counts "# Steps".
    ASSERT_TRUE(Choose("m_pTimeMarchingCB", "Unsteady"));
    ASSERT_TRUE(Choose("m_pOutputWriteEveryCB", "# Steps"));
    EXPECT_TRUE(IsEnabled("m_pOutputWriteEveryAmountE"));
    // The count is stored as 2 whether its label reads "# Steps" or "# Iterations"; the time
    // marching changes the wording alone.
    EXPECT_EQ(Solver().GetOutputWriteEvery(1), 2);

    // The first file shows its own settings again.
    SelectFile("m_pOutputFilesTable", 0);
    EXPECT_EQ(Chosen("m_pOutputFileTypeCB"), "Plot3D");
    // The second file holds 50, so a 1 here shows that the amount belongs to the file and that the
    // selection reloaded the box.
    EXPECT_EQ(Child<QSpinBox>("m_pOutputWriteEveryAmountE")->value(), 1);
}

TEST_F(CSolverDataDockOutputTest, WithoutAFileTheTabsAreDisabledAndTheirButtonsDoNothing)
{
    ClearOutputs();
    for (const char *tab : {"m_pOutputDataTab", "m_pOutputParametersTab", "m_pOutputScopeTab"})
        EXPECT_FALSE(IsEnabled(tab)) << tab;
    const QByteArray before = Solver().Save();
    Click("m_pAddOutputParameterB");
    // WithTypeDialog returns whether the dialog opened, so false means that the button stopped
    // before asking for a type.
    EXPECT_FALSE(WithTypeDialog([&] { Click("m_pAddOutputGlobalScopeB"); }, QString()));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    EXPECT_EQ(Solver().Save(), before);
}

TEST_F(CSolverDataDockOutputTest, AGlobalScopeTakesTheDialogsChoice)
{
    // The entire grid is stored as Type 0, and a boundary condition as Type 1 with its number in
    // BCType, so "Symmetry" gives 1 and 2. The cases add up: the file starts with one scope and
    // has three after the loop.
    const struct {
        QString boundary;
        QString shown;
        qint64 type;
        qint64 bcType;
    } cases[] = {{"", "Entire Grid", 0, 0}, {"Symmetry", "Symmetry", 1, 2}};
    for (const auto &c : cases) {
        // The count before the click is also the position of the entry that the click appends.
        const int before = int(Solver().GetOutputDataCount(0));
        EXPECT_TRUE(WithTypeDialog([&] { Click("m_pAddOutputGlobalScopeB"); }, c.boundary));
        ASSERT_EQ(Solver().GetOutputDataCount(0), before + 1);
        EXPECT_EQ(Solver().GetInt(DataKey(0, before, "ScopeId"), 7), 7);
        EXPECT_EQ(Solver().GetInt(DataKey(0, before, "Type"), 0), c.type);
        EXPECT_EQ(Solver().GetInt(DataKey(0, before, "BCType"), 0), c.bcType);
        EXPECT_EQ(Rows("m_pOutputScopeTable").value(before), "global | " + c.shown);
    }
    const int undo = UndoCount();
    // The last argument cancels the dialog. The result is still true because the dialog did open,
    // but the choice of "Wall" must be dropped.
    EXPECT_TRUE(WithTypeDialog([&] { Click("m_pAddOutputGlobalScopeB"); }, "Wall", false));
    EXPECT_EQ(Solver().GetOutputDataCount(0), 3);
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(CSolverDataDockOutputTest, DroppedItemsAndRangesAreOneStepOrNothingWhenTheDialogIsCancelled)
{
    ASSERT_TRUE(AddWingZones(*m_pSimulation));
    const QVector<CItem *> zones = m_pSimulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 2);
    const QVector<qint64> items{zones[0]->GetId(), zones[1]->GetId()};
    const QVector<qint64> ranged{zones[0]->GetId(), zones[1]->GetId()};
    // The first range keeps the third index at 5 and is a plane, while the second runs from 1 to
    // 30 in it and is a volume. The icons checked below depend on this difference.
    const QVector<IVector3D> starts{{1, 1, 5}, {1, 1, 1}};
    const QVector<IVector3D> ends{{10, 20, 5}, {10, 20, 30}};

    const QByteArray before = Solver().Save();
    int undo = UndoCount();
    // The range needs no type of its own, yet cancelling must leave it out too, so that a drop is
    // taken as a whole or not at all.
    EXPECT_TRUE(
        WithTypeDialog([&] { Dock().AddDroppedOutputScopes(items, ranged.mid(0, 1), starts, ends); }, "Wall", false));
    EXPECT_EQ(Solver().Save(), before);
    EXPECT_EQ(UndoCount(), undo);

    EXPECT_TRUE(WithTypeDialog([&] { Dock().AddDroppedOutputScopes(items, ranged, starts, ends); }, "Wall"));
    EXPECT_EQ(UndoCount(), undo + 1);
    // One scope was there, and two items and two ranges come on top.
    ASSERT_EQ(Solver().GetOutputDataCount(0), 5);
    const QString first = zones[0]->GetDisplayName();
    const QString second = zones[1]->GetDisplayName();
    // Items come before ranges, each group in the order it was dropped, and the one answer of the
    // dialog applies to both items.
    EXPECT_EQ(Rows("m_pOutputScopeTable"),
              (QStringList{"global | Entire Grid", first + " | Wall", second + " | Wall",
                           first + " | (1, 1, 5) - (10, 20, 5)", second + " | (1, 1, 1) - (10, 20, 30)"}));
    // Type 2 marks an index range, whose corners are stored in IJKMin and IJKMax.
    EXPECT_EQ(Solver().GetInt(DataKey(0, 3, "Type"), 0), 2);
    EXPECT_EQ(Solver().GetIVector3D(DataKey(0, 3, "IJKMin"), {}), (IVector3D{1, 1, 5}));
    EXPECT_EQ(Solver().GetIVector3D(DataKey(0, 4, "IJKMax"), {}), (IVector3D{10, 20, 30}));
    EXPECT_TRUE(SameIcon(Icon("m_pOutputScopeTable", 1, 0), CategoryIcon(zones[0]->GetCategory())));
    EXPECT_TRUE(SameIcon(Icon("m_pOutputScopeTable", 3, 0), CategoryIcon(1)));
    EXPECT_TRUE(SameIcon(Icon("m_pOutputScopeTable", 4, 0), CategoryIcon(8)));
    // If both categories had the same icon, the two checks above could not tell a plane from a
    // volume.
    EXPECT_FALSE(SameIcon(CategoryIcon(1), CategoryIcon(8)));

    // Ranges alone need no dialog.
    undo = UndoCount();
    // One range is passed with two starts and two ends; one scope is added, so the number of
    // ranged ids decides.
    EXPECT_FALSE(WithTypeDialog([&] { Dock().AddDroppedOutputScopes({}, ranged.mid(0, 1), starts, ends); }, ""));
    EXPECT_EQ(Solver().GetOutputDataCount(0), 6);
    EXPECT_EQ(UndoCount(), undo + 1);
}

TEST_F(CSolverDataDockOutputTest, AScopeOfAMissingItemShowsGlobal)
{
    // No item has this id. The scope is added all the same and keeps the chosen type, while its
    // name and icon fall back to those of a global scope.
    EXPECT_TRUE(WithTypeDialog([&] { Dock().AddDroppedOutputScopes({4242}, {}, {}, {}); }, "Farfield"));
    EXPECT_EQ(Rows("m_pOutputScopeTable"), (QStringList{"global | Entire Grid", "global | Farfield"}));
    EXPECT_TRUE(SameIcon(Icon("m_pOutputScopeTable", 1, 0), QIcon(":/Icons/global.png")));
}
} // namespace
