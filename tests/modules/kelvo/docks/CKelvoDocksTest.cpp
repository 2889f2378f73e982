// The block dock and the boundary-condition dock on the faces of a block
// shown in a view.
#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CSelectable.h"
#include "view/drawables/IDrawable.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace
{
// Fixture with one block shown in a view and two boundary conditions on it, "body" of type 0
// (wall) and "farfield" of type 1. Tests double-click the block or its faces into a dock, edit
// through the dock's widgets, and compare the values stored on the block and the undo count.
class CKelvoDocksTest : public CKelvoSourceScene
{
protected:
    void SetUp() override
    {
        CKelvoSourceScene::SetUp();
        const qint64 blockId = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
        m_pBlock = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(blockId, 0));
        ASSERT_NE(m_pBlock, nullptr);
        m_pBlock->SetName("wing", 0);
        m_pBlock->CreateSelectables(kViewId);
        m_nBody = m_pBlock->AddBC("body", 0, true);
        m_nFarfield = m_pBlock->AddBC("farfield", 1, true);
    }

    // QVector::value gives null for an empty list, so a condition without a face in this view
    // yields null instead of an out-of-range access.
    ISelectable *Face(qint64 bcId) const { return m_pBlock->GetBCSelectables(kViewId, bcId).value(0); }
    QVector<ISelectable *> BothFaces() const { return {Face(m_nBody), Face(m_nFarfield)}; }
    template <typename T> T *Child(QWidget &dock, const char *name) const
    {
        T *child = dock.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Types a text and finishes the edit. setText doesn't emit editingFinished, so the signal is
    // sent by hand to reach the dock's handler.
    void Enter(QWidget &dock, const char *name, const QString &text)
    {
        auto *edit = Child<QLineEdit>(dock, name);
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Gives kNotSet when nothing is stored, which is how tests recognise a cleared parameter.
    double Parameter(qint64 bcId, const QString &name) const
    {
        return m_pBlock->GetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name), CUnsBlock::kNotSet);
    }
    // An absent key reads as the fallback, so a cleared entry and a stored default look the same
    // to the caller.
    qint64 Int(qint64 bcId, const QString &key, qint64 fallback) const
    {
        return m_pBlock->GetInt(QStringLiteral("BC.%1.%2").arg(bcId).arg(key), fallback);
    }

    CUnsBlock *m_pBlock = nullptr;
    qint64 m_nBody = -1;
    qint64 m_nFarfield = -1;
};
} // namespace

TEST_F(CKelvoDocksTest, TheBlockDockTakesAScaleAboveZeroAsOneUndoStep)
{
    CKelvoUnsBlockDataDock dock;
    dock.SlotSelectableDoubleClicked(m_pBlock->GetMainSelectable(kViewId));
    EXPECT_EQ(dock.windowTitle(), "Block: wing");
    auto *scale = Child<QLineEdit>(dock, "m_pScaleE");
    EXPECT_EQ(scale->placeholderText(), "1");
    const int undo = m_pSimulation->GetUndoCount();
    // Zero, a negative number, both non-finite values and a word are refused alike: the scale
    // stays unset and no undo step appears.
    for (const char *refused : {"0", "-2", "nan", "inf", "two"}) {
        Enter(dock, "m_pScaleE", refused);
        EXPECT_EQ(m_pBlock->GetGridScale(), CUnsBlock::kNotSet) << refused;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), undo) << refused;
    }
    Enter(dock, "m_pScaleE", "2");
    EXPECT_EQ(m_pBlock->GetGridScale(), 2);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    // Entering the value that is already stored must not add an empty undo step.
    Enter(dock, "m_pScaleE", "2");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    Enter(dock, "m_pScaleE", "");
    // Reading with a fallback of -1 shows that an empty text removed the stored scale instead of
    // writing the default of 1.
    EXPECT_EQ(m_pBlock->GetDouble("Grid.Scale", -1), -1);
    // This bypasses the dock, so the field shows the new value only after the next call refreshes
    // it. The text has six significant digits: 1234567 becomes 1.23457e+06.
    m_pBlock->SetGridScale(1234567);
    dock.SetViewAndSimulation(kViewId, m_nSimulationId);
    EXPECT_EQ(scale->text(), "1.23457e+06");
}

TEST_F(CKelvoDocksTest, TheBlockDockIgnoresFacesAndPairsOfSelectables)
{
    CKelvoUnsBlockDataDock dock;
    dock.SlotSelectableDoubleClicked(Face(m_nBody));
    // A list is refused as a whole even though it contains the block the dock could show.
    dock.SlotSelectableDoubleClicked(QVector<ISelectable *>{m_pBlock->GetMainSelectable(kViewId), Face(m_nBody)});
    EXPECT_FALSE(dock.isVisible());
    dock.SlotSelectableDoubleClicked(m_pBlock->GetMainSelectable(kViewId));
    EXPECT_TRUE(dock.isVisible());
    // The dock must let go of a selectable that is going away; with nothing left to edit, the
    // field is disabled.
    dock.SlotSelectableDeleted(m_pBlock->GetMainSelectable(kViewId));
    EXPECT_FALSE(Child<QLineEdit>(dock, "m_pScaleE")->isEnabled());
}

TEST_F(CKelvoDocksTest, AWallAndAFarfieldTogetherBecomeWallsInOneStep)
{
    // Subtype 12 and the mass flow rate belong to the farfield state. They are set so that the
    // change to a wall has something to clear.
    m_pBlock->SetInt(QStringLiteral("BC.%1.BCSubType").arg(m_nFarfield), 12, 1);
    m_pBlock->SetDouble(QStringLiteral("BC.%1.Parameter.MassFlowRate").arg(m_nFarfield), 3.5, CUnsBlock::kNotSet);
    CKelvoBCDataDock dock;
    dock.SlotSelectableDoubleClicked(BothFaces());
    auto *type = Child<QComboBox>(dock, "m_pTypeCB");
    EXPECT_EQ(type->currentIndex(), -1);
    // The two faces differ in type, so the combo box shows no entry and the dock reports 4 instead
    // of type 0 or 1.
    EXPECT_EQ(dock.GetSelectedBCType(), 4);
    EXPECT_TRUE(Child<QComboBox>(dock, "m_pSubTypeCB")->isHidden());
    auto *title = dock.findChild<QLabel *>();
    EXPECT_TRUE(title->text().contains("Multiple Selection"));
    // Emitting the signal stands for a click on the link in the title, which opens the box naming
    // both faces.
    emit title->linkActivated("show");
    EXPECT_EQ(Boxes().last(), "Selected Items: Selected Boundary Conditions:\nbody\nfarfield");
    const int undo = m_pSimulation->GetUndoCount();
    // The index moves from -1 to 0, so the combo box reports a change even though "body" is
    // already a wall. Both faces then get type 0, subtype 1 and no mass flow rate, all in one undo
    // step.
    type->setCurrentIndex(0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    for (const qint64 bcId : {m_nBody, m_nFarfield}) {
        EXPECT_EQ(Int(bcId, "BCType", 0), 0);
        EXPECT_EQ(Int(bcId, "BCSubType", 1), 1);
        EXPECT_EQ(Parameter(bcId, "MassFlowRate"), CUnsBlock::kNotSet);
    }
    EXPECT_FALSE(Child<QLineEdit>(dock, "m_pMassFlowRateE")->isEnabled());
}

TEST_F(CKelvoDocksTest, ParametersShowMultipleAndStoreOnEveryFace)
{
    m_pBlock->SetDouble(QStringLiteral("BC.%1.Parameter.Mach").arg(m_nBody), 0.8, CUnsBlock::kNotSet);
    CKelvoBCDataDock dock;
    dock.SlotSelectableDoubleClicked(BothFaces());
    // "body" has 0.8 and "farfield" has nothing, so no single number can be shown.
    EXPECT_EQ(Child<QLineEdit>(dock, "m_pMachE")->text(), "-Multiple-");
    const int undo = m_pSimulation->GetUndoCount();
    Enter(dock, "m_pMachE", "0.5");
    EXPECT_EQ(Parameter(m_nBody, "Mach"), 0.5);
    EXPECT_EQ(Parameter(m_nFarfield, "Mach"), 0.5);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    // The first text repeats the stored value and the others are not finite numbers. None of them
    // may write or add a step.
    for (const char *refused : {"0.5", "nan", "-inf", "fast"}) {
        Enter(dock, "m_pMachE", refused);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1) << refused;
    }
    EXPECT_EQ(Parameter(m_nBody, "Mach"), 0.5);
    // An empty text removes the parameter from both faces, rather than storing zero.
    Enter(dock, "m_pMachE", "");
    EXPECT_EQ(Parameter(m_nBody, "Mach"), CUnsBlock::kNotSet);
    EXPECT_EQ(Parameter(m_nFarfield, "Mach"), CUnsBlock::kNotSet);
}

TEST_F(CKelvoDocksTest, ASingleFaceShowsItsNameAndTheStagnationInletDisablesTheInflowState)
{
    CKelvoBCDataDock dock;
    dock.SlotSelectableDoubleClicked(Face(m_nFarfield));
    EXPECT_EQ(dock.findChild<QLabel *>()->text(), "Boundary: farfield");
    auto *subType = Child<QComboBox>(dock, "m_pSubTypeCB");
    EXPECT_EQ(subType->count(), 13);
    // The last entry is index 12 but stores subtype 16, so the index in the combo box is not the
    // stored number.
    subType->setCurrentIndex(subType->count() - 1);
    EXPECT_EQ(Int(m_nFarfield, "BCSubType", 1), 16);
    for (const char *name : {"m_pMachE", "m_pAlphaE", "m_pBetaE"})
        EXPECT_FALSE(Child<QLineEdit>(dock, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QLineEdit>(dock, "m_pPressureE")->isEnabled());
}

TEST_F(CKelvoDocksTest, ADraggedSliderAppliesOnceOnRelease)
{
    // This test needs faces with real geometry, because transparency is read back from their
    // drawables.
    const QString file = WriteCgns("wing.cgns", {CUnstructuredCgnsWriter::FlowZone("wing", {"body", "farfield"})});
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, file}}, false, {})) << Boxes().join("\n").toStdString();
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CUnsBlock::kItemType);
    // The simulation now holds the fixture's block and the loaded one, and the loaded one comes
    // last.
    ASSERT_EQ(blocks.size(), 2);
    auto *block = dynamic_cast<CUnsBlock *>(blocks.last());
    ASSERT_NE(block, nullptr);
    ISelectable *face = block->GetBCSelectables(kViewId, block->GetBCIds().first()).value(0);
    ASSERT_NE(face, nullptr);
    const QVector<IDrawable *> drawables = face->GetDrawables(false);
    ASSERT_FALSE(drawables.isEmpty());
    CKelvoBCDataDock dock;
    dock.show();
    dock.SlotSelectableDoubleClicked(face);
    auto *slider = Child<QSlider>(dock, "m_pTransparencySlider");
    // Marks the slider as held, so the setValue calls that follow count as a drag and not as
    // separate changes.
    slider->setSliderDown(true);
    for (int value = 10; value <= 60; value += 10)
        slider->setValue(value);
    EXPECT_EQ(Child<QSpinBox>(dock, "m_pTransparencySpinBox")->value(), 60);
    // During the drag only the spin box follows; the drawable stays opaque until the slider is
    // released.
    EXPECT_EQ(drawables.first()->GetAlphaValue(), 1.0);
    slider->setSliderDown(false);
    // The release applies the last value once: 60 percent transparency is an alpha of 1 - 0.6 =
    // 0.4.
    EXPECT_DOUBLE_EQ(drawables.first()->GetAlphaValue(), 0.4);
    // The spin box has no drag to wait for, so 30 takes effect at once as an alpha of 0.7.
    Child<QSpinBox>(dock, "m_pTransparencySpinBox")->setValue(30);
    EXPECT_DOUBLE_EQ(drawables.first()->GetAlphaValue(), 0.7);
}

TEST_F(CKelvoDocksTest, AFrisaSimulationClosesTheDockAndForgetsItsSelections)
{
    // Placed in a second view, so the fixture's simulation stays in its own and can be returned
    // to.
    const qint64 frisaId = CSimulationManager::Instance()->AddSimulation(new CFrisaSimulation(), kViewId + 1);
    ASSERT_EQ(CSimulationManager::Instance()->GetSimulationType(frisaId), 0);
    CKelvoBCDataDock dock;
    dock.SlotSelectableDoubleClicked(Face(m_nBody));
    EXPECT_TRUE(dock.isVisible());
    dock.SetViewAndSimulation(kViewId + 1, frisaId);
    EXPECT_FALSE(dock.isVisible());
    EXPECT_FALSE(dock.IsAvailable());
    // While the dock stands on the other simulation, even a valid face must not open it.
    dock.SlotSelectableDoubleClicked(Face(m_nBody));
    EXPECT_FALSE(dock.isVisible());
    // Returning makes the dock available but neither reopens it nor brings back the face chosen
    // before.
    dock.SetViewAndSimulation(kViewId, m_nSimulationId);
    EXPECT_TRUE(dock.IsAvailable());
    EXPECT_FALSE(dock.isVisible());
    EXPECT_TRUE(dock.GetSelection().isEmpty());
    EXPECT_EQ(dock.findChild<QLabel *>()->text(), "Boundary: Not Selected");
    // The manager is a shared instance that outlives the test, so the simulation added here is
    // closed again.
    CSimulationManager::Instance()->CloseSimulationInView(frisaId, kViewId + 1);
}

TEST_F(CKelvoDocksTest, ADeletedFaceLeavesTheRestSelected)
{
    CKelvoBCDataDock dock;
    dock.SlotSelectableDoubleClicked(BothFaces());
    // Deleting one of two selected faces drops just that one; the type box is disabled once the
    // second has gone too.
    dock.SlotSelectableDeleted(Face(m_nBody));
    ASSERT_EQ(dock.GetSelection().size(), 1);
    EXPECT_EQ(dock.GetSelection().first().bcId, m_nFarfield);
    dock.SlotSelectableDeleted(Face(m_nFarfield));
    EXPECT_TRUE(dock.GetSelection().isEmpty());
    EXPECT_FALSE(Child<QComboBox>(dock, "m_pTypeCB")->isEnabled());
}
