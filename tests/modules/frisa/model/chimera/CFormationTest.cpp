// Formations: their block with reference values, stages and the vertex of
// the reference point, stage ids and unification.
#include "modules/frisa/model/chimera/CFormation.h"

#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/ItemBlockText.h"

#include <gtest/gtest.h>

namespace
{
// Drives formations through their setters and compares the text block, stage ids and unified
// values with expected results. The block tests add a formation named Fleet to a simulation, set
// its keys and read its text through ItemBlockText, while the stage id and unify tests use
// formations that belong to no simulation. The fixture makes the simulation before each test and
// resets the manager after it, so tests share no items.
constexpr qint64 kViewId = 1;
// Passed as the default of the setters, so storing this value leaves the key without an entry. It
// is also what an unset span or length reads back as, for example span start 999999.
constexpr double kUnset = 999999.0;

class CFormationTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // The formation is allocated here and handed to the simulation, and no test deletes it. In a
    // loop, earlier formations stay in the simulation, yet each new one is still expected to write
    // the plain name Fleet.
    CFormation *AddFormation()
    {
        auto *formation = new CFormation();
        m_pSimulation->Add(formation, QStringLiteral("Fleet"));
        return formation;
    }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFormationTest, TheBlockWritesTheSetReferenceValuesStagesAndChildren)
{
    struct Case {
        const char *name;
        double area;
        DVector3D length;
        DVector3D point;
        // Decides where the vertex goes: true puts the vertex line before the refpoint line, false
        // puts it after the closing clear line. It has no effect on the text when no point is set.
        bool inside;
        int stages;
        const char *block;
    };
    const DVector3D unset{kUnset, kUnset, kUnset};
    // Unset values write no line at all, so the shortest block is the new and clear pair. Numbers
    // carry up to ten significant digits without trailing zeros: 1.0 / 3.0 becomes 0.3333333333
    // and 12.5 stays 12.5.
    const Case cases[] = {
        {"nothing set", kUnset, unset, unset, false, 0, "-formation new Fleet\n-formation clear\n"},
        {"area", 12.5, unset, unset, false, 0, "-formation new Fleet\n-formation refarea 12.5\n-formation clear\n"},
        {"lengths", kUnset, DVector3D{1, 2.5, 0.125}, unset, false, 0,
         "-formation new Fleet\n-formation reflen 1 2.5 0.125\n-formation clear\n"},
        {"point inside", kUnset, unset, DVector3D{1, 2, 3}, true, 0,
         "-formation new Fleet\n-vertex Fleet.vertex 1 2 3\n-formation refpoint Fleet.vertex\n-formation clear\n"},
        {"point outside", kUnset, unset, DVector3D{1, 2, 3}, false, 0,
         "-formation new Fleet\n-formation refpoint Fleet.vertex\n-formation clear\n-vertex Fleet.vertex 1 2 3\n"},
        {"stages", kUnset, unset, unset, false, 2,
         "-formation new Fleet\n-dof\nspan start 0 end 10\nspan start 999999 end 999999\n-formation clear\n"},
        {"ten digits", 1.0 / 3.0, unset, unset, false, 0,
         "-formation new Fleet\n-formation refarea 0.3333333333\n-formation clear\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new formation for each row keeps keys and stages of the previous row out of the
        // expected text.
        CFormation *formation = AddFormation();
        formation->SetDouble(QStringLiteral("1D.RefArea"), c.area, kUnset);
        formation->SetDVector3D(QStringLiteral("1D.RefLength"), c.length, unset);
        formation->SetDVector3D(QStringLiteral("1D.RefPoint"), c.point, unset);
        formation->SetBool(QStringLiteral("1D.RefPointInside"), c.inside, false);
        for (int n = 0; n < c.stages; ++n)
            formation->AddStage();
        // Only the first stage gets a span, 0 to 10. In the row with two stages the second one
        // therefore shows the unset 999999 for both ends.
        if (c.stages > 0) {
            // The keys of a stage contain its id and not its position, so the id has to be fetched
            // before the span can be set.
            const qint64 first = formation->GetStageIds().first();
            formation->SetDouble(QStringLiteral("Stage.%1.SpanMin").arg(first), 0.0, kUnset);
            formation->SetDouble(QStringLiteral("Stage.%1.SpanMax").arg(first), 10.0, kUnset);
        }
        EXPECT_EQ(ItemBlockText(*formation).toStdString(), c.block);
    }
}

// A failure of a child must not leave the formation open in the text: the clear line and the
// vertex that belongs after it are still written, and the failure is reported only through the
// flag.
TEST_F(CFormationTest, AFailingChildStillClosesTheFormationAndItsOutsideVertex)
{
    CFormation *formation = AddFormation();
    formation->SetDVector3D(QStringLiteral("1D.RefPoint"), DVector3D{0, 0, 1}, DVector3D{kUnset, kUnset, kUnset});
    CFrisaTestItem *child = m_pSimulation->AddTestItem(8, QStringLiteral("Bad"));
    child->m_bFails = true;
    formation->AddChild(child->GetId(), true);
    // Starts as true so that the check for false passes only if the call has changed it.
    bool written = true;
    const QString text = ItemBlockText(*formation, {}, &written);
    EXPECT_FALSE(written);
    EXPECT_EQ(text.toStdString(), "-formation new Fleet\n-formation refpoint Fleet.vertex\nBad\n-formation clear\n"
                                  "-vertex Fleet.vertex 0 0 1\n");
}

TEST_F(CFormationTest, StageIdsFollowTheLastOneAndAreNeverReused)
{
    CFormation formation;
    EXPECT_EQ(formation.AddStage(), 1);
    EXPECT_EQ(formation.AddStage(), 2);
    EXPECT_EQ(formation.AddStage(), 3);
    // Removing 2 leaves a gap that the next stage does not fill: the ids are then 1 and 3, and the
    // following one is 4. Removing 9, which does not exist, changes nothing.
    formation.RemoveStage(2);
    formation.RemoveStage(9);
    EXPECT_EQ(formation.GetStageIds(), (QVector<qint64>{1, 3}));
    EXPECT_EQ(formation.AddStage(), 4);
    EXPECT_EQ(formation.GetStageCount(), 3);
    // Positions count from zero over the remaining ids 1, 3 and 4. A position before the first or
    // past the last gives -1.
    const struct {
        int position;
        qint64 id;
    } positions[] = {{-1, -1}, {0, 1}, {1, 3}, {2, 4}, {3, -1}};
    for (const auto &p : positions)
        EXPECT_EQ(formation.GetStageId(p.position), p.id) << p.position;
}

TEST_F(CFormationTest, UnifyingCopiesTheReferenceValuesAndNameButKeepsTheStages)
{
    CFormation source;
    source.SetName(QStringLiteral("Lead"), 0);
    source.SetDouble(QStringLiteral("1D.RefArea"), 2.0, kUnset);
    source.SetDVector3D(QStringLiteral("1D.RefPoint"), DVector3D{1, 2, 3}, DVector3D{kUnset, kUnset, kUnset});
    source.SetBool(QStringLiteral("1D.RefPointInside"), true, false);
    source.AddStage();
    CFormation target;
    // Two stages here against one in the source make it visible whether unifying touches them.
    target.AddStage();
    target.AddStage();
    EXPECT_TRUE(target.UnifyFrom(&source));
    // The unify data match although the stage counts differ, so a difference in stages alone does
    // not show up in them.
    EXPECT_EQ(target.GetUnifyData(), source.GetUnifyData());
    EXPECT_EQ(target.GetName(0), "Lead");
    EXPECT_EQ(target.GetStageCount(), 2);
    // The source never set its lengths, so the target must still read as unset.
    EXPECT_EQ(target.GetRefLength().x, kUnset);
    // An item of another kind is refused as a source.
    CFrisaTestItem body(1);
    EXPECT_FALSE(target.UnifyFrom(&body));
}

} // namespace
