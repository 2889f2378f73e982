// The structural points dock: one item edited directly, one undo step per
// change (a whole size drag included), several through a preview that Apply
// writes in one step, and a selection that no longer holds refused.
#include "modules/kelvo/docks/CKelvoAeroPointsDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Fixture for the dock: AddPoints puts loaded point items into the base scene's simulation, and
// OpenOn hands their selectables to the dock as a double click would. With one item the widgets
// write to it at once; with several they change a preview until Apply is clicked.
class CKelvoAeroPointsDataDockTest : public CKelvoSourceScene
{
protected:
    // Makes an item of three points backed by a real CGNS file. The name serves as file name, zone
    // name and item name, so it has to differ between items of one test.
    CAeroPointsItem *AddPoints(const QString &name)
    {
        // The flow zone is written first, which makes the point zone the second one and matches
        // the ZoneIndex of 2 stored below.
        const QString mode =
            WriteCgns(name + ".cgns", {Writer::FlowZone("flow", {"Wall"}),
                                       Writer::PointZone(name.toUtf8(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})});
        const qint64 id = m_pSimulation->CreateItem(CAeroPointsItem::kItemType, -1, false, -1, -1, 0);
        auto *item = dynamic_cast<CAeroPointsItem *>(m_pSimulation->FindItem(id, -1));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->SetName(name, 0);
        item->SetString("ZoneName", name, "");
        item->SetInt("ZoneIndex", 2, -1);
        // LoadModeFiles takes no arguments, so the file and the zone have to be stored on the item
        // before it is called.
        item->SetStringList("ModeFileList", {mode}, {});
        EXPECT_TRUE(item->LoadModeFiles());
        // OpenOn asks for the main selectable of this same view.
        item->CreateSelectables(kViewId);
        m_Items.append(item);
        return item;
    }
    void OpenOn(const QVector<CAeroPointsItem *> &items)
    {
        QVector<ISelectable *> selectables;
        for (CAeroPointsItem *item : items)
            selectables.append(item->GetMainSelectable(kViewId));
        m_Dock.SlotSelectableDoubleClicked(selectables);
    }
    // A missing widget is recorded as a failure under its name, but null is still returned, since
    // ASSERT can't be used in a function with a result.
    template <class T> T *Widget(const char *name) const
    {
        T *widget = m_Dock.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    CKelvoAeroPointsDataDock m_Dock;
    QVector<CAeroPointsItem *> m_Items;
};

TEST_F(CKelvoAeroPointsDataDockTest, OneItemIsEditedDirectlyAndASizeDragIsOneUndoStep)
{
    CAeroPointsItem *wing = AddPoints("STRUCT_Wing");
    ASSERT_NE(wing, nullptr);
    // Without spheres the size box edits the point size in whole pixels, starting at 8. With
    // spheres it edits the sphere scale instead, as the refresh test relies on.
    wing->SetBool("Display.DrawAsSpheres", false, true);
    OpenOn({wing});
    EXPECT_TRUE(m_Dock.isVisible());
    EXPECT_EQ(m_Dock.windowTitle(), "Structural Points: STRUCT_Wing (3 points)");
    EXPECT_TRUE(Widget<QWidget>("m_pPresetPanel")->isHidden());
    EXPECT_TRUE(Widget<QPushButton>("m_pApplyB")->isHidden());
    auto *size = Widget<QDoubleSpinBox>("m_pSizeSB");
    EXPECT_EQ(size->suffix(), " px");
    EXPECT_EQ(size->decimals(), 0);
    EXPECT_EQ(size->value(), 8.0);

    const int before = m_pSimulation->GetUndoCount();
    // Three values in a row without editingFinished stand for a drag in progress: the item follows
    // at once to 11, but no undo step is recorded yet.
    for (const double value : {9.0, 10.0, 11.0})
        size->setValue(value);
    EXPECT_EQ(wing->GetPointSize(), 11.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before);
    // setValue doesn't emit this signal, so it is sent by hand. It closes the edit and turns the
    // whole run from 8 to 11 into one step.
    emit size->editingFinished();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
    ASSERT_TRUE(m_pSimulation->Undo());
    auto *restored = dynamic_cast<CAeroPointsItem *>(m_pSimulation->FindItem(wing->GetId(), -1));
    ASSERT_NE(restored, nullptr);
    // A single undo goes back past 11, 10 and 9 to the size before the drag.
    EXPECT_EQ(restored->GetPointSize(), 8.0);
}

TEST_F(CKelvoAeroPointsDataDockTest, ARefreshRecordsAPendingSizeEdit)
{
    CAeroPointsItem *wing = AddPoints("STRUCT_Wing");
    ASSERT_NE(wing, nullptr);
    OpenOn({wing});
    const int before = m_pSimulation->GetUndoCount();
    // The item is still drawn as spheres, so 2.5 is a sphere scale. No editingFinished follows,
    // which leaves the edit pending until the refresh has to record it.
    Widget<QDoubleSpinBox>("m_pSizeSB")->setValue(2.5);
    m_Dock.SlotRefreshAll();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
    EXPECT_EQ(wing->GetSphereScale(), 2.5);
}

TEST_F(CKelvoAeroPointsDataDockTest, EachSingleChangeIsOneStepAndTheSameColourNone)
{
    CAeroPointsItem *wing = AddPoints("STRUCT_Wing");
    ASSERT_NE(wing, nullptr);
    OpenOn({wing});
    const int before = m_pSimulation->GetUndoCount();
    Widget<QSlider>("m_pTransparencySlider")->setValue(30);
    // Slider and spin box mirror each other. The echo from one to the other must not write again,
    // or the undo count below would rise by two.
    EXPECT_EQ(Widget<QSpinBox>("m_pTransparencySB")->value(), 30);
    EXPECT_EQ(wing->GetTransparency(), 30);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
    Widget<QComboBox>("m_pShapeCB")->setCurrentIndex(0);
    EXPECT_FALSE(wing->GetBool("Display.DrawAsSpheres", true));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 2);
    // The answer has to be queued before the click, because the button asks for a colour while the
    // click is being handled.
    m_pPrompts->Answer(QColor(255, 255, 0));
    Widget<QPushButton>("m_pColorB")->click();
    // Yellow is the colour the item already has, so picking it changes nothing and leaves no step.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 2);
    m_pPrompts->Answer(QColor(0, 0, 255));
    Widget<QPushButton>("m_pColorB")->click();
    EXPECT_EQ(wing->GetPointColor(), QColor(0, 0, 255));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 3);
}

TEST_F(CKelvoAeroPointsDataDockTest, SeveralItemsShareAPreviewThatApplyWritesInOneStep)
{
    const QVector<CAeroPointsItem *> items{AddPoints("S1"), AddPoints("S2"), AddPoints("S3")};
    ASSERT_FALSE(items.contains(nullptr));
    items[1]->SetDouble("Display.SphereScale", 4.0, 1.0);
    OpenOn(items);
    EXPECT_EQ(m_Dock.windowTitle(), "Structural Points: 3 selected");
    EXPECT_FALSE(Widget<QWidget>("m_pPresetPanel")->isHidden());
    auto *presets = Widget<QComboBox>("m_pPresetCB");
    // One entry for the defaults plus one per item. Entry i + 1 therefore belongs to items[i], and
    // index 2 is "S2".
    ASSERT_EQ(presets->count(), 4);
    EXPECT_EQ(presets->itemText(0), "Initial values (defaults)");
    EXPECT_EQ(presets->itemText(2), "S2");

    // Copy S2's style, then change the transparency: nothing is written yet.
    emit presets->activated(2);
    EXPECT_EQ(Widget<QDoubleSpinBox>("m_pSizeSB")->value(), 4.0);
    Widget<QSpinBox>("m_pTransparencySB")->setValue(40);
    // After a change by hand the preview no longer equals any preset, so none is shown as current.
    EXPECT_EQ(presets->currentIndex(), -1);
    EXPECT_EQ(items[0]->GetTransparency(), 0);
    const int before = m_pSimulation->GetUndoCount();
    Widget<QPushButton>("m_pApplyB")->click();
    // One Apply writes transparency 40 and the scale 4.0 copied from "S2" to all three items, and
    // one undo step covers them together.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
    for (const CAeroPointsItem *item : items) {
        EXPECT_EQ(item->GetTransparency(), 40);
        EXPECT_EQ(item->GetSphereScale(), 4.0);
    }
}

TEST_F(CKelvoAeroPointsDataDockTest, AChangedZoneNameMakesAPresetWarnAndClose)
{
    const QVector<CAeroPointsItem *> items{AddPoints("S1"), AddPoints("S2")};
    ASSERT_FALSE(items.contains(nullptr));
    OpenOn(items);
    // The zone is renamed behind the dock's back, so the selection it holds no longer fits the
    // item. The dock notices when the next preset is chosen.
    items[0]->SetString("ZoneName", "Other", "");
    emit Widget<QComboBox>("m_pPresetCB")->activated(1);
    EXPECT_EQ(Boxes(), QStringList{"Structural Points: The selection has changed. Open Modify again."});
    EXPECT_FALSE(m_Dock.isVisible());
}

TEST_F(CKelvoAeroPointsDataDockTest, AnUnstructuredCgnsSimulationClosesTheDock)
{
    CAeroPointsItem *wing = AddPoints("STRUCT_Wing");
    ASSERT_NE(wing, nullptr);
    OpenOn({wing});
    ASSERT_TRUE(m_Dock.isVisible());
    const qint64 other = CSimulationManager::Instance()->AddSimulation(new CCgnsUnstructSimulation(), kViewId);
    // A simulation of this type isn't one the dock serves, so switching to it hides the dock and
    // makes it unavailable.
    m_Dock.SetViewAndSimulation(kViewId, other);
    EXPECT_FALSE(m_Dock.isVisible());
    EXPECT_FALSE(m_Dock.IsAvailable());
    m_Dock.SetViewAndSimulation(kViewId, m_nSimulationId);
    EXPECT_TRUE(m_Dock.IsAvailable());
    // Going back makes the dock available again, but the earlier selection is not restored.
    EXPECT_EQ(m_Dock.windowTitle(), "Structural Points: Not Selected");
}
} // namespace
