// A Frisa run read back through the real window: "Analyze..." -> "Frisa" on
// a run directory whose global log the test writes lists the log's zones,
// body and formation and shows only the wall faces; a folder without a log
// is refused by name. "File" > "Import" > "Global.log..." into a set-up
// simulation adds the log's zones with their BCs, and one Undo takes them
// away again; a file without a run's set-up is refused by name and leaves
// the simulation as it was. Its solver settings reach the exported input
// file. A log cut inside a section is read as far as it goes, and the user
// is told where it ends; a zone whose size line is damaged is left out, by
// that line's number and text, and so is a damaged BC line or BC value, a
// BC line before any zone, a range past the zone and a value given twice.
#include "foundation/ShortenedList.h"
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/mainwindow/ProductVersion.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/chimera/CForcingDataDock.h"
#include "modules/frisa/docks/phantoms/CCylinderDataDock.h"
#include "modules/frisa/docks/zones/CEnvelopeDataDock.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/selectables/CSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace
{
// The helpers write a run into a folder, drive the window's own menus and hand back the boxes
// shown or the simulation made. The base class supplies the window and view id. The void helpers
// use ASSERT, which returns from the helper alone, so a test that must stop there wraps the call
// in ASSERT_NO_FATAL_FAILURE. Helpers with a result report failure through it.
class FrisaGlobalLogWindowTest : public CModuleWindowFixture
{
protected:

    // A run of two zones on the blocks of a grid in the folder: "z1" with a
    // wall and a far field, "z2" with a wall, both in the body "wing" of the
    // default formation.
    void WriteRun(const QString &folder, bool chimera = false)
    {
        // One grid file serves both zones, z1 on block 1 and z2 on block 2. The sizes given to
        // Zone below repeat the block sizes written here, 3x3x3 and 4x3x2, so change both
        // together.
        const QString grid = folder + "/grid.x";
        ASSERT_TRUE(CFrisaRunWriter::WriteGrid(grid, {{3, 3, 3}, {4, 3, 2}}));
        CFrisaRunWriter run;
        run.Zone("z1", {3, 3, 3}, grid, 1)
            .Line("# Kmin; i=1,3; noslip")
            .Line("# Kmax; i=1,3; riemann")
            .Zone("z2", {4, 3, 2}, grid, 2)
            .Line("# Jmin; i=1,4; impermeable");
        // These sections go between the zones and the body list, so the chimera set-up names zones
        // that the log has already described.
        if (chimera)
            WriteChimeraSetUp(run);
        // Both zones stand under "wing", which is why the tests expect z2's parent to be the one
        // body and a second import to bring a second body with its own two zones.
        run.Section("### Chimera #####", {"# body: wing", "# zone: z1", "# zone: z2"});
        run.Section("# Transformations for :  ",
                    {"# Transformations for formation: formation ", "# Transformations for body: wing "});
        run.Residuals(20);
        ASSERT_TRUE(CFrisaRunWriter::WriteLog(folder + "/global.log", {run.Run()}));
    }

    // An envelope of z1 cutting z2, an overlap of z1's Imax face kept
    // against z2's Jmin face, a cylinder cutting z1, and cut rules of z1
    // that disagree.
    static void WriteChimeraSetUp(CFrisaRunWriter &run)
    {
        // The box spans i and j from 1 to 3 at k=1. The "kill" line of z1 further down repeats the
        // same corners, so the import is expected to end with one envelope, not two.
        run.Section("### Legends", {"# Envelope z1: kill [1,1,1-3,3,1]", "# z2"});
        // The ranges fit the two faces: Imax of z1 has 3 by 3 nodes in j and k, Jmin of z2 has 4
        // by 2 in i and k. The kept side comes first and becomes the first zone of the forcing.
        run.Section("## Overlaps", {"# Overlap Algorithm: force.seek", "#   Keeping: imax; j=1,3; k=1,3; z1 : kept",
                                    "#   Removing : jmin; i=1,4; k=1,2; z2 : removed"});
        // The four radii all differ, so a swapped pair would show in the dock. For z1,
        // "do.not.cut.me.with: all.bodies" stands against "entity cut by: wing", which gives the
        // conflict message the test looks for in the terminal.
        run.Section("##### ## Chimera #####",
                    {"# phantom: tube", "#   cut.holes.in: z1", "#   cylinder kill", "#     c1 = 0, 0, 0",
                     "#     c2 = 0, 0, 2", "#     rmax1 = 0.5", "#     rmax2 = 0.6", "#     rmin1 = 0",
                     "#     rmin2 = 0.1", "# zone: z1", "#   kill: [1,1,1]-[3,3,1]",
                     "#   do.not.cut.me.with: all.bodies", "#   entity cut by: wing"});
    }

    QStringList TerminalLines() const
    {
        // The cast gives null when the dock is absent or of another class. The result is then an
        // empty list, so a search for a message fails instead of crashing.
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal ? terminal->m_pTextBox->toPlainText().split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    // A run of one zone whose echo holds the physics, scheme, tricks and
    // CFL schedule of the run.
    void WriteSolverRun(const QString &folder)
    {
        // One zone is enough here, since the test looks at the solver part of the export. The
        // settings below are matched by the stored file imported_log_solver, so a changed value
        // needs that file changed too.
        const QString grid = folder + "/grid.x";
        ASSERT_TRUE(CFrisaRunWriter::WriteGrid(grid, {{3, 3, 3}}));
        CFrisaRunWriter run;
        run.Zone("z1", {3, 3, 3}, grid, 1).Line("# Kmin; i=1,3; noslip");
        run.Section("## Equation Set",
                    {"# Set: turbulent", "# Turbulence Model: tnt", "# No Low-Mach preconditioning"});
        run.Section("## Scheme",
                    {"# MF/NS Scheme: ddadii with 3", "# Convection RHS: maps delta = 0.25", "# Order: uw3.char"});
        run.Section("### Tricks", {"# sor.mf : 1.2", "# p > 0.5"});
        // The schedule has two steps, iteration 1 to 5 linear from 100 and 5 to 10 exponential
        // from 300, and the CFL(TRB) entry refers back to CFL(MF) instead of giving numbers.
        run.Section("## Step / Iteration", {"# Iterations: 500", "# CFL(MF):", "# [1] -> 100 [5] linear",
                                            "# [5] -> 300 [10] exponential", "# CFL(TRB):", "# = CFL(MF)"});
        run.Residuals(5);
        ASSERT_TRUE(CFrisaRunWriter::WriteLog(folder + "/global.log", {run.Run()}));
    }

    // Runs a menu or tool button action and lets the window settle. It returns a value, so it
    // can't use ASSERT: a null action is recorded as a failure and gives false, and callers put
    // the call in ASSERT_TRUE.
    bool Trigger(QAction *action)
    {
        EXPECT_NE(action, nullptr);
        if (!action)
            return false;
        action->trigger();
        // Handles events the action has posted, so that what follows sees the window after them.
        QCoreApplication::processEvents();
        return true;
    }

    // An item counts as listed when it has a main selectable in the test's view and the panel has
    // an entry for it. An item without a selectable in that view gives false.
    bool Listed(const CItemPanel &panel, const CItem &item) const
    {
        const ISelectable *selectable = item.GetMainSelectable(m_nViewId);
        return selectable && panel.FindCategoryEntry(selectable);
    }

    // The active simulation's "File" > "Import" > "Global.log..." of the
    // folder's log; the kinds of the boxes it showed.
    QStringList ImportLog()
    {
        // The service lives for this one import, so the kinds returned hold nothing from earlier
        // steps. The answer must be queued before the action runs, because the file box opens
        // inside it.
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{m_Folder.filePath("global.log")});
        // "missing" is no kind of box, so a menu entry that can't be found fails the caller's
        // comparison with a readable word.
        if (!Trigger(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})))
            return {"missing"};
        return prompts.Kinds();
    }

    // The run of WriteRun in the named folder with its line `sound`
    // replaced by the bytes; the line number of the replaced line, 0 when
    // the run could not be written.
    int WriteDamagedRun(const QString &run, const QByteArray &sound, const QByteArray &replacement)
    {
        if (!QDir().mkpath(run))
            return 0;
        // If an ASSERT in WriteRun fails, control still comes back here. The log is then not
        // written, the open below fails and the result is 0.
        WriteRun(run);
        QFile file(run + "/global.log");
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        QByteArray bytes = file.readAll();
        file.close();
        // Takes the first match in the file. A line that occurs for both zones would therefore be
        // damaged in z1; "# zone size: 4 x 3 x 2" is z2's own because z1 is 3 x 3 x 3.
        const int at = bytes.indexOf(sound);
        if (at < 0)
            return 0;
        bytes.replace(at, sound.size(), replacement);
        // Truncate matters when the replacement is shorter than the sound line, or old bytes would
        // stay at the end. The file is closed when the function returns, so the log is complete
        // before a caller analyses it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
        return bytes.left(at).count('\n') + 1;
    }

    // "Analyze..." > "Frisa" of the run, which warns once; the simulation
    // made, and the warning's text in text.
    CFrisaSimulation *AnalyzeWithWarning(const QString &run, QString &text)
    {
        // Answers one directory box. Null comes back when the menu entry is absent or the active
        // simulation is no Frisa one, so callers check the pointer before use.
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{run});
        if (!Trigger(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")))
            return nullptr;
        // The whole list is compared, so a second warning fails too. This is how the damaged-line
        // tests show that many faults share one box.
        EXPECT_EQ(prompts.Kinds(), (QStringList{"directory", "warning"})) << prompts.Titles().join(", ").toStdString();
        EXPECT_EQ(prompts.Titles().value(1), QString("Analyze Simulation"));
        // Index 1 is the warning, after the directory box. value() gives an empty prompt when
        // there is none, so the text is then empty and the test goes on to report it.
        text = prompts.Prompts().value(1).text;
        return dynamic_cast<CFrisaSimulation *>(ActiveSimulation());
    }

    // Index n holds line n + 1. A file ending in a line end yields a last empty entry, so joining
    // the list with '\n' gives the same text back. A file that can't be opened gives an empty
    // list.
    static QStringList FileLines(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n') : QStringList();
    }

    // Removed with its contents when the fixture goes. GoogleTest makes a new fixture for each
    // test, so tests may reuse names such as "global.log" without meeting each other's files.
    QTemporaryDir m_Folder;
};

TEST_F(FrisaGlobalLogWindowTest, AnalysingARunListsItsItemsAndShowsOnlyTheWalls)
{
    const QString run = m_Folder.filePath("run1");
    ASSERT_TRUE(QDir().mkpath(run));
    WriteRun(run);
    CScriptedPromptService prompts;
    // Queued before the trigger, since the directory box asks for its answer while the action is
    // still running.
    prompts.Answer(QStringList{run});
    ASSERT_TRUE(Trigger(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(ActiveSimulation());
    ASSERT_NE(simulation, nullptr) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(prompts.Kinds().value(0), QString("directory"));
    EXPECT_FALSE(prompts.Titles().contains("Analyze Error"));

    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    const QVector<CItem *> bodies = simulation->GetItemList(CBody::kItemType);
    const QVector<CItem *> formations = simulation->GetItemList(CFormation::kItemType);
    // The sizes are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(zones.size(), 2);
    ASSERT_EQ(bodies.size(), 1);
    ASSERT_EQ(formations.size(), 1);
    // The log calls it "formation", yet the item carries the default formation's name: the run's
    // zones belong to the default one and no second formation is made.
    EXPECT_EQ(formations[0]->GetName(0), QString("Default Formation"));
    EXPECT_EQ(bodies[0]->GetParentId(), formations[0]->GetId());
    EXPECT_EQ(zones[1]->GetParentId(), bodies[0]->GetId());
    EXPECT_EQ(zones[0]->GetGridStatus(), -1);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    for (const CItem *item : zones + bodies + formations)
        EXPECT_TRUE(Listed(*panel, *item)) << item->GetName(0).toStdString();

    // The walls are shown, shaded; the far field and the zones' own faces
    // are not.
    auto *z1 = static_cast<CZone *>(zones[0]);
    // BC ids start at 1 and follow the order of the lines under the zone: 1 is the noslip Kmin, 2
    // the riemann Kmax. The lookups below rest on this.
    ASSERT_EQ(z1->GetBCIds(), (QVector<qint64>{1, 2}));
    const QVector<CFrisaBCSelectable *> wall = z1->FindBCSelectables(m_nViewId, 1);
    const QVector<CFrisaBCSelectable *> far = z1->FindBCSelectables(m_nViewId, 2);
    ASSERT_EQ(wall.size(), 1);
    ASSERT_EQ(far.size(), 1);
    EXPECT_TRUE(wall[0]->IsVisible(false));
    EXPECT_FALSE(far[0]->IsVisible(false));
    const auto *zoneSelectable = dynamic_cast<const CSelectable *>(z1->GetMainSelectable(m_nViewId));
    ASSERT_NE(zoneSelectable, nullptr);
    EXPECT_FALSE(zoneSelectable->IsVisible(false));
}

TEST_F(FrisaGlobalLogWindowTest, AFolderWithoutLogIsRefusedByName)
{
    const QString run = m_Folder.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(run));
    // Taken before the attempt and compared afterwards, so the check holds however many
    // simulations the window already has.
    const int simulations = CSimulationManager::Instance()->GetSimulationIds().size();
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{run});
    ASSERT_TRUE(Trigger(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
    // Two boxes are expected, the directory choice and the error. The error names the full path of
    // the log it looked for, not just the folder.
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts()[1].title, QString("Analyze Error"));
    EXPECT_EQ(prompts.Prompts()[1].text,
              QString("Failed to analyze simulation. File %1/global.log not found").arg(run));
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds().size(), simulations);
}

TEST_F(FrisaGlobalLogWindowTest, ImportedLogGivesItsBCsToTheNewZoneAndUndoRemovesIt)
{
    WriteRun(m_Folder.path());
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    // Shared by both imports, so the kinds add up: after the second run the list must be "open"
    // twice, with no warning or question about names that already exist.
    CScriptedPromptService prompts;
    const auto import = [&] {
        prompts.Answer(QStringList{m_Folder.filePath("global.log")});
        return Trigger(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."}));
    };
    ASSERT_TRUE(import());
    ASSERT_EQ(simulation->GetItemList(CZone::kItemType).size(), 2);
    // The state that Undo must return to. It is the count after the first import, not zero, as the
    // first import has to survive.
    const int itemsAfterFirst = simulation->GetItemCount();

    // A second import finds only its own "z1".
    ASSERT_TRUE(import());
    EXPECT_EQ(prompts.Kinds(), (QStringList{"open", "open"})) << prompts.Titles().join(", ").toStdString();
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 4);
    // The second import is appended, so the list reads z1, z2, z1, z2 and the two zones named z1
    // stand at 0 and 2. Both must have BC ids 1 and 2: numbering starts anew in the new zone
    // instead of going on in the old one.
    for (const int n : {0, 2}) {
        const auto *zone = static_cast<const CZone *>(zones[n]);
        EXPECT_EQ(zone->GetName(0), QString("z1"));
        EXPECT_EQ(zone->GetBCIds(), (QVector<qint64>{1, 2})) << n;
        // Face 4 belongs to the "# Kmin" line of BC 1, and type 1 on the next line to the
        // "riemann" of BC 2.
        EXPECT_EQ(zone->GetBCFace(1), 4);
        EXPECT_EQ(zone->GetBCType(2), 1);
        EXPECT_EQ(zone->GetGridStatus(), -1);
    }
    const QVector<CItem *> bodies = simulation->GetItemList(CBody::kItemType);
    ASSERT_EQ(bodies.size(), 2);
    // The new zones hang under the new body, not under the first "wing", although the names are
    // the same.
    EXPECT_EQ(bodies[1]->GetChildIds(CZone::kItemType, false), (QVector<qint64>{zones[2]->GetId(), zones[3]->GetId()}));

    ASSERT_TRUE(Trigger(WindowAction(*m_Window, "Undo")));
    EXPECT_EQ(simulation->GetItemCount(), itemsAfterFirst);
}

TEST_F(FrisaGlobalLogWindowTest, ALogCutInsideASectionSaysWhereItEnds)
{
    WriteRun(m_Folder.path());
    const QString path = m_Folder.filePath("global.log");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    // Cut after the first zone's lines, inside the topology section.
    const int last = lines.indexOf("# Kmax; i=1,3; riemann");
    // indexOf gives -1 when the line isn't found. Without this stop the cut would leave an empty
    // log and the test would fail for a misleading reason.
    ASSERT_GT(last, 0);
    // Keeps the entries 0 to last, so the kept log has last + 1 lines. That is also the number the
    // warning must give, as it counts from 1.
    lines = lines.mid(0, last + 1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The line end is added back because join puts none after the last entry. The log then stops
    // between two lines, not within one.
    file.write((lines.join('\n') + '\n').toUtf8());
    file.close();

    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})));
    // A cut log is a warning, not an error: the import still goes through and z1 with its lines is
    // there. The lines of z2 came after the cut, so one zone is expected.
    ASSERT_EQ(prompts.Kinds(), (QStringList{"open", "warning"}));
    EXPECT_EQ(prompts.Titles().value(1), QString("Import Global Log"));
    EXPECT_EQ(prompts.Prompts().value(1).text.toStdString(),
              QString("The global log %1 ends early, at line %2 inside the section "
                      "\"##### boundary conditions and grid topology #####\": only what comes before was read.")
                  .arg(path)
                  .arg(last + 1)
                  .toStdString());
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones.first()->GetName(0), QString("z1"));
}

TEST_F(FrisaGlobalLogWindowTest, ImportingALogWithoutSetUpSaysSoAndKeepsTheSimulation)
{
    WriteRun(m_Folder.path());
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    // A good import comes first so that there are items to keep and an undo step to compare with.
    prompts.Answer(QStringList{m_Folder.filePath("global.log")});
    ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})));
    const int items = simulation->GetItemCount();

    // A run's residual file, chosen by mistake, holds no set-up.
    const QString residuals = m_Folder.filePath("residuals.log");
    QFile file(residuals);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("  1  1.0e-01\n  2  5.0e-02\n");
    file.close();
    prompts.Answer(QStringList{residuals});
    ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})));
    // One service covers both imports. The single "open" at the start is the good one; the second
    // "open" and the "critical" belong to the residual file.
    EXPECT_EQ(prompts.Kinds(), (QStringList{"open", "open", "critical"}));
    EXPECT_EQ(prompts.Titles().value(2), QString("Import Global Log"));
    EXPECT_TRUE(prompts.Prompts().value(2).text.contains(residuals));
    EXPECT_EQ(simulation->GetItemCount(), items);

    // The failed import left no undo step: Undo takes the first import away.
    ASSERT_TRUE(Trigger(WindowAction(*m_Window, "Undo")));
    // A step left by the failed import would have been undone instead, and the zones would still
    // be listed.
    EXPECT_TRUE(simulation->GetItemList(CZone::kItemType).isEmpty());
}

TEST_F(FrisaGlobalLogWindowTest, ImportedChimeraSetUpShowsInItsDocksAndTheTerminalUntilUndone)
{
    WriteRun(m_Folder.path(), true);
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const int itemsBefore = simulation->GetItemCount();
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{m_Folder.filePath("global.log")});
    ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})));
    // The conflict between z1's cut rules opens no box. It is reported in the terminal, which is
    // checked near the end.
    EXPECT_EQ(prompts.Kinds(), QStringList{"open"}) << prompts.Titles().join(", ").toStdString();

    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    const QVector<CItem *> forcings = simulation->GetItemList(CForcing::kItemType);
    // Asked for by the type of the phantoms' base, CPhantom. That this phantom is a cylinder shows
    // further down, where the double click brings up the cylinder's dock.
    const QVector<CItem *> phantoms = simulation->GetItemList(CPhantom::kItemType);
    ASSERT_EQ(zones.size(), 2);
    ASSERT_EQ(forcings.size(), 1);
    ASSERT_EQ(phantoms.size(), 1);
    auto *z1 = static_cast<CZone *>(zones[0]);
    ASSERT_EQ(z1->GetEnvelopeCount(), 1);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);

    // The forcing with its two sides and method.
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, forcings[0]->GetMainSelectable(m_nViewId)));
    auto *forcingDock = m_Window->findChild<CForcingDataDock *>();
    ASSERT_NE(forcingDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return forcingDock->isVisible(); }));
    // The kept side of the overlap, z1, must be the first name and the removed side, z2, the
    // second. The log's "force.seek" appears as the method "Seek".
    EXPECT_EQ(forcingDock->findChild<QToolButton *>("m_pName1TB")->text(), zones[0]->GetDisplayName());
    EXPECT_EQ(forcingDock->findChild<QToolButton *>("m_pName2TB")->text(), zones[1]->GetDisplayName());
    EXPECT_EQ(forcingDock->findChild<QComboBox *>("m_pOverlapMethodCB")->currentText(), QString("Seek"));

    // The cylinder with its radii.
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, phantoms[0]->GetMainSelectable(m_nViewId)));
    auto *cylinderDock = m_Window->findChild<CCylinderDataDock *>();
    ASSERT_NE(cylinderDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cylinderDock->isVisible(); }));
    EXPECT_EQ(cylinderDock->findChild<QLineEdit *>("m_pNameE")->text(), QString("tube"));
    // These are rmax2 and rmin2 of the log. They differ from rmax1 = 0.5 and rmin1 = 0, so reading
    // the wrong end of the cylinder would fail.
    EXPECT_DOUBLE_EQ(cylinderDock->findChild<QDoubleSpinBox *>("m_pOuter2E")->value(), 0.6);
    EXPECT_DOUBLE_EQ(cylinderDock->findChild<QDoubleSpinBox *>("m_pInner2E")->value(), 0.1);

    // The envelope of the legends, made a kill box by the zone's options.
    const qint64 envelopeId = z1->GetEnvelopeIds()[0];
    const QVector<CFrisaEnvelopeSelectable *> envelopes = z1->FindEnvelopeSelectables(m_nViewId, envelopeId);
    ASSERT_EQ(envelopes.size(), 1);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, envelopes[0]));
    auto *envelopeDock = m_Window->findChild<CEnvelopeDataDock *>();
    ASSERT_NE(envelopeDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return envelopeDock->isVisible(); }));
    EXPECT_EQ(envelopeDock->GetCurrentEnvelopeId(), envelopeId);
    // The 3 comes from the far corner [3,3,1] of the box; the near corner is 1 in all directions,
    // so mixing the corners up would show.
    EXPECT_EQ(envelopeDock->findChild<QSpinBox *>("m_pJEE")->value(), 3);
    EXPECT_TRUE(envelopeDock->findChild<QCheckBox *>("m_pKillRegionCB")->isChecked());

    // The disagreeing cut rules of z1, in the terminal.
    EXPECT_TRUE(TerminalLines().contains("WARNING: Conflict detected in Zone z1: one rule uses 'all.bodies' or "
                                         "'all.zones', while the other contains also values."))
        << TerminalLines().join('\n').toStdString();

    // Zones, forcing, phantom and the rest came in as one step, so one Undo must bring the item
    // count back to its value before the import.
    ASSERT_TRUE(Trigger(WindowAction(*m_Window, "Undo")));
    EXPECT_EQ(simulation->GetItemCount(), itemsBefore);
    EXPECT_TRUE(simulation->GetItemList(CForcing::kItemType).isEmpty());
    EXPECT_TRUE(simulation->GetItemList(CPhantom::kItemType).isEmpty());
}

TEST_F(FrisaGlobalLogWindowTest, ImportedSolverSettingsReachTheExportedInputFile)
{
    // Needed because a failed ASSERT inside the helper doesn't stop this test by itself.
    ASSERT_NO_FATAL_FAILURE(WriteSolverRun(m_Folder.path()));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);

    CScriptedPromptService importPrompts;
    importPrompts.Answer(QStringList{m_Folder.filePath("global.log")});
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})));
    EXPECT_EQ(importPrompts.Kinds(), (QStringList{"open"})) << importPrompts.Titles().join(", ").toStdString();
    ASSERT_EQ(simulation->GetItemList(CZone::kItemType).size(), 1);

    const QString out = QDir(m_Folder.path()).filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    // A service of its own, so that the kinds checked after the export hold the save box and the
    // closing message and not the import's file box.
    CScriptedPromptService exportPrompts;
    const QString path = QDir(out).filePath("case");
    exportPrompts.Answer(QStringList{path});
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Export", "Input File..."})));
    EXPECT_EQ(exportPrompts.Kinds(), (QStringList{"save", "information"}));
    // The export adds "_solver" to the chosen name. The pair given last puts the current product
    // version in the place of "<version>", so the stored file needn't change with each release.
    ExpectInputFileLines(path + "_solver", QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/imported_log_solver"),
                         {{"<version>", QLatin1String(kProductVersion)}});
}

// Intake and pressure-inlet lines of the log become BCs of those types, and
// the exported input file writes them back.
TEST_F(FrisaGlobalLogWindowTest, IntakeAndPressureInletLinesBecomeTheirBCs)
{
    const QString grid = m_Folder.filePath("grid.x");
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(grid, {{3, 3, 3}}));
    CFrisaRunWriter run;
    // The intake covers the whole Jmin face, the pressure inlet just k = 2 to 3 of Jmax. The two
    // cases are written differently on export, as checked at the end.
    run.Zone("duct", {3, 3, 3}, grid, 1)
        .Line("# Kmin; i=1,3; noslip")
        .Line("# Jmin; i=1,3; intake, p=9e4")
        .Line("# Jmax; k=2,3; pressure.inlet, T=290");
    run.Residuals(5);
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(m_Folder.filePath("global.log"), {run.Run()}));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    // "open" alone means that the import raised no warning, so all three lines were understood.
    EXPECT_EQ(ImportLog(), QStringList{"open"});

    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 1);
    auto *duct = static_cast<CZone *>(zones[0]);
    ASSERT_EQ(duct->GetBCIds(), (QVector<qint64>{1, 2, 3}));
    // Type 7 comes from the "intake" line and 9 from "pressure.inlet". Face 2 is the Jmin of the
    // intake.
    EXPECT_EQ(duct->GetBCType(2), 7);
    EXPECT_EQ(duct->GetBCFace(2), 2);
    EXPECT_EQ(duct->GetBCType(3), 9);
    // The line gives k alone. The start takes k = 2 from it and 1 for i and j, so j is not set to
    // the Jmax plane: the face is kept apart from the range.
    EXPECT_EQ(duct->GetBCStart(3), (IVector3D{1, 1, 2}));
    // The default 0.0 differs from the expected 9e4, so a pressure that was never stored can't
    // pass.
    EXPECT_DOUBLE_EQ(duct->GetDouble("BC.2.Parameter.Pressure", 0.0), 90000.0);
    for (const qint64 bc : {2, 3})
        EXPECT_EQ(duct->FindBCSelectables(m_nViewId, bc).size(), 1) << bc;

    CScriptedPromptService prompts;
    const QString path = m_Folder.filePath("case");
    prompts.Answer(QStringList{path});
    ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Export", "Input File..."})));
    // The BCs are written to the file with the suffix "_geometry" beside the chosen name.
    const QStringList lines = FileLines(path + "_geometry");
    // No range follows "intake", as i = 1 to 3 is the full face. The inlet keeps "k = 2,3" because
    // it covers two of the three k nodes.
    EXPECT_TRUE(lines.contains("-bc jmin intake")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("-bc jmax pressure.inlet k = 2,3")) << lines.join('\n').toStdString();
}

// A zone on a text grid, as a global log may name one: "Plot3D..." and
// "Simulation..." of the export name the zone and the file's reason and
// write nothing.
TEST_F(FrisaGlobalLogWindowTest, ExportsOfAZoneOnATextGridSayWhyAndWriteNothing)
{
    // Each zone gets a file of its own, so both use block 1. z1 stays readable, which shows that
    // one unreadable zone is enough to stop the whole export.
    const QString binary = m_Folder.filePath("grid.x");
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(binary, {{3, 3, 3}}));
    const QString text = m_Folder.filePath("text.x");
    CPlot3DWriter::SOptions formatted;
    formatted.formatted = true;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(text, formatted, {CPlot3DWriter::Lattice({4, 3, 2}, 0.0)}));
    CFrisaRunWriter run;
    run.Zone("z1", {3, 3, 3}, binary, 1).Line("# Kmin; i=1,3; noslip");
    run.Zone("z2", {4, 3, 2}, text, 1).Line("# Kmin; i=1,4; noslip");
    run.Residuals(5);
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(m_Folder.filePath("global.log"), {run.Run()}));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    // The returned kinds are left unchecked here; the zone count below is what this test needs
    // from the import.
    ImportLog();
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 2);
    // The call with two arguments fills %1 and %2 in one go, so a percent sign in the zone's name
    // can't be taken for the place of the path.
    const QString reason = QString("The grid of zone '%1' cannot be read, so no grid file was written.\n\n"
                                   "Formatted PLOT3D grid files cannot be loaded: %2")
                               .arg(zones[1]->GetDisplayName(), text);

    const QString out = m_Folder.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    {
        CScriptedPromptService prompts;
        ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Export", "Plot3D..."})));
        // No save box comes first: this export looks at the grids before it asks for a name. The
        // simulation export below asks first and then reports the same reason.
        ASSERT_EQ(prompts.Kinds(), QStringList{"critical"});
        EXPECT_EQ(prompts.Titles().value(0), QString("Grid File Error"));
        EXPECT_EQ(prompts.Prompts().value(0).text.toStdString(), reason.toStdString());
    }
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{QDir(out).filePath("copy")});
        ASSERT_TRUE(Trigger(ShownMenuPath(*m_Window, {"File", "Export", "Simulation..."})));
        ASSERT_EQ(prompts.Kinds(), (QStringList{"save", "critical"}));
        EXPECT_EQ(prompts.Prompts().value(1).text.toStdString(), reason.toStdString());
    }
    // The folder was made empty for this test, so any file in it would be a leftover of a refused
    // export.
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}
} // namespace

// A zone whose size line is damaged is left out with that line's number and
// text; the other zones are read.
TEST_F(FrisaGlobalLogWindowTest, AZoneWithADamagedSizeLineIsRefusedByItsLine)
{
    struct SCase
    {
        const char *name;
        // Holds bytes and not a C string, because a NUL would end the text early. The NUL case
        // passes its length: 18 characters up to the "3", the NUL and 4 more make 23.
        QByteArray size;
        // The size line as the warning prints it, with a NUL shown as "?".
        QString shown;
    };
    const SCase cases[] = {
        {"a letter", "# zone size: 4 x 3a x 2", "# zone size: 4 x 3a x 2"},
        {"a NUL", QByteArray("# zone size: 4 x 3\0 x 2", 23), "# zone size: 4 x 3? x 2"},
        {"two sizes", "# zone size: 4 x 3", "# zone size: 4 x 3"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own folder, such as "a-letter" for "a letter", so no case reads a
        // log left by another.
        const QString run = m_Folder.filePath(QString::fromLatin1(c.name).replace(' ', '-'));
        const QString path = run + "/global.log";
        // z1 comes before z2 in the log and keeps its sound size line. That it is still read, with
        // its grid status unchanged, is checked at the end of the loop.
        const int line = WriteDamagedRun(run, "# zone size: 4 x 3 x 2", c.size);
        ASSERT_GT(line, 0);
        QString text;
        CFrisaSimulation *simulation = AnalyzeWithWarning(run, text);
        ASSERT_NE(simulation, nullptr);
        EXPECT_EQ(text.toStdString(),
                  QString("In the global log %1:\nZone z2 is not read: its size on line %2, \"%3\", is not three "
                          "whole numbers")
                      .arg(path)
                      .arg(line)
                      .arg(c.shown)
                      .toStdString());
        const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
        ASSERT_EQ(zones.size(), 1);
        EXPECT_EQ(zones.first()->GetName(0), QString("z1"));
        EXPECT_EQ(static_cast<CZone *>(zones.first())->GetGridStatus(), -1);
    }
}

namespace
{
// A damaged BC line, or a BC value that is no finite number, is left out
// with one warning naming the zone, the line and its text; the rest of the
// run is read. Many such lines are named by the first twenty and a count.
TEST_F(FrisaGlobalLogWindowTest, ADamagedBCLineOrValueIsLeftOutByItsLine)
{
    struct SCase
    {
        const char *name;
        QByteArray line;
        QString fault;
        // The BCs z1 keeps, and the temperature and pressure of its second.
        int bcs;
        // 999999 is the default handed to GetDouble below, so expecting it means that the value
        // was left out. In cases with one BC these two fields aren't compared and stand at 0.
        double temperature;
        double pressure;
        int copies;
    };
    // A faulty range drops the whole BC, a faulty value just itself: with T=abc the BC and its
    // p=1e5 stay. In "T=3,5" the comma has no blank after it and so belongs to the value. 1.8e308
    // lies just above the largest double, about 1.797e308. The NUL line is 35 bytes long, counting
    // the NUL.
    const SCase cases[] = {
        {"a reversed range", "# Kmax; i=3,1; riemann",
         "the boundary condition is left out, its range \"i=3,1\" ends before it starts", 1, 0, 0, 1},
        {"no range", "# Kmax; riemann", "the boundary condition is left out, the line gives no index range", 1, 0,
         0, 1},
        {"letters", "# Kmax; i=1,3; riemann, T=abc, p=1e5", "T is left out, \"abc\" is no finite number", 2,
         999999.0, 1e5, 1},
        {"a NUL", QByteArray("# Kmax; i=1,3; riemann, p=1e5, T=3\0", 35), "T is left out, \"3?\" is no finite number",
         2, 999999.0, 1e5, 1},
        {"a decimal comma", "# Kmax; i=1,3; riemann, T=3,5", "T is left out, \"3,5\" is no finite number", 2,
         999999.0, 999999.0, 1},
        {"no blank", "# Kmax; i=1,3; riemann,T=300, p=1e5", "T is left out, no blank stands before \"T=\"", 2,
         999999.0, 1e5, 1},
        {"beyond a double", "# Kmax; i=1,3; riemann, T=288, p=1.8e308",
         "p is left out, \"1.8e308\" is no finite number", 2, 288.0, 999999.0, 1},
        {"many reversed ranges", "# Kmax; i=3,1; riemann",
         "the boundary condition is left out, its range \"i=3,1\" ends before it starts", 1, 0, 0, 23},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString run = m_Folder.filePath(QString::fromLatin1(c.name).replace(' ', '-'));
        const QString path = run + "/global.log";
        QByteArrayList copies;
        for (int n = 0; n < c.copies; ++n)
            copies.append(c.line);
        // The copies replace one line, so the number returned is that of the first copy and copy n
        // stands on line + n.
        const int line = WriteDamagedRun(run, "# Kmax; i=1,3; riemann", copies.join('\n'));
        ASSERT_GT(line, 0);
        QString text;
        CFrisaSimulation *simulation = AnalyzeWithWarning(run, text);
        ASSERT_NE(simulation, nullptr);
        // The size is passed so that the text goes on past a NUL, which the next line turns into
        // the "?" of the warning.
        QString shown = QString::fromLatin1(c.line.constData(), c.line.size());
        shown.replace(QChar(0), QLatin1Char('?'));
        QStringList named;
        // With 23 copies the warning names the first twenty lines one by one and ends with "and 3
        // more". A case with one copy gets no such ending.
        for (int n = 0; n < std::min(c.copies, kShortenedListShown); ++n)
            named.append(QString("Zone z1, line %1, \"%2\": %3").arg(line + n).arg(shown, c.fault));
        QString expected = QString("In the global log %1:\n%2").arg(path, named.join('\n'));
        if (c.copies > kShortenedListShown)
            expected += QString("\n\u2026 and %1 more").arg(c.copies - kShortenedListShown);
        EXPECT_EQ(text.toStdString(), expected.toStdString());

        const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
        ASSERT_EQ(zones.size(), 2);
        const auto *z1 = static_cast<const CZone *>(zones[0]);
        ASSERT_EQ(z1->GetBCCount(), c.bcs);
        // z2 keeps its one Jmin BC in all cases, so reading goes on after the damaged line, even
        // after 23 of them.
        EXPECT_EQ(static_cast<const CZone *>(zones[1])->GetBCCount(), 1);
        // With one BC left there is no BC 2 to ask, as the line that would have made it was
        // dropped.
        if (c.bcs == 2) {
            EXPECT_EQ(z1->GetBCType(2), 1);
            EXPECT_DOUBLE_EQ(z1->GetDouble("BC.2.Parameter.Temperature", 999999.0), c.temperature);
            EXPECT_DOUBLE_EQ(z1->GetDouble("BC.2.Parameter.Pressure", 999999.0), c.pressure);
        }
    }
}
} // namespace

namespace
{
// A BC line before the first zone, a range of 10^18 nodes and a temperature
// given twice: the range is clamped into the zone and the first temperature
// read, and the one warning of the log names each by its line.
TEST_F(FrisaGlobalLogWindowTest, WhatABCLineCannotSayIsNamedInTheOneWarning)
{
    const QString run = m_Folder.filePath("said-twice");
    ASSERT_TRUE(QDir().mkpath(run));
    ASSERT_NO_FATAL_FAILURE(WriteRun(run));
    const QString path = run + "/global.log";
    const QString before = "# Kmax; i=1,3; noslip";
    // 10^18 fits a 64-bit integer but not a 32-bit one, so the warning can repeat the range
    // exactly only if it isn't cut down on the way.
    const QString twice = "# Kmax; i=1,1000000000000000000; riemann, T=300, T=400";
    QStringList lines = FileLines(path);
    // Matches the whole line "# zone z1" that opens the zone. The body list has "# zone: z1" with
    // a colon, which is a different entry.
    const int z1 = lines.indexOf("# zone z1");
    const int riemann = lines.indexOf("# Kmax; i=1,3; riemann");
    ASSERT_GE(z1, 0);
    ASSERT_GT(riemann, z1);
    // Replaced before the insertion, while the index still holds. Inserting at z1 afterwards moves
    // this line down by one.
    lines[riemann] = twice;
    lines.insert(z1, before);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n').toUtf8());
    file.close();

    QString text;
    CFrisaSimulation *simulation = AnalyzeWithWarning(run, text);
    ASSERT_NE(simulation, nullptr);
    const QString zoneLine = QString("Zone z1, line %1, \"%2\": ").arg(riemann + 2).arg(twice);
    // The last two messages concern the same line, so %4 stands twice and is filled with the same
    // start both times. The order is that of the lines in the log, and within one line the range
    // comes before the value.
    EXPECT_EQ(text.toStdString(),
              QString("In the global log %1:\n"
                      "Line %2, \"%3\": the boundary condition is left out, it stands before any zone\n"
                      "%4its range \"i=1,1000000000000000000\" reaches outside the zone's nodes 1 to 3 along i, "
                      "nodes 1 to 3 are kept\n"
                      "%4T is given 2 times, only \"300\" is read")
                  .arg(path)
                  .arg(z1 + 1)
                  .arg(before, zoneLine)
                  .toStdString());

    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 2);
    const auto *zone = static_cast<const CZone *>(zones[0]);
    // Two and not three: the noslip line before the zone was not handed to z1. Type 0 is the
    // noslip of Kmin, type 1 the riemann of the altered line.
    ASSERT_EQ(zone->GetBCCount(), 2);
    EXPECT_EQ(zone->GetBCType(1), 0);
    EXPECT_EQ(zone->GetBCType(2), 1);
    EXPECT_EQ(zone->GetBCStart(2), (IVector3D{1, 1, 1}));
    // i ends at 3 after the clamp from 10^18. j and k, which the line doesn't give, run over the
    // zone's nodes 1 to 3 as well.
    EXPECT_EQ(zone->GetBCEnd(2), (IVector3D{3, 3, 3}));
    EXPECT_DOUBLE_EQ(zone->GetDouble("BC.2.Parameter.Temperature", 999999.0), 300.0);
    EXPECT_EQ(static_cast<const CZone *>(zones[1])->GetBCCount(), 1);
}
} // namespace
