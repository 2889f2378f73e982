// A run analysed twice through "Analyze..." in the real main window gives
// two tabs named apart, and what the window asks of the second names it by
// its own name: the tab close's question about its display file.
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/widgets/CTabWidget.h"
#include "support/gui/CScriptedPromptService.h"

#include <QMessageBox>

namespace
{
struct SCase
{
    const SAnalysedRun &(*run)();
    // The names of the first and second analysis.
    const char *first;
    const char *second;
};

class AnalysedRunNamesWindowTest : public CAnalysedRunWindowFixture, public ::testing::WithParamInterface<SCase>
{
protected:
    QStringList SimulationTabs() const
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        QStringList texts;
        for (int n = 0; tabs && n < tabs->count(); ++n)
            texts.append(tabs->tabText(n));
        return texts;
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

INSTANTIATE_TEST_SUITE_P(Runs, AnalysedRunNamesWindowTest,
                         ::testing::Values(SCase{KelvoRun, "run-Kelvo", "run-Kelvo 2"},
                                           SCase{KelvoCase, "run-Kelvo", "run-Kelvo 2"},
                                           SCase{TarnoRun, "run-Tarno", "run-Tarno 2"},
                                           SCase{FrisaRun, "run-Frisa", "run-Frisa 2"}),
                         CaseName);
} // namespace
