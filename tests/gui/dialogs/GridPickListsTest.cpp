/*
 * Writes small Plot3D files, scripts the user's answers and checks which block numbers two pick
 * functions return, along with the prompts they raise. Each test creates its prompt service and
 * queues the answer before the call, because the answer is used up inside it. Returned numbers are
 * zero-based positions in the file, while the labels shown to the user count from 1. An empty list
 * or -1 stands for no choice, whether the user cancelled, nothing matched or the file could not be
 * read.
 */
#include "gui/dialogs/CListDialog.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// The same default options go to MakeBlocks and to Write, so the blocks are built for the very
// format they are saved in. Returns the path that the pick functions then read back.
QString WriteGrid(const CPlot3DTestDir &files, const std::vector<IVector3D> &dims)
{
    const CPlot3DWriter::SOptions options;
    return files.Write(QStringLiteral("wing.xyz"), options, CPlot3DWriter::MakeBlocks(dims, options));
}

// Wraps zero-based row numbers in the map a multi-row list gives as its answer. An empty list
// still makes a valid map, which differs from the invalid QVariant() used for a cancelled dialog.
QVariantMap Rows(const QVariantList &rows)
{
    return QVariantMap{{QStringLiteral("rows"), rows}};
}

} // namespace

TEST(GridPickListsTest, ImportedBlocksMustShareTheirDimensionality)
{
    struct Case
    {
        const char *name;
        QVariant answer;
        QVector<qint64> result;
        QStringList titles;
    };
    // Each block is fine alone, but the first has a single layer in its third direction and the
    // second has 30. Picking rows 0 and 1 together therefore raises a second prompt and returns
    // nothing, while row 1 alone returns {1}.
    const Case cases[] = {
        {"both", Rows({0, 1}), {}, {"Import Grids", "Dimensionality Mismatch"}},
        {"the first", Rows({0}), {0}, {"Import Grids"}},
        {"the second", Rows({1}), {1}, {"Import Grids"}},
        {"none picked", Rows({}), {}, {"Import Grids"}},
        {"cancelled", QVariant(), {}, {"Import Grids"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPlot3DTestDir files;
        const QString path = WriteGrid(files, {IVector3D{10, 20, 1}, IVector3D{10, 20, 30}});
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        EXPECT_EQ(SelectGridsToImport(path), c.result);
        EXPECT_EQ(prompts.Titles(), c.titles);
        const CScriptedPromptService::SPrompt &list = prompts.Prompts().at(0);
        EXPECT_EQ(list.text, QStringLiteral("Select grids to import"));
        EXPECT_EQ(list.iconPath, QStringLiteral(":/Icons/Import.png"));
        EXPECT_EQ(list.options, (QStringList{"1.\t10 x 20 x 1", "2.\t10 x 20 x 30"}));
        EXPECT_EQ(list.preselectedRows, (QVector<qint64>{0, 1}));
        // A second prompt exists only in the "both" case; the titles compared above already fix
        // the number of prompts for each case.
        if (prompts.Prompts().size() > 1) {
            EXPECT_EQ(prompts.Prompts().at(1).kind, QStringLiteral("critical"));
            EXPECT_EQ(prompts.Prompts().at(1).text,
                      QStringLiteral("The dimensionality of the grids in the selected file is inconsistent."));
        }
    }
}

TEST(GridPickListsTest, AFileWithoutBlocksImportsNothing)
{
    CPlot3DTestDir files;
    const QString path = files.WriteBytes(QStringLiteral("junk.xyz"), QByteArray("not a grid"));
    // No answer is queued, and the one service watches all three calls. The final count of 1 shows
    // that the empty path and the zone pick on the unreadable file stay silent.
    CScriptedPromptService prompts;
    EXPECT_TRUE(SelectGridsToImport(path).isEmpty());
    EXPECT_EQ(prompts.Titles(), QStringList{"Grid File Error"});
    EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("The selected file is not valid grid file"));
    EXPECT_TRUE(SelectGridsToImport(QString()).isEmpty());
    EXPECT_EQ(SelectZoneGrid(path, IVector3D{}), -1);
    EXPECT_EQ(prompts.Prompts().size(), 1);
}

TEST(GridPickListsTest, OneBlockIsStillOfferedForImport)
{
    CPlot3DTestDir files;
    const QString path = WriteGrid(files, {IVector3D{4, 5, 6}});
    CScriptedPromptService prompts;
    prompts.Answer(Rows({0}));
    // A single block does not skip the list here, unlike the zone pick, which returns a lone match
    // without asking.
    EXPECT_EQ(SelectGridsToImport(path), QVector<qint64>{0});
    EXPECT_EQ(prompts.Prompts().size(), 1);
}

TEST(GridPickListsTest, AZoneGridIsPickedAmongTheBlocksOfTheWantedDimensions)
{
    struct Case
    {
        const char *name;
        IVector3D wanted;
        QVariant answer;
        qint64 result;
        QStringList offered;
    };
    // The answer is a row of the offered list, not a block number. With 3 x 3 x 3 wanted, blocks 0
    // and 2 are offered, so row 1 maps to result 2. A default IVector3D{} puts no limit on the
    // dimensions, and an answer of two rows counts as no choice.
    const Case cases[] = {
        {"one match, no dialog", IVector3D{4, 5, 6}, QVariant(), 1, {}},
        {"no match", IVector3D{9, 9, 9}, QVariant(), -1, {}},
        {"two matches", IVector3D{3, 3, 3}, 1, 2, {"1 . 3 x 3 x 3", "3 . 3 x 3 x 3"}},
        {"any block", IVector3D{}, 1, 1, {"1 . 3 x 3 x 3", "2 . 4 x 5 x 6", "3 . 3 x 3 x 3"}},
        {"cancelled", IVector3D{}, QVariant(), -1, {"1 . 3 x 3 x 3", "2 . 4 x 5 x 6", "3 . 3 x 3 x 3"}},
        {"two rows picked", IVector3D{}, Rows({0, 1}), -1, {"1 . 3 x 3 x 3", "2 . 4 x 5 x 6", "3 . 3 x 3 x 3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPlot3DTestDir files;
        const QString path = WriteGrid(files, {IVector3D{3, 3, 3}, IVector3D{4, 5, 6}, IVector3D{3, 3, 3}});
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        EXPECT_EQ(SelectZoneGrid(path, c.wanted), c.result);
        // This has to be an ASSERT: without a prompt, the at(0) calls below would read past the
        // end of the list.
        ASSERT_EQ(prompts.Prompts().size(), c.offered.isEmpty() ? 0 : 1);
        if (!c.offered.isEmpty()) {
            EXPECT_EQ(prompts.Prompts().at(0).title, QStringLiteral("Select Zone Grid"));
            EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Select Grid From File"));
            EXPECT_EQ(prompts.Prompts().at(0).options, c.offered);
        }
    }
}
