#include "io/plot3d/Plot3DFunctionNames.h"

#include "support/io/CPlot3DTestDir.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/Plot3DTestOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Plot3DFunctionNamesTest, NameFileLinesReplaceTheGeneratedNames)
{
    struct SCase
    {
        const char *name;
        const char *nameFile;
        QStringList names;
    };
    const SCase cases[] = {
        {"no name file", nullptr, {"q-F1", "q-F2", "q-F3", "q-F4", "q-F5"}},
        {"shorter name file", "Density\nPressure\nMach number\n", {"Density", "Pressure", "Mach number", "q-F4", "q-F5"}},
        {"lines kept as they are", " Density \r\nPressure\r\n", {" Density ", "Pressure", "q-F3", "q-F4", "q-F5"}},
        {"longer name file", "a\nb\nc\nd\ne\nf\ng\n", {"a", "b", "c", "d", "e"}},
        {"empty name file", "", {"q-F1", "q-F2", "q-F3", "q-F4", "q-F5"}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CPlot3DTestDir files;
        const CPlot3DWriter::SOptions options = Plot3DSolutionOptions(55);
        const QString path =
            files.Write(QStringLiteral("q.fun"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options, 5));
        if (c.nameFile != nullptr)
            files.WriteBytes(QStringLiteral("q.nam"), QByteArray(c.nameFile));
        EXPECT_EQ(ReadFunctionVariableNames(path), c.names);
    }
}

TEST(Plot3DFunctionNamesTest, FileWithoutVariablesHasNoNames)
{
    CPlot3DTestDir files;
    files.WriteBytes(QStringLiteral("flow.nam"), QByteArray("Density\n"));
    EXPECT_TRUE(ReadFunctionVariableNames(files.WriteBytes(QStringLiteral("flow.fun"), QByteArray("text"))).isEmpty());
    EXPECT_TRUE(ReadFunctionVariableNames(files.Path(QStringLiteral("missing.fun"))).isEmpty());
}

} // namespace

TEST(Plot3DFunctionNamesTest, NamesThatDoNotFitTheFileAreEditedByTheUser)
{
    struct SCase
    {
        const char *name;
        QStringList given;
        QVariant answer;
        int prompts;
        QStringList result;
    };
    const QStringList proposed{"Density", "q-F2", "q-F3"};
    const QStringList edited{"rho", "p", "T"};
    const SCase cases[] = {
        {"one name per variable", {"a", "b", "c"}, QVariant(), 0, {"a", "b", "c"}},
        {"too few names, accepted", {"a"}, edited, 1, edited},
        {"no names, dialog closed", {}, QVariant(), 1, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CPlot3DTestDir files;
        const CPlot3DWriter::SOptions options = Plot3DSolutionOptions(55);
        const QString path =
            files.Write(QStringLiteral("q.fun"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options, 3));
        files.WriteBytes(QStringLiteral("q.nam"), QByteArray("Density\n"));
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        EXPECT_EQ(SetFunctionVariableNames(path, c.given), c.result);
        ASSERT_EQ(prompts.Prompts().size(), c.prompts);
        if (c.prompts) {
            EXPECT_EQ(prompts.Prompts().at(0).kind, QStringLiteral("names"));
            EXPECT_EQ(prompts.Prompts().at(0).title, QStringLiteral("Function q Variables"));
            EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Set variable names"));
            EXPECT_EQ(prompts.Prompts().at(0).options, proposed);
        }
    }
}
