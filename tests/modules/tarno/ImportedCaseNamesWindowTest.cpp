// The same CGNS file imported through "CGNS..." into two Kelvo or Tarno
// cases of the real main window names the second apart from the first, in
// its tab and in what the window asks of it; importing the file again into
// the first keeps its name, and the second's saved file opens by its own.
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>

namespace
{
class ImportedCaseNamesWindowTest : public CAnalysedRunWindowFixture, public ::testing::WithParamInterface<const char *>
{
protected:
    // A new case of the module with the file imported into it; null when
    // either fails.
    ISimulation *NewCaseOf(const QString &path)
    {
        ISimulation *simulation = NewSimulation(GetParam());
        return simulation && ImportCgns(path) ? simulation : nullptr;
    }
};

TEST_P(ImportedCaseNamesWindowTest, TheSameFileImportedIntoASecondCaseNamesItApart)
{
    const QString module = GetParam();
    const QString grid = m_Dir.Path("flow.cgns");
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("B1", {"Wall_top"})));
    const QString first = QStringLiteral("flow-%1").arg(module);
    const QString second = first + " 2";

    ISimulation *one = NewCaseOf(grid);
    ASSERT_NE(one, nullptr);
    ISimulation *two = NewCaseOf(grid);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, two);
    EXPECT_EQ(one->GetName().toStdString(), first.toStdString());
    EXPECT_EQ(two->GetName().toStdString(), second.toStdString());
    EXPECT_EQ(SimulationTabs().join(", ").toStdString(), (first + ", " + second).toStdString());

    // The second's tab close asks about its unsaved data by its own name;
    // No keeps it.
    const qint64 id = two->GetSimulationId();
    {
        CScriptedPromptService closing;
        closing.Answer(int(QMessageBox::No));
        ASSERT_TRUE(CloseTab(id));
        ASSERT_EQ(closing.Prompts().size(), 1) << closing.Titles().join(", ").toStdString();
        EXPECT_EQ(closing.Prompts().first().text.toStdString(),
                  QStringLiteral("Simulation '%1' data is not saved. Continue?").arg(second).toStdString());
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(id), two);
    }

    // The file again into either case keeps each name.
    for (ISimulation *again : {one, two}) {
        ASSERT_TRUE(ClickTab(again->GetSimulationId()));
        ASSERT_TRUE(ImportCgns(grid));
    }
    EXPECT_EQ(one->GetName().toStdString(), first.toStdString());
    EXPECT_EQ(two->GetName().toStdString(), second.toStdString());
    EXPECT_EQ(SimulationTabs().join(", ").toStdString(), (first + ", " + second).toStdString());

    // Saved, closed and opened again, the second bears the name it was
    // saved with.
    const QString saved = m_Dir.Path("second");
    {
        CScriptedPromptService saving;
        saving.Answer(QStringList{saved});
        QAction *saveAs = ShownMenuAction("Save As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
        QCoreApplication::processEvents();
        ASSERT_FALSE(two->GetFilePath().isEmpty()) << saving.Titles().join(", ").toStdString();
    }
    const QString file = two->GetFilePath();
    {
        CScriptedPromptService closing;
        closing.SetOnPrompt([&](const CScriptedPromptService::SPrompt &prompt) {
            closing.Answer(prompt.text.contains("display file with a different name") ? 1 : int(QMessageBox::Yes));
        });
        ASSERT_TRUE(CloseTab(id));
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    }
    CScriptedPromptService opening;
    ISimulation *reopened = OpenThroughMenu(opening, file);
    ASSERT_NE(reopened, nullptr) << opening.Titles().join(", ").toStdString();
    EXPECT_EQ(reopened->GetName().toStdString(), second.toStdString());
    EXPECT_EQ(SimulationTabs().join(", ").toStdString(), (first + ", " + second).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Modules, ImportedCaseNamesWindowTest, ::testing::Values("Kelvo", "Tarno"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
} // namespace
