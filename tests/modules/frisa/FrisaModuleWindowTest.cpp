// The Frisa module in the real main window: a new simulation from "New
// Simulation..." shows the module's tab, menus and toolbars, another
// module's simulation hides them, an unsaved simulation is asked about when
// the window closes, the stored default solver reaches new simulations, and
// Export > Input File... writes a new simulation's solver and geometry files;
// Import > Plot3D... makes zones the pane draws, a face picked in the pane
// takes a Wall (one undo step) or a Periodic BC drawn at both ends of its
// direction.
#include "support/gui/CModuleWindowFixture.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/ProductVersion.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"
#include "support/view/FittedView.h"
#include "support/view/ViewInput.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidgetItem>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace
{
// Exercises the Frisa module through the real window as a user would: tool button, menus, pane,
// docks, tabs and scripted dialogs. The fixture stores a default solver path before the window is
// made, and its helpers import a two-block wing, turn the view, and pick a face by hovering over a
// known edge point. Drawing is judged by counting pixels that differ from the background, so those
// tests first set a plain one. The tests share the window and the simulation and selection
// managers, and they process events after a trigger before they look at its result.
const QString kSolverPath = QStringLiteral("/opt/frisa/bin/frisa_solver");

class FrisaModuleWindowTest : public CModuleWindowFixture
{
protected:
    // Written to the store only: the window reads it when it is made.
    void PrepareSettings() override
    {
        // This path comes back in the test of the stored default solver, which compares it with a
        // new simulation's "Run.SolverPath".
        CPreferences::Instance().SetString(QStringLiteral("Frisa.DefaultFrisaExec"), kSolverPath, QString());
        ASSERT_TRUE(CPreferences::Instance().Save(CPreferences::SettingsOrganisation(),
                                                  CPreferences::SettingsApplication()));
        // Drops the values held in memory once they are saved. Without it a new simulation could
        // get the path from memory, and the test would say nothing about the stored one.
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
            // isHidden() tells whether the bar itself was hidden. isVisible() would also be false
            // when a parent is not shown.
            if (!toolBar->isHidden())
                names.append(toolBar->objectName());
        }
        return names;
    }

    // The cast of a null pointer is null, so one check by the caller covers both a simulation that
    // was not made and one of another type.
    CFrisaSimulation *NewFrisaSimulation() { return dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa")); }

    // The shown entry at the end of the path of captions from the menu bar
    // down through shown submenus, or null.
    QAction *ShownEntry(const QStringList &path) const { return ShownMenuPath(*m_Window, path); }
    QAction *ShownExportEntry(const QString &text) const { return ShownEntry({"File", "Export", text}); }

    // The shown pane drawn anew: the pixels that are not background.
    int ScenePixels()
    {
        COpenGLDrawer *view = m_Window->findChild<COglViewer *>()->m_pDrawer;
        // The views are updated and pending events handled before the grab, so the image shows the
        // latest visibility and items.
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = view->grabFramebuffer();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        // The comparison adds 1 for a differing pixel and 0 for an equal one. The count means
        // something only after UsePlainBackground(), since each pixel is compared with the one
        // colour kBackground.
        return count;
    }

    static void ExpectShownWhole(const COpenGLDrawer &view, const QVector<DVector3D> &points)
    {
        // The helper returns the points that fall outside the view, so an empty list means that
        // the whole set is shown, and a failure prints the ones that are not.
        const QStringList outside = PointsOutsideView(view, points);
        EXPECT_TRUE(outside.isEmpty()) << outside.join('\n').toStdString();
    }

    QVector<ISelectable *> Selected(const CFrisaSimulation &simulation, qint64 mask) const
    {
        // The mask filters by kind of selectable. A caller that wants the whole selection passes
        // -1, which has every bit set; kBCMask narrows it to boundary conditions.
        return CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, simulation.GetSimulationId(), mask);
    }

    QVector<ISelectable *> ItemSelectables(const CItem &item, qint64 mask) const
    {
        return CSelectableManager::Instance()->GetItemSelectables(m_nViewId, item.GetSimulationId(), item.GetId(),
                                                                  mask);
    }

    COpenGLDrawer *View() const { return m_Window->findChild<COglViewer *>()->m_pDrawer; }

    // A new BC opens in its dock, which narrows the pane: closed with its
    // Close button, as a user does to get the pane back.
    // "Import" > "Plot3D..." on the two-block wing, both blocks kept; the
    // zones, the view turned about the vertical so that the first zone's I
    // faces (x = 0 and x = 4) face it.
    QVector<CZone *> ImportWing(CFrisaSimulation &simulation)
    {
        CPlot3DWindowScene scene;
        QAction *importPlot3D = ShownEntry({"File", "Import", "Plot3D..."});
        // ASSERT macros cannot be used in a function that returns a value, so a failed step gives
        // an empty vector, and the callers' check for two zones reports it.
        if (!scene.WriteWing(m_Folder.path()) || !importPlot3D || !importPlot3D->isEnabled())
            return {};
        CScriptedPromptService prompts;
        // Answers are taken in the order of the dialogs: first the grid file, then the block
        // chooser, where rows 0 and 1 keep both blocks.
        prompts.Answer(QStringList{scene.grid});
        prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0, 1}}});
        importPlot3D->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Kinds(), (QStringList{"open files", "list"}));
        QVector<CZone *> zones;
        for (CItem *item : simulation.GetItemList(CZone::kItemType)) {
            // The cast drops an item that is not a CZone, so the result holds no null pointers.
            if (auto *zone = dynamic_cast<CZone *>(item))
                zones.append(zone);
        }
        // The box reaches half a unit beyond the zones: the first one spans 0 to 4 in x, 0 to 3 in
        // y and 0 to 2 in z.
        View()->FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{9.5, 3.5, 2.5});
        // The pivot (2, 1.5, 1) is the centre of the first zone, so the turn leaves that zone in
        // place in the view.
        View()->RotateAboutPoint(DVector3D{2.0, 1.5, 1.0}, DVector3D{0.0, 1.0, 0.0}, kTurn);
        return zones;
    }

    ISelectable *FaceSelectable(const CZone &zone, qint64 face) const
    {
        for (ISelectable *selectable : ItemSelectables(zone, CZone::kFaceMask)) {
            const auto *surface = dynamic_cast<const CSurfaceSelectable *>(selectable);
            // Faces are told apart by their block face number; the tests pass 0 for Imin. Null is
            // returned when no surface of the zone has the number.
            if (surface && surface->GetBlockFace() == face)
                return selectable;
        }
        return nullptr;
    }

    // The pointer over the first zone's Imin face where it meets Kmin (faces
    // are drawn as outlines), Toggle Hover
    // (the space key) pressed until a wanted candidate is highlighted; that
    // candidate, or null.
    ISelectable *HoverOnIminEdge(const std::function<bool(const ISelectable &)> &wanted)
    {
        COpenGLDrawer *view = View();
        // Drawn once before the pointer moves, so that the projection and the hover refer to the
        // present scene and pane size, for example after a dock was closed.
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        QCoreApplication::processEvents();
        view->grabFramebuffer();
        if (!MovePointer(view, view->ProjectToWidget(kIminEdge)))
            return nullptr;
        // value() gives null for an index outside the list, so no hover at all reads as a null
        // candidate instead of an invalid access.
        const auto current = [view] { return view->GetHoverCandidates().value(int(view->GetHoverIndex())); };
        // At most one key press for each candidate: with three of them the loop ends after three
        // presses, a full round, even if none is wanted.
        for (int n = 0; n < view->GetHoverCandidates().size() && current() && !wanted(*current()); ++n)
            QTest::keyClick(view, Qt::Key_Space);
        ISelectable *hovered = current();
        // The loop may also end because the presses ran out, so the candidate is tested once more
        // before it is returned.
        return hovered && wanted(*hovered) ? hovered : nullptr;
    }

    // The wanted candidate under the pointer clicked, as a user picks it.
    ISelectable *PickOnIminEdge(const std::function<bool(const ISelectable &)> &wanted)
    {
        // The click follows only when the wanted candidate is the highlighted one. Otherwise
        // nothing is clicked, the selection stays as it was, and the caller gets null.
        ISelectable *picked = HoverOnIminEdge(wanted);
        if (picked)
            QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, View()->ProjectToWidget(kIminEdge));
        QCoreApplication::processEvents();
        return picked;
    }

    // Drawn pixels within five of the point's pixel.
    int PixelsAround(const DVector3D &point)
    {
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = View()->grabFramebuffer();
        // ProjectToWidget gives widget coordinates, while the grabbed image is in device pixels.
        // With a ratio of 2, the point (100, 50) lies at pixel (200, 100) of the image.
        const QPoint centre = View()->ProjectToWidget(point) * image.devicePixelRatio();
        int count = 0;
        // Scans a square of 11 by 11 pixels, so the count is at most 121. valid() is tested before
        // the colour is read, because a point near the border puts part of the square outside the
        // image.
        for (int y = centre.y() - 5; y <= centre.y() + 5; ++y)
            for (int x = centre.x() - 5; x <= centre.x() + 5; ++x)
                count += image.valid(x, y) && image.pixelColor(x, y) != kBackground;
        return count;
    }

    // Used by ImportWing. Point picks depend on it, since the edge at kIminEdge has to stay in
    // sight after the turn.
    static constexpr double kTurn = 40.0;
    // x = 0 lies on Imin and z = 0 on Kmin, so the point is on their common edge, where an outline
    // is drawn. y = 1.5 is halfway along the edge from 0 to 3, away from the corners where a third
    // face would meet it.
    static inline const DVector3D kIminEdge{0.0, 1.5, 0.0};

    static QStringList Lines(const QString &fileName)
    {
        QFile file(fileName);
        // An unreadable file gives one line that names it, so the path appears in the message of a
        // comparison that fails on it.
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<cannot read %1>").arg(fileName)};
        // The file is opened without text translation, so a carriage return would stay at the end
        // of its line and count as a difference.
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    }

    // The written file against the expected one: equal line by line, but
    // for the version and the time of writing.
    static void ExpectLikeExpected(const QString &written, const QString &expectedName)
    {
        SCOPED_TRACE(expectedName.toStdString());
        QStringList expected = Lines(QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/") + expectedName);
        const QStringList lines = Lines(written);
        // Stops before the lists are indexed together; a missing or extra line is reported as a
        // size difference.
        ASSERT_EQ(lines.size(), expected.size());
        // The stored file holds a placeholder in its first line. Filling in the built version
        // keeps that line in the exact comparison without a new expected file for each version.
        expected[0].replace(QStringLiteral("<version>"), QLatin1String(kProductVersion));
        const QRegularExpression createdOn(QStringLiteral("^#\\t Created on \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));
        EXPECT_TRUE(createdOn.match(lines.at(1)).hasMatch()) << lines.at(1).toStdString();
        for (int n = 0; n < lines.size(); ++n) {
            // The second line holds the time of writing and was matched by its pattern above. The
            // message adds 1 to n, so it counts lines from 1.
            if (n == 1)
                continue;
            EXPECT_EQ(lines.at(n).toStdString(), expected.at(n).toStdString()) << "line " << n + 1;
        }
    }

    // The directory goes away with the fixture, so each test starts with an empty one, and checks
    // on its file list see just that test's files.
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
    // If no button had that caption, the loop would check nothing and pass. This line makes the
    // test fail in that case.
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
    // The tab shows the simulation's name "FRISA", while the entry that makes it is captioned
    // "Frisa".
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
    // Both modules bring a "Create" menu and a "CreateToolbar", so the count has to be exactly 1:
    // 2 would mean that Frisa's own stayed shown, 0 that the other module's did not appear.
    EXPECT_EQ(ShownMenus().count("Create"), 1);
    EXPECT_EQ(ShownToolBars().count("CreateToolbar"), 1);

    // Switching back shows that the menus and toolbars were hidden and not lost.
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
    // No to "Continue?" refuses the close, so close() returns false and the window stays visible.
    prompts.Answer(int(QMessageBox::No));
    EXPECT_FALSE(m_Window->close());
    EXPECT_TRUE(m_Window->isVisible());
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().text, "Simulation 'FRISA' data is not saved. Continue?");
    // Comparing the pointer shows that the same object is still registered under its id, and not a
    // replacement.
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), simulation);
}

TEST_F(FrisaModuleWindowTest, TheStoredDefaultSolverIsANewSimulationsSolverPath)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    // The fallback is an empty string, so a path that did not get through from the store to the
    // new simulation shows as empty in the failure.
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

    // Both prompts are needed for the at(0) and at(1) below, so other kinds or another number of
    // them end the test here.
    ASSERT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
    EXPECT_EQ(prompts.Prompts().at(0).title, "Save Input File");
    EXPECT_EQ(prompts.Prompts().at(0).filter, "All Files (*)");
    EXPECT_EQ(prompts.Prompts().at(1).title, "Export Input File");
    // The folder and the two files, though the new simulation has no folder of its own.
    EXPECT_EQ(prompts.Prompts().at(1).text,
              QStringLiteral("The input file was exported successfully in directory %1:\ncase_solver\ncase_geometry")
                  .arg(QDir::toNativeSeparators(m_Folder.path())));
    // The directory is listed by name, geometry first, whereas the message above names the solver
    // file first.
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
    // With no scripted answer the save dialog counts as cancelled. The export must then stop at
    // once, with no information box and no file.
    exportInput->trigger();
    EXPECT_EQ(prompts.Kinds(), (QStringList{"save"}));
    EXPECT_TRUE(QDir(m_Folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FrisaModuleWindowTest, ImportedZonesAreDrawnAndAWallOnAPickedFaceIsOneUndoStep)
{
    // Has to come before any pixel is counted, because ScenePixels compares with one fixed colour.
    UsePlainBackground();
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWing(*simulation);
    ASSERT_EQ(zones.size(), 2);
    EXPECT_TRUE(zones[0]->GetDimensions().Equals(IVector3D{5, 4, 3}));
    EXPECT_TRUE(zones[1]->GetDimensions().Equals(IVector3D{3, 3, 2}));

    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    for (const CZone *zone : zones) {
        const ISelectable *main = zone->GetMainSelectable(m_nViewId);
        ASSERT_NE(main, nullptr);
        EXPECT_NE(panel->FindCategoryEntry(main), nullptr) << zone->GetId();
    }

    // Each zone's faces add to the picture.
    ASSERT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    // The count with everything shown is the yardstick for both passes of the loop below.
    const int both = ScenePixels();
    for (const CZone *zone : zones) {
        const QVector<ISelectable *> faces = ItemSelectables(*zone, CZone::kFaceMask);
        ASSERT_EQ(faces.size(), 6);
        for (ISelectable *face : faces)
            face->SetVisible(false, false);
        // Strictly fewer pixels without this zone's six faces proves that they were drawn. They
        // are shown again afterwards, so the second zone is measured against the same full
        // picture.
        EXPECT_LT(ScenePixels(), both) << zone->GetId();
        for (ISelectable *face : faces)
            face->SetVisible(true, false);
    }

    // The first zone's Imin face picked in the pane, then Create > Boundary Condition > Wall.
    ISelectable *imin = FaceSelectable(*zones[0], 0);
    ASSERT_NE(imin, nullptr);
    // The point lies on an edge that Kmin shares, so the predicate insists on this very face
    // instead of whichever candidate is highlighted first.
    ASSERT_EQ(PickOnIminEdge([imin](const ISelectable &s) { return &s == imin; }), imin);
    // With mask -1 the list holds every kind of selected thing, so equality shows that the click
    // selected the face and nothing else.
    ASSERT_EQ(Selected(*simulation, -1), QVector<ISelectable *>{imin});
    QAction *wall = ShownEntry({"Create", "Boundary Condition", "Wall"});
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->isEnabled());
    wall->trigger();
    QCoreApplication::processEvents();
    // The dock takes width from the pane. It is closed before the hover below, which works on the
    // pane.
    CloseBCDock(*m_Window);

    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);
    // Type 0 is Wall and 4 is Periodic, as the periodic test and the list of type names bear out.
    EXPECT_EQ(zones[0]->GetBCType(zones[0]->GetBCIds().first()), 0);
    EXPECT_TRUE(zones[1]->GetBCIds().isEmpty());
    // Making the BC moved the selection from the face to the new patch. The mask and the item id
    // confirm that it is a BC of the first zone.
    const QVector<ISelectable *> selected = Selected(*simulation, -1);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->GetMask(), CZone::kBCMask);
    EXPECT_EQ(selected.first()->GetItemId(), zones[0]->GetId());
    // The patch under the pointer names itself in the status bar.
    ISelectable *patch = selected.first();
    // The pointer first goes to a corner of the pane, so that the next move to the edge is a real
    // change of position and the hover is worked out again.
    ASSERT_TRUE(MovePointer(View(), QPoint(1, 1)));
    ASSERT_EQ(HoverOnIminEdge([patch](const ISelectable &s) { return &s == patch; }), patch);
    EXPECT_EQ(m_Window->statusBar()->currentMessage(), "Boundary Wall [Face Imin [Zone: NONAME]]");

    QAction *undo = nullptr;
    for (QAction *action : m_Window->GetWindowActions()) {
        if (action->text() == "Undo")
            undo = action;
    }
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    // The zones are fetched again instead of using the earlier pointers, since an undo may put
    // other objects in their place.
    const QVector<CItem *> after = simulation->GetItemList(CZone::kItemType);
    // Both zones are still there after one undo while the BC is gone: the wall was a step of its
    // own, apart from the import.
    ASSERT_EQ(after.size(), 2);
    for (CItem *item : after) {
        const auto *zone = dynamic_cast<const CZone *>(item);
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->GetBCIds().isEmpty());
        EXPECT_TRUE(ItemSelectables(*item, CZone::kBCMask).isEmpty());
    }
}

TEST_F(FrisaModuleWindowTest, APeriodicBCShowsBothEndsOfItsDirectionUntilItBecomesAWall)
{
    UsePlainBackground();
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWing(*simulation);
    ASSERT_EQ(zones.size(), 2);
    ISelectable *imin = FaceSelectable(*zones[0], 0);
    ASSERT_NE(imin, nullptr);
    ASSERT_EQ(PickOnIminEdge([imin](const ISelectable &s) { return &s == imin; }), imin);
    QAction *periodic = ShownEntry({"Create", "Boundary Condition", "Periodic"});
    ASSERT_NE(periodic, nullptr);
    periodic->trigger();
    QCoreApplication::processEvents();
    CloseBCDock(*m_Window);
    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);
    const qint64 bc = zones[0]->GetBCIds().first();
    EXPECT_EQ(zones[0]->GetBCType(bc), 4);

    // Only the patch is drawn: at the Imin end and at the Imax end of the zone.
    for (const CZone *zone : zones) {
        // Face outlines run through both points that are probed below. Hidden, they leave the
        // patch as the one thing that can colour pixels there.
        for (ISelectable *face : ItemSelectables(*zone, CZone::kFaceMask))
            face->SetVisible(false, false);
    }
    const DVector3D iminPoint = kIminEdge;
    const DVector3D imaxPoint{4.0, 1.5, 0.0};
    EXPECT_GT(PixelsAround(iminPoint), 0);
    EXPECT_GT(PixelsAround(imaxPoint), 0);
    ISelectable *patch = Selected(*simulation, CZone::kBCMask).value(0);
    ASSERT_NE(patch, nullptr);
    // A periodic condition holds for a whole direction, so the text names Idim and not the face
    // Imin that was picked.
    EXPECT_EQ(patch->GetStatusbarString(), "Boundary Periodic [Idim]");

    // Changes the type of the existing BC, with the id unchanged, instead of making a new one. The
    // patch has to stay at Imin and vanish from Imax.
    zones[0]->SetBCType(bc, 0);
    EXPECT_GT(PixelsAround(iminPoint), 0);
    EXPECT_EQ(PixelsAround(imaxPoint), 0);
}

} // namespace

TEST_F(FrisaModuleWindowTest, ClosingTheTabOfAnUnsavedSimulationAsksBeforeItsDataIsLost)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    // Run settings typed after the save.
    ExpectTabCloseAsksAboutUnsavedData(*simulation, m_Folder.path(), [](ISimulation &edited) {
        // The value has to differ from the default path that a new simulation already carries;
        // setting the same one would leave the data as saved.
        edited.SetString(QStringLiteral("Run.SolverPath"), QStringLiteral("/opt/other/frisa"), QString());
    });
}

// A simulation without a run folder writes no display file: once saved,
// closing its tab asks nothing.
TEST_F(FrisaModuleWindowTest, ClosingASavedSimulationWithoutARunFolderAsksNothing)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{QDir(m_Folder.path()).filePath("kept")});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QCoreApplication::processEvents();
    // The path is empty until a save has succeeded, so this tells a failed "Save As..." apart from
    // a question asked at closing.
    ASSERT_FALSE(simulation->GetFilePath().isEmpty()) << prompts.Titles().join(", ").toStdString();
    ASSERT_TRUE(CloseTab(id));
    // The single prompt is the file dialog of "Save As...", so closing the tab added none.
    EXPECT_EQ(prompts.Kinds(), QStringList{"save"});
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    EXPECT_TRUE(QDir(m_Folder.path()).entryList({"*.disp"}, QDir::Files).isEmpty());
}

TEST_F(FrisaModuleWindowTest, EachBoundaryConditionEntryMakesTheTypeItNamesAndTheInputFileTakesIt)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWing(*simulation);
    ASSERT_EQ(zones.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    const QStringList entries{"Wall",   "Farfield", "Symmetry",       "Axis", "Intake",
                              "Periodic", "Emesh",  "Omesh", "Pressure Inlet", "None"};
    ISelectable *imin = FaceSelectable(*zones[0], 0);
    ASSERT_NE(imin, nullptr);
    for (const QString &caption : entries) {
        SCOPED_TRACE(caption.toStdString());
        // Each pass picks the face again, because the BC made before took over the selection. The
        // patches pile up on this face, so the wanted face may need more presses of the space key
        // from pass to pass.
        ASSERT_EQ(PickOnIminEdge([imin](const ISelectable &s) { return &s == imin; }), imin);
        QAction *entry = ShownEntry({"Create", "Boundary Condition", caption});
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        QCoreApplication::processEvents();
        // The dock that opens shows the type.
        auto *dock = m_Window->findChild<CBCDataDock *>();
        ASSERT_NE(dock, nullptr);
        auto *type = dock->findChild<QComboBox *>("m_pTypeCB");
        ASSERT_NE(type, nullptr);
        // The caption is compared at three places: in the dock here, then in the zone's stored
        // type, and last in the item panel's row.
        EXPECT_EQ(type->currentText(), caption);
        CloseBCDock(*m_Window);
        // The new BC is read as the last id, since the zone keeps those of the earlier passes.
        const qint64 bc = zones[0]->GetBCIds().last();
        EXPECT_EQ(FrisaBCTypeNames().value(int(zones[0]->GetBCType(bc))), caption);
        const QVector<ISelectable *> selected = Selected(*simulation, CZone::kBCMask);
        ASSERT_EQ(selected.size(), 1);
        const QTreeWidgetItem *listed = panel->FindCategoryEntry(selected.first());
        ASSERT_NE(listed, nullptr);
        // The second column starts with the type and the place, for example "Wall @ I" for the
        // first entry.
        EXPECT_TRUE(listed->text(1).startsWith(caption + " @ I")) << listed->text(1).toStdString();
    }
    // Ten entries on one and the same face give ten BCs: a later one does not replace an earlier
    // one.
    ASSERT_EQ(zones[0]->GetBCIds().size(), entries.size());

    CScriptedPromptService prompts;
    const QString path = QDir(m_Folder.path()).filePath("case");
    prompts.Answer(QStringList{path});
    ShownExportEntry("Input File...")->trigger();
    const QStringList lines = Lines(path + "_geometry");
    // The file writes the two words of "Pressure Inlet" in lower case, joined by a dot.
    EXPECT_TRUE(lines.contains("-bc imin pressure.inlet")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("-bc imin intake")) << lines.join('\n').toStdString();
    // A None BC leaves its face without a condition: no line names it.
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith("-bc") && line.contains("none")) << line.toStdString();
}

TEST_F(FrisaModuleWindowTest, ZoomToFitFromTheMenuAndByAMiddleClickShowsEveryNodeOfTheZones)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    // A 6 km long zone 1000 m from the origin, in metres as CFD cases are.
    SPlot3DTestBlock block;
    // 7 x 3 x 3 nodes make the 63 that are checked after the import.
    block.dims = IVector3D{7, 3, 3};
    block.arrays.assign(3, {});
    for (qint64 k = 0; k < 3; ++k)
        for (qint64 j = 0; j < 3; ++j)
            for (qint64 i = 0; i < 7; ++i) {
                // i runs fastest, the node order of a PLOT3D block. x goes from 1000 at i = 0 to
                // 7000 at i = 6, while y and z reach just 200, so the zone is thirty times as long
                // as it is wide.
                block.arrays[0].push_back(1000.0 + 1000.0 * double(i));
                block.arrays[1].push_back(100.0 * double(j));
                block.arrays[2].push_back(100.0 * double(k));
            }
    const QString grid = QDir(m_Folder.path()).filePath("long.x");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(grid, CPlot3DWriter::SOptions{}, {block}));
    {
        // The block ends the scripted service once the import is done, as no dialog is expected
        // after it.
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{grid});
        prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0}}});
        ASSERT_TRUE(TriggerEntry(ShownEntry({"File", "Import", "Plot3D..."})));
    }
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 1);
    const QVector<DVector3D> nodes = GridNodes(simulation->GetSimulationId(), zones.first()->GetId());
    ASSERT_EQ(nodes.size(), 63);
    COpenGLDrawer *view = View();
    CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
    QCoreApplication::processEvents();
    // Draws the imported zone once before the view is turned and fitted.
    view->grabFramebuffer();

    QAction *fit = WindowAction(*m_Window, QStringLiteral("Zoom To Fit"));
    ASSERT_NE(fit, nullptr);
    // Turned about two axes and moved off: the zone's long axis points into the screen.
    view->RotateAboutPoint(DVector3D{4000.0, 100.0, 100.0}, DVector3D{0.0, 1.0, 0.0}, 60.0);
    // The pivot (4000, 100, 100) is the middle of the zone, since x runs from 1000 to 7000 and y
    // and z from 0 to 200.
    view->RotateAboutPoint(DVector3D{4000.0, 100.0, 100.0}, DVector3D{1.0, 0.0, 0.0}, 25.0);
    // A small box far from the zone, which begins at x = 1000, so the menu entry has to bring the
    // nodes back into view by itself.
    view->FitToBox(DVector3D{-20.0, 20.0, -1.0}, DVector3D{-19.0, 21.0, 1.0});
    fit->trigger();
    QCoreApplication::processEvents();
    ExpectShownWhole(*view, nodes);

    view->RotateAboutPoint(DVector3D{4000.0, 100.0, 100.0}, DVector3D{0.0, 0.0, 1.0}, 70.0);
    // Moved off again, because after the first fit the nodes are already in view and the middle
    // click would have nothing to prove.
    view->FitToBox(DVector3D{-20.0, 20.0, -1.0}, DVector3D{-19.0, 21.0, 1.0});
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, QPoint(view->width() / 2, view->height() / 2));
    QCoreApplication::processEvents();
    ExpectShownWhole(*view, nodes);
}

namespace
{
// A text grid passes no block chooser: the import names the reason and
// makes no zone.
TEST_F(FrisaModuleWindowTest, AFormattedGridIsRefusedByImportWithItsReason)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    const QString text = QDir(m_Folder.path()).filePath("text.x");
    CPlot3DWriter::SOptions formatted;
    formatted.formatted = true;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(text, formatted, {CPlot3DWriter::Lattice({4, 4, 2}, 0.0)}));
    const QString binary = QDir(m_Folder.path()).filePath("binary.x");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(binary, CPlot3DWriter::SOptions{}, {CPlot3DWriter::Lattice({3, 3, 2}, 0.0)}));
    // Taken before the loop, so that a refused import that left an undo step behind would show in
    // either pass.
    const int undoSteps = simulation->GetUndoCount();
    // The text grid is tried alone and after a binary one. In both passes the message has to name
    // the text file, and the readable binary file must not yield a zone either.
    for (const QStringList &files : {QStringList{text}, QStringList{binary, text}}) {
        SCOPED_TRACE(files.join(", ").toStdString());
        CScriptedPromptService prompts;
        prompts.Answer(files);
        QAction *importPlot3D = ShownEntry({"File", "Import", "Plot3D..."});
        ASSERT_NE(importPlot3D, nullptr);
        importPlot3D->trigger();
        QCoreApplication::processEvents();
        // No "list" between the two kinds: the refusal comes before the block chooser.
        ASSERT_EQ(prompts.Kinds(), (QStringList{"open files", "critical"}));
        EXPECT_EQ(prompts.Prompts().at(1).title, "Grid File Error");
        EXPECT_EQ(prompts.Prompts().at(1).text,
                  "The selected file is not valid grid file\n\nFormatted PLOT3D grid files cannot be loaded: " + text);
        EXPECT_TRUE(simulation->GetItemList(CZone::kItemType).isEmpty());
        EXPECT_EQ(simulation->GetUndoCount(), undoSteps);
    }
}
} // namespace

// Saved with "Save As...", then exported: the exports change nothing of the
// simulation, so closing its tab asks nothing about unsaved data.
TEST_F(FrisaModuleWindowTest, ASimulationExportedRightAfterItsSaveClosesWithoutAskingAboutUnsavedData)
{
    const struct
    {
        const char *entry;
        const char *name;
    } cases[] = {{"Input File...", "input"}, {"Simulation...", "copy"}, {"Plot3D...", "grid"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // Each export gets a simulation of its own, so what one case does to its data cannot hide
        // in the next.
        CFrisaSimulation *simulation = NewFrisaSimulation();
        ASSERT_NE(simulation, nullptr);
        ASSERT_EQ(ImportWing(*simulation).size(), 2);
        const qint64 id = simulation->GetSimulationId();
        CScriptedPromptService prompts;
        // The prefix keeps the saved file apart from the exported one, for instance "kept-input"
        // and "input" in the same folder.
        prompts.Answer(QStringList{QDir(m_Folder.path()).filePath(QString("kept-%1").arg(c.name))});
        QAction *saveAs = ShownMenuAction("Save As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
        QCoreApplication::processEvents();
        ASSERT_FALSE(simulation->GetFilePath().isEmpty()) << prompts.Titles().join(", ").toStdString();
        QAction *exported = ShownExportEntry(c.entry);
        ASSERT_NE(exported, nullptr);
        prompts.Answer(QStringList{QDir(m_Folder.path()).filePath(c.name)});
        exported->trigger();
        QCoreApplication::processEvents();
        // Prompts from here on belong to the closing of the tab; the file dialogs and messages of
        // the save and the export come before this index.
        const int before = prompts.Prompts().size();
        // Compares the data as it would be saved now with the data of the last save, so a change
        // made by the export shows here even if closing asks nothing.
        EXPECT_EQ(simulation->Save(), simulation->GetSavedData());
        prompts.Answer(1); // "Close", should the display file be asked
        ASSERT_TRUE(CloseTab(id));
        for (int p = before; p < prompts.Prompts().size(); ++p)
            EXPECT_FALSE(prompts.Prompts().at(p).text.contains("not saved")) << prompts.Prompts().at(p).text.toStdString();
        // If the simulation is still registered after its tab is closed, it is discarded, so the
        // next case starts without it.
        if (CSimulationManager::Instance()->FindSimulation(id))
            CSimulationManager::Instance()->DiscardSimulation(id);
    }
}
