// Kelvo, Tarno and Frisa runs analysed in the real main window, an older
// display file of each skipped, then closed from their tab: a display left
// as the analysis showed it writes no display file, a changed one writes
// one (a turned camera too, but not a pane that docks narrowed), and one
// kept under a name of the user's on the way writes only that.
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace
{
const QString kOlder = QStringLiteral("2020-01-01~00:00:00~analyze.disp");

// What the user changes before the close.
enum class Change_e { None, Hidden, Turned };

struct SCase
{
    const SAnalysedRun &(*run)();
    Change_e change;
    // The close's "Save As..." taken, a file named.
    bool savedAs;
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

    if (GetParam().change == Change_e::Hidden) {
        ASSERT_TRUE(Trigger("Select All"));
        ASSERT_TRUE(Trigger("Hide"));
    } else if (GetParam().change == Change_e::Turned) {
        m_Window->findChild<COglViewer *>()->m_pDrawer->RotateAboutPoint(DVector3D{0.5, 0.5, 0.5},
                                                                         DVector3D{0.0, 1.0, 0.0}, 30.0);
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
            closing.Answer(GetParam().savedAs ? 0 : 1); // "Save As...", "Close"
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
    EXPECT_EQ(QFileInfo::exists(named), GetParam().savedAs);
}

std::string CaseName(const ::testing::TestParamInfo<SCase> &info)
{
    const char *changes[] = {"Unchanged", "Hidden", "Turned"};
    return std::string(info.param.run().module) + changes[int(info.param.change)] + (info.param.savedAs ? "SavedAs" : "");
}

INSTANTIATE_TEST_SUITE_P(Runs, RunDisplayFilesWindowTest,
                         ::testing::ValuesIn([] {
                             std::vector<SCase> cases;
                             for (const auto run : {KelvoRun, TarnoRun, FrisaRun}) {
                                 cases.push_back({run, Change_e::None, false, 0});
                                 cases.push_back({run, Change_e::None, true, 0});
                                 cases.push_back({run, Change_e::Hidden, false, 1});
                                 cases.push_back({run, Change_e::Hidden, true, 0});
                                 cases.push_back({run, Change_e::Turned, false, 1});
                             }
                             return cases;
                         }()),
                         CaseName);
} // namespace
