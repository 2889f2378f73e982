// The Frisa module in the real main window: a new simulation from "New
// Simulation..." shows the module's tab, menus and toolbars, another
// module's simulation hides them, an unsaved simulation is asked about when
// the window closes, the stored default solver reaches new simulations, and
// Export > Input File... writes a new simulation's solver and geometry files.
#include "support/gui/CModuleWindowFixture.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/mainwindow/ProductVersion.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace
{
const QString kSolverPath = QStringLiteral("/opt/frisa/bin/frisa_solver");

class FrisaModuleWindowTest : public CModuleWindowFixture
{
protected:
    // Written to the store only: the window reads it when it is made.
    void PrepareSettings() override
    {
        CPreferences::Instance().SetString(QStringLiteral("Frisa.DefaultFrisaExec"), kSolverPath, QString());
        ASSERT_TRUE(CPreferences::Instance().Save(CPreferences::SettingsOrganisation(),
                                                  CPreferences::SettingsApplication()));
        CTemporarySettings::ResetPreferences();
    }

    // The module entry of the window's "New Simulation..." button.
    QAction *NewSimulationEntry(const QString &moduleName) const
    {
        return FindToolButtonEntry(*m_Window, "New Simulation...", moduleName);
    }

    QStringList ShownToolBars() const
    {
        QStringList names;
        for (QToolBar *toolBar : m_Window->findChildren<QToolBar *>()) {
            if (!toolBar->isHidden())
                names.append(toolBar->objectName());
        }
        return names;
    }

    CFrisaSimulation *NewFrisaSimulation() { return dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa")); }

    // The shown entry of the File menu's Export submenu with the text.
    QAction *ShownExportEntry(const QString &text) const
    {
        for (QAction *top : m_Window->menuBar()->actions()) {
            if (!top->menu() || top->text() != "File")
                continue;
            for (QAction *entry : top->menu()->actions()) {
                if (!entry->menu() || entry->text() != "Export")
                    continue;
                for (QAction *action : entry->menu()->actions()) {
                    if (action->text() == text && action->isVisible())
                        return action;
                }
            }
        }
        return nullptr;
    }

    static QStringList Lines(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<cannot read %1>").arg(fileName)};
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    }

    // The written file against the expected one: equal line by line, but
    // for the version and the time of writing.
    static void ExpectLikeExpected(const QString &written, const QString &expectedName)
    {
        SCOPED_TRACE(expectedName.toStdString());
        QStringList expected = Lines(QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/") + expectedName);
        const QStringList lines = Lines(written);
        ASSERT_EQ(lines.size(), expected.size());
        expected[0].replace(QStringLiteral("<version>"), QLatin1String(kProductVersion));
        const QRegularExpression createdOn(QStringLiteral("^#\\t Created on \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));
        EXPECT_TRUE(createdOn.match(lines.at(1)).hasMatch()) << lines.at(1).toStdString();
        for (int n = 0; n < lines.size(); ++n) {
            if (n == 1)
                continue;
            EXPECT_EQ(lines.at(n).toStdString(), expected.at(n).toStdString()) << "line " << n + 1;
        }
    }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaModuleWindowTest, FrisaIsTheFirstNewSimulationEntry)
{
    for (QToolButton *button : m_Window->findChildren<QToolButton *>()) {
        if (button->text() == "New Simulation...") {
            ASSERT_FALSE(button->actions().isEmpty());
            EXPECT_EQ(button->actions().first()->text(), "Frisa");
        }
    }
    EXPECT_NE(NewSimulationEntry("Frisa"), nullptr);
}

TEST_F(FrisaModuleWindowTest, ANewSimulationShowsTheModuleAndAnotherModulesHidesIt)
{
    const QStringList frisaMenus = {"Create", "Tools", "Simulation"};
    const QStringList frisaToolBars = {"CreateToolbar", "RunToolbar"};
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 frisaId = simulation->GetSimulationId();
    EXPECT_TRUE(simulation->IsSetUp());
    EXPECT_TRUE(TabTexts().contains("FRISA")) << TabTexts().join(", ").toStdString();
    for (const QString &title : frisaMenus)
        EXPECT_TRUE(ShownMenus().contains(title)) << title.toStdString();
    for (const QString &name : frisaToolBars)
        EXPECT_TRUE(ShownToolBars().contains(name)) << name.toStdString();
    EXPECT_TRUE(ShownMenus().contains("Simulation"));

    // The PLOT3D module has no "Simulation" menu and no run toolbar.
    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), m_nViewId);
    MakeActive(otherId);
    EXPECT_FALSE(ShownMenus().contains("Simulation"));
    EXPECT_FALSE(ShownToolBars().contains("RunToolbar"));
    EXPECT_EQ(ShownMenus().count("Create"), 1);
    EXPECT_EQ(ShownToolBars().count("CreateToolbar"), 1);

    MakeActive(frisaId);
    for (const QString &title : frisaMenus)
        EXPECT_TRUE(ShownMenus().contains(title)) << title.toStdString();
    for (const QString &name : frisaToolBars)
        EXPECT_TRUE(ShownToolBars().contains(name)) << name.toStdString();
}

TEST_F(FrisaModuleWindowTest, ClosingTheWindowAsksAboutTheUnsavedSimulationAndNoKeepsIt)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::No));
    EXPECT_FALSE(m_Window->close());
    EXPECT_TRUE(m_Window->isVisible());
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().text, "Simulation 'FRISA' data is not saved. Continue?");
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), simulation);
}

TEST_F(FrisaModuleWindowTest, TheStoredDefaultSolverIsANewSimulationsSolverPath)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->GetString("Run.SolverPath", QString()), kSolverPath);
}

TEST_F(FrisaModuleWindowTest, ExportingANewSimulationsInputFileWritesItsSolverAndGeometryFiles)
{
    ASSERT_NE(NewFrisaSimulation(), nullptr);
    QAction *exportInput = ShownExportEntry("Input File...");
    ASSERT_NE(exportInput, nullptr);

    CScriptedPromptService prompts;
    const QString path = QDir(m_Folder.path()).filePath("case");
    prompts.Answer(QStringList{path});
    exportInput->trigger();

    ASSERT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
    EXPECT_EQ(prompts.Prompts().at(0).title, "Save Input File");
    EXPECT_EQ(prompts.Prompts().at(0).filter, "All Files (*)");
    EXPECT_EQ(prompts.Prompts().at(1).title, "Export Input File");
    EXPECT_EQ(prompts.Prompts().at(1).text, "The input file was exported successfully in directory ");
    EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"case_geometry", "case_solver"}));
    ExpectLikeExpected(path + "_solver", "new_simulation_solver");
    ExpectLikeExpected(path + "_geometry", "new_simulation_geometry");

}

TEST_F(FrisaModuleWindowTest, ACancelledInputFileDialogWritesNothing)
{
    ASSERT_NE(NewFrisaSimulation(), nullptr);
    QAction *exportInput = ShownExportEntry("Input File...");
    ASSERT_NE(exportInput, nullptr);

    CScriptedPromptService prompts;
    exportInput->trigger();
    EXPECT_EQ(prompts.Kinds(), (QStringList{"save"}));
    EXPECT_TRUE(QDir(m_Folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
