// Kelvo, Tarno and Frisa runs analysed in the real main window, an older
// display file of each skipped, then closed from their tab: a display left
// as the analysis showed it writes no display file, a changed one writes
// one, and one kept under a name of the user's on the way writes only that.
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
const QString kOlder = QStringLiteral("2020-01-01~00:00:00~analyze.disp");

enum class Close_e { Unchanged, Changed, ChangedSavedAs };

struct SCase
{
    const SAnalysedRun &(*run)();
    Close_e close;
    // The display files of the run folder afterwards, beside the older one.
    int written;
};

class RunDisplayFilesWindowTest : public CAnalysedRunWindowFixture, public ::testing::WithParamInterface<SCase>
{
protected:
    QStringList DisplayFiles() const
    {
        return QDir(m_Run).entryList({"*.disp"}, QDir::Files, QDir::Name);
    }

    bool Trigger(const QString &caption) const
    {
        QAction *action = FindWindowCommand(*m_Window, caption);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }

};

TEST_P(RunDisplayFilesWindowTest, AClosedRunWritesADisplayFileOnlyWhenItsDisplayChanged)
{
    const SAnalysedRun &run = GetParam().run();
    ASSERT_TRUE(WriteRun(run));
    ASSERT_FALSE(m_Dir.Write("run/" + kOlder, "{\"version\": 1}").isEmpty());

    CScriptedPromptService prompts;
    ISimulation *analysed = AnalyzeRun(run, prompts, {QVariant()}); // "Skip"
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    const auto offer = std::find_if(prompts.Prompts().begin(), prompts.Prompts().end(),
                                    [](const auto &prompt) { return prompt.title == "Select Display File"; });
    ASSERT_NE(offer, prompts.Prompts().end()) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(offer->options, QStringList{kOlder});
    EXPECT_FALSE(prompts.Titles().contains("Analyze Simulation")) << prompts.Titles().join(", ").toStdString();
    const qint64 id = analysed->GetSimulationId();

    if (GetParam().close != Close_e::Unchanged) {
        ASSERT_TRUE(Trigger("Select All"));
        ASSERT_TRUE(Trigger("Hide"));
    }
    const QString named = m_Dir.Path("named.disp");
    CScriptedPromptService closing;
    closing.SetOnPrompt([&](const CScriptedPromptService::SPrompt &prompt) {
        const bool display = prompt.text.contains("display file with a different name");
        if (prompt.kind == "save")
            closing.Answer(QStringList{named});
        else if (!display)
            closing.Answer(int(QMessageBox::Yes)); // its data is not saved
        else
            closing.Answer(GetParam().close == Close_e::ChangedSavedAs ? 0 : 1); // "Save As...", "Close"
    });
    ASSERT_TRUE(CloseTab(id));
    ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr) << closing.Titles().join(", ").toStdString();
    const auto asked = std::count_if(closing.Prompts().begin(), closing.Prompts().end(), [](const auto &prompt) {
        return prompt.text.contains("display file with a different name");
    });
    EXPECT_EQ(asked, 1) << closing.Titles().join(", ").toStdString();

    const QStringList files = DisplayFiles();
    EXPECT_EQ(files.size(), 1 + GetParam().written) << files.join(", ").toStdString();
    EXPECT_TRUE(files.contains(kOlder));
    EXPECT_EQ(QFileInfo::exists(named), GetParam().close == Close_e::ChangedSavedAs);
}

std::string CaseName(const ::testing::TestParamInfo<SCase> &info)
{
    const char *closes[] = {"Unchanged", "Changed", "ChangedSavedAs"};
    return std::string(info.param.run().module) + closes[int(info.param.close)];
}

INSTANTIATE_TEST_SUITE_P(Runs, RunDisplayFilesWindowTest,
                         ::testing::Values(SCase{KelvoRun, Close_e::Unchanged, 0}, SCase{KelvoRun, Close_e::Changed, 1},
                                           SCase{KelvoRun, Close_e::ChangedSavedAs, 0},
                                           SCase{TarnoRun, Close_e::Unchanged, 0}, SCase{TarnoRun, Close_e::Changed, 1},
                                           SCase{TarnoRun, Close_e::ChangedSavedAs, 0},
                                           SCase{FrisaRun, Close_e::Unchanged, 0}, SCase{FrisaRun, Close_e::Changed, 1},
                                           SCase{FrisaRun, Close_e::ChangedSavedAs, 0}),
                         CaseName);
} // namespace
