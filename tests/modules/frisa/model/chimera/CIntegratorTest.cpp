// Integrators: their block with the wall word and the subjects' ranges,
// subject ids and setters, and merged ids.
#include "modules/frisa/model/chimera/CIntegrator.h"

#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/ItemBlockText.h"

#include <gtest/gtest.h>

namespace
{
// Checks the text block of an integrator and the bookkeeping of its subjects, each of which ties a
// face and an index range to a zone. The block opens with a line chosen by the integrator type,
// and each subject whose zone can be found adds a line with the zone's name, the face word and the
// ranges worth writing. Zone and integrator sit in the same simulation because subjects hold only
// a zone id that has to be looked up there.
constexpr qint64 kViewId = 1;

class CIntegratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pZone = new CZone();
        // The expected range texts depend on these sizes: a range is whole when it runs from 1 to
        // 41, 21 or 33 on its axis.
        m_pZone->SetDimensions(IVector3D{41, 21, 33});
        m_pSimulation->Add(m_pZone, QStringLiteral("Wing"));
        m_pIntegrator = new CIntegrator();
        m_pSimulation->Add(m_pIntegrator, QStringLiteral("Lift"));
    }
    void TearDown() override { ResetSimulationManager(); }

    // For blocks that must succeed. The flag starts as false, so a call that leaves it alone fails
    // the check too, while the text is still returned for comparison.
    QString Block()
    {
        bool written = false;
        const QString text = ItemBlockText(*m_pIntegrator, {}, &written);
        EXPECT_TRUE(written);
        return text;
    }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
    CIntegrator *m_pIntegrator = nullptr;
};

TEST_F(CIntegratorTest, TheFirstLineCarriesTheTypeAndForAForceTheWallWord)
{
    struct Case {
        qint64 type;
        qint64 subType;
        qint64 equationSet;
        const char *line;
    };
    // Only type 0 has a wall word. Subtype 0 gives impermeable and 1 gives noslip whatever the
    // equation set, while 2 follows the solver: set 0 gives impermeable, set 1 or a missing entry
    // gives noslip. The blank after the wall word is part of the expected line.
    const Case cases[] = {
        {0, 2, -1, "-force Lift noslip \n"}, {0, 2, 0, "-force Lift impermeable \n"},
        {0, 2, 1, "-force Lift noslip \n"},  {0, 0, 2, "-force Lift impermeable \n"},
        {0, 1, 0, "-force Lift noslip \n"},  {1, 2, 0, "-mass.flow Lift\n"},
        {2, 0, 2, "-heat.flux Lift\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // All rows work on the same integrator and solver, so each row sets all three values and
        // inherits none from the row before.
        m_pIntegrator->SetInt(QStringLiteral("IntegratorType"), c.type, 0);
        m_pIntegrator->SetInt(QStringLiteral("IntegratorSubType"), c.subType, 2);
        // The default, 2, removes the key.
        m_pSimulation->GetSolver().SetInt(QStringLiteral("Numerical.EquationSet"),
                                          c.equationSet < 0 ? 2 : c.equationSet, 2);
        EXPECT_EQ(Block().toStdString(), c.line);
    }
}

TEST_F(CIntegratorTest, ASubjectWritesOnlyTheRangesThatAreNotWholeOffItsFaceAxis)
{
    struct Case {
        qint32 face;
        IVector3D min;
        IVector3D max;
        const char *line;
    };
    // The axis of the face is left out even when its index is not on the zone's edge: face 1 with
    // i at 17 still writes only imax and the k range. On the other two axes a whole range is
    // dropped, so i = 2, 40 appears for face 2 while k from 1 to 33 does not.
    const Case cases[] = {
        {4, {1, 1, 1}, {41, 21, 1}, "\tWing kmin \n"},
        {4, {5, 1, 1}, {12, 21, 1}, "\tWing kmin i = 5, 12 \n"},
        {1, {17, 1, 3}, {17, 21, 9}, "\tWing imax k = 3, 9 \n"},
        {2, {2, 1, 1}, {40, 1, 33}, "\tWing jmin i = 2, 40 \n"},
        {5, {1, 4, 33}, {41, 20, 33}, "\tWing kmax j = 4, 20 \n"},
    };
    const qint64 subject = m_pIntegrator->AddSubject();
    // Binds the subject to the zone once; the loop then changes only face and range.
    m_pIntegrator->SetSubject(subject, m_pZone->GetId(), 4, IVector3D{1, 1, 1}, IVector3D{41, 21, 33});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        m_pIntegrator->SetSubjectFace(subject, c.face);
        m_pIntegrator->SetSubjectRange(subject, c.min, c.max);
        EXPECT_EQ(Block().toStdString(), std::string("-force Lift noslip \n") + c.line);
    }
}

TEST_F(CIntegratorTest, ASubjectWhoseZoneIsGoneIsLeftOut)
{
    const qint64 gone = m_pIntegrator->AddSubject();
    // No item has the id 99, so the lookup gives null and the subject loses its line without
    // making the whole block fail.
    m_pIntegrator->SetSubject(gone, 99, 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1});
    const qint64 kept = m_pIntegrator->AddSubject();
    // Setting just the zone is enough for a complete subject: the range grows to the full zone and
    // the face is the one written as kmin.
    m_pIntegrator->SetSubjectZone(kept, m_pZone->GetId());
    EXPECT_EQ(m_pIntegrator->GetSubjectIJKMax(kept), (IVector3D{41, 21, 33}));
    EXPECT_EQ(m_pIntegrator->FindSubjectItem(gone), nullptr);
    EXPECT_EQ(Block().toStdString(), "-force Lift noslip \n\tWing kmin \n");
}

TEST_F(CIntegratorTest, SubjectIdsFollowTheLastOne)
{
    EXPECT_EQ(m_pIntegrator->AddSubject(), 1);
    EXPECT_EQ(m_pIntegrator->AddSubject(), 2);
    EXPECT_EQ(m_pIntegrator->AddSubject(), 3);
    // The gap at 2 stays open, and the next id is 4, one more than the last.
    m_pIntegrator->RemoveSubject(2);
    EXPECT_EQ(m_pIntegrator->GetSubjectIds(), (QVector<qint64>{1, 3}));
    EXPECT_EQ(m_pIntegrator->AddSubject(), 4);
}

TEST_F(CIntegratorTest, SetSubjectActsOnlyForAnotherZoneAndOffsettingMovesTheZoneIds)
{
    const qint64 subject = m_pIntegrator->AddSubject();
    m_pIntegrator->SetSubject(subject, m_pZone->GetId(), 1, IVector3D{41, 1, 1}, IVector3D{41, 5, 5});
    // The zone is the same as before, so this call is ignored as a whole and the face stays 1.
    // Changing a bound subject needs the separate face and range setters.
    m_pIntegrator->SetSubject(subject, m_pZone->GetId(), 3, IVector3D{1, 1, 1}, IVector3D{1, 1, 1});
    EXPECT_EQ(m_pIntegrator->GetSubjectFace(subject), 1);
    const qint64 none = m_pIntegrator->AddSubject();
    m_pIntegrator->OffsetIds(100);
    EXPECT_EQ(m_pIntegrator->GetSubjectZoneId(subject), m_pZone->GetId() + 100);
    // A subject without a zone keeps -1 and is not shifted to 99, which would look like a real id.
    EXPECT_EQ(m_pIntegrator->GetSubjectZoneId(none), -1);

    // Outside a simulation no zone can be looked up: the subject stays without a zone, and the
    // block is empty and reported as not written.
    CIntegrator loose;
    const qint64 id = loose.AddSubject();
    loose.SetSubject(id, 3, 0, IVector3D{1, 1, 1}, IVector3D{2, 2, 2});
    EXPECT_EQ(loose.GetSubjectZoneId(id), -1);
    bool written = true;
    EXPECT_EQ(ItemBlockText(loose, {}, &written), QString());
    EXPECT_FALSE(written);
}

} // namespace
