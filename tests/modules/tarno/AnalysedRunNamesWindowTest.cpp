// A run analysed twice through "Analyze..." in the real main window gives
// two tabs named apart, and what the window asks of the second names it by
// its own name: the tab close's question about its display file, and the
// complete restart file's import, which brings back a Frisa run by both
// names and tells each Kelvo or Tarno one it does not reopen by its name.
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace
{
struct SCase
{
    const SAnalysedRun &(*run)();
    // The names of the first and second analysis.
    const char *first;
    const char *second;
    // Whether a complete restart file brings the run back.
    bool reopened;
};

class AnalysedRunNamesWindowTest : public CAnalysedRunWindowFixture, public ::testing::WithParamInterface<SCase>
{
protected:
    // The two analyses of the run; false when one fails.
    bool AnalyzeTwice()
    {
        const SAnalysedRun &run = GetParam().run();
        if (!WriteRun(run))
            return false;
        for (int n = 0; n < 2; ++n) {
            CScriptedPromptService prompts;
            if (!AnalyzeRun(run, prompts))
                return false;
        }
        return true;
    }
};

TEST_P(AnalysedRunNamesWindowTest, ASecondAnalysisOfTheRunIsNamedApartInItsTabAndItsQuestions)
{
    const SAnalysedRun &run = GetParam().run();
    ASSERT_TRUE(WriteRun(run));
    const QString first = GetParam().first;
    const QString second = GetParam().second;

    CScriptedPromptService prompts;
    ISimulation *one = AnalyzeRun(run, prompts);
    ASSERT_NE(one, nullptr) << prompts.Titles().join(", ").toStdString();
    CScriptedPromptService again;
    ISimulation *two = AnalyzeRun(run, again);
    ASSERT_NE(two, nullptr) << again.Titles().join(", ").toStdString();
    ASSERT_NE(one, two);
    EXPECT_EQ(one->GetName().toStdString(), first.toStdString());
    EXPECT_EQ(two->GetName().toStdString(), second.toStdString());
    EXPECT_EQ(SimulationTabs().join(", ").toStdString(), (first + ", " + second).toStdString());

    // The second's display changed: its tab's close asks about the display
    // file, naming it.
    ASSERT_TRUE(Trigger("Select All"));
    ASSERT_TRUE(Trigger("Hide"));
    CScriptedPromptService closing;
    closing.SetOnPrompt([&](const CScriptedPromptService::SPrompt &prompt) {
        closing.Answer(prompt.text.contains("display file with a different name") ? 1 : int(QMessageBox::Yes));
    });
    const qint64 id = two->GetSimulationId();
    ASSERT_TRUE(CloseTab(id));
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    QStringList texts;
    for (const CScriptedPromptService::SPrompt &prompt : closing.Prompts())
        texts.append(prompt.text);
    EXPECT_TRUE(texts.contains(QStringLiteral("Would you like to save '%1' display file with a different name?").arg(second)))
        << texts.join('\n').toStdString();
    EXPECT_EQ(SimulationTabs().join(", ").toStdString(), first.toStdString());
}

std::string CaseName(const ::testing::TestParamInfo<SCase> &info)
{
    return std::string(info.param.run().module) + std::to_string(info.index);
}

TEST_P(AnalysedRunNamesWindowTest, ACompleteRestartFileTellsTheTwoAnalysesByTheirNames)
{
    ASSERT_TRUE(AnalyzeTwice());
    const QString first = GetParam().first;
    const QString second = GetParam().second;
    const QString complete = m_Dir.Path("both.crst");
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{complete});
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Export", "Restart", "Complete"}));
    }
    CScriptedPromptService importing;
    importing.Answer(QStringList{complete});
    importing.SetOnPrompt([&](const CScriptedPromptService::SPrompt &prompt) {
        if (prompt.kind != "open")
            importing.Answer(prompt.text.contains("display file with a different name") ? QVariant(1)
                                                                                        : QVariant(int(QMessageBox::Yes)));
    });
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Import", "Restart", "Complete (Data and Display)"}));
    QCoreApplication::processEvents();
    const QString warnings = importing.Warnings().join('\n');
    if (GetParam().reopened) {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
        EXPECT_EQ(SimulationTabs().join(", ").toStdString(), (first + ", " + second).toStdString());
    } else {
        EXPECT_TRUE(warnings.contains(QStringLiteral("\n'%1': ").arg(first))) << warnings.toStdString();
        EXPECT_TRUE(warnings.contains(QStringLiteral("\n'%1': ").arg(second))) << warnings.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, AnalysedRunNamesWindowTest,
                         ::testing::Values(SCase{KelvoRun, "run-Kelvo", "run-Kelvo 2", false},
                                           SCase{KelvoCase, "run-Kelvo", "run-Kelvo 2", false},
                                           SCase{TarnoRun, "run-Tarno", "run-Tarno 2", false},
                                           SCase{FrisaRun, "run-Frisa", "run-Frisa 2", true}),
                         CaseName);
} // namespace
