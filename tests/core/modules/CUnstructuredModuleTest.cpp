/*
 * Drives CUnstructuredModule through a test subclass that records its steps as text and lets each
 * step be told to succeed or fail. Commands act on the simulation that the recording main window
 * calls active, and simulations of other modules must stay untouched. Questions and error messages
 * go to a scripted prompt service, which has to exist before the call that asks. The later tests
 * save simulations to real files in a temporary directory and open them again, including damaged
 * files and failed writes, and check that a failure changes neither the files nor the other open
 * simulations.
 */
#include "core/modules/CUnstructuredModule.h"
#include "core/simulation/CSimulationFile.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"

#include "support/CFileSizeLimit.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/core/TModuleTestFixture.h"
#include "support/core/TTestUnstructuredModule.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"

#include <QAction>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using UnstructuredModuleTest = TModuleTestFixture<CTestUnstructuredModule>;

// A null action becomes a visible text, so a list with a hole fails the comparison instead of
// crashing the test.
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts.append(action ? action->text() : QString("<null>"));
    return texts;
}
} // namespace

TEST_F(UnstructuredModuleTest, CreateUiRunsTheModuleStepsInOrder)
{
    // A module of its own, so that the recorded steps are those of this one CreateUi call.
    CTestUnstructuredModule module;
    module.CreateUi();
    EXPECT_EQ(module.m_Calls, (QStringList{"LoadVocabulary", "CreateActions", "CreateMenus",
                                           "CreateToolBars", "CreateDataDocks", "FinishUi"}));
    ASSERT_EQ(module.GetMenus().size(), 1);
    EXPECT_EQ(module.GetMenus().first()->title(), "Create");
    EXPECT_EQ(Texts(module.GetMenus().first()->actions()),
              (QStringList{"Coordinate Surface", "ISO Surface", "Extreme Point", "Streamlines"}));
    ASSERT_EQ(module.GetToolBars().size(), 1);
    EXPECT_EQ(module.GetToolBars().first()->windowTitle(), "Create Toolbar");
    EXPECT_EQ(Texts(module.GetToolBarToggleActions()), QStringList{"Create"});
    EXPECT_EQ(Texts(module.GetImportActions()),
              (QStringList{"CGNS...", "Analyze Display...", "STL Geometry..."}));
}

TEST_F(UnstructuredModuleTest, AModuleWithoutLogFilesStillHasEightCategories)
{
    // The position of an action in this list is the position of its category bit: Blocks is bit 1
    // at index 0, Geometry is bit 128 at index 7.
    const QList<QAction *> categories = m_Module.GetCategoryActions();
    ASSERT_EQ(categories.size(), 8);
    EXPECT_EQ(Texts(categories),
              (QStringList{"Blocks", "Boundary Conditions", "Coordinate Surfaces", "ISO Surfaces",
                           "Extreme Point", "", "Streamlines", "Geometry"}));
    for (const QAction *action : categories) {
        EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    }
    // Bit 32 has no category, but its nameless, hidden action holds the place so that Streamlines
    // and Geometry keep their positions.
    EXPECT_FALSE(categories.at(5)->isVisible());

    struct Case
    {
        qint64 bit;
        QString name;
        bool hasIcon;
    };
    // These names are not always the action texts: bit 1 is "Unstructured Blocks" here and
    // "Blocks" on its action. Bit 32 is unused, 256 lies beyond the eight categories and 3 is two
    // bits at once, so all three give an empty name and no icon.
    const Case cases[] = {
        {1, "Unstructured Blocks", true}, {2, "Boundary Conditions", true},
        {4, "Coordinate Surfaces", true}, {8, "ISO Surfaces", true},
        {16, "Extreme Points", true},     {32, "", false},
        {64, "Streamlines", true},        {128, "Geometry", true},
        {256, "", false},                 {3, "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m_Module.GetCategoryName(c.bit), c.name) << c.bit;
        // A pixmap is drawn because a QIcon made from a file that cannot be read need not be null
        // itself.
        EXPECT_EQ(!m_Module.GetCategoryIcon(c.bit).pixmap(16, 16).isNull(), c.hasIcon) << c.bit;
    }
}

TEST_F(UnstructuredModuleTest, ItemTypesAndTheCheckedMaskFollowTheSimulation)
{
    CTestSimulation *own = NewActiveSimulation();
    const qint64 ownId = own->GetSimulationId();
    const qint64 foreignId = OpenTestSimulation(1); // another module's simulation

    struct Case
    {
        const char *name;
        qint64 simulationId;
        bool geometry;
        bool isoChecked;
        QVector<qint64> types;
        qint64 mask;
    };
    // The mask is the sum of the listed types whose action is checked: 1+2+4+8+16+64 is 95,
    // geometry adds 128 to make 223, and unchecking ISO surfaces takes 8 from 95 to leave 87.
    // Unchecking changes the mask but not the types. A foreign or unknown simulation gives an
    // empty list and 0, whatever the actions say.
    const Case cases[] = {
        {"no geometry", ownId, false, true, {1, 2, 4, 8, 16, 64}, 95},
        {"geometry", ownId, true, true, {1, 2, 4, 8, 16, 64, 128}, 223},
        {"ISO surfaces unchecked", ownId, false, false, {1, 2, 4, 8, 16, 64}, 87},
        {"another module's simulation", foreignId, true, true, {}, 0},
        {"no simulation", 999, false, true, {}, 0},
    };
    // Index 3 is the ISO surface action, whose bit is 8.
    QAction *iso = m_Module.GetCategoryActions().at(3);
    for (const Case &c : cases) {
        // The flag is set on the module's own simulation even in the rows that ask about another
        // id.
        own->m_bHasGeometryItems = c.geometry;
        iso->setChecked(c.isoChecked);
        EXPECT_EQ(m_Module.GetItemTypes(c.simulationId), c.types) << c.name;
        EXPECT_EQ(m_Module.GetCheckedCategoryMask(c.simulationId), c.mask) << c.name;
        EXPECT_EQ(m_Module.GetCategoryActionsFor(c.simulationId).size(), c.types.size()) << c.name;
    }
    own->m_bHasGeometryItems = false;
    // The actions come with Boundary Conditions ahead of Blocks, while GetItemTypes keeps the
    // order of the bits. The two lists agree in size but cannot be paired by index.
    EXPECT_EQ(Texts(m_Module.GetCategoryActionsFor(ownId)),
              (QStringList{"Boundary Conditions", "Blocks", "Coordinate Surfaces", "ISO Surfaces",
                           "Extreme Point", "Streamlines"}));
}

TEST_F(UnstructuredModuleTest, TheItemTypeNamesAreBlockAndUnknown)
{
    // Item types are not category bits: 1 and 2 are categories above, yet neither is a known item
    // type.
    EXPECT_EQ(m_Module.GetItemTypeName(0), "Block");
    EXPECT_EQ(m_Module.GetItemTypeName(1), "Unknown");
    EXPECT_EQ(m_Module.GetItemTypeName(2), "Unknown");
}

TEST_F(UnstructuredModuleTest, UpdateUiShowsTheApplicableCategoriesForOwnSimulationsOnly)
{
    const qint64 ownId = NewActiveSimulation()->GetSimulationId();
    const qint64 foreignId = OpenTestSimulation(1);
    QAction *geometry = m_Module.GetCategoryActions().at(7);
    QAction *standBy = m_Module.GetCategoryActions().at(5);
    QAction *blocks = m_Module.GetCategoryActions().at(0);

    m_Module.UpdateUi(ownId);
    EXPECT_TRUE(m_Module.GetMenus().first()->menuAction()->isVisible());
    EXPECT_TRUE(m_Module.GetToolBarToggleActions().first()->isVisible());
    EXPECT_TRUE(m_Module.GetImportActions().first()->isVisible());
    EXPECT_TRUE(blocks->isVisible());
    EXPECT_FALSE(geometry->isVisible());
    EXPECT_FALSE(standBy->isVisible());

    // The simulation gains geometry after its first update, so the next UpdateUi has to look again
    // and not rely on what it found before.
    m_Module.m_pLastCreated->m_bHasGeometryItems = true;
    m_Module.UpdateUi(ownId);
    EXPECT_TRUE(geometry->isVisible());

    for (qint64 id : {foreignId, qint64(999)}) {
        // The parts are shown again before each foreign id. Without this the second id would find
        // them hidden already and its checks would prove nothing.
        m_Module.UpdateUi(ownId);
        m_Module.UpdateUi(id);
        EXPECT_FALSE(m_Module.GetMenus().first()->menuAction()->isVisible()) << id;
        EXPECT_FALSE(m_Module.GetImportActions().first()->isVisible()) << id;
        EXPECT_FALSE(blocks->isVisible()) << id;
    }
}

TEST_F(UnstructuredModuleTest, ModifyIsEnabledWhenTheViewsSelectionCanBeModified)
{
    CTestSimulation *simulation = NewActiveSimulation();
    QAction *modify = nullptr;
    QMenu menu;
    m_Module.FillContextMenu(&menu, simulation->GetSimulationId());
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions().at(0)->text(), "Modify");
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(menu.actions().at(2)->text(), "Coordinate Surface");
    EXPECT_TRUE(menu.actions().at(3)->isSeparator());
    // The menu shows the module's own Modify action, so the UpdateActions calls below change this
    // same object.
    modify = menu.actions().at(0);

    // Both values are tried in turn, so the action has to be enabled and then disabled again.
    for (bool canModify : {true, false}) {
        simulation->m_bCanModifySelection = canModify;
        m_Module.UpdateActions(1, simulation->GetSimulationId());
        EXPECT_EQ(modify->isEnabled(), canModify);
    }

    // For an id that no simulation has, not even the separators are added.
    QMenu unknown;
    m_Module.FillContextMenu(&unknown, 999);
    EXPECT_TRUE(unknown.actions().isEmpty());
}

TEST_F(UnstructuredModuleTest, ANewSimulationStartsInNewModeInTheActiveView)
{
    const qint64 id = m_Module.CreateSimulation();
    ASSERT_NE(id, -1);
    EXPECT_EQ(m_Module.m_pLastCreated->m_nModuleMode, 0);
    // Nothing names a view in the call, so the simulation goes into the active one, which is view
    // 1.
    EXPECT_EQ(CSimulationManager::Instance()->GetViewIds(id), QVector<qint64>{1});
    EXPECT_TRUE(m_Module.CanSave(id));
    EXPECT_FALSE(m_Module.CanReload(id));
    // Reload refuses by itself a simulation that cannot be reloaded, so a caller that did not ask
    // CanReload first does no harm.
    EXPECT_FALSE(m_Module.Reload(id));
}

TEST_F(UnstructuredModuleTest, CreateCommandsWorkOnTheActiveSimulationInOneEditStep)
{
    CTestSimulation *simulation = NewActiveSimulation();
    const QString id = QString::number(simulation->GetSimulationId());
    struct Case
    {
        // The slots belong to the base class and are called on the test subclass, whose overrides
        // record the resulting step with the simulation's id.
        void (CUnstructuredModule::*slot)();
        QString call;
    };
    const Case cases[] = {
        {&CUnstructuredModule::SlotCreateCoordinateSurface, "CreateCoordinateSurface " + id + " 1 1"},
        {&CUnstructuredModule::SlotCreateISOSurface, "CreateISOSurface " + id + " 1 1"},
        {&CUnstructuredModule::SlotCreateExtremePoint, "CreateExtremePoint " + id + " 1 1"},
        {&CUnstructuredModule::SlotCreateStreamline, "CreateStreamline " + id + " 1 1"},
        {&CUnstructuredModule::SlotImportCgns, "ImportCgns " + id},
    };
    int undoSteps = 0;
    for (const Case &c : cases) {
        m_Module.m_Calls.clear();
        (m_Module.*c.slot)();
        EXPECT_EQ(m_Module.m_Calls, QStringList{c.call});
        // The rows share one simulation, so the count grows by exactly one per command and stands
        // at 5 after the last.
        EXPECT_EQ(simulation->GetUndoCount(), ++undoSteps) << c.call.toStdString();
        // A depth above 0 would mean an edit was left open, and the next command would join it
        // instead of getting its own undo step.
        EXPECT_EQ(simulation->GetEditDepth(), 0) << c.call.toStdString();
    }
}

TEST_F(UnstructuredModuleTest, CommandsLeaveOtherModulesSimulationsAlone)
{
    // The active simulation now belongs to another module, so every slot below finds one it must
    // not touch.
    m_Window.m_nActiveSimulationId = OpenTestSimulation(1);
    m_Module.SlotCreateCoordinateSurface();
    m_Module.SlotImportCgns();
    m_Module.SlotModify();
    m_Module.SlotImportAnalyzeDisp();
    m_Module.SlotImportStlGeometry();
    // Only the STL import goes ahead, because it can work without a simulation. It gets -1 and not
    // the foreign id. The other four commands record nothing.
    EXPECT_EQ(m_Module.m_Calls, QStringList{"ImportStlGeometry 2 -1 1"});
}

TEST_F(UnstructuredModuleTest, ModifyOpensTheEditorsOfTheActiveView)
{
    CTestSimulation *simulation = NewActiveSimulation();
    m_Module.SlotModify();
    EXPECT_EQ(simulation->m_ModifiedViews, QVector<qint64>{1});
    // Opening the editors changes no data yet, so it must not add an undo step.
    EXPECT_EQ(simulation->GetUndoCount(), 0);
}

TEST_F(UnstructuredModuleTest, AnalysingMakesASimulationOfResultsOrLeavesNothingBehind)
{
    // A bystander of another module, whose saved bytes and display are compared after each row to
    // show that the analysis left it alone.
    CTestSimulation *other = nullptr;
    const qint64 otherId = OpenTestSimulation(1, &other);
    other->m_DisplayStates[1] = "other's display";
    const QByteArray otherBytes = other->Save();

    struct Case
    {
        const char *name;
        bool opened;
        bool analysed;
        bool kept;
    };
    // In the second row the analysis would succeed, but with no input chosen it must not even
    // start. In the third it starts and fails, so the simulation made for it has to go.
    const Case cases[] = {
        {"analysed", true, true, true},
        {"no input chosen", false, true, false},
        {"analysis failed", true, false, false},
    };
    for (const Case &c : cases) {
        m_Module.m_bOpenCgnsInputResult = c.opened;
        m_Module.m_bAnalyzeSourcesResult = c.analysed;
        m_Module.m_Calls.clear();
        m_Window.m_Calls.clear();
        // Taken before each run, so a failed analysis has to restore exactly this list of ids.
        const QVector<qint64> before = CSimulationManager::Instance()->GetSimulationIds();

        const qint64 id = m_Module.AnalyzeResults("ignored", -1);

        if (c.kept) {
            ASSERT_NE(id, -1) << c.name;
            // A simulation of results has mode 2 and can be reloaded, unlike a new one with mode
            // 0.
            EXPECT_EQ(m_Module.m_pLastCreated->m_nModuleMode, 2) << c.name;
            EXPECT_TRUE(m_Module.CanReload(id)) << c.name;
            EXPECT_TRUE(m_Window.m_Calls.contains(QString("UpdateViews 1 1 1"))) << c.name;
            EXPECT_TRUE(m_Window.m_Calls.contains(QString("FitViews 1"))) << c.name;
            // Closed again, so the next row starts with only the other simulation open.
            CSimulationManager::Instance()->CloseSimulationInView(id, 1);
        } else {
            EXPECT_EQ(id, -1) << c.name;
            // Being absent from the manager is not enough: the half-made simulation must really be
            // deleted.
            EXPECT_TRUE(m_Module.m_bLastCreatedDestroyed) << c.name;
            EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds(), before) << c.name;
            // A half-made simulation writes no display file.
            EXPECT_FALSE(m_Module.m_Calls.join(' ').contains("SaveDisplayFile")) << c.name;
        }
        // Only the first word of the first recorded step is compared, since the arguments after it
        // are of no interest here.
        EXPECT_EQ(m_Module.m_Calls.value(0).section(' ', 0, 0), "OpenCgnsInput") << c.name;
        EXPECT_EQ(m_Module.m_Calls.filter("AnalyzeSources").size(), c.opened ? 1 : 0)
            << c.name;
        EXPECT_EQ(other->Save(), otherBytes) << c.name;
        EXPECT_EQ(other->m_DisplayStates.value(1), "other's display") << c.name;
        EXPECT_TRUE(CSimulationManager::Instance()->FindSimulation(otherId)) << c.name;
    }
}

TEST_F(UnstructuredModuleTest, ReloadAsksOnlyForTransientSimulations)
{
    struct Case
    {
        const char *name;
        int times;
        QVariant menuAnswer; // invalid: the menu closes without a choice
        bool reloaded;
        QString step;
        bool menuShown;
    };
    // With two or more times the user is asked: answer 0 picks the first entry and selects further
    // files, answer 1 the second and refreshes everything. With one time or none Reload refreshes
    // at once. A closed menu makes Reload return false and run no step.
    const Case cases[] = {
        {"single time", 1, QVariant(), true, "RefreshSimulation", false},
        {"no time", 0, QVariant(), true, "RefreshSimulation", false},
        {"additional data", 2, 0, true, "SelectSourceFiles", true},
        {"all data", 3, 1, true, "RefreshSimulation", true},
        {"menu closed", 2, QVariant(), false, "", true},
    };
    for (const Case &c : cases) {
        // The analysis itself adds no times, so the loop below gives the simulation exactly the
        // number in the row.
        m_Module.m_nTimesToAdd = 0;
        m_Module.m_bOpenCgnsInputResult = true;
        m_Module.m_bAnalyzeSourcesResult = true;
        const qint64 id = m_Module.AnalyzeResults(QString(), 1);
        ASSERT_NE(id, -1) << c.name;
        CTestSimulation *simulation = m_Module.m_pLastCreated;
        for (int n = 0; n < c.times; ++n)
            simulation->AddTime(n + 1.0, n + 1);
        // The steps of the analysis are dropped, leaving only what Reload records.
        m_Module.m_Calls.clear();
        m_Window.m_Calls.clear();
        // Set only after the simulation is built, so its time count before the reload is still
        // that of the row.
        m_Module.m_nTimesToAdd = 1;

        CScriptedPromptService prompts;
        // Rows that expect no menu leave this answer unused, and the list of prompts stays empty.
        prompts.Answer(c.menuAnswer);
        EXPECT_EQ(m_Module.Reload(id), c.reloaded) << c.name;

        if (c.menuShown) {
            ASSERT_EQ(prompts.Kinds(), QStringList{"menu"}) << c.name;
            EXPECT_EQ(prompts.Prompts().first().options,
                      (QStringList{"Load additional transient data",
                                   "Reload all simulations' data"}))
                << c.name;
        } else {
            EXPECT_TRUE(prompts.Prompts().isEmpty()) << c.name;
        }
        if (c.reloaded) {
            // The whole list is compared, so the reload must run this one step and no other.
            EXPECT_EQ(m_Module.m_Calls, QStringList{QString("%1 %2").arg(c.step).arg(id)})
                << c.name;
            // Now transient: the window shows the time controls.
            EXPECT_EQ(m_Window.m_Calls.contains("SlotActiveSimulationChanged"),
                      simulation->GetTimeCount() > 1)
                << c.name;
            EXPECT_TRUE(m_Window.m_Calls.contains(QString("UpdateViews 1 1 1"))) << c.name;
        } else {
            EXPECT_TRUE(m_Module.m_Calls.isEmpty()) << c.name;
        }
        CSimulationManager::Instance()->CloseSimulationInView(id, 1);
    }
}

TEST_F(UnstructuredModuleTest, AnalyzeDisplayListsTheDisplayFilesOfTheDirectory)
{
    CTestSimulation *simulation = NewActiveSimulation();
    const QString root = m_Dir.Root();
    ASSERT_TRUE(QDir(root).mkpath("run/sub"));
    // The files stay empty because only their names matter for the list. One lies in a
    // subdirectory, which has to be searched too, and the text file has to be left out.
    for (const char *name : {"run/a.disp", "run/sub/b.disp", "run/B.disp", "run/notes.txt"}) {
        QFile file(root + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    simulation->SetString("Directory", root + "/run", QString());
    simulation->SetDisplayFile(root + "/run/a.disp");

    CScriptedPromptService prompts;
    // Row 2 counts from 0 in the list as shown, so it picks the third entry, B.disp.
    prompts.Answer(QVariantMap{{"rows", QVariantList{2}}, {"checked", false}});
    m_Module.SlotImportAnalyzeDisp();

    ASSERT_EQ(prompts.Kinds(), QStringList{"list"});
    const CScriptedPromptService::SPrompt &list = prompts.Prompts().first();
    EXPECT_EQ(list.title, "Import Analyze Display");
    EXPECT_EQ(list.text, "Available Display Files");
    // Reverse sorted, case-sensitive, with the current file moved to the top.
    EXPECT_EQ(list.options, (QStringList{"a.disp", "b.disp", "B.disp"}));
    // The entries show bare file names, so the tool tip is what tells apart files of different
    // directories.
    EXPECT_EQ(list.toolTips, (QStringList{root + "/run/a.disp", root + "/run/sub/b.disp",
                                          root + "/run/B.disp"}));
    // The current file is both bold and preselected, and it sits in row 0 because it was moved
    // there.
    EXPECT_EQ(list.boldRow, 0);
    EXPECT_EQ(list.preselectedRows, QVector<qint64>{0});
    EXPECT_EQ(list.checkBoxText, "Read Data (Refresh)");
    EXPECT_FALSE(list.checkBoxChecked);

    ASSERT_EQ(simulation->m_LoadedDisplayFiles.size(), 1);
    EXPECT_EQ(simulation->m_LoadedDisplayFiles.first(), qMakePair(root + "/run/B.disp", qint64(1)));
    EXPECT_EQ(simulation->GetUndoCount(), 1);
    EXPECT_TRUE(m_Module.m_Calls.isEmpty()); // no reload asked for
}

TEST_F(UnstructuredModuleTest, AnalyzeDisplayWithTheBoxTickedReloadsTheSimulation)
{
    m_Module.m_bOpenCgnsInputResult = true;
    // Made by an analysis because the ticked box leads to Reload, which refuses a simulation made
    // with CreateSimulation.
    const qint64 id = m_Module.AnalyzeResults(QString(), 1);
    // The slot takes its simulation from the window, so the new one is made active by hand.
    m_Window.m_nActiveSimulationId = id;
    CTestSimulation *simulation = m_Module.m_pLastCreated;
    QFile file(m_Dir.Path("only.disp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    simulation->SetString("Directory", m_Dir.Root(), QString());
    // Clears the steps of the analysis, so that the refresh is the only one left to find.
    m_Module.m_Calls.clear();

    CScriptedPromptService prompts;
    prompts.Answer(QVariantMap{{"rows", QVariantList{0}}, {"checked", true}});
    m_Module.SlotImportAnalyzeDisp();
    EXPECT_EQ(simulation->m_LoadedDisplayFiles.size(), 1);
    EXPECT_EQ(m_Module.m_Calls, QStringList{QString("RefreshSimulation %1").arg(id)});
}

TEST_F(UnstructuredModuleTest, AnalyzeDisplayWithoutDisplayFilesShowsNothing)
{
    CTestSimulation *simulation = NewActiveSimulation();
    QFile file(m_Dir.Path("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The guard of the test main fails the test at any prompt.
    for (const QString &directory : {m_Dir.Root(), QString(), m_Dir.Path("missing")}) {
        // The three values are a directory without display files, no directory at all, and one
        // that does not exist.
        simulation->SetString("Directory", directory, QString());
        m_Module.SlotImportAnalyzeDisp();
    }
    {
        CScriptedPromptService prompts; // cancelled
        // With a display file present the list does appear, so this time it is the cancelling that
        // must leave everything alone.
        QFile display(m_Dir.Path("x.disp"));
        ASSERT_TRUE(display.open(QIODevice::WriteOnly));
        simulation->SetString("Directory", m_Dir.Root(), QString());
        m_Module.SlotImportAnalyzeDisp();
        EXPECT_EQ(prompts.Kinds(), QStringList{"list"});
    }
    // Covers the cancelled list as well as the three directories: nothing was loaded and no undo
    // step was made.
    EXPECT_TRUE(simulation->m_LoadedDisplayFiles.isEmpty());
    EXPECT_EQ(simulation->GetUndoCount(), 0);
}

TEST_F(UnstructuredModuleTest, StlImportGetsTheActiveSimulationOrNone)
{
    // No simulation is active yet, so the import gets -1. The second call gets the id of the one
    // made in between.
    m_Module.SlotImportStlGeometry();
    const qint64 id = NewActiveSimulation()->GetSimulationId();
    m_Module.SlotImportStlGeometry();
    EXPECT_EQ(m_Module.m_Calls, (QStringList{"ImportStlGeometry 2 -1 1",
                                             QString("ImportStlGeometry 2 %1 1").arg(id)}));
}

namespace
{
// No field is left at its default, so a field lost on the way to the file or back shows up in the
// comparison. The view size of 8 by 6 has the 4 to 3 shape of the 800 by 600 widget.
SViewCamera SampleCamera()
{
    SViewCamera camera;
    camera.viewMatrix.rotate(45.0f, 1.0f, 0.0f, 0.0f);
    camera.viewCenter = QPointF(3.0, 4.0);
    camera.viewSize = QSizeF(8.0, 6.0);
    camera.widgetRect = QRect(0, 0, 800, 600);
    return camera;
}

// The simulation file fields of a file written by a module.
SSimulationFileContents ReadContents(const QString &path)
{
    // A failed read is reported but does not stop the test, and the caller then compares whatever
    // the contents hold.
    SSimulationFileContents contents;
    EXPECT_EQ(CSimulationFile::Read(path, contents), CSimulationFile::Status_e::Ok);
    return contents;
}

// Adds a saved sample to the module fixture for tests that read, damage or reopen the file.
class UnstructuredSimulationFileTest : public UnstructuredModuleTest
{
protected:
    // A simulation with two blocks and a display state of view 1, saved.
    qint64 SaveSample(const QString &path)
    {
        CTestSimulation *simulation = NewActiveSimulation();
        simulation->SetName("wing");
        // The cast relies on kBlockType making a CTestBlockItem. Only the first block gets a grid
        // file, so the sample holds one block with the field set and one without.
        static_cast<CTestBlockItem *>(simulation->Add(TestModule::kBlockType))->m_GridFile =
            "wing.cgns";
        simulation->Add(TestModule::kBlockType);
        simulation->m_DisplayStates[1] = "display of the wing";
        EXPECT_TRUE(m_Module.SaveSimulation(path, simulation->GetSimulationId()));
        // The simulation stays open after the save. A test that wants to see only what the file
        // holds closes it first.
        return simulation->GetSimulationId();
    }
};
} // namespace

TEST_F(UnstructuredSimulationFileTest, SaveOpenSaveGivesTheSameBytes)
{
    const QString first = m_Dir.Path("first.morva");
    const qint64 id = SaveSample(first);
    const QByteArray saved = CTextTestDir::Read(first);
    {
        // The file starts with the module's name and two doubles, readable with a plain
        // QDataStream before anything else is known about it. Opening relies on the name to turn
        // away files of other modules.
        QDataStream in(saved);
        QString name;
        double version = 0, subVersion = 0;
        in >> name >> version >> subVersion;
        EXPECT_EQ(name, "TestUnstructured");
        EXPECT_EQ(version, 1.0);
        EXPECT_EQ(subVersion, 1.0);
    }
    // Closed before reopening, so that everything checked below can only come from the file.
    CSimulationManager::Instance()->CloseSimulationInView(id, 1);

    const qint64 reopened = m_Module.OpenSimulation(first, -1);
    ASSERT_NE(reopened, -1);
    CTestSimulation *simulation = m_Module.m_pLastCreated;
    EXPECT_EQ(simulation->GetName(), "wing");
    EXPECT_EQ(simulation->GetItemCount(), 2);
    EXPECT_EQ(simulation->m_nModuleMode, 0);
    EXPECT_EQ(simulation->GetFilePath(), first);
    EXPECT_EQ(simulation->m_DisplayStates.value(1), "display of the wing");
    // Freshly opened counts as unchanged.
    EXPECT_EQ(simulation->GetSavedData(), simulation->Save());
    EXPECT_EQ(simulation->GetSavedDisplay(), "display of the wing");

    const QString second = m_Dir.Path("second.morva");
    ASSERT_TRUE(m_Module.SaveSimulation(second, reopened));
    // The two files have different paths, so equal bytes also show that a file's own path is not
    // written into it.
    EXPECT_EQ(CTextTestDir::Read(second), saved);
}

TEST_F(UnstructuredSimulationFileTest, ASaveMarksTheSimulationSavedAndTakesThePath)
{
    CTestSimulation *simulation = NewActiveSimulation();
    simulation->m_DisplayStates[1] = "shown";
    const QString path = m_Dir.Path("a.morva");
    ASSERT_TRUE(m_Module.SaveSimulation(path, simulation->GetSimulationId()));
    EXPECT_EQ(simulation->GetFilePath(), path);
    // The save has to store the very bytes that Save gives now, or the simulation would look
    // changed straight after saving.
    EXPECT_EQ(simulation->GetSavedData(), simulation->Save());
    EXPECT_EQ(simulation->GetSavedDisplay(), "shown");
    EXPECT_EQ(ReadContents(path).simulationPack, simulation->Save());
    EXPECT_EQ(ReadContents(path).displayState, "shown");
}

TEST_F(UnstructuredSimulationFileTest, AFailedSaveKeepsTheOldFileAndTheUnsavedState)
{
    CTestSimulation *simulation = NewActiveSimulation();
    const qint64 id = simulation->GetSimulationId();
    const QString path = m_Dir.Path("a.morva");
    ASSERT_TRUE(m_Module.SaveSimulation(path, id));
    // The file and the saved state after a good save are what both failed saves below must leave
    // in place.
    const QByteArray onDisk = CTextTestDir::Read(path);
    const QByteArray savedData = simulation->GetSavedData();

    // Unsaved changes that no save can write.
    for (int n = 0; n < 40; ++n)
        simulation->Add(TestModule::kBlockType);
    struct Case
    {
        const char *name;
        QString path;
        rlim_t diskSpace; // 0: no limit
        QString text;
    };
    // The second row limits a file to the length of the one already on disk. The 40 added blocks
    // make the new contents longer than that, so opening works and writing fails.
    const Case cases[] = {
        {"missing directory", m_Dir.Path("missing/b.morva"), 0,
         "Failed to open the selected file"},
        {"disk full", path, rlim_t(onDisk.size()), "Failed to write the selected file"},
    };
    for (const Case &c : cases) {
        CScriptedPromptService prompts;
        bool saved = true;
        {
            // The limit lasts only for this block. Kept longer, it would also hold for the file
            // work that follows.
            std::unique_ptr<CFileSizeLimit> full;
            if (c.diskSpace)
                full = std::make_unique<CFileSizeLimit>(c.diskSpace);
            saved = m_Module.SaveSimulation(c.path, id);
        }
        EXPECT_FALSE(saved) << c.name;
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.name;
        EXPECT_EQ(prompts.Prompts().first().kind, "critical") << c.name;
        EXPECT_EQ(prompts.Prompts().first().title, "Save Simulation") << c.name;
        EXPECT_TRUE(prompts.Prompts().first().text.startsWith(c.text)) << c.name;
        // The good file is read in both rows, also in the one whose save went to another path.
        EXPECT_EQ(CTextTestDir::Read(path), onDisk) << c.name;
        EXPECT_EQ(simulation->GetSavedData(), savedData) << c.name;
        // The added blocks must still count as unsaved, so that the user can try again.
        EXPECT_NE(simulation->GetSavedData(), simulation->Save()) << c.name;
        EXPECT_EQ(simulation->GetFilePath(), path) << c.name;
    }
    // Neither a partly written file nor a temporary one is left beside the old file.
    EXPECT_EQ(QDir(m_Dir.Root()).entryList(QDir::Files), QStringList{"a.morva"});
}

TEST_F(UnstructuredSimulationFileTest, OnlyOwnSimulationsAreSaved)
{
    const qint64 foreignId = OpenTestSimulation(1);
    EXPECT_FALSE(m_Module.CanSave(foreignId));
    // No prompt service is set up here, so the refusal has to come without a message.
    EXPECT_FALSE(m_Module.SaveSimulation(m_Dir.Path("a.morva"), foreignId));
    EXPECT_FALSE(m_Module.SaveSimulation(m_Dir.Path("a.morva"), 999));
    EXPECT_FALSE(QFile::exists(m_Dir.Path("a.morva")));
}

TEST_F(UnstructuredSimulationFileTest, FilesThatDoNotOpenLeaveEveryOtherSimulationAsItWas)
{
    const QString good = m_Dir.Path("good.morva");
    const qint64 keptId = SaveSample(good);
    CTestSimulation *kept = m_Module.m_pLastCreated;
    const QByteArray keptBytes = kept->Save();
    const QByteArray bytes = CTextTestDir::Read(good);

    // Has a type and a name of its own, so its file is well formed and differs from the expected
    // kind by the name at its start.
    CTestUnstructuredModule other(53, "OtherUnstructured");
    other.CreateUi();
    const qint64 otherId = other.CreateSimulation();
    ASSERT_TRUE(other.SaveSimulation(m_Dir.Path("other.morva"), otherId));
    // Closed so that it is not among the simulations that the failed openings must leave in place.
    CSimulationManager::Instance()->CloseSimulationInView(otherId, 1);

    SSimulationFileContents badPack = ReadContents(good);
    // The file around the pack stays valid and is written without error, so the failure comes only
    // when the pack is loaded into a simulation.
    badPack.simulationPack = "not a simulation pack";
    ASSERT_EQ(CSimulationFile::Write(m_Dir.Path("badpack.morva"), badPack),
              CSimulationFile::Status_e::Ok);
    SSimulationFileContents refusedDisplay = ReadContents(good);
    // The pack of this file loads, so opening gets furthest here before it fails, at the display
    // state.
    refusedDisplay.displayState = "refused";
    ASSERT_EQ(CSimulationFile::Write(m_Dir.Path("refused.morva"), refusedDisplay),
              CSimulationFile::Status_e::Ok);
    m_Module.m_RefusedDisplayStates = {"refused"};

    struct Case
    {
        const char *name;
        QString path;
        QString text;
    };
    // The module names the kind of simulation the file is not.
    const QString notValid = QString("The selected file is not a valid %1 simulation").arg(m_Module.GetName());
    QVector<Case> cases = {
        {"another module's file", m_Dir.Path("other.morva"), notValid},
        {"text file", m_Dir.Path("text.morva"), notValid},
        {"empty file", m_Dir.Path("empty.morva"), notValid},
        {"pack that does not load", m_Dir.Path("badpack.morva"), notValid},
        {"display state refused", m_Dir.Path("refused.morva"), notValid},
        {"missing file", m_Dir.Path("missing.morva"), "Failed to open the selected file"},
    };
    // The table above holds only paths, so these files can be written after it, as long as they
    // exist before the loop.
    ASSERT_FALSE(m_Dir.Write("text.morva", "name = wing\nmach = 0.8\n").isEmpty());
    ASSERT_FALSE(m_Dir.Write("empty.morva", QByteArray()).isEmpty());
    // The name takes 36 bytes, 4 for its length and 2 for each of its 16 characters. A cut at 3
    // thus falls inside the length and one at 40 inside the first double. The last cut lacks a
    // single byte, which must be enough to refuse the file.
    const int cuts[] = {3, 40, bytes.size() / 2, bytes.size() - 1};
    for (int cut : cuts) {
        const QString path = m_Dir.Write(QString("cut%1.morva").arg(cut), bytes.left(cut));
        ASSERT_FALSE(path.isEmpty());
        cases.append(Case{"truncated", path, notValid});
    }

    for (const Case &c : cases) {
        const QVector<qint64> before = CSimulationManager::Instance()->GetSimulationIds();
        m_Module.m_Calls.clear();
        CScriptedPromptService prompts;

        // The -1 passed in asks for the active view, while the -1 that comes back means that
        // nothing was opened.
        EXPECT_EQ(m_Module.OpenSimulation(c.path, -1), -1) << c.name;

        ASSERT_EQ(prompts.Prompts().size(), 1) << c.name;
        EXPECT_EQ(prompts.Prompts().first().kind, "critical") << c.name;
        EXPECT_EQ(prompts.Prompts().first().title, "Open Simulation") << c.name;
        EXPECT_EQ(prompts.Prompts().first().text, c.text) << c.name;
        EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds(), before) << c.name;
        // The simulations open at this point are all in view 1, so the view must list the same ids
        // as the manager. A leftover entry of a failed opening would show here.
        EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIdsOfView(1), before) << c.name;
        EXPECT_EQ(kept->Save(), keptBytes) << c.name;
        EXPECT_EQ(kept->m_DisplayStates.value(1), "display of the wing") << c.name;
        EXPECT_TRUE(m_Module.m_Calls.filter("SaveDisplayFile").isEmpty()) << c.name;
        EXPECT_TRUE(CSimulationManager::Instance()->FindSimulation(keptId)) << c.name;
    }
    // Rows that get as far as making a simulation have to delete it, not just take it out of the
    // manager.
    EXPECT_TRUE(m_Module.m_bLastCreatedDestroyed);
}

TEST_F(UnstructuredSimulationFileTest, TheActivePanesCameraIsSavedAndGivenBackOnOpen)
{
    // With a viewer present, the save takes camera and rotation point from the window.
    m_Window.m_bHasViewer = true;
    m_Window.m_Camera = SampleCamera();
    m_Window.m_RotationPoint = DVector3D{1.0, 2.0, 3.0};
    const QString path = m_Dir.Path("a.morva");
    const qint64 id = SaveSample(path);
    EXPECT_EQ(ReadContents(path).camera, SampleCamera().Write());
    EXPECT_EQ(ReadContents(path).rotationPoint, (DVector3D{1.0, 2.0, 3.0}));
    CSimulationManager::Instance()->CloseSimulationInView(id, 1);

    // Window and record are cleared, so the camera found after opening can only have come from the
    // file.
    m_Window.m_Camera.Reset();
    m_Window.m_RotationPoint = DVector3D();
    m_Window.m_Calls.clear();
    const qint64 reopened = m_Module.OpenSimulation(path, -1);
    ASSERT_NE(reopened, -1);
    EXPECT_EQ(m_Window.m_Camera, SampleCamera());
    EXPECT_EQ(m_Window.m_RotationPoint, (DVector3D{1.0, 2.0, 3.0}));
    EXPECT_TRUE(m_Window.m_Calls.contains("UpdateViews 1 1 1"));
    // The simulation keeps the camera as well, so a later save has one to write even when no pane
    // is there.
    EXPECT_EQ(m_Module.m_pLastCreated->GetViewState(),
              SViewCamera::WriteViewState(SampleCamera(), DVector3D{1.0, 2.0, 3.0}));
    // Views stay still while the simulation loads.
    const int suspended = m_Window.m_Calls.indexOf("SetViewsUpdatesEnabled 1 1");
    const int resumed = m_Window.m_Calls.indexOf("SetViewsUpdatesEnabled 1 0");
    // indexOf gives -1 for a missing entry, and any position is greater than that. Without this
    // check the next one would pass even if the first call had never been made.
    EXPECT_NE(suspended, -1);
    EXPECT_GT(resumed, suspended);
}

TEST_F(UnstructuredSimulationFileTest, WithoutAPaneTheCameraOfTheLastOpenIsKept)
{
    struct Case
    {
        const char *name;
        bool openedFromFile;
        SViewCamera camera;
        DVector3D point;
    };
    // Stands for a simulation that never had a camera: the save then writes a reset one and a zero
    // rotation point.
    SViewCamera reset;
    reset.Reset();
    const Case cases[] = {
        {"opened from a file", true, SampleCamera(), DVector3D{5.0, 6.0, 7.0}},
        {"never opened", false, reset, DVector3D()},
    };
    for (const Case &c : cases) {
        CTestSimulation *simulation = NewActiveSimulation();
        // Only the first row gets a view state, as opening a file would leave behind. No viewer is
        // set up, so the save has to fall back on it.
        if (c.openedFromFile)
            simulation->SetViewState(SViewCamera::WriteViewState(SampleCamera(), c.point));
        const QString path = m_Dir.Path("a.morva");
        ASSERT_TRUE(m_Module.SaveSimulation(path, simulation->GetSimulationId())) << c.name;
        // Both rows save to the same path, so each file is read before the next row overwrites it.
        EXPECT_EQ(ReadContents(path).camera, c.camera.Write()) << c.name;
        EXPECT_EQ(ReadContents(path).rotationPoint, c.point) << c.name;
    }
}

TEST_F(UnstructuredSimulationFileTest, OpeningIntoAGivenViewLoadsThePackOnly)
{
    m_Window.m_bHasViewer = true;
    m_Window.m_Camera = SampleCamera();
    m_Window.m_RotationPoint = DVector3D{1.0, 2.0, 3.0};
    const QString path = m_Dir.Path("a.morva");
    // The file holds a display state and a camera, so their absence below is a choice of
    // OpenSimulation and not an empty file.
    SaveSample(path);
    m_Window.m_Camera.Reset();
    m_Window.m_Calls.clear();

    // A given view, unlike -1, means that the view's display and camera are left alone.
    const qint64 id = m_Module.OpenSimulation(path, 2);
    ASSERT_NE(id, -1);
    CTestSimulation *simulation = m_Module.m_pLastCreated;
    EXPECT_EQ(CSimulationManager::Instance()->GetViewIds(id), QVector<qint64>{2});
    EXPECT_EQ(simulation->GetItemCount(), 2);
    EXPECT_TRUE(simulation->m_DisplayStates.isEmpty());
    EXPECT_FALSE(m_Window.m_Calls.contains("SetActiveViewerCamera"));
    EXPECT_EQ(m_Window.m_Camera, SViewCamera());
    // The camera of the file is still stored in the simulation, though the window never receives
    // it.
    EXPECT_EQ(simulation->GetViewState(),
              SViewCamera::WriteViewState(SampleCamera(), DVector3D{1.0, 2.0, 3.0}));
}
