// The Frisa module in the real main window: a new simulation from "New
// Simulation..." shows the module's tab, menus and toolbars, another
// module's simulation hides them, an unsaved simulation is asked about when
// the window closes, the stored default solver reaches new simulations, and
// Export > Input File... writes a new simulation's solver and geometry files.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/ProductVersion.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace
{
const QString kSolverPath = QStringLiteral("/opt/frisa/bin/frisa_solver");

class FrisaModuleWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        if (IsSkipped())
            return;
        // Written to the store only: the window reads it when it is made.
        CPreferences::Instance().SetString(QStringLiteral("Frisa.DefaultFrisaExec"), kSolverPath, QString());
        ASSERT_TRUE(CPreferences::Instance().Save(CPreferences::SettingsOrganisation(),
                                                  CPreferences::SettingsApplication()));
        CTemporarySettings::ResetPreferences();
        m_Registry = std::make_unique<CModuleRegistry>();
        RegisterModules(*m_Registry, ModuleTable());
        m_Window = std::make_unique<CMainWindow>(m_Registry.get());
        m_Window->resize(900, 700);
        m_Window->show();
        COglViewer *pane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(pane, nullptr);
        COpenGLDrawer *view = pane->m_pDrawer;
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
        m_nViewId = view->m_nViewId;
    }

    void TearDown() override
    {
        if (m_Window) {
            // Whatever is asked on the way out is answered, never shown.
            CScriptedPromptService prompts;
            prompts.Answer(int(QMessageBox::Yes));
            m_Window.reset();
        }
        ResetSimulationManager();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    // The module entry of the window's "New Simulation..." button.
    QAction *NewSimulationEntry(const QString &moduleName) const
    {
        return FindToolButtonEntry(*m_Window, "New Simulation...", moduleName);
    }

    // The titles of the menu bar's shown menus.
    QStringList ShownMenus() const
    {
        QStringList titles;
        for (QAction *action : m_Window->menuBar()->actions()) {
            if (action->menu() && action->isVisible())
                titles.append(action->text());
        }
        return titles;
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

    QStringList TabTexts() const
    {
        QStringList texts;
        for (CTabWidget *tabs : m_Window->findChildren<CTabWidget *>()) {
            for (int n = 0; n < tabs->count(); ++n)
                texts.append(tabs->tabText(n));
        }
        return texts;
    }

    CFrisaSimulation *ActiveFrisa() const
    {
        return dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindViewSimulation(m_nViewId));
    }

    CFrisaSimulation *NewFrisaSimulation()
    {
        QAction *entry = NewSimulationEntry("Frisa");
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->trigger();
        QCoreApplication::processEvents();
        return ActiveFrisa();
    }

    void MakeActive(qint64 simulationId)
    {
        CSimulationManager::Instance()->SetActiveSimulation(m_nViewId, simulationId);
        CWidgetManager::Instance()->ActiveSimulationChanged();
        QCoreApplication::processEvents();
    }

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

    CTemporarySettings m_Settings;
    QTemporaryDir m_Folder;
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
    qint64 m_nViewId = -1;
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
