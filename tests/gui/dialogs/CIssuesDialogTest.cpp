/*
 * Checks how the grid issues dialog walks through items whose grid file is missing or has other
 * dimensions, and what each of its buttons does to them. The fixture builds a test simulation from
 * short item setups and writes grid files into a test directory. SetSimulation then puts the
 * dialog on its first issue, and clicks on its buttons change the items and move it on, until it
 * accepts itself with none left. File choices and further prompts are answered by a scripted
 * prompt service, whose answers must be queued before the click that asks for them.
 */
#include "gui/dialogs/CIssuesDialog.h"

#include "core/simulation/CSimulationManager.h"

#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ShownText.h"
#include "support/io/CPlot3DTestDir.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// One block item to create. A status of 0 means its file was not found, 1 that its dimensions
// mismatch and -1 that it has no issue. The index is the zero-based block in the file, and grid
// type 2 is unstructured.
struct SItemSetup
{
    const char *name;
    const char *file;
    qint64 status;
    qint64 index;
    qint64 gridType;
    IVector3D dimensions;
};

class IssuesDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetSimulationManager(); }

    // One block item per setup; returns their ids.
    QVector<qint64> AddItems(const QVector<SItemSetup> &setups)
    {
        // Each call opens a simulation and moves m_pSimulation to it, so tests that loop over
        // cases reset the manager at the end of each pass.
        m_nSimulationId = OpenTestSimulation(1, &m_pSimulation);
        QVector<qint64> ids;
        for (const SItemSetup &setup : setups) {
            CItem *item = m_pSimulation->Add(TestModule::kBlockType);
            item->SetName(QString::fromLatin1(setup.name), 0);
            item->SetString(QStringLiteral("Grid.AbsoluteFileName"), Path(setup.file), QString());
            item->SetInt(QStringLiteral("Grid.FileIndex"), setup.index, -1);
            item->SetGridType(setup.gridType);
            item->SetDimensions(setup.dimensions);
            item->SetGridStatus(setup.status);
            ids.append(item->GetId());
        }
        return ids;
    }
    QString Path(const char *file) const { return m_Files.Path(QString::fromLatin1(file)); }
    // Writes one block per entry of dims with the writer's default options and gives back the
    // file's path. An item's file index refers to the position in dims.
    QString WriteGrid(const char *file, const std::vector<IVector3D> &dims)
    {
        const CPlot3DWriter::SOptions options;
        return m_Files.Write(QString::fromLatin1(file), options, CPlot3DWriter::MakeBlocks(dims, options));
    }
    CItem *Item(qint64 id) const { return m_pSimulation->FindItem(id, -1); }
    // Finds the button by its object name, which must be that of a command link button in the
    // dialog. The click is handled before this returns, so checks can follow directly.
    static void Click(CIssuesDialog &dialog, const char *button)
    {
        dialog.findChild<QCommandLinkButton *>(QString::fromLatin1(button))->click();
    }
    // What the label or button shows.
    static QString Text(const CIssuesDialog &dialog, const char *widget)
    {
        // A label goes through ShownText, so markup in an item's name is compared as the user sees
        // it. A name that belongs to no label is looked up as a button.
        if (auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(widget)))
            return ShownText(*label);
        return dialog.findChild<QCommandLinkButton *>(QString::fromLatin1(widget))->text();
    }

    CPlot3DTestDir m_Files;
    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};

} // namespace

TEST_F(IssuesDialogTest, WithoutIssuesTheDialogAcceptsAtOnce)
{
    // With status -1 there is nothing to settle, so SetSimulation alone sets the result and the
    // dialog need not be run.
    AddItems({{"a", "a.xyz", -1, 0, 1, {}}});
    CIssuesDialog dialog;
    dialog.SetSimulation(m_nSimulationId);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GetIssueFiles(-1).isEmpty());
}

TEST_F(IssuesDialogTest, NotFoundFilesComeBeforeMismatchesInTheOrderOfTheItems)
{
    // b.xyz has both kinds of issue: b1 and b2 did not find it, while m2 has a mismatch with it.
    // The mismatch m comes first among the items, so the order of the items and that of the kinds
    // can be told apart.
    const QVector<qint64> ids = AddItems({{"m", "m.xyz", 1, 0, 1, {}},
                                          {"b1", "b.xyz", 0, 0, 1, {}},
                                          {"c", "c.xyz", 0, 0, 1, {}},
                                          {"b2", "b.xyz", 0, 1, 1, {}},
                                          {"m2", "b.xyz", 1, 1, 1, {}}});
    CIssuesDialog dialog;
    dialog.SetSimulation(m_nSimulationId);
    // Kind -1 lists the files of both kinds in the order of the items, with b.xyz once although
    // three items use it.
    EXPECT_EQ(dialog.GetIssueFiles(-1), (QStringList{Path("m.xyz"), Path("b.xyz"), Path("c.xyz")}));
    EXPECT_EQ(dialog.GetIssueFiles(0), (QStringList{Path("b.xyz"), Path("c.xyz")}));
    EXPECT_EQ(dialog.GetIssueKind(), 0);
    EXPECT_EQ(dialog.GetGridFile(), Path("b.xyz"));
    EXPECT_EQ(dialog.GetAffectedIds(), (QVector<qint64>{ids[1], ids[3]}));
    EXPECT_EQ(dialog.GetAffectedItemIds(Path("b.xyz"), 1), QVector<qint64>{ids[4]});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grid Not Found"));

    // Discarding removes only the items of the current file and kind: b1 and b2 go, but m2 stays
    // for the mismatch round. The four clicks remove 2, 1, 1 and 1 items, which is all five.
    Click(dialog, "m_pDiscardB");
    EXPECT_EQ(dialog.GetGridFile(), Path("c.xyz"));
    Click(dialog, "m_pDiscardB");
    EXPECT_EQ(dialog.GetIssueKind(), 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dimension Mismatch"));
    EXPECT_EQ(dialog.GetGridFile(), Path("m.xyz"));
    Click(dialog, "m_pDiscardB");
    Click(dialog, "m_pDiscardB");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
}

TEST_F(IssuesDialogTest, TextsFollowTheNumberOfAffectedItems)
{
    struct Case
    {
        const char *name;
        QVector<SItemSetup> items;
        QString headline;
        QString update, discard, decide;
        int page;
        bool updateVisible;
    };
    // A single item gets page 1 with its details, several get page 0 with a table. Updating is
    // offered only for a mismatch, since a missing file has no dimensions to take.
    const Case cases[] = {
        {"single not found",
         {{"wing", "w.xyz", 0, 0, 1, {3, 4, 5}}},
         "wing grid was not found",
         "Update dimensions",
         "Discard item",
         "Let me decide for each file...",
         1,
         false},
        {"single not found, of a name of markup",
         {{"<b>wing</b>", "w.xyz", 0, 0, 1, {3, 4, 5}}},
         "<b>wing</b> grid was not found",
         "Update dimensions",
         "Discard item",
         "Let me decide for each file...",
         1,
         false},
        {"single mismatch",
         {{"wing", "w.xyz", 1, 0, 1, {3, 4, 5}}},
         "wing dimensions mismatch",
         "Update dimensions",
         "Discard item",
         "Let me decide for each file...",
         1,
         true},
        {"several not found",
         {{"a", "w.xyz", 0, 0, 1, {}}, {"b", "w.xyz", 0, 1, 1, {}}, {"c", "w.xyz", 0, 2, 1, {}}},
         "%1 was not found. 3 items effected.",
         "Update all dimensions",
         "Discard all items",
         "Let me decide for each item...",
         0,
         false},
        {"several mismatches",
         {{"a", "w.xyz", 1, 0, 1, {}}, {"b", "w.xyz", 1, 1, 2, {7, 1, 1}}},
         "%1 has different dimensions for 2 items.",
         "Update all dimensions",
         "Discard all items",
         "Let me decide for each item...",
         0,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AddItems(c.items);
        // Written before SetSimulation, because the file's dimensions are among the texts checked
        // below.
        WriteGrid("w.xyz", {IVector3D{2, 3, 4}, IVector3D{6, 7, 8}});
        CIssuesDialog dialog;
        // isVisible is true only if the parents are shown too, so without this the checks for a
        // visible button would fail.
        dialog.show();
        dialog.SetSimulation(m_nSimulationId);
        // Headlines without a %1 come out of arg unchanged, so one comparison serves each case.
        EXPECT_EQ(Text(dialog, "m_pHeadlineT"), QString(c.headline).arg(Path("w.xyz")));
        EXPECT_EQ(Text(dialog, "m_pUpdateDimensionsB"), c.update);
        EXPECT_EQ(Text(dialog, "m_pDiscardB"), c.discard);
        EXPECT_EQ(Text(dialog, "m_pDecideB"), c.decide);
        EXPECT_EQ(dialog.findChild<QWidget *>("m_pUpdateDimensionsB")->isVisible(), c.updateVisible);
        EXPECT_FALSE(dialog.findChild<QWidget *>("m_pDiscardDisplayB")->isVisible());
        EXPECT_EQ(dialog.findChild<QStackedWidget *>("m_pDetailsStackWidget")->currentIndex(), c.page);
        if (c.page == 1) {
            // The block number is shown counting from 1, so file index 0 reads " : 1".
            EXPECT_EQ(Text(dialog, "m_pDetailFilePathE"), Path("w.xyz") + " : 1");
            EXPECT_EQ(Text(dialog, "m_pDetailDimensionE"), "(3 x 4 x 5)");
            EXPECT_EQ(Text(dialog, "m_pDetailFileDimensionE"), "(2 x 3 x 4)");
        } else {
            const QTableWidget *table = dialog.findChild<QTableWidget *>("m_pDetailsTable");
            ASSERT_EQ(table->rowCount(), c.items.size());
            EXPECT_EQ(table->item(1, 0)->text(), "b");
            EXPECT_EQ(table->item(1, 1)->text(), "2");
            // Column 3 holds the dimensions found in the file, so it is hidden when the file was
            // not found.
            EXPECT_EQ(table->isColumnHidden(3), !c.updateVisible);
            if (c.updateVisible) {
                // An unstructured item shows its points.
                EXPECT_EQ(table->item(1, 2)->text(), "(7 Points)");
                // The file's second block is 6 x 7 x 8, but for an unstructured item only the
                // first number counts as its points.
                EXPECT_EQ(table->item(1, 3)->text(), "(6 Points)");
            }
        }
        // The next case adds its items to a simulation of its own, so the present one is dropped
        // here.
        ResetSimulationManager();
    }
}

TEST_F(IssuesDialogTest, BrowsingPointsTheItemsToTheBlocksOfTheChosenFile)
{
    // The chosen file has two blocks, so the indices 1, 5 and 4 cover one that fits, an
    // unstructured one beyond the end and a structured one beyond the end.
    const QVector<qint64> ids = AddItems({{"a", "old.xyz", 0, 1, 1, {}},
                                          {"u", "old.xyz", 0, 5, 2, {}},
                                          {"far", "old.xyz", 0, 4, 1, {}}});
    const QString chosen = WriteGrid("new.xyz", {IVector3D{2, 3, 4}, IVector3D{6, 7, 8}});
    CIssuesDialog dialog;
    dialog.SetSimulation(m_nSimulationId);
    // The service is not passed to the dialog; creating it before the click is enough for it to
    // receive the prompts.
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{chosen});
    Click(dialog, "m_pBrowseB");
    ASSERT_EQ(prompts.Kinds(), QStringList{"open"});
    EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Select grid file"));
    EXPECT_EQ(prompts.Prompts().at(0).filter, QStringLiteral("Grid Files (*.xyz *.x *.vrt);; All Files (*)"));

    const CItem *a = Item(ids[0]);
    EXPECT_EQ(a->GetString("Grid.AbsoluteFileName", QString()), chosen);
    EXPECT_EQ(a->GetDimensions(), (IVector3D{6, 7, 8}));
    EXPECT_EQ(a->GetDescription(), "(6 x 7 x 8)");
    EXPECT_EQ(a->GetGridStatus(), -1);
    // An unstructured item always takes block 0.
    const CItem *u = Item(ids[1]);
    EXPECT_EQ(u->GetInt("Grid.FileIndex", -1), 0);
    EXPECT_EQ(u->GetDimensions(), (IVector3D{2, 3, 4}));
    EXPECT_EQ(u->GetGridStatus(), -1);
    // A block index beyond the file keeps the old file as a not-found issue.
    const CItem *far = Item(ids[2]);
    EXPECT_EQ(far->GetString("Grid.AbsoluteFileName", QString()), Path("old.xyz"));
    EXPECT_EQ(far->GetGridStatus(), 0);
    // The dialog stays on the old file, now with only the item that could not be placed.
    EXPECT_EQ(dialog.GetAffectedIds(), QVector<qint64>{ids[2]});
}

TEST_F(IssuesDialogTest, AFileWithoutBlocksOrACancelledChoiceChangesNothing)
{
    const QVector<qint64> ids = AddItems({{"a", "old.xyz", 0, 0, 1, {1, 2, 3}}});
    const QString junk = m_Files.WriteBytes("junk.xyz", "not a grid");
    // The junk file stands for a choice that cannot be used, and the invalid QVariant for a
    // cancelled one.
    for (const QVariant &answer : {QVariant(QStringList{junk}), QVariant()}) {
        CIssuesDialog dialog;
        dialog.SetSimulation(m_nSimulationId);
        CScriptedPromptService prompts;
        prompts.Answer(answer);
        Click(dialog, "m_pBrowseB");
        // The first title is that of the file prompt and is skipped. Only the junk file leads to a
        // second prompt; cancelling is silent.
        EXPECT_EQ(prompts.Titles().mid(1), answer.isValid() ? QStringList{"Invalid Grid File"} : QStringList{});
        EXPECT_EQ(Item(ids[0])->GetString("Grid.AbsoluteFileName", QString()), Path("old.xyz"));
        EXPECT_EQ(Item(ids[0])->GetGridStatus(), 0);
        // The result is still 0, so the dialog has not accepted itself and the issue remains open.
        EXPECT_EQ(dialog.result(), 0);
    }
}

// A STAR-CD vertex file of the newer form with four vertices.
QByteArray StarCdVertices()
{
    QByteArray bytes = "PROSTAR_VERTEX\n4000         0         0         0         0         0         0         0\n";
    // Vertex n lies at (n % 2, n / 2, 0) with integer division, which gives (1, 0), (0, 1), (1, 1)
    // and (0, 2), so no two coincide.
    for (int n = 1; n <= 4; ++n) {
        // The columns have fixed widths: 16 for the number and 20 for each coordinate. A value
        // such as 1.000000000000E+00 takes 18 characters, so two blanks still separate it from the
        // one before.
        bytes += QByteArray::number(n).rightJustified(16, ' ');
        for (const double value : {double(n % 2), double(n / 2), 0.0})
            bytes += QByteArray::number(value, 'E', 12).rightJustified(20, ' ');
        bytes += "\n";
    }
    return bytes;
}

TEST_F(IssuesDialogTest, AnUnstructuredBlockIsOfferedAndGivenOnlyFilesOfItsOwnFormat)
{
    const QString plot3d = WriteGrid("new.xyz", {IVector3D{2, 3, 4}});
    const QString vertices = m_Files.WriteBytes("new.vrt", StarCdVertices());
    const QString starCd = "STAR-CD Vertex Files (*.vrt);; All Files (*)";
    // The extension of the old file decides which filter is offered and which format is accepted,
    // although that file does not exist. The same PLOT3D file is therefore refused with a
    // different text for .vrt and .cgns.
    const struct
    {
        const char *oldFile;
        QString chosen;
        QString filter;
        // Empty: the file is taken.
        QString refusal;
    } cases[] = {
        {"old.vrt", plot3d, starCd, "The selected file is not a valid STAR-CD grid file"},
        {"old.cgns", plot3d, "CGNS Files (*.cgns);; All Files (*)", "The selected file is not a valid CGNS grid file"},
        {"old.vrt", vertices, starCd, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oldFile);
        const QVector<qint64> ids = AddItems({{"u", c.oldFile, 0, 0, 2, {1, 2, 3}}});
        CIssuesDialog dialog;
        dialog.SetSimulation(m_nSimulationId);
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{c.chosen});
        Click(dialog, "m_pBrowseB");
        // A file that is taken needs the file prompt alone; a refusal adds a message, which is the
        // second prompt.
        ASSERT_EQ(prompts.Titles().size(), c.refusal.isEmpty() ? 1 : 2);
        EXPECT_EQ(prompts.Prompts().at(0).filter, c.filter);
        const CItem *item = Item(ids[0]);
        if (c.refusal.isEmpty()) {
            // A STAR-CD block takes the vertex file's points.
            EXPECT_EQ(item->GetString("Grid.AbsoluteFileName", QString()), vertices);
            // The four vertices become dimensions of 4 x 1 x 1, with the number of points in the
            // first place.
            EXPECT_EQ(item->GetDimensions(), (IVector3D{4, 1, 1}));
            EXPECT_EQ(item->GetGridStatus(), -1);
        } else {
            EXPECT_EQ(prompts.Prompts().at(1).title, "Invalid Grid File");
            EXPECT_EQ(prompts.Prompts().at(1).text, c.refusal);
            EXPECT_EQ(item->GetString("Grid.AbsoluteFileName", QString()), Path(c.oldFile));
            EXPECT_EQ(item->GetGridStatus(), 0);
        }
        ResetSimulationManager();
    }
}

TEST_F(IssuesDialogTest, DecidingPerItemOffersEachItemAndItsBlockAlone)
{
    // The items share one file and one block, so that only the per-item mode can treat them
    // differently.
    const QVector<qint64> ids = AddItems({{"a", "old.xyz", 0, 0, 1, {}},
                                          {"b", "old.xyz", 0, 0, 1, {}},
                                          {"c", "old.xyz", 0, 0, 1, {}}});
    const QString chosen = WriteGrid("new.xyz", {IVector3D{2, 3, 4}, IVector3D{6, 7, 8}});
    CIssuesDialog dialog;
    dialog.SetSimulation(m_nSimulationId);
    // From here the dialog handles one item at a time, and its headline names the item in place of
    // the file.
    Click(dialog, "m_pDecideB");
    EXPECT_EQ(dialog.GetAffectedIds(), QVector<qint64>{ids[0]});
    EXPECT_EQ(Text(dialog, "m_pHeadlineT"), "a grid was not found");
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{chosen});
    // Answers the second prompt, which asks for the block. Item a had index 0, so the 1 it ends up
    // with comes from this choice.
    prompts.Answer(1);
    Click(dialog, "m_pBrowseB");
    EXPECT_EQ(prompts.Titles(), (QStringList{"Select grid file", "Select Zone Grid"}));
    EXPECT_EQ(Item(ids[0])->GetInt("Grid.FileIndex", -1), 1);
    EXPECT_EQ(Item(ids[0])->GetGridStatus(), -1);
    // The other two items are not touched by the choice for a; b is merely the next to be asked
    // about.
    EXPECT_EQ(Item(ids[1])->GetGridStatus(), 0);
    EXPECT_EQ(dialog.GetAffectedIds(), QVector<qint64>{ids[1]});
}

TEST_F(IssuesDialogTest, UpdatingDimensionsOutsideTheFileTurnsIntoNotFound)
{
    // The file has one block, so index 0 can be updated but index 3 has nothing to read its
    // dimensions from.
    const QVector<qint64> ids = AddItems({{"a", "w.xyz", 1, 0, 1, {}}, {"b", "w.xyz", 1, 3, 1, {}}});
    WriteGrid("w.xyz", {IVector3D{2, 3, 4}});
    CIssuesDialog dialog;
    dialog.SetSimulation(m_nSimulationId);
    Click(dialog, "m_pUpdateDimensionsB");
    EXPECT_EQ(Item(ids[0])->GetDimensions(), (IVector3D{2, 3, 4}));
    EXPECT_EQ(Item(ids[0])->GetGridStatus(), -1);
    // The dialog moves from mismatch to not found within the same file, because b now has status 0
    // and is the only item left with an issue.
    EXPECT_EQ(dialog.GetIssueKind(), 0);
    EXPECT_EQ(dialog.GetGridFile(), Path("w.xyz"));
    EXPECT_EQ(dialog.GetAffectedIds(), QVector<qint64>{ids[1]});
}

TEST_F(IssuesDialogTest, ContinuingWithoutDisplayKeepsTheItemsAsTheyAre)
{
    const QVector<qint64> ids = AddItems({{"a", "w.xyz", 0, 0, 1, {1, 2, 3}}});
    CIssuesDialog dialog;
    // The button is hidden unless this is called, as the test of the texts checks for a dialog
    // without it.
    dialog.ShowDiscardDisplayOption();
    dialog.show();
    dialog.SetSimulation(m_nSimulationId);
    EXPECT_TRUE(dialog.findChild<QWidget *>("m_pDiscardDisplayB")->isVisible());
    Click(dialog, "m_pDiscardDisplayB");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only the status is cleared. The file name and the dimensions stay as they were, although the
    // file is still missing.
    EXPECT_EQ(Item(ids[0])->GetGridStatus(), -1);
    EXPECT_EQ(Item(ids[0])->GetString("Grid.AbsoluteFileName", QString()), Path("w.xyz"));
    EXPECT_EQ(Item(ids[0])->GetDimensions(), (IVector3D{1, 2, 3}));
}

TEST_F(IssuesDialogTest, SettlingShowsTheDialogAgainUntilNoIssueIsLeft)
{
    const QVector<qint64> ids = AddItems({{"a", "w.xyz", 0, 0, 1, {}}, {"b", "v.xyz", 1, 0, 1, {}}});
    // The dialog is asked through the prompt service: the first time the
    // window is closed, then every issue is discarded.
    CScriptedPromptService prompts;
    // Closing the window settles nothing, so the same issue is shown a second time. The two
    // discards then remove a and b, which makes three prompts in all.
    prompts.Answer(int(QDialog::Rejected));
    prompts.Answer(QStringLiteral("m_pDiscardB"));
    prompts.Answer(QStringLiteral("m_pDiscardB"));
    // Stands for a caller that is busy when it asks for the issues to be settled.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    SettleGridIssues(m_nSimulationId, true);
    EXPECT_EQ(prompts.Titles(), (QStringList{"Grid Not Found", "Grid Not Found", "Dimension Mismatch"}));
    for (const auto &prompt : prompts.Prompts()) {
        EXPECT_EQ(prompt.kind, QStringLiteral("dialog"));
        EXPECT_TRUE(prompt.options.contains("m_pDiscardDisplayB")) << prompt.options.join(", ").toStdString();
    }
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    // A wait cursor is in place afterwards instead of the busy one. A single restore leaves no
    // override, so the cursor stack has not grown.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NE(ids[0], ids[1]);
}

// A batch or headless caller, whose prompt service cannot answer, does not
// wait on the dialog: the items keep their issues.
TEST_F(IssuesDialogTest, SettlingWithoutAnAnswerLeavesTheIssues)
{
    const QVector<qint64> ids = AddItems({{"a", "w.xyz", 0, 0, 1, {}}});
    // No answer is queued, so the dialog is asked for once and the call returns instead of showing
    // it again.
    CScriptedPromptService prompts;
    SettleGridIssues(m_nSimulationId, false);
    EXPECT_EQ(prompts.Titles(), QStringList{"Grid Not Found"});
    EXPECT_EQ(m_pSimulation->GetItemCount(), 1);
    EXPECT_EQ(Item(ids[0])->GetGridStatus(), 0);
}

TEST_F(IssuesDialogTest, BrowsingStartsBesideTheMissingFileOrInTheNearestFolderThatIsThere)
{
    // In the first case the folder exists, so the prompt starts at the full path of the missing
    // file. In the second neither "gone" nor "deeper" exists, and the search climbs to the test
    // directory.
    const struct
    {
        const char *file;
        QString start;
    } cases[] = {
        {"old.xyz", Path("old.xyz")},
        {"gone/deeper/old.xyz", QFileInfo(Path("old.xyz")).absolutePath()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QVector<qint64> ids = AddItems({{"a", c.file, 0, 0, 1, {}}});
        CIssuesDialog dialog;
        dialog.SetSimulation(m_nSimulationId);
        // Without a queued answer the file prompt counts as cancelled. Only its starting directory
        // matters here, and the item keeps its status.
        CScriptedPromptService prompts;
        Click(dialog, "m_pBrowseB");
        ASSERT_EQ(prompts.Titles(), QStringList{"Select grid file"});
        EXPECT_EQ(prompts.Prompts().at(0).directory, c.start);
        EXPECT_EQ(Item(ids[0])->GetGridStatus(), 0);
        ResetSimulationManager();
    }
}
