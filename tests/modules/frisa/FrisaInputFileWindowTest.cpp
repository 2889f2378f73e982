// Export > Input File... in the real main window: a new Frisa simulation's
// input file, split into its solver and geometry files, line by line.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/mainwindow/ProductVersion.h"
#include "modules/ModuleTable.h"
#include "modules/frisa/model/CFrisaSimulation.h"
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

#include <memory>

namespace
{
// Drives the export through a real CMainWindow and compares what lands on disk with stored
// expected text. SetUp registers the modules, builds the window on that registry and waits until
// its OpenGL view can draw. Each test then makes a Frisa simulation from the tool button, finds
// the export entry by its captions, and scripts the dialog answers before triggering it. TearDown
// takes the shared state apart in a fixed order: window, simulation manager, registry, then the
// base fixture.
class FrisaInputFileWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this body has to leave by
        // itself before it makes a window.
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Folder.isValid());
        m_Registry = std::make_unique<CModuleRegistry>();
        RegisterModules(*m_Registry, ModuleTable());
        // The window gets a plain pointer while m_Registry stays the owner, so the registry has to
        // outlive the window.
        m_Window = std::make_unique<CMainWindow>(m_Registry.get());
        m_Window->resize(900, 700);
        m_Window->show();
        COglViewer *pane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(pane, nullptr);
        COpenGLDrawer *view = pane->m_pDrawer;
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when there may be no window. The Yes
        // stands ready for a question asked while the window is destroyed.
        if (m_Window) {
            CScriptedPromptService prompts;
            prompts.Answer(int(QMessageBox::Yes));
            m_Window.reset();
        }
        ResetSimulationManager();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    // The shown entry of the File menu's Export submenu with the text.
    QAction *ShownExportEntry(const QString &text) const
    {
        // A File or Export menu that lacks the entry does not end the search; the loops go on to
        // the next menu with the same caption and give null after the last.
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
        // Splitting keeps empty parts, so "a\nb\n" gives three elements and a missing final
        // newline shows up as a different line count.
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    }

    // The written file against the expected one: equal line by line, but
    // for the version and the time of writing.
    static void ExpectLikeExpected(const QString &written, const QString &expectedName)
    {
        SCOPED_TRACE(expectedName.toStdString());
        QStringList expected = Lines(QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/") + expectedName);
        const QStringList lines = Lines(written);
        // The loop below indexes both lists with the same n, so unequal sizes have to stop here.
        ASSERT_EQ(lines.size(), expected.size());
        expected[0].replace(QStringLiteral("<version>"), QLatin1String(kProductVersion));
        // The time of writing differs in each run, so the second line is held to its shape alone:
        // a tab after the #, then two-digit groups.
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
};

TEST_F(FrisaInputFileWindowTest, ANewSimulationExportsItsSolverAndGeometryFiles)
{
    QAction *entry = FindToolButtonEntry(*m_Window, "New Simulation...", "Frisa");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QCoreApplication::processEvents();
    QAction *exportInput = ShownExportEntry("Input File...");
    ASSERT_NE(exportInput, nullptr);

    // The dialogs run inside trigger(), so the service and its answer have to be in place before
    // it.
    CScriptedPromptService prompts;
    const QString path = QDir(m_Folder.path()).filePath("case");
    prompts.Answer(QStringList{path});
    exportInput->trigger();

    ASSERT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
    EXPECT_EQ(prompts.Prompts().at(0).title, "Save Input File");
    EXPECT_EQ(prompts.Prompts().at(0).filter, "All Files (*)");
    EXPECT_EQ(prompts.Prompts().at(1).title, "Export Input File");
    EXPECT_EQ(prompts.Prompts().at(1).text, "The input file was exported successfully in directory ");
    // The chosen name "case" is a stem: no file bears it alone, and sorting by name puts geometry
    // before solver.
    EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"case_geometry", "case_solver"}));
    ExpectLikeExpected(path + "_solver", "new_simulation_solver");
    ExpectLikeExpected(path + "_geometry", "new_simulation_geometry");
}

TEST_F(FrisaInputFileWindowTest, ACancelledDialogWritesNothing)
{
    QAction *entry = FindToolButtonEntry(*m_Window, "New Simulation...", "Frisa");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QCoreApplication::processEvents();
    QAction *exportInput = ShownExportEntry("Input File...");
    ASSERT_NE(exportInput, nullptr);

    // No answer is queued, which stands for cancelling the save dialog; no information box may
    // follow.
    CScriptedPromptService prompts;
    exportInput->trigger();
    EXPECT_EQ(prompts.Kinds(), (QStringList{"save"}));
    EXPECT_TRUE(QDir(m_Folder.path()).entryList(QDir::Files).isEmpty());
}
} // namespace
