// The Frisa module in the real main window: a new simulation from "New
// Simulation..." shows the module's tab, menus and toolbars, another
// module's simulation hides them, an unsaved simulation is asked about when
// the window closes, the stored default solver reaches new simulations, and
// Export > Input File... writes a new simulation's solver and geometry files;
// Import > Plot3D... makes zones the pane draws, and a Wall on a zone's face
// is one undo step.
#include "support/gui/CModuleWindowFixture.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/mainwindow/ProductVersion.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "modules/frisa/model/CZone.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidgetItem>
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

    // The shown entry at the end of the path of captions from the menu bar
    // down through shown submenus, or null.
    QAction *ShownEntry(const QStringList &path) const
    {
        QList<QAction *> level = m_Window->menuBar()->actions();
        QAction *found = nullptr;
        for (const QString &caption : path) {
            found = nullptr;
            for (QAction *action : level) {
                if (action->text() == caption && action->isVisible()) {
                    found = action;
                    break;
                }
            }
            if (!found)
                return nullptr;
            level = found->menu() ? found->menu()->actions() : QList<QAction *>();
        }
        return found;
    }
    QAction *ShownExportEntry(const QString &text) const { return ShownEntry({"File", "Export", text}); }

    // The shown pane drawn anew: the pixels that are not background.
    int ScenePixels()
    {
        COpenGLDrawer *view = m_Window->findChild<COglViewer *>()->m_pDrawer;
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = view->grabFramebuffer();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    }

    QVector<ISelectable *> Selected(const CFrisaSimulation &simulation, qint64 mask) const
    {
        return CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, simulation.GetSimulationId(), mask);
    }

    QVector<ISelectable *> ItemSelectables(const CItem &item, qint64 mask) const
    {
        return CSelectableManager::Instance()->GetItemSelectables(m_nViewId, item.GetSimulationId(), item.GetId(),
                                                                  mask);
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

TEST_F(FrisaModuleWindowTest, ImportedZonesAreDrawnAndAWallOnAPickedFaceIsOneUndoStep)
{
    UsePlainBackground();
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    CPlot3DWindowScene scene;
    ASSERT_TRUE(scene.WriteWing(m_Folder.path()));
    QAction *importPlot3D = ShownEntry({"File", "Import", "Plot3D..."});
    ASSERT_NE(importPlot3D, nullptr);
    ASSERT_TRUE(importPlot3D->isEnabled());

    CScriptedPromptService prompts;
    prompts.Answer(QStringList{scene.grid});
    prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0, 1}}});
    importPlot3D->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Kinds(), (QStringList{"open files", "list"}));
    const QVector<CItem *> items = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(items.size(), 2);
    QVector<CZone *> zones;
    for (CItem *item : items)
        zones.append(dynamic_cast<CZone *>(item));
    ASSERT_NE(zones[0], nullptr);
    ASSERT_NE(zones[1], nullptr);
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
    m_Window->findChild<COglViewer *>()->m_pDrawer->FitToBox(DVector3D{-0.5, -0.5, -0.5},
                                                               DVector3D{9.5, 3.5, 2.5});
    ASSERT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    const int both = ScenePixels();
    for (const CZone *zone : zones) {
        const QVector<ISelectable *> faces = ItemSelectables(*zone, CZone::kFaceMask);
        ASSERT_EQ(faces.size(), 6);
        for (ISelectable *face : faces)
            face->SetVisible(false, false);
        EXPECT_LT(ScenePixels(), both) << zone->GetId();
        for (ISelectable *face : faces)
            face->SetVisible(true, false);
    }

    // The first zone's Imin face picked, then Create > Boundary Condition > Wall.
    ISelectable *imin = nullptr;
    for (ISelectable *face : ItemSelectables(*zones[0], CZone::kFaceMask)) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(face);
        if (surface && surface->GetBlockFace() == 0)
            imin = face;
    }
    ASSERT_NE(imin, nullptr);
    CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(), imin);
    QCoreApplication::processEvents();
    QAction *wall = ShownEntry({"Create", "Boundary Condition", "Wall"});
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->isEnabled());
    wall->trigger();
    QCoreApplication::processEvents();

    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);
    EXPECT_EQ(zones[0]->GetBCType(zones[0]->GetBCIds().first()), 0);
    EXPECT_TRUE(zones[1]->GetBCIds().isEmpty());
    const QVector<ISelectable *> selected = Selected(*simulation, -1);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->GetMask(), CZone::kBCMask);
    EXPECT_EQ(selected.first()->GetItemId(), zones[0]->GetId());
    // What the status bar shows for the patch under the pointer.
    EXPECT_EQ(selected.first()->GetStatusbarString(), "Boundary Wall [Face Imin [Zone: NONAME]]");

    QAction *undo = nullptr;
    for (QAction *action : m_Window->GetWindowActions()) {
        if (action->text() == "Undo")
            undo = action;
    }
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    const QVector<CItem *> after = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(after.size(), 2);
    for (CItem *item : after) {
        const auto *zone = dynamic_cast<const CZone *>(item);
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->GetBCIds().isEmpty());
        EXPECT_TRUE(ItemSelectables(*item, CZone::kBCMask).isEmpty());
    }
}

} // namespace
