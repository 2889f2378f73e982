// The Tarno block dock: the grid scale of a double-clicked block, kept per
// simulation.
#include "modules/tarno/docks/CTarnoUnsBlockDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "support/modules/tarno/CTarnoScene.h"

#include <QLineEdit>

namespace
{
// Both the block and the dock belong to the fixture, so a test starts with a dock that has not
// shown anything yet.
class CTarnoUnsBlockDataDockTest : public CTarnoScene
{
protected:
    void SetUp() override
    {
        CTarnoScene::SetUp();
        m_pBlock = AddBlock("slab", Path("slab.cgns"));
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // m_pBlock without a null check.
        ASSERT_NE(m_pBlock, nullptr);
    }

    // Found by object name, so renaming the field in the dock makes this null and the tests
    // dereference it.
    QLineEdit *Scale() const { return m_Dock.findChild<QLineEdit *>("m_pScaleE"); }
    // setText alone does not emit editingFinished, so the signal is sent by hand, as if the user
    // had left the field.
    void Enter(const QString &text)
    {
        Scale()->setText(text);
        emit Scale()->editingFinished();
    }
    // A block of a second simulation of the type, shown in the same view.
    CUnsBlock *OtherBlock(ISimulation *simulation)
    {
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        const qint64 id = simulation->CreateItem(CTarnoSimulation::BlockItemType, 0, true, -1, -1, 0);
        auto *block = dynamic_cast<CUnsBlock *>(simulation->FindItem(id, -1));
        if (block) {
            block->SetName("other", 0);
            block->CreateSelectables(kViewId);
        }
        return block;
    }

    CTarnoUnsBlock *m_pBlock = nullptr;
    CTarnoUnsBlockDataDock m_Dock;
};
} // namespace

TEST_F(CTarnoUnsBlockDataDockTest, AScaleAboveZeroIsOneUndoStepAndEmptyClearsIt)
{
    m_Dock.SlotSelectableDoubleClicked(m_pBlock->GetMainSelectable(kViewId));
    EXPECT_EQ(m_Dock.objectName(), "CTarnoUnsBlockDataDock");
    EXPECT_EQ(m_Dock.windowTitle(), "Block: slab");
    EXPECT_EQ(Scale()->placeholderText(), "1");
    const int undo = m_pSimulation->GetUndoCount();
    const struct {
        const char *text;
        double stored;
        // Counted from the start of the test, not per row: the repeated 2.5 stays at 1 because
        // nothing changed, and clearing brings it to 2.
        int steps;
    } cases[] = {
        {"0", CUnsBlock::kNotSet, 0},
        {"-2", CUnsBlock::kNotSet, 0},
        {"abc", CUnsBlock::kNotSet, 0},
        {"2.5", 2.5, 1},
        {"2.5", 2.5, 1},
        {"", CUnsBlock::kNotSet, 2},
    };
    for (const auto &c : cases) {
        Enter(c.text);
        EXPECT_EQ(m_pBlock->GetGridScale(), c.stored) << c.text;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + c.steps) << c.text;
    }
    // The fallback of -1 comes back, so after clearing the key reads as unset.
    EXPECT_EQ(m_pBlock->GetDouble("Grid.Scale", -1), -1);
}

TEST_F(CTarnoUnsBlockDataDockTest, AnotherTarnoSimulationsBlockThenTheFirstShowsTheFirstAgain)
{
    m_pBlock->SetGridScale(3);
    m_Dock.SlotSelectableDoubleClicked(m_pBlock->GetMainSelectable(kViewId));
    auto *other = new CTarnoSimulation();
    CUnsBlock *otherBlock = OtherBlock(other);
    ASSERT_NE(otherBlock, nullptr);
    m_Dock.SlotSelectableDoubleClicked(otherBlock->GetMainSelectable(kViewId));
    EXPECT_EQ(m_Dock.windowTitle(), "Block: other");
    EXPECT_EQ(Scale()->text(), "");
    // No double-click here: the dock has to remember the block it last showed for this simulation.
    m_Dock.SetViewAndSimulation(kViewId, m_nSimulationId);
    EXPECT_EQ(m_Dock.windowTitle(), "Block: slab");
    EXPECT_EQ(Scale()->text(), "3");
    EXPECT_TRUE(m_Dock.IsAvailable());
}

TEST_F(CTarnoUnsBlockDataDockTest, DeletingTheShownBlockDisablesTheField)
{
    m_Dock.SlotSelectableDoubleClicked(m_pBlock->GetMainSelectable(kViewId));
    ASSERT_TRUE(m_Dock.isVisible());
    // Only the dock's slot is called. The block itself stays in the simulation, so this tests the
    // reaction to the notice alone.
    m_Dock.SlotSelectableDeleted(m_pBlock->GetMainSelectable(kViewId));
    EXPECT_FALSE(Scale()->isEnabled());
    EXPECT_EQ(m_Dock.windowTitle(), "Block: Not Selected");
}

TEST_F(CTarnoUnsBlockDataDockTest, AKelvoBlockIsIgnoredAndItsSimulationClosesTheDock)
{
    auto *kelvo = new CKelvoSimulation();
    CSimulationManager::Instance()->AddSimulation(kelvo, kViewId);
    const qint64 id = kelvo->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
    // The cast succeeds for a Kelvo block too, so being a CUnsBlock is not enough for the dock to
    // accept a block.
    auto *kelvoBlock = dynamic_cast<CUnsBlock *>(kelvo->FindItem(id, 0));
    ASSERT_NE(kelvoBlock, nullptr);
    kelvoBlock->CreateSelectables(kViewId);
    m_Dock.SlotSelectableDoubleClicked(kelvoBlock->GetMainSelectable(kViewId));
    EXPECT_FALSE(m_Dock.isVisible());
    // The dock has to be open first, or the closing checked below would prove nothing.
    m_Dock.SlotSelectableDoubleClicked(m_pBlock->GetMainSelectable(kViewId));
    ASSERT_TRUE(m_Dock.isVisible());
    m_Dock.SetViewAndSimulation(kViewId, kelvo->GetSimulationId());
    EXPECT_FALSE(m_Dock.IsAvailable());
    EXPECT_FALSE(m_Dock.isVisible());
    m_Dock.SetViewAndSimulation(kViewId, m_nSimulationId);
    // Unlike a switch between two Tarno simulations, passing through a Kelvo one makes the dock
    // forget the block.
    EXPECT_EQ(m_Dock.windowTitle(), "Block: Not Selected");
}
