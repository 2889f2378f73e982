// Bodies and force overlaps made in the real main window: the imported
// zones selected in the item panel become a body, a face picked in each
// zone a force overlap, a third face a wall, and the exported geometry file
// declares them all; a zone value that would break a line of the input
// file refuses the export.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/mainwindow/ProductVersion.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/chimera/CBodyDataDock.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace
{
class FrisaBodiesWindowTest : public CModuleWindowFixture
{
protected:
    COpenGLDrawer &View() const { return *m_Window->findChild<COglViewer *>()->m_pDrawer; }

    QAction *Entry(const QStringList &captions) const { return ShownMenuPath(*m_Window, captions); }

    // "File" > "Import" > "Plot3D..." of the two-block wing, both blocks
    // chosen; the zones, with the view turned so that the first zone's I
    // faces and the second zone's Imin face show.
    QVector<CZone *> ImportZones(CFrisaSimulation &simulation)
    {
        QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), simulation);
        if (!zones.isEmpty())
            TurnToWingFaces(View());
        return zones;
    }

    // The face of the zone under the point picked in the pane.
    bool PickFace(const CZone &zone, qint64 face, const DVector3D &point, Qt::KeyboardModifiers modifiers)
    {
        return PickZoneFace(View(), m_nViewId, zone, face, point, modifiers);
    }

    // Triggers the visible, enabled entry.
    static bool Run(QAction *entry)
    {
        if (!entry || !entry->isEnabled())
            return false;
        entry->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};

TEST_F(FrisaBodiesWindowTest, ABodyAForceOverlapAndAWallReachTheGeometryFile)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportZones(*simulation);
    ASSERT_EQ(zones.size(), 2);

    // Both zones selected in the item panel, then "Create" > "Body".
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ClickItemPanelEntries(
        *panel, {zones[0]->GetMainSelectable(m_nViewId), zones[1]->GetMainSelectable(m_nViewId)}));
    ASSERT_TRUE(Run(Entry({"Create", "Body"})));
    // The new body's dock opens; closed, the pane gets its width back.
    CloseDockByButton(m_Window->findChild<CBodyDataDock *>());
    const QVector<CItem *> bodies = simulation->GetItemList(CBody::kItemType);
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies.first()->GetChildIds(-1, false), (QVector<qint64>{zones[0]->GetId(), zones[1]->GetId()}));
    EXPECT_EQ(zones[1]->GetParentId(), bodies.first()->GetId());

    // Imin of each zone picked, the second with Ctrl, then "Create" > "Force Overlap".
    ASSERT_TRUE(PickFace(*zones[0], 0, DVector3D{0.0, 1.5, 0.0}, Qt::NoModifier));
    ASSERT_TRUE(PickFace(*zones[1], 0, DVector3D{7.0, 1.0, 0.0}, Qt::ControlModifier));
    ASSERT_EQ(
        CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, simulation->GetSimulationId(), -1).size(), 2);
    ASSERT_TRUE(Run(Entry({"Create", "Force Overlap"})));
    const QVector<CItem *> forcings = simulation->GetItemList(CForcing::kItemType);
    ASSERT_EQ(forcings.size(), 1);
    const auto *forcing = dynamic_cast<const CForcing *>(forcings.first());
    EXPECT_EQ(forcing->GetSideZoneId(0), zones[0]->GetId());
    EXPECT_EQ(forcing->GetSideZoneId(1), zones[1]->GetId());
    EXPECT_TRUE(zones[1]->GetDependedItemIds().contains(forcing->GetId()));
    ASSERT_NE(forcing->GetMainSelectable(m_nViewId), nullptr);
    // The new force overlap opened its dock; closed, the pane gets its width back.
    CloseDock(*m_Window, QStringLiteral("CForcingDataDock"));

    // A Wall on the first zone's Kmin.
    ASSERT_TRUE(PickFace(*zones[0], 4, DVector3D{0.0, 1.5, 0.0}, Qt::NoModifier));
    ASSERT_TRUE(Run(Entry({"Create", "Boundary Condition", "Wall"})));
    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);

    CScriptedPromptService prompts;
    const QString path = QDir(m_Folder.path()).filePath("case");
    prompts.Answer(QStringList{path});
    ASSERT_TRUE(Run(Entry({"File", "Export", "Input File..."})));
    EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
    ExpectInputFileLines(path + "_geometry", QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/bodies_geometry"),
                         {{"<version>", QLatin1String(kProductVersion)}, {"<grid>", m_Scene.grid}});
}

TEST_F(FrisaBodiesWindowTest, AZoneValueThatBreaksALineRefusesTheExport)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportZones(*simulation);
    ASSERT_EQ(zones.size(), 2);
    zones[1]->SetName(QStringLiteral("Tail"), 0);
    zones[1]->SetString(QStringLiteral("1D.ChimeraTolerance"), QStringLiteral("0.1\n-zone evil"), QString());

    CScriptedPromptService prompts;
    prompts.Answer(QStringList{QDir(m_Folder.path()).filePath("case")});
    ASSERT_TRUE(Run(Entry({"File", "Export", "Input File..."})));
    // Refused before a file name is asked for.
    ASSERT_EQ(prompts.Kinds(), (QStringList{"critical"}));
    EXPECT_EQ(prompts.Prompts().at(0).title, "Export Input File");
    EXPECT_EQ(prompts.Prompts().at(0).text, "The value of \"1D.ChimeraTolerance\" of zone 'Tail' holds a line break "
                                            "or a control character. The input file was not written.");
    EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files), QStringList());
}

} // namespace
