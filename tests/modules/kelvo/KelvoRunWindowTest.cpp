// A Kelvo run in the real window: "Start Run..." starts the stand-in solver
// in the run directory, whose lines stream into the terminal dock while it
// writes the frames of a CGNS family into its plot folder; the family is
// analysed at frames 10 and 20, grown by frame 30 through "Load additional
// transient data", kept with its coordinate surface through "Reload all
// simulations' data"; "Stop Run (save data)" ends the run after it saved.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/panels/CItemPanel.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/model/sources/KelvoFileFamilies.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
using Writer = CUnstructuredCgnsWriter;

class KelvoRunWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // The user presses Start in the run dialog.
        m_PreviousOpener = CKelvoRunDialog::SetOpener([](CKelvoRunDialog &dialog) {
            dialog.findChild<QPushButton *>("m_pStartB")->click();
            return dialog.result() == QDialog::Accepted;
        });
        // The user picks the whole family in the plot folder.
        m_PreviousBrowser = SetKelvoImportBrowser([this](const QString &, bool, SKelvoSourceSelection &selection) {
            // The folder is listed when the browser is asked for, not in SetUp, so the selection
            // holds the frames written up to then.
            const QDir plot(m_Dir.Path("run/plot"));
            const QStringList names = plot.entryList({"*.cgns"}, QDir::Files, QDir::Name);
            const QVector<SFileFamily> families = GroupNumberedFiles(names);
            // An empty folder or a second family gives false, and the selection is left untouched.
            if (families.size() != 1)
                return false;
            selection.folder = plot.absolutePath();
            selection.familyPattern = families.first().pattern;
            // Frames are keyed by the number in the file name: flow-t10.cgns goes in under 10 with
            // its absolute path.
            for (const SFamilyFrame &frame : families.first().frames)
                selection.frames.insert(frame.frame, plot.absoluteFilePath(frame.file));
            return true;
        });
    }
    void TearDown() override
    {
        // This lambda captures the test object, so it has to be replaced before that object is
        // destroyed.
        SetKelvoImportBrowser(m_PreviousBrowser);
        CKelvoRunDialog::SetOpener(m_PreviousOpener);
        CModuleWindowFixture::TearDown();
    }

    QString Terminal() const { return m_Window->findChild<CTerminalDockWidget *>()->m_pTextBox->toPlainText(); }

    QVector<double> Times(const ISimulation &simulation) const
    {
        QVector<double> times;
        // Time positions count from 1 and are passed as doubles: n = 0 asks for position 1.0,
        // which is 10.0 for the frames 10 and 20.
        for (int n = 0; n < simulation.GetTimeCount(); ++n)
            times.append(simulation.GetTimeAt(n + 1.0));
        return times;
    }

    int CoordinateSurfaces(const ISimulation &simulation) const
    {
        // Counts in this view and for this simulation alone, so surfaces of the other open
        // simulation do not enter.
        return CSelectableManager::Instance()
            ->GetSelectablesByMask(m_nViewId, simulation.GetSimulationId(), 4, false)
            .size();
    }

    // The refresh button of the simulation's item panel.
    void Refresh(CScriptedPromptService &prompts, const ISimulation &simulation, int choice)
    {
        auto *panel = dynamic_cast<CItemPanel *>(
            CSimulationManager::Instance()->FindViewObject(m_nViewId, simulation.GetSimulationId()));
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(panel, nullptr);
        auto *button = panel->findChild<QAbstractButton *>("m_pRefreshSimulationB");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // Queued before the click, because the question is asked while the click is handled. The
        // choice is an index into the options checked below: 0 loads additional data, 1 reloads.
        prompts.Answer(choice);
        button->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Prompts().last().options,
                  (QStringList{"Load additional transient data", "Reload all simulations' data"}));
    }

    CTextTestDir m_Dir;
    CKelvoRunDialog::Opener m_PreviousOpener;
    KelvoImportBrowser m_PreviousBrowser;
};
} // namespace

TEST_F(KelvoRunWindowTest, ARunStreamsIntoTheTerminalItsFramesAreAnalysedGrownAndReloadedAndItStopsAfterSaving)
{
    ASSERT_FALSE(m_Dir.MakeFolder("frames").isEmpty());
    for (const char *frame : {"10", "20", "30"})
        ASSERT_TRUE(Writer::WriteZones(m_Dir.Path(QString("frames/flow-t%1.cgns").arg(frame)),
                                       {Writer::WithField(Writer::FlowZone("wing", {"Wall", "far"}), "Pressure", 2)}));
    const QString run = m_Dir.MakeFolder("run");
    // The order of the steps sets the pace: frames 10 and 20 are copied before their line is
    // printed, "wait:" holds frame 30 back until the test writes "more", and "stop:" keeps the run
    // alive until kelvo.ins appears.
    const QStringList steps = {"args:args.txt",
                               "need:inputfile",
                               "out:iteration 1\\niteration 2\\n",
                               "copy:" + m_Dir.Path("frames/flow-t10.cgns"),
                               "copy:" + m_Dir.Path("frames/flow-t20.cgns"),
                               "out:frames 10 20\\n",
                               "wait:" + m_Dir.Path("more"),
                               "copy:" + m_Dir.Path("frames/flow-t30.cgns"),
                               "out:frame 30\\n",
                               "stop:kelvo.ins"};
    ASSERT_FALSE(m_Dir.Write("run/standin.steps", steps.join('\n').toUtf8() + "\n").isEmpty());

    CScriptedPromptService prompts;
    ISimulation *setup = NewSimulation("Kelvo");
    ASSERT_NE(setup, nullptr);
    // Kept because the analysis becomes the active simulation later, while the run still has to be
    // addressed.
    const qint64 setupId = setup->GetSimulationId();
    setup->SetString("Run.WorkingDirectory", run, QString());
    setup->SetString("Run.SolverPath", MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh", QString());
    // Comes back as the "2" on the first line of args.txt.
    setup->SetInt("Run.ProcessCount", 2, 1);

    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    start->trigger();
    // This line is printed after both copies, so once it shows, frames 10 and 20 are in the plot
    // folder.
    ASSERT_TRUE(WaitUntil([&] { return Terminal().contains("frames 10 20"); })) << Terminal().toStdString();
    EXPECT_EQ(Terminal(), "iteration 1\niteration 2\nframes 10 20");
    EXPECT_EQ(CTextTestDir::Read(run + "/args.txt"), "2\n--f inputfile\n");
    EXPECT_TRUE(CTextTestDir::Read(run + "/inputfile").startsWith("!MORVA Version"));
    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isEnabled());

    // The family so far, with the grid taken as fixed.
    prompts.Answer(int(QMessageBox::No));
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "Kelvo");
    ASSERT_NE(analyze, nullptr);
    analyze->trigger();
    QCoreApplication::processEvents();
    ISimulation *analysed = ActiveSimulation();
    ASSERT_NE(analysed, nullptr);
    ASSERT_NE(analysed->GetSimulationId(), setupId);
    // Frame 30 is still held back, so two times are expected, taken from the file numbers.
    EXPECT_EQ(Times(*analysed), (QVector<double>{10.0, 20.0}));
    QAction *surface = ShownMenuAction("Coordinate Surface");
    ASSERT_NE(surface, nullptr);
    surface->trigger();
    QCoreApplication::processEvents();
    // The count before the refreshes, which the reload has to leave at 1.
    ASSERT_EQ(CoordinateSurfaces(*analysed), 1);

    // The solver writes frame 30; the new frame is loaded, then everything again.
    ASSERT_FALSE(m_Dir.Write("more", "go").isEmpty());
    // Asked by the run's id, since the analysed simulation is the active one here. The line is
    // printed after the copy, so frame 30 is complete when the refresh looks for it.
    ASSERT_TRUE(
        WaitUntil([&] { return CSimulationManager::Instance()->GetProcessOutput(setupId).contains("frame 30"); }));
    Refresh(prompts, *analysed, 0);
    EXPECT_EQ(Times(*analysed), (QVector<double>{10.0, 20.0, 30.0}));
    Refresh(prompts, *analysed, 1);
    // The reload must keep the same object, as the pointer is used again below.
    ASSERT_EQ(ActiveSimulation(), analysed);
    EXPECT_EQ(Times(*analysed), (QVector<double>{10.0, 20.0, 30.0}));
    // One surface, neither lost nor doubled by the reload.
    EXPECT_EQ(CoordinateSurfaces(*analysed), 1);

    // Back to the run: stopped with its data saved.
    MakeActive(setupId);
    ASSERT_TRUE(stop->isEnabled());
    // Index 1 is "Stop Run (save data)" in the options compared below.
    prompts.Answer(1);
    stop->trigger();
    EXPECT_EQ(prompts.Prompts().last().options,
              (QStringList{"Kill Run (without saving data)", "Stop Run (save data)"}));
    // Read without waiting: the stop file has to be written by the time the trigger returns.
    EXPECT_EQ(CTextTestDir::Read(run + "/kelvo.ins"), "stop\n");
    // The end of the process and its closing line in the terminal are waited for separately, as
    // the line may show later.
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));
    // Its end told as a failed one's is.
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("Solver ended with exit code 0"); }))
        << Terminal().toStdString();
    // The whole text is compared, so a repeated, lost or reordered line fails too. "saved data"
    // before the exit line shows that the run saved before it ended.
    EXPECT_EQ(Terminal(), "iteration 1\niteration 2\nframes 10 20\nframe 30\nsaved data\nSolver ended with exit code 0");
    EXPECT_FALSE(stop->isEnabled());
}

// A case run once, saved, then run again with the same settings to its end:
// nothing the user made changed since the save, so its close asks nothing
// about unsaved data.
TEST_F(KelvoRunWindowTest, ACaseSavedThenRunClosesWithoutAskingAboutUnsavedData)
{
    const QString run = m_Dir.MakeFolder("run");
    // "args:" comes last, so that args.txt marks a run that has got through its other steps.
    ASSERT_FALSE(m_Dir.Write("run/standin.steps", "need:inputfile\nout:iteration 1\\n\nargs:args.txt\n").isEmpty());
    const auto starting = StartRunDialogsIn<CKelvoRunDialog>(run, MORVA_TEST_SOURCE_DIR
                                                             "/support/remote/standin_solver.sh");
    ISimulation *simulation = NewSimulation("Kelvo");
    ASSERT_NE(simulation, nullptr);
    qint64 id = simulation->GetSimulationId();
    // The warning that "far" has no type is taken as read.
    CScriptedPromptService warned;
    warned.SetOnPrompt([&warned](const CScriptedPromptService::SPrompt &) { warned.Answer(QVariant()); });
    const QString grid = m_Dir.Path("wing.cgns");
    ASSERT_TRUE(Writer::WriteZones(grid, {Writer::FlowZone("wing", {"Wall", "far"})}));
    ASSERT_TRUE(ImportCgns(grid));
    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    // Captures by reference, so after the reopening below it acts on the new simulation and the
    // new action.
    auto runToItsEnd = [&] {
        // Without this the file of the round before would satisfy the wait even if no new run had
        // started.
        QFile::remove(run + "/args.txt");
        start->trigger();
        // Both halves are needed: HasProcess is also false before a start, and args.txt can exist
        // while the solver is still finishing.
        ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(run + "/args.txt") && !simulation->HasProcess(); }))
            << Terminal().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("Solver ended with exit code 0"); }))
            << Terminal().toStdString();
    };
    // The folders typed in the run dialog, which is then cancelled.
    {
        // Takes the place of the opener in force for a single trigger; the returned one is put
        // back right after it.
        const auto typing = CKelvoRunDialog::SetOpener([&run](CKelvoRunDialog &dialog) {
            for (const auto &field : {std::make_pair("m_pWorkingDirectoryE", run),
                                      std::make_pair("m_pSolverPathE", QString(MORVA_TEST_SOURCE_DIR
                                                                               "/support/remote/standin_solver.sh"))}) {
                auto *edit = dialog.findChild<QLineEdit *>(field.first);
                edit->setText(field.second);
                // setText does not emit editingFinished, so it is emitted by hand for the dialog
                // to take the value over.
                emit edit->editingFinished();
            }
            dialog.findChild<QPushButton *>("m_pCancelB")->click();
            return false;
        });
        start->trigger();
        CKelvoRunDialog::SetOpener(typing);
    }
    ASSERT_FALSE(simulation->HasProcess());
    // The folder is kept although the dialog was cancelled. It is thus part of the case before the
    // save, and the later runs bring no new setting.
    EXPECT_EQ(simulation->GetString("Run.WorkingDirectory", QString()), run);

    CScriptedPromptService prompts;
    prompts.Answer(QStringList{m_Dir.Path("case")});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(m_Dir.Path("case.morva"))) << prompts.Titles().join(", ").toStdString();
    // An empty warning means nothing is unsaved; it is the starting point for the checks after
    // each run.
    EXPECT_EQ(simulation->GetCloseWarning(), QString());

    // Run and closed, then opened again, run and closed.
    for (const char *round : {"saved", "opened"}) {
        SCOPED_TRACE(round);
        runToItsEnd();
        EXPECT_EQ(simulation->GetCloseWarning(), QString());
        // A service of its own for each close, so its list holds the questions of that close
        // alone.
        CScriptedPromptService closing;
        closing.SetOnPrompt([&closing](const CScriptedPromptService::SPrompt &prompt) {
            // "Close" without the display file; Yes to anything else.
            const bool display = prompt.text.contains("display file");
            // Yes lets the close go through even if the unwanted question comes up; the loop over
            // the prompts then reports it.
            closing.Answer(display ? QVariant(1) : QVariant(int(QMessageBox::Yes)));
        });
        EXPECT_TRUE(CloseTab(id));
        // From here on the simulation pointer and the id are stale until the reopening replaces
        // both.
        EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
        for (const CScriptedPromptService::SPrompt &prompt : closing.Prompts())
            EXPECT_FALSE(prompt.text.contains("not saved")) << prompt.text.toStdString();
        // The second round ends after its close: two runs, with one reopening between them.
        if (QLatin1String(round) == QLatin1String("opened"))
            break;
        CScriptedPromptService opening;
        opening.SetOnPrompt([&opening](const CScriptedPromptService::SPrompt &prompt) {
            // The file question is left to OpenThroughMenu, which is given the path; other
            // questions get an empty answer.
            if (prompt.title != "Open Simulation")
                opening.Answer(QVariant());
        });
        simulation = OpenThroughMenu(opening, m_Dir.Path("case.morva"));
        ASSERT_NE(simulation, nullptr);
        id = simulation->GetSimulationId();
        EXPECT_EQ(simulation->GetCloseWarning(), QString());
        // Looked up anew for the reopened simulation, since the lambda triggers whatever this
        // pointer holds.
        start = ShownMenuAction("Start Run...");
        ASSERT_NE(start, nullptr);
    }
}
