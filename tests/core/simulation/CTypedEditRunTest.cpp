/*
 * Checks that the edits typed while a run is open fold into one undo step per simulation. Open
 * starts a run, each Type call is one bracketed edit, and Close ends the run, dropping its step if
 * the value is back where it began. An undo also ends the run. Open, Close and Current are static,
 * so the run is shared by every simulation and must be closed between tests.
 */
#include "core/simulation/CTypedEditRun.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const QString kValue = QStringLiteral("Steps.Iterations");

// Keystroke edits of a simulation's value within typed runs.
class CTypedEditRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CTestSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
        // The starting 500 is an edit outside any run and a step of its own, so the undo count is
        // already 1 when a test begins.
        Type(m_pSimulation, 500);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may leave its run open, and the next test would
        // then type into it.
        CTypedEditRun::Close();
        ResetSimulationManager();
    }

    static void Type(ISimulation *simulation, qint64 value)
    {
        simulation->BeginEdit();
        simulation->SetInt(kValue, value, 0);
        simulation->EndEdit(false);
    }
    qint64 Value() const { return m_pSimulation->GetInt(kValue, 0); }

    CTestSimulation *m_pSimulation = nullptr;
};
} // namespace

TEST_F(CTypedEditRunTest, AClosedRunIsOneStepUnlessItLeftTheValueAsItWas)
{
    const struct
    {
        const char *name;
        std::vector<qint64> keystrokes;
        int steps;
    } cases[] = {
        {"300 typed over 500", {3, 30, 300}, 1},
        {"300 typed again", {3, 30, 300}, 0},
    };
    // The cases share one simulation: the second starts from the 300 left by the first, so typing
    // 300 again ends where it began.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = m_pSimulation->GetUndoCount();
        CTypedEditRun::Open();
        for (qint64 value : c.keystrokes)
            Type(m_pSimulation, value);
        // The step exists while the run is open, even once the value is back at its start; only
        // Close can drop it.
        EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
        CTypedEditRun::Close();
        EXPECT_EQ(m_pSimulation->GetUndoCount(), before + c.steps);
        EXPECT_EQ(CTypedEditRun::Current(), 0);
    }
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(Value(), 500);
}

TEST_F(CTypedEditRunTest, AnUndoWhileTypingTakesTheWholeTypedValueBack)
{
    CTypedEditRun::Open();
    Type(m_pSimulation, 3);
    Type(m_pSimulation, 30);
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(Value(), 500);
    EXPECT_EQ(CTypedEditRun::Current(), 0);
    // A later edit is a step of its own.
    Type(m_pSimulation, 7);
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(Value(), 500);
}

TEST_F(CTypedEditRunTest, ASimulationGoneMidRunIsNotToldOfTheClose)
{
    auto other = std::make_unique<CTestSimulation>();
    CTypedEditRun::Open();
    Type(other.get(), 3);
    Type(m_pSimulation, 3);
    // The run has recorded an edit of this simulation, so Close must not reach for it once it is
    // destroyed.
    other.reset();
    CTypedEditRun::Close();
    Type(m_pSimulation, 500);
    // The three steps are the 500 from SetUp, the 3 typed in the run, and the 500 typed after it
    // closed.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 3);
}
