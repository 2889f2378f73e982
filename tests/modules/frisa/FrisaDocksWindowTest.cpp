// The Frisa item docks in the real main window: a vertex double-clicked in
// "Simulations' Items" opens its dock, a typed X moves its marker in the
// pane and Edit > Undo puts it back; a wall double-clicked in the pane opens
// the boundary-condition dock on it. An integrator loses the subject of a
// deleted zone, and Undo brings it back; the boundary-condition dock's
// colormap button opens the colormap of the BC, and its advanced rows
// follow the type.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/dialogs/CCheckList.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/frisa/docks/chimera/CIntegratorDataDock.h"
#include "modules/frisa/docks/phantoms/CVertexDataDock.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/model/chimera/CIntegrator.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "selection/selectables/CVertexSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidgetItem>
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

namespace
{
TEST_F(FrisaDocksWindowTest, ADeletedZoneLeavesTheIntegratorsSubjectsAndUndoBringsItBack)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportZones(*simulation);
    ASSERT_EQ(zones.size(), 2);
    const qint64 firstZone = zones[0]->GetId();
    const qint64 secondZone = zones[1]->GetId();

    ASSERT_TRUE(Run(Entry({"Create", "Integrator"})));
    const QVector<CItem *> integrators = simulation->GetItemList(CIntegrator::kItemType);
    ASSERT_EQ(integrators.size(), 1);
    const qint64 integratorId = integrators.first()->GetId();
    auto *dock = m_Window->findChild<CIntegratorDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));

    // The table's "Add Zones" with both zones ticked.
    auto *table = dock->findChild<CTableWidget *>("m_pSubjectTable");
    ASSERT_NE(table, nullptr);
    {
        CScriptedPromptService prompts;
        prompts.Answer(0);
        TModalDialogDriver<CCheckList> tick([](CCheckList *list) {
            for (QTreeWidgetItem *entry : list->GetEntryItems())
                entry->setCheckState(0, Qt::Checked);
            list->findChild<QPushButton *>("m_pOKB")->click();
        });
        emit table->SignalMouseRelease(Qt::RightButton, -1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(tick.Driven());
    }
    const auto subjectZones = [simulation, integratorId] {
        QVector<qint64> ids;
        const auto *integrator = dynamic_cast<const CIntegrator *>(simulation->FindItem(integratorId, -1));
        for (const qint64 subject : integrator ? integrator->GetSubjectIds() : QVector<qint64>())
            ids.append(integrator->GetSubjectZoneId(subject));
        return ids;
    };
    ASSERT_EQ(subjectZones(), (QVector<qint64>{firstZone, secondZone}));
    EXPECT_EQ(table->rowCount(), 2);

    // The first zone selected in the view and deleted.
    CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                               zones[0]->GetMainSelectable(m_nViewId));
    {
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::Yes));
        ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Delete")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(simulation->GetItemList(CZone::kItemType).size(), 1);
    EXPECT_EQ(subjectZones(), QVector<qint64>{secondZone});
    EXPECT_EQ(table->rowCount(), 1);

    ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Undo")));
    EXPECT_EQ(subjectZones(), (QVector<qint64>{firstZone, secondZone}));
}
} // namespace

namespace
{
TEST_F(FrisaDocksWindowTest, TheBCDocksColormapButtonOpensTheColormapAndTheAdvancedRowsFollowTheType)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportZones(*simulation);
    ASSERT_EQ(zones.size(), 2);
    simulation->GetSolver().SetBool("Chimera.AutoForce", true, false);
    simulation->GetSolver().SetBool("Chimera.AutoLogi", true, false);

    // A wall on the first zone, which opens the dock.
    CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                               zones[0]->GetMainSelectable(m_nViewId));
    ASSERT_TRUE(Run(Entry({"Create", "Boundary Condition", "Wall"})));
    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);
    const qint64 bcId = zones[0]->GetBCIds().first();
    auto *dock = m_Window->findChild<CBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));

    auto *advanced = dock->findChild<QPushButton *>("m_pAdvanceBCCB");
    auto *logiZone = dock->findChild<QWidget *>("m_pLogiZoneB");
    auto *angle = dock->findChild<QWidget *>("m_pSurfaceAngleTolE");
    auto *priority = dock->findChild<QWidget *>("m_pSurfacePriorityCB");
    auto *type = dock->findChild<QComboBox *>("m_pTypeCB");
    ASSERT_TRUE(advanced && logiZone && angle && priority && type);
    const auto shown = [&] {
        return QVector<bool>{!logiZone->isHidden(), !angle->isHidden(), !priority->isHidden()};
    };
    EXPECT_EQ(shown(), (QVector<bool>{false, false, false}));
    if (!advanced->isChecked())
        QTest::mouseClick(advanced, Qt::LeftButton);
    ASSERT_TRUE(advanced->isChecked());
    EXPECT_EQ(shown(), (QVector<bool>{true, true, true}));
    type->setCurrentIndex(type->findText("Symmetry"));
    EXPECT_EQ(zones[0]->GetBCType(bcId), 2);
    EXPECT_EQ(shown(), (QVector<bool>{false, false, false}));
    type->setCurrentIndex(type->findText("Wall"));
    EXPECT_EQ(zones[0]->GetBCType(bcId), 0);
    EXPECT_EQ(shown(), (QVector<bool>{true, true, true}));

    // The colormap button opens the colormap of the BC alone.
    const QVector<CFrisaBCSelectable *> bc = zones[0]->FindBCSelectables(m_nViewId, bcId);
    ASSERT_EQ(bc.size(), 1);
    CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                               zones[1]->GetMainSelectable(m_nViewId));
    auto *colormap = dock->findChild<QPushButton *>("m_pColormapB");
    ASSERT_NE(colormap, nullptr);
    QVector<ISelectable *> edited;
    TModalDialogDriver<CColormapDialog> driver([&](CColormapDialog *dialog) {
        edited = dialog->GetSelectables();
        dialog->reject();
    });
    QTest::mouseClick(colormap, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(driver.Driven());
    EXPECT_EQ(edited, QVector<ISelectable *>{bc.first()});
    EXPECT_TRUE(dock->isVisible());
}
} // namespace
