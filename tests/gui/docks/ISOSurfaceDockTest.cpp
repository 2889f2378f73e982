// The iso-surface dock in the real main window: the value shown within the
// variable's range, typed values, transparency and the subject items.
#include "gui/docks/CISOSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/IVariable.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CTableWidget.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "view/drawables/iso/CISOSurface.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/TMainWindowDockTest.h"

#include <QLineEdit>
#include <QMimeData>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Checks how the iso-surface dock keeps a surface's stored value, its text fields and its slider
// in step. Surface() creates a variable with a fixed range and a surface on it, and a double click
// on that surface binds the dock. Block() and Drop() supply items for the subject list. Opening
// the dock and typing a value treat the range differently: opening clamps what is shown, while
// typing clamps what is stored.
constexpr qint64 kView = CMainWindow::kFirstViewId;

// A scalar whose range over the simulation the test sets.
class CRangedVariable : public IVariable
{
public:
    CRangedVariable(qint64 simulationId, double low, double high)
        : IVariable(simulationId, false), m_Range(low, high)
    {
        SetName("p");
        Register();
    }
    // Ignores its arguments, so each query gets the range given to the constructor.
    VariableRange GetValueRange(qint64, qint64, qint64) override { return m_Range; }

private:
    VariableRange m_Range;
};

class ISOSurfaceDockTest : public TMainWindowDockTest<CISOSurfaceDataDock, CommonDock_e::ISOSurface>
{
protected:
    // The caller owns the surface and has to double-click it before the dock shows it. The surface
    // keeps the variable by its id.
    std::unique_ptr<CISOSurfaceSelectable> Surface(double value, double low, double high)
    {
        auto iso = std::make_unique<CISOSurfaceSelectable>(8, m_nSimulationId, kView, -1, true);
        iso->SetIsoVariable((new CRangedVariable(m_nSimulationId, low, high))->GetId());
        iso->SetIsoValue(value);
        return iso;
    }
    // A block whose selectable in the view can carry an iso-surface.
    CItem *Block(const QString &name)
    {
        CItem *item = m_pSimulation->Add(TestModule::kBlockType);
        item->SetName(name, 0);
        item->CreateSelectables(kView);
        // This needs CreateSelectables() to have run, since the main selectable is fetched for the
        // view. The cast is there because the switch is set through CSelectable.
        dynamic_cast<CSelectable *>(item->GetMainSelectable(kView))->SetCanCalculateISOSurface(true);
        return item;
    }
    void Drop(const QVector<CItem *> &items)
    {
        // The three lists run in parallel: entry i of the ids, masks and serials describes the
        // same item, so each item adds one entry to each list.
        SSelectableDragRecord record = NewRecord();
        for (CItem *item : items) {
            record.itemIds.append(item->GetId());
            record.masks.append(1);
            record.serials.append(item->GetMainSelectable(kView)->GetSerial());
        }
        DropRecord(record);
    }
    QString Shown(CLineEdit *field) const { return field->text(); }
};
} // namespace

TEST_F(ISOSurfaceDockTest, ANewSurfaceStartsMidRangeUnlessTheRangeStartsAtZeroAndShowsOnlyClampedValues)
{
    // A stored 0 counts as not yet set unless the range starts at 0. From 2 to 6 it becomes (2 +
    // 6) / 2 = 4 and from -3 to 5 it becomes 1, but from 0 to 6 it stays 0. Other values are kept
    // even outside the range, and only the display is clamped: 9 in -3 to 5 stays stored as 9 and
    // shows "5".
    const struct
    {
        double value, low, high;
        double stored;
        const char *shown;
    } cases[] = {
        {0.0, 2.0, 6.0, 4.0, "4"},  {0.0, 0.0, 6.0, 0.0, "0"}, {0.0, -3.0, 5.0, 1.0, "1"},
        {9.0, -3.0, 5.0, 9.0, "5"}, {-7.0, 2.0, 6.0, -7.0, "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << " ... " << c.high);
        std::unique_ptr<CISOSurfaceSelectable> iso = Surface(c.value, c.low, c.high);
        iso->DoubleClicked();
        EXPECT_EQ(m_pDock->windowTitle(), "Modify ISO Surface");
        EXPECT_EQ(m_pDock->m_pVariableE->text(), "p");
        EXPECT_DOUBLE_EQ(iso->GetIsoValue(), c.stored);
        EXPECT_EQ(Shown(m_pDock->m_pValueCurE), c.shown);
        EXPECT_EQ(Shown(m_pDock->m_pValueMinE), QString::number(c.low));
        EXPECT_EQ(Shown(m_pDock->m_pValueMaxE), QString::number(c.high));
        // The slider handle sits at the clamped value too, not at the stored one.
        EXPECT_DOUBLE_EQ(m_pDock->m_pValueSlider->GetHandleValue(0), QString(c.shown).toDouble());
    }
}

TEST_F(ISOSurfaceDockTest, AValueOfZeroTheUserSetIsKeptThroughReloads)
{
    // Starts at 2, so that opening the dock has no reason to move the value to mid-range.
    std::unique_ptr<CISOSurfaceSelectable> iso = Surface(2.0, -3.0, 5.0);
    iso->DoubleClicked();
    m_pDock->m_pValueCurE->setText("0");
    emit m_pDock->m_pValueCurE->editingFinished();
    EXPECT_EQ(iso->GetIsoValue(), 0.0);
    // Two ways to reload follow, a change of the selectable and a new view and simulation.
    // Treating the 0 as unset in either would move it to 1, the middle of -3 to 5.
    m_pDock->SlotSelectableChanged(iso.get());
    m_pDock->SetViewAndSimulation(kView, m_nSimulationId);
    EXPECT_EQ(iso->GetIsoValue(), 0.0);
    EXPECT_EQ(Shown(m_pDock->m_pValueCurE), "0");
}

// A number beyond the variable's range is held at its end, as the form
// shows it and the slider can reach.
TEST_F(ISOSurfaceDockTest, TypedValuesThatAreNoNumbersChangeNothingAndOthersAreHeldInTheRange)
{
    std::unique_ptr<CISOSurfaceSelectable> iso = Surface(3.0, 2.0, 6.0);
    iso->DoubleClicked();
    // The comma form is refused as a whole and not read as 1 or 1.5.
    for (const char *text : {"abc", "", "1,5"}) {
        m_pDock->m_pValueCurE->setText(text);
        emit m_pDock->m_pValueCurE->editingFinished();
        EXPECT_EQ(iso->GetIsoValue(), 3.0) << text;
    }
    const struct
    {
        const char *typed;
        double held;
    } beyond[] = {{"8", 6.0}, {"-1", 2.0}};
    // Here the clamped number is what gets stored: 8 becomes 6 and -1 becomes 2. The range fields
    // must not widen to take in the typed number.
    for (const auto &b : beyond) {
        m_pDock->m_pValueCurE->setText(b.typed);
        emit m_pDock->m_pValueCurE->editingFinished();
        EXPECT_EQ(iso->GetIsoValue(), b.held) << b.typed;
        EXPECT_EQ(Shown(m_pDock->m_pValueCurE), QString::number(b.held)) << b.typed;
        EXPECT_EQ(Shown(m_pDock->m_pValueMinE), "2");
        EXPECT_EQ(Shown(m_pDock->m_pValueMaxE), "6");
        EXPECT_EQ(m_pDock->m_pValueSlider->GetHandleValue(0), b.held);
    }
    emit m_pDock->m_pValueSlider->Changed(4.5); // as a drag of the handle does
    EXPECT_EQ(iso->GetIsoValue(), 4.5);
    EXPECT_EQ(Shown(m_pDock->m_pValueCurE), "4.5");
}

TEST_F(ISOSurfaceDockTest, WithoutVariableTheRangeIsZeroToOneAndWithoutSurfaceTheDockIsDisabled)
{
    EXPECT_FALSE(m_pDock->isEnabled());
    EXPECT_EQ(m_pDock->windowTitle(), "ISO Surface: Not Selected");
    EXPECT_EQ(Shown(m_pDock->m_pValueMinE), "0");
    // No variable is set, so the range falls back to 0 to 1. As that range starts at 0, the value
    // stays 0 and does not move to 0.5.
    CISOSurfaceSelectable iso(8, m_nSimulationId, kView, -1, true);
    iso.DoubleClicked();
    EXPECT_TRUE(m_pDock->isEnabled());
    EXPECT_EQ(Shown(m_pDock->m_pValueMinE), "0");
    EXPECT_EQ(Shown(m_pDock->m_pValueMaxE), "1");
    EXPECT_EQ(iso.GetIsoValue(), 0.0);
}

TEST_F(ISOSurfaceDockTest, TheTransparencyShowsTheComplementOfTheAlpha)
{
    std::unique_ptr<CISOSurfaceSelectable> iso = Surface(3.0, 2.0, 6.0);
    // Set before opening, because the dock reads the alpha when it loads the surface.
    iso->GetDrawable()->SetAlphaValue(0.75);
    iso->DoubleClicked();
    // The percentage is (1 - alpha) x 100, so 0.75 gives 25 on both the slider and the spin box.
    // Backwards, 40 gives an alpha of 0.6.
    EXPECT_EQ(m_pDock->m_pTransparencyS->value(), 25);
    EXPECT_EQ(m_pDock->m_pTransparencySB->value(), 25);
    m_pDock->m_pTransparencySB->setValue(40);
    EXPECT_NEAR(iso->GetDrawable()->GetAlphaValue(), 0.6, 1e-9);
}

TEST_F(ISOSurfaceDockTest, DroppedItemsBecomeSubjectsAndDeletedRowsGoInOneEditStep)
{
    CItem *a = Block("Block A");
    CItem *b = Block("Block B");
    CItem *plain = Block("Plain");
    // Takes back the ability that Block() switched on, so this item has to be left out of the
    // drop.
    dynamic_cast<CSelectable *>(plain->GetMainSelectable(kView))->SetCanCalculateISOSurface(false);
    std::unique_ptr<CISOSurfaceSelectable> iso = Surface(3.0, 2.0, 6.0);
    iso->DoubleClicked();
    // Block A is dropped twice but listed once, and the subjects keep the order of the drop.
    Drop({a, plain, b, a});
    EXPECT_EQ(iso->GetSubjectItems(), (QVector<qint64>{a->GetId(), b->GetId()}));
    ASSERT_EQ(m_pDock->m_pItemList->rowCount(), 2);

    // Cleared after the drop, so that only the deletion's edit step is counted.
    m_pSimulation->snapshots = 0;
    m_pDock->SlotDeleteItem({m_pDock->m_pItemList->item(0, 0), m_pDock->m_pItemList->item(1, 0)}, -1);
    EXPECT_EQ(m_pSimulation->snapshots, 2); // one Begin and one End
    EXPECT_TRUE(iso->GetSubjectItems().isEmpty());
    EXPECT_EQ(m_pDock->m_pItemList->rowCount(), 0);
}
