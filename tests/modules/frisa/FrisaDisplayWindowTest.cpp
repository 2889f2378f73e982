// How the view shows a Frisa simulation travels with its files in the real
// main window: a Wall patch hidden on the imported two-zone case stays
// hidden, and the camera comes back, after "Save As...", closing and
// "Open..."; the display file written on closing (in its run folder, and
// under the name chosen) holds the five keys;
// "Export" > "Simulation..." writes a copy that opens on its own grid file.
// The 1,000 streamlines of a display file loaded from the item panel come
// back whole through "Save As...", "Open...", "Save" and "Open..." again.
#include "support/gui/CModuleWindowFixture.h"

#include "core/startup/CWidgetManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/model/simulation/CFrisaDisplayState.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace
{
class FrisaDisplayWindowTest : public CModuleWindowFixture
{
protected:
    COpenGLDrawer &View() const { return *m_Window->findChild<COglViewer *>()->m_pDrawer; }

    static bool Run(QAction *entry)
    {
        if (!entry || !entry->isEnabled())
            return false;
        entry->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    QVector<CZone *> Zones(const ISimulation &simulation) const
    {
        QVector<CZone *> zones;
        for (CItem *item : simulation.GetItemList(CZone::kItemType))
            zones.append(dynamic_cast<CZone *>(item));
        return zones;
    }

    QVector<ISelectable *> Patches(const CZone &zone) const
    {
        return CSelectableManager::Instance()->GetItemSelectables(m_nViewId, zone.GetSimulationId(), zone.GetId(),
                                                                  CZone::kBCMask);
    }

    QJsonObject Camera() const
    {
        QJsonObject camera;
        CWidgetManager::Instance()->GetViewerCameraJson(m_nViewId, camera);
        return camera;
    }

    // A new Frisa simulation with both zones of the wing imported through
    // "File" > "Import" > "Plot3D...".
    CFrisaSimulation *ImportWing()
    {
        auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
        if (!simulation || !m_Scene.WriteWing(m_Folder.path()))
            return nullptr;
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{m_Scene.grid});
        prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0, 1}}});
        EXPECT_TRUE(Run(ShownMenuPath(*m_Window, {"File", "Import", "Plot3D..."})));
        return simulation;
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};

TEST_F(FrisaDisplayWindowTest, AHiddenPatchAndTheCameraComeBackWithTheSimulationFile)
{
    CFrisaSimulation *simulation = ImportWing();
    ASSERT_NE(simulation, nullptr);
    QVector<CZone *> zones = Zones(*simulation);
    ASSERT_EQ(zones.size(), 2);
    View().FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{9.5, 3.5, 2.5});
    View().RotateAboutPoint(DVector3D{2.0, 1.5, 1.0}, DVector3D{0.0, 1.0, 0.0}, 40.0);

    // The first zone's Imin picked in the pane, a Wall made on it, then "Hide".
    const CZone &first = *zones[0];
    const auto isImin = [&first](const ISelectable &selectable) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(&selectable);
        return surface && selectable.GetMask() == CZone::kFaceMask && selectable.GetItemId() == first.GetId() &&
               surface->GetBlockFace() == 0;
    };
    ASSERT_NE(PickInView(View(), m_nViewId, DVector3D{0.0, 1.5, 0.0}, isImin), nullptr);
    ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Wall"})));
    CloseBCDock(*m_Window);
    ASSERT_EQ(Patches(first).size(), 1);
    ASSERT_TRUE(Run(WindowAction(*m_Window, "Hide")));
    auto *patch = dynamic_cast<CSelectable *>(Patches(first).first());
    ASSERT_NE(patch, nullptr);
    ASSERT_FALSE(patch->IsVisible(false));
    const QJsonObject camera = Camera();
    ASSERT_FALSE(camera.isEmpty());

    // "Save As..." case, with a run folder, as an analysed run has: a
    // simulation is asked about its display file when it writes one there.
    simulation->SetString(QStringLiteral("Directory"), m_Folder.path(), QString());
    const QString path = m_Folder.filePath("case");
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        ASSERT_TRUE(Run(WindowAction(*m_Window, "Save As...")));
    }
    ASSERT_TRUE(QFile::exists(path + ".morva"));

    // Closed, its display kept under a name of the user's on the way.
    const QString displayPath = m_Folder.filePath("case.disp");
    {
        CScriptedPromptService prompts;
        prompts.Answer(0);
        prompts.Answer(QStringList{displayPath});
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        ASSERT_NE(tabs, nullptr);
        emit tabs->tabCloseRequested(0);
        QCoreApplication::processEvents();
        ASSERT_EQ(ActiveSimulation(), nullptr);
    }
    QFile display(displayPath);
    ASSERT_TRUE(display.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(display.readAll()).object();
    EXPECT_EQ(root.keys(),
              (QStringList{"userCustomSettings", "userCustomSettings_comment", "version", "viewer", "viewportDisp"}));
    EXPECT_EQ(root.value("version").toDouble(), 1.0);
    const QJsonArray blocks = root.value("viewportDisp").toObject().value("meshBlocks").toArray();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks.at(0).toObject().value("disp").toObject().value("bcs").toArray().size(), 1);

    // The camera moved away, then "File" > "Open..." case.morva.
    View().RotateAboutPoint(DVector3D{2.0, 1.5, 1.0}, DVector3D{1.0, 0.0, 0.0}, 70.0);
    ASSERT_NE(Camera(), camera);
    CScriptedPromptService prompts;
    ISimulation *opened = OpenThroughMenu(prompts, path + ".morva");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(prompts.Kinds(), QStringList{"open"}) << prompts.Titles().join(", ").toStdString();
    zones = Zones(*opened);
    ASSERT_EQ(zones.size(), 2);
    const QVector<ISelectable *> patches = Patches(*zones[0]);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_FALSE(dynamic_cast<CSelectable *>(patches.first())->IsVisible(false));
    EXPECT_TRUE(Patches(*zones[1]).isEmpty());
    EXPECT_EQ(Camera(), camera);

    // "Export" > "Simulation..." case2: a grid file of both zones and a
    // simulation file naming it; the open simulation keeps its own.
    const QStringList gridsBefore{zones[0]->GetString("Grid.RelativeFileName", QString()),
                                  zones[1]->GetString("Grid.RelativeFileName", QString())};
    const QString exported = m_Folder.filePath("case2");
    {
        CScriptedPromptService exportPrompts;
        exportPrompts.Answer(QStringList{exported});
        ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"File", "Export", "Simulation..."})));
        EXPECT_EQ(exportPrompts.Kinds(), QStringList{"save"});
    }
    ASSERT_TRUE(QFile::exists(exported + ".x"));
    ASSERT_TRUE(QFile::exists(exported + ".morva"));
    EXPECT_EQ(opened->GetFilePath(), path + ".morva");
    EXPECT_EQ(zones[0]->GetString("Grid.RelativeFileName", QString()), gridsBefore[0]);
    EXPECT_EQ(zones[1]->GetString("Grid.RelativeFileName", QString()), gridsBefore[1]);

    CScriptedPromptService openPrompts;
    ISimulation *copy = OpenThroughMenu(openPrompts, exported + ".morva");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, opened);
    const QVector<CZone *> copied = Zones(*copy);
    ASSERT_EQ(copied.size(), 2);
    const IVector3D dimensions[] = {{5, 4, 3}, {3, 3, 2}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copied[i]->GetString("Grid.RelativeFileName", QString()), "case2.x");
        EXPECT_EQ(copied[i]->GetInt("Grid.FileIndex", -1), i);
        EXPECT_TRUE(copied[i]->GetTransform().IsIdentity());
        EXPECT_TRUE(copied[i]->GetDimensions().Equals(dimensions[i]));
        IGrid *grid = CGridManager::Instance().GetTransformedGrid(copy->GetSimulationId(), copied[i]->GetId(), 0.0);
        ASSERT_NE(grid, nullptr) << i;
        EXPECT_TRUE(grid->GetFileName().endsWith("case2.x")) << grid->GetFileName().toStdString();
        grid->Dispose();
    }
}
TEST_F(FrisaDisplayWindowTest, TheThousandStreamlinesOfADisplayFileComeBackWithTheSimulationFile)
{
    constexpr int kStreamlines = 1000;
    CFrisaSimulation *simulation = ImportWing();
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(Zones(*simulation).size(), 2);
    const auto streamlines = [this](const ISimulation &shown) {
        return CSelectableManager::Instance()
            ->GetSelectablesByMask(m_nViewId, shown.GetSimulationId(), CFrisaDisplayState::Masks().streamlineMask,
                                   false)
            .size();
    };

    // The item panel's display files button, the file chosen in the dialog.
    const QString displayPath = m_Folder.filePath("many.disp");
    {
        QFile display(displayPath);
        ASSERT_TRUE(display.open(QIODevice::WriteOnly));
        QByteArray text = "{\"version\": 1, \"viewportDisp\": {\"streamlines\": [{}";
        for (int n = 1; n < kStreamlines; ++n)
            text += ", {}";
        display.write(text + "]}}");
    }
    {
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
        ASSERT_NE(panel, nullptr);
        auto *button = panel->findChild<QAbstractButton *>("m_pDispFilesB");
        ASSERT_NE(button, nullptr);
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{displayPath});
        button->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompts.Kinds().filter("warning").isEmpty()) << prompts.Titles().join(", ").toStdString();
    }
    ASSERT_EQ(streamlines(*simulation), kStreamlines);

    const QString path = m_Folder.filePath("case");
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        ASSERT_TRUE(Run(WindowAction(*m_Window, "Save As...")));
    }
    ASSERT_TRUE(QFile::exists(path + ".morva"));
    ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "saved as" : "saved in place");
        CScriptedPromptService prompts;
        ISimulation *opened = OpenThroughMenu(prompts, path + ".morva");
        ASSERT_NE(opened, nullptr) << prompts.Titles().join(", ").toStdString();
        EXPECT_EQ(streamlines(*opened), kStreamlines);
        ASSERT_TRUE(Run(WindowAction(*m_Window, "Save")));
        EXPECT_EQ(prompts.Kinds(), QStringList{"open"}) << prompts.Titles().join(", ").toStdString();
        ASSERT_TRUE(CloseTab(opened->GetSimulationId()));
    }
}
} // namespace
