// Bodies: their block around their children, the body numbers of one
// export, and unification.
#include "modules/frisa/model/chimera/CBody.h"

#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/ItemBlockText.h"

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

// Gives each test a fresh simulation whose body numbering starts at 1001, and resets the
// simulation manager afterwards so that no items carry over. The tests keep raw pointers to the
// items they add and do not delete them.
class CBodyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pSimulation->SetItemOrdinal(1, 1001);
    }
    void TearDown() override { ResetSimulationManager(); }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CBodyTest, ABodysLineNamesItsSideAndMultiblockWord)
{
    struct Case {
        const char *name;
        bool external;
        bool multiblock;
        bool cutZones;
        bool croppedChild;
        const char *block;
    };
    const Case cases[] = {
        {"defaults", true, false, true, false, "# Body: Wing (1001)\n-body new Wing external \n"},
        {"internal", false, false, true, false, "# Body: Wing (1001)\n-body new Wing internal \n"},
        {"multiblock", true, true, true, false, "# Body: Wing (1001)\n-body new Wing external multiblock\n"},
        {"no hole cutting", true, false, false, false,
         "# Body: Wing (1001)\n-body new Wing external \n-chimera do.not.cut.holes.in all\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Writing a body uses up a number, so the counter is set back for each row. Without this
        // the second row would read "Wing (1002)".
        m_pSimulation->SetItemOrdinal(1, 1001);
        auto *body = new CBody();
        m_pSimulation->Add(body, QStringLiteral("Wing"));
        // In the "defaults" row each value equals the third argument of its SetBool call. The
        // other rows change one setting at a time from there, so a difference in the text can be
        // traced to that setting.
        body->SetBool(QStringLiteral("1D.External"), c.external, true);
        body->SetBool(QStringLiteral("1D.Multiblock"), c.multiblock, false);
        body->SetBool(QStringLiteral("1D.CutZones"), c.cutZones, true);
        bool written = false;
        // The text is compared exactly, including the space left after the side word when no
        // multiblock word follows it.
        EXPECT_EQ(ItemBlockText(*body, {}, &written).toStdString(), c.block);
        EXPECT_TRUE(written);
    }
}

TEST_F(CBodyTest, AZoneCroppedIntoPiecesMakesItsBodyMultiblock)
{
    auto *body = new CBody();
    const qint64 bodyId = m_pSimulation->Add(body, QStringLiteral("Wing"));
    auto *zone = new CCroppedTestZone();
    // The multiblock setting is not touched in this test, so the word in the expected line can
    // only come from the zone's two crop pieces.
    zone->m_nCropCount = 2;
    const qint64 zoneId = m_pSimulation->Add(zone, QStringLiteral("Z"));
    // The link is made from both ends: the zone gets its parent and the body gets its child.
    zone->SetParentId(bodyId, true);
    body->AddChild(zoneId, true);
    const QString text = ItemBlockText(*body);
    // Only the start is compared, because the zone's own text may follow the body line.
    EXPECT_TRUE(text.startsWith("# Body: Wing (1001)\n-body new Wing external multiblock\n")) << text.toStdString();
}

TEST_F(CBodyTest, BodiesOfOneExportAreNumberedInTurnAndWriteTheirChildren)
{
    auto *first = new CBody();
    auto *second = new CBody();
    m_pSimulation->Add(first, QStringLiteral("A"));
    m_pSimulation->Add(second, QStringLiteral("B"));
    CFrisaTestItem *child = m_pSimulation->AddTestItem(8, QStringLiteral("Inside"));
    first->AddChild(child->GetId(), true);
    // The child's text comes after the body line and is closed by an empty line. The second body
    // has no child and gets no such line, but takes the next number, 1002.
    EXPECT_EQ(ItemBlockText(*first).toStdString(), "# Body: A (1001)\n-body new A external \nInside\n\n");
    EXPECT_EQ(ItemBlockText(*second).toStdString(), "# Body: B (1002)\n-body new B external \n");
    // The writer resets the counter before the next export.
    m_pSimulation->SetItemOrdinal(1, 1001);
    // B was 1002 a moment ago and is now 1001, so the number belongs to the export and is not kept
    // in the body.
    EXPECT_TRUE(ItemBlockText(*second).startsWith("# Body: B (1001)\n"));
}

TEST_F(CBodyTest, AFailingChildFailsTheBlockAndABodyWithoutSimulationWritesNothing)
{
    auto *body = new CBody();
    m_pSimulation->Add(body, QStringLiteral("A"));
    CFrisaTestItem *child = m_pSimulation->AddTestItem(8, QStringLiteral("Bad"));
    child->m_bFails = true;
    body->AddChild(child->GetId(), true);
    // Starts as true so that the false expected below must have been set by the call.
    bool written = true;
    ItemBlockText(*body, {}, &written);
    EXPECT_FALSE(written);

    // This body has not been added to a simulation, so it has nothing to take a number from.
    CBody loose;
    EXPECT_EQ(ItemBlockText(loose, {}, &written), QString());
    EXPECT_FALSE(written);
}

TEST_F(CBodyTest, UnifyingCopiesTheSharedKeysAndNameOfABodyOnly)
{
    CBody source;
    source.SetName(QStringLiteral("Pod"), 0);
    source.SetBool(QStringLiteral("1D.Multiblock"), true, false);
    source.SetBool(QStringLiteral("1D.External"), false, true);
    source.SetBool(QStringLiteral("1D.CutZones"), false, true);
    CBody target;
    // The two must differ beforehand, or the equality after unifying would prove nothing.
    EXPECT_NE(target.GetUnifyData(), source.GetUnifyData());
    EXPECT_TRUE(target.UnifyFrom(&source));
    EXPECT_EQ(target.GetUnifyData(), source.GetUnifyData());
    EXPECT_EQ(target.GetName(0), "Pod");
    // The source holds false for this key, yet the target still reads true: hole cutting is not
    // among the shared keys and stays with its own body.
    EXPECT_TRUE(target.GetBool(QStringLiteral("1D.CutZones"), true));

    CFrisaTestItem other(4);
    EXPECT_FALSE(target.UnifyFrom(&other));
    EXPECT_TRUE(target.IsContainer());
    EXPECT_EQ(target.GetDescription(), "0 Item(s)");
}

} // namespace
