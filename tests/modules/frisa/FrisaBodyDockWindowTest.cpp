// The body dock in the real main window: a body made of one imported zone
// opens on a double-click in "Simulations' Items", takes the other zone
// dragged from there, and its "Cut Zones" set to "No" adds the solver's
// no-holes line after the body's line in the exported geometry file, until
// Edit > Undo takes the choice back.
#include "support/modules/frisa/CFrisaWingWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/chimera/CBodyDataDock.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{
class FrisaBodyDockWindowTest : public CFrisaWingWindowFixture
{
};

TEST_F(FrisaBodyDockWindowTest, ADroppedZoneAndCutZonesNoReachTheGeometryFileUntilUndo)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);

    // The first zone selected, then "Create" > "Body".
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {zones[0]->GetMainSelectable(m_nViewId)}));
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Body"})));
    const QVector<CItem *> bodies = simulation->GetItemList(CBody::kItemType);
    ASSERT_EQ(bodies.size(), 1);
    CItem *body = bodies.first();
    ASSERT_EQ(body->GetChildIds(-1, false), QVector<qint64>{zones[0]->GetId()});

    auto *dock = m_Window->findChild<CBodyDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, body->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    EXPECT_EQ(dock->windowTitle(), "Body: " + body->GetDisplayName());
    auto *table = dock->findChild<QTableWidget *>("m_pItemsInsideTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 1);

    // The second zone dragged from the panel onto "Zones Inside".
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {zones[1]->GetMainSelectable(m_nViewId)}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    dock->DropMimeData(0, drag.get());
    EXPECT_EQ(table->rowCount(), 2);
    const int undoSteps = simulation->GetUndoCount();

    // "Cut Zones" stepped from "Yes" to "No" with the keyboard.
    auto *cutZones = dock->findChild<QComboBox *>("m_pCutZonesCB");
    ASSERT_NE(cutZones, nullptr);
    ASSERT_EQ(cutZones->currentText(), "Yes");
    cutZones->setFocus();
    QTest::keyClick(cutZones, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(cutZones->currentText(), "No");
    EXPECT_EQ(simulation->GetUndoCount(), undoSteps + 1);
    ExpectGeometry("cut", "body_dock_geometry");

    ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Undo")));
    ExpectGeometry("undone", "body_dock_undone_geometry");
}
} // namespace
