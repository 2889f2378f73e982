// The Frisa item docks in the real main window: a vertex double-clicked in
// "Simulations' Items" opens its dock, a typed X moves its marker in the
// pane and Edit > Undo puts it back; a wall double-clicked in the pane opens
// the boundary-condition dock on it.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/docks/phantoms/CVertexDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CVertexSelectable.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Where the first zone's Kmin face shows once the view is turned.
const DVector3D kKminPoint{0.0, 1.5, 0.0};

class FrisaDocksWindowTest : public CModuleWindowFixture
{
protected:
    COpenGLDrawer &View() const { return *m_Window->findChild<COglViewer *>()->m_pDrawer; }

    QAction *Entry(const QStringList &captions) const { return ShownMenuPath(*m_Window, captions); }

    static bool Run(QAction *entry)
    {
        if (!entry || !entry->isEnabled())
            return false;
        entry->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // "File" > "Import" > "Plot3D..." of the two-block wing, both blocks
    // chosen, the view turned so that the first zone's Kmin face shows.
    QVector<CZone *> ImportZones(CFrisaSimulation &simulation)
    {
        QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), simulation);
        if (zones.isEmpty())
            return {};
        TurnView();
        return zones;
    }

    void TurnView()
    {
        View().FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{9.5, 3.5, 2.5});
        View().RotateAboutPoint(DVector3D{2.0, 1.5, 1.0}, DVector3D{0.0, 1.0, 0.0}, 40.0);
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};

TEST_F(FrisaDocksWindowTest, AVertexMovesByItsDockAndAWallOpensTheBoundaryDock)
{
    UsePlainBackground();
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportZones(*simulation);
    ASSERT_EQ(zones.size(), 2);

    ASSERT_TRUE(Run(Entry({"Create", "Vertex"})));
    const QVector<CItem *> vertices = simulation->GetItemList(CVertex::kItemType);
    ASSERT_EQ(vertices.size(), 1);
    auto *vertex = dynamic_cast<CVertex *>(vertices.first());

    // A wall on the first zone's Kmin, picked in the pane.
    const auto isKmin = [&](const ISelectable &selectable) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(&selectable);
        return surface && selectable.GetMask() == CZone::kFaceMask && selectable.GetItemId() == zones[0]->GetId() &&
               surface->GetBlockFace() == 4;
    };
    ASSERT_NE(PickInView(View(), m_nViewId, kKminPoint, isKmin), nullptr);
    ASSERT_TRUE(Run(Entry({"Create", "Boundary Condition", "Wall"})));
    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);

    // The vertex double-clicked in "Simulations' Items" opens its dock.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    auto *vertexDock = m_Window->findChild<CVertexDataDock *>();
    ASSERT_NE(vertexDock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, vertex->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return vertexDock->isVisible(); }));
    EXPECT_EQ(vertexDock->windowTitle(), "Vertex: " + vertex->GetDisplayName());

    // X typed: the marker moves in the pane; Undo puts it back.
    const QImage before = SceneImage();
    auto *x = vertexDock->findChild<QLineEdit *>("m_pXE");
    ASSERT_NE(x, nullptr);
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, "6");
    QTest::keyClick(x, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(vertex->GetXYZ().x, 6.0);
    const QImage moved = SceneImage();
    EXPECT_GT(ChangedPixels(before, moved), 0);

    ASSERT_TRUE(Run(WindowAction(*m_Window, "Undo")));
    auto *restored = dynamic_cast<CVertex *>(simulation->GetItemList(CVertex::kItemType).value(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetXYZ().x, 0.0);
    // The window refreshes its docks after Undo.
    EXPECT_EQ(x->text(), "0");
    // The marker is back at the origin and has left the place it moved to.
    const QVector<ISelectable *> markers = CSelectableManager::Instance()->GetItemSelectables(
        m_nViewId, simulation->GetSimulationId(), restored->GetId(), CVertex::kCategory);
    ASSERT_EQ(markers.size(), 1);
    EXPECT_TRUE(dynamic_cast<CVertexSelectable *>(markers.first())->GetXYZ().Equals(DVector3D{}));
    EXPECT_GT(ChangedPixels(moved, SceneImage()), 0);

    // The wall double-clicked in the pane opens the boundary-condition dock
    // (undo put the zones back as new items), the view turned further.
    const QVector<CItem *> zoneItems = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zoneItems.size(), 2);
    CItem *wing = zoneItems.first();
    TurnView();
    const auto isWall = [&](const ISelectable &selectable) {
        return selectable.GetMask() == CZone::kBCMask && selectable.GetItemId() == wing->GetId();
    };
    ASSERT_NE(PickInView(View(), m_nViewId, kKminPoint, isWall), nullptr);
    auto *bcDock = m_Window->findChild<CBCDataDock *>();
    ASSERT_NE(bcDock, nullptr);
    QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, View().ProjectToWidget(kKminPoint));
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return bcDock->isVisible(); }));
    EXPECT_EQ(bcDock->GetTitleLabel()->text(), "Boundary: [Zone " + wing->GetDisplayName() + "]");
    // Opening it closed the vertex dock.
    EXPECT_FALSE(vertexDock->isVisible());
}
} // namespace
