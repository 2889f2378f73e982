// A Frisa run's results read back through the real window: a set-up
// simulation started with the stand-in solver, which fills the run folder
// with a global log, PLOT3D results, the solver's error words and a force
// file; "Analyze..." -> "Frisa" on it offers the run's steps in the time
// dock, shows the flagged cell in red, lists the log item with its rows and
// keeps the force polygons hidden; the step the solver writes after that
// comes in with "Reload" -> "Load additional transient data".
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/playback/CTimeDock.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CCellPackSelectable.h"
#include "selection/selectables/sets/CPolygonPackSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{
class FrisaRunResultsWindowTest : public CModuleWindowFixture
{
protected:
    void TearDown() override
    {
        CStartRunDialog::SetOpener({});
        CModuleWindowFixture::TearDown();
    }
    QString Path(const QString &name) const { return QDir(m_Folder.path()).filePath(name); }

    // What the run leaves: zone "z1" (3 x 3 x 3) and "z2" (4 x 3 2) with
    // node outputs at steps 100 and 200, the error words of z1's cells
    // (cell 3 flagged as an error), the log "global" and z1's forces.
    void WriteResults(const QString &folder)
    {
        const std::vector<IVector3D> blocks{{3, 3, 3}, {4, 3, 2}};
        ASSERT_TRUE(CFrisaRunWriter::WriteGrid(folder + "/grid.x", blocks));
        CFrisaRunWriter run;
        run.Zone("z1", {3, 3, 3}, folder + "/grid.x", 1)
            .Line("# Kmin; i=1,3; noslip")
            .Zone("z2", {4, 3, 2}, folder + "/grid.x", 2)
            .Line("# Jmin; i=1,4; noslip");
        run.Section("###### Out ######",
                    {"# p3d:global_n; node; do; a; b; whole; start:end:100", "# zone: z1; i=1,3; j=1,3; k=1,3",
                     "# zone: z2; i=1,4; j=1,3; k=1,2", "# p3d:global_c; cell; do; a; b; whole; start:end",
                     "# zone: z1; i=1,2; j=1,2; k=1,2", "# contain: MORVA.err", "# log: global; per.step",
                     "# items: default@global"});
        QStringList lines = run.Run();
        lines += CFrisaRunWriter::LogTable({"ITER", "RESID"}, {{1, 0.5}, {2, 0.25}, {3, 0.125}});
        ASSERT_TRUE(CFrisaRunWriter::WriteLog(folder + "/global.log", {lines}));
        for (const char *step : {"100", "200"}) {
            ASSERT_TRUE(CFrisaRunWriter::WriteGrid(folder + QString("/global_n-%1.xyzb").arg(step), blocks));
            ASSERT_TRUE(CFrisaRunWriter::WriteSolution(folder + QString("/global_n-%1.q").arg(step), blocks));
        }
        ASSERT_TRUE(CFrisaRunWriter::WriteErrorWords(folder + "/global_c", {2, 2, 2}, 3, 16384));
        const QVector<std::array<double, 3>> triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        ASSERT_TRUE(CPlot3DWriter::WriteFile(
            folder + "/z1.force",
            CFrisaRunWriter::ForceRecord(2, {1, 1, 1}, 1, 0.5, 2.0, {CFrisaRunWriter::ForcePolygon(triangle)})));
    }

    QVector<double> Times(const ISimulation &simulation) const
    {
        QVector<double> times;
        for (int n = 1; n <= simulation.GetTimeCount(); ++n)
            times << simulation.GetTimeAt(n);
        return times;
    }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaRunResultsWindowTest, AnalysedRunOffersItsStepsErrorCellsLogAndForces)
{
    ASSERT_TRUE(m_Folder.isValid());
    const QString prepared = Path("prepared");
    ASSERT_TRUE(QDir().mkpath(prepared));
    WriteResults(prepared);
    const QString later = Path("later");
    ASSERT_TRUE(QDir().mkpath(later));
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(later + "/global_n-300.xyzb", {{3, 3, 3}, {4, 3, 2}}));
    ASSERT_TRUE(CFrisaRunWriter::WriteSolution(later + "/global_n-300.q", {{3, 3, 3}, {4, 3, 2}}));

    // A set-up of the wing, saved, run by the stand-in, which fills the run
    // folder with the prepared results and, when told to go on, step 300.
    auto *setup = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(setup, nullptr);
    CPlot3DWindowScene scene;
    ASSERT_EQ(ImportWingZones(*m_Window, scene, m_Folder.path(), *setup).size(), 2);
    setup->SetString("Run.SolverPath", MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh", QString());
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{Path("case")});
    ASSERT_TRUE(TriggerEntry(ShownMenuAction("Save As...")));
    {
        QFile steps(Path("standin_steps"));
        ASSERT_TRUE(steps.open(QIODevice::WriteOnly));
        steps.write(("fill:" + prepared + "\npid:" + Path("filled") + "\nwait:" + Path("go_on") + "\nfill:" + later +
                     "\nexit:0\n")
                        .toUtf8());
    }
    CStartRunDialog::SetOpener([](CStartRunDialog &dialog) {
        dialog.accept();
        return true;
    });
    ASSERT_TRUE(TriggerEntry(ShownMenuAction("Start Run...")));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(Path("filled")); }));

    prompts.Answer(QStringList{m_Folder.path()});
    ASSERT_TRUE(TriggerEntry(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(ActiveSimulation());
    ASSERT_NE(simulation, nullptr);
    ASSERT_NE(simulation, setup);
    EXPECT_FALSE(prompts.Titles().contains("Analyze Error")) << prompts.Titles().join(", ").toStdString();
    ASSERT_EQ(simulation->GetItemList(CZone::kItemType).size(), 2);
    EXPECT_EQ(Times(*simulation), (QVector<double>{100.0, 200.0}));

    auto *time = m_Window->findChild<CTimeDock *>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetSimulationId(), simulation->GetSimulationId());
    EXPECT_EQ(time->m_pTimeMinE->text(), QString("100"));
    EXPECT_EQ(time->m_pTimeMaxE->text(), QString("200"));
    EXPECT_EQ(time->m_pTimeCurE->text(), QString("100"));
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(m_nViewId, simulation->GetSimulationId(), true), 100.0);

    const qint64 z1 = simulation->GetItemList(CZone::kItemType)[0]->GetId();
    QVector<CCellPackSelectable *> red;
    QVector<CPolygonPackSelectable *> forces;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectableList(m_nViewId, simulation->GetSimulationId())) {
        if (auto *cells = dynamic_cast<CCellPackSelectable *>(selectable); cells && cells->GetMask() == 32768)
            red << cells;
        if (auto *polygons = dynamic_cast<CPolygonPackSelectable *>(selectable))
            forces << polygons;
    }
    ASSERT_EQ(red.size(), 1);
    EXPECT_EQ(red[0]->GetItemId(), z1);
    EXPECT_TRUE(red[0]->IsVisible(false));
    ASSERT_EQ(forces.size(), 1);
    EXPECT_EQ(forces[0]->GetItemId(), z1);
    EXPECT_FALSE(forces[0]->IsVisible(false));

    const QVector<CItem *> logs = simulation->GetItemList(CLogItem::kItemType);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0]->GetName(0), QString("global"));
    EXPECT_EQ(logs[0]->GetHistoryColumnNames(), (QStringList{"ITER", "RESID"}));
    EXPECT_EQ(logs[0]->GetHistoryRowCount(), 3);

    // The run goes on to step 300, then the panel's refresh button with the
    // first choice.
    QFile goOn(Path("go_on"));
    ASSERT_TRUE(goOn.open(QIODevice::WriteOnly));
    goOn.close();
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));
    ASSERT_TRUE(QFileInfo::exists(Path("global_n-300.q")));
    auto *panel = dynamic_cast<CItemPanel *>(
        CSimulationManager::Instance()->FindViewObject(m_nViewId, simulation->GetSimulationId()));
    ASSERT_NE(panel, nullptr);
    auto *refresh = panel->findChild<QAbstractButton *>("m_pRefreshSimulationB");
    ASSERT_NE(refresh, nullptr);
    prompts.Answer(0);
    refresh->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Prompts().last().options,
              (QStringList{"Load additional transient data", "Reload all simulations' data"}));
    EXPECT_EQ(Times(*simulation), (QVector<double>{100.0, 200.0, 300.0}));
}
} // namespace

namespace
{
// An analysed run cannot be saved ("Save" is greyed): the solver dock and
// the docks of its zones and boundary conditions show what the run used
// without taking an edit, so that closing it loses nothing unasked.
TEST_F(FrisaRunResultsWindowTest, AnAnalysedRunShowsItsSettingsWithoutTakingEdits)
{
    ASSERT_TRUE(m_Folder.isValid());
    WriteResults(m_Folder.path());
    ASSERT_NE(NewSimulation("Frisa"), nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{m_Folder.path()});
    ASSERT_TRUE(TriggerEntry(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(ActiveSimulation());
    ASSERT_NE(simulation, nullptr);
    ASSERT_FALSE(simulation->IsSetUp());
    QAction *save = ShownMenuAction("Save");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());

    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Simulation", "Solver..."})));
    auto *solverDock = m_Window->findChild<CSolverDataDock *>();
    ASSERT_NE(solverDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return solverDock->isVisible(); }));
    for (const char *name : {"m_pTemperatureE", "m_pInitialMFCFLE", "m_pReferenceAreaE", "m_pTimeMarchingCB"}) {
        auto *widget = solverDock->findChild<QWidget *>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->isEnabled()) << name;
    }

    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_FALSE(zones.isEmpty());
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    auto *zone = static_cast<CZone *>(zones.first());
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, zone->GetMainSelectable(m_nViewId)));
    auto *zoneDock = m_Window->findChild<CZoneDataDock *>();
    ASSERT_NE(zoneDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return zoneDock->isVisible(); }));
    for (const char *name : {"m_pToleranceE", "m_pChimeraToleranceE", "m_pNameE"}) {
        auto *widget = zoneDock->findChild<QWidget *>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->isEnabled()) << name;
    }
}
} // namespace
