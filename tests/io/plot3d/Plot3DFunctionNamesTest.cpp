/*
 * Variables of a Plot3D function file take their names from a .nam file with the same base name,
 * and from generated names such as q-F4 where its lines run out. The tests write both files to a
 * temporary directory and check the names read, then the step where the user may edit them,
 * answered by a scripted prompt service. That prompt appears when the number of given names
 * differs from the number of variables.
 */
#include "io/plot3d/Plot3DFunctionNames.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"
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
    // The file has five variables, so there are five names whatever the length of the name file:
    // extra lines are dropped and missing ones filled in by position.
    const SCase cases[] = {
        {"no name file", nullptr, {"q-F1", "q-F2", "q-F3", "q-F4", "q-F5"}},
        {"shorter name file", "Density\nPressure\nMach number\n", {"Density", "Pressure", "Mach number", "q-F4", "q-F5"}},
        {"lines kept as they are", " Density \r\nPressure\r\n", {" Density ", "Pressure", "q-F3", "q-F4", "q-F5"}},
        {"longer name file", "a\nb\nc\nd\ne\nf\ng\n", {"a", "b", "c", "d", "e"}},
        {"empty name file", "", {"q-F1", "q-F2", "q-F3", "q-F4", "q-F5"}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory per case, so a q.nam from an earlier case cannot supply names.
        CPlot3DTestDir files;
        const CPlot3DWriter::SOptions options = Plot3DSolutionOptions(55);
        const QString path =
            files.Write(QStringLiteral("q.fun"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options, 5));
        // A null entry means no name file, while "" writes an empty one; both end in generated
        // names.
        if (c.nameFile != nullptr)
            files.WriteBytes(QStringLiteral("q.nam"), QByteArray(c.nameFile));
        EXPECT_EQ(ReadFunctionVariableNames(path), c.names);
    }
}

// The name file alone gives nothing: flow.nam has a line, but flow.fun holds no readable
// variables.
TEST(Plot3DFunctionNamesTest, FileWithoutVariablesHasNoNames)
{
    CPlot3DTestDir files;
    files.WriteBytes(QStringLiteral("flow.nam"), QByteArray("Density\n"));
    EXPECT_TRUE(ReadFunctionVariableNames(files.WriteBytes(QStringLiteral("flow.fun"), QByteArray("text"))).isEmpty());
    EXPECT_TRUE(ReadFunctionVariableNames(files.Path(QStringLiteral("missing.fun"))).isEmpty());
}

} // namespace

namespace {

TEST(Plot3DFunctionNamesTest, TheUserEditsNamesThatDoNotMatchTheFile)
{
    CPlot3DTestDir files;
    const CPlot3DWriter::SOptions options = Plot3DSolutionOptions(55);
    const QString path =
        files.Write(QStringLiteral("q.fun"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options, 5));
    // Three names for five variables, so the prompt must offer these three followed by q-F4 and
    // q-F5, not the names passed in.
    files.WriteBytes(QStringLiteral("q.nam"), QByteArray("Density\nPressure\nMach\n"));
    struct SCase
    {
        const char *name;
        QStringList given;
        QVariant answer;
        QStringList expected;
        bool asked;
    };
    // An invalid QVariant as the answer stands for a cancelled prompt, which gives an empty list.
    const SCase cases[] = {
        {"a matching count asks nothing", {"a", "b", "c", "d", "e"}, QVariant(), {"a", "b", "c", "d", "e"}, false},
        {"the edited names", {"a"}, QStringList{"r", "p", "m", "x", "y"}, {"r", "p", "m", "x", "y"}, true},
        {"cancelled", {}, QVariant(), {}, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedPromptService prompts;
        // The answer has to be in place before the call that may prompt for it.
        prompts.Answer(c.answer);
        EXPECT_EQ(SetFunctionVariableNames(path, c.given), c.expected);
        // Asserted, as the first prompt is read below.
        ASSERT_EQ(prompts.Prompts().size(), c.asked ? 1 : 0);
        if (c.asked) {
            const CScriptedPromptService::SPrompt &prompt = prompts.Prompts()[0];
            EXPECT_EQ(prompt.kind, "names");
            EXPECT_EQ(prompt.title, "Function q Variables");
            EXPECT_EQ(prompt.text, "Set variable names");
            EXPECT_EQ(prompt.options, QStringList({"Density", "Pressure", "Mach", "q-F4", "q-F5"}));
        }
    }
    CScriptedPromptService prompts(CScriptedPromptService::Role::Guard);
    // With no variables to name, the given "a" is dropped and the result is empty.
    EXPECT_TRUE(SetFunctionVariableNames(files.Path(QStringLiteral("missing.fun")), {"a"}).isEmpty());
}

} // namespace
