#include "selection/selectables/CExtremePointSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/IVariable.h"
#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "view/drawables/points/CPointDrawable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{
constexpr qint64 kView = 1;

// A registered subject whose scalar extreme is the record the test sets; it
// counts how often it was asked.
class CExtremeSubject : public CSelectable
{
public:
    // A minimum above the maximum, such as 5 and -5, produces a record that counts as invalid. The
    // tests use this to add a subject without a usable result.
    CExtremeSubject(qint64 simulationId, double minimum, double maximum)
        : CSelectable(1, simulationId, kView, -1, true)
    {
        record = InitScalarExtreme(GetSerial());
        record.minValue = minimum;
        record.maxValue = maximum;
        // The minimum lies on the x axis and the maximum on the y axis, so a marker placed at the
        // wrong extreme shows up in the comparison. The points are fixed here and do not follow a
        // later change of the values.
        record.minPoint = DVector3D{minimum, 0, 0};
        record.maxPoint = DVector3D{0, maximum, 0};
    }
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
    SScalarExtreme ComputeScalarExtreme(qint64 variableId) override
    {
        ++asked;
        askedFor = variableId;
        return record;
    }

    SScalarExtreme record;
    int asked = 0;
    // Starts at -2 because -1 is what an unset extreme variable reads as, so being asked for no
    // variable differs from not being asked at all.
    qint64 askedFor = -2;
};

class ExtremePointSelectableTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The subjects are registered selectables of this simulation, so they go before the
        // variables and the simulation are reset.
        m_Subjects.clear();
        ResetVariableManager();
        ResetSimulationManager();
    }
    CExtremeSubject *Subject(double minimum, double maximum)
    {
        m_Subjects.push_back(std::make_unique<CExtremeSubject>(m_nSimulation, minimum, maximum));
        return m_Subjects.back().get();
    }
    // Looks at the forced-invisible flag alone, which is how the selectable hides a marker.
    static bool Shown(const CPointDrawable *marker) { return !marker->GetForceInvisible(); }

    qint64 m_nSimulation = OpenTestSimulation(kView);
    // Uses m_nSimulation in its initialiser and therefore has to stay declared after it.
    qint64 m_nF = MakeField(m_nSimulation, "f")->GetId();
    std::vector<std::unique_ptr<CExtremeSubject>> m_Subjects;
};
} // namespace

TEST_F(ExtremePointSelectableTest, WithoutSubjectsBothMarkersAreHidden)
{
    CExtremePointSelectable extreme(32, m_nSimulation, kView, -1, true);
    EXPECT_EQ(extreme.GetMask(), 32);
    EXPECT_EQ(extreme.GetBaseMask(), 4);
    EXPECT_EQ(extreme.GetOwnDrawables().size(), 2);
    EXPECT_FALSE(Shown(extreme.GetMinimumMarker()));
    EXPECT_FALSE(Shown(extreme.GetMaximumMarker()));
    EXPECT_EQ(extreme.GetMinimumMarker()->GetWireframeColor(), QColor(Qt::red));
    EXPECT_EQ(extreme.GetMaximumMarker()->GetWireframeColor(), QColor(Qt::blue));
    EXPECT_EQ(extreme.GetColumnText(0), "MIN+MAX(Not Set)");
    EXPECT_EQ(extreme.GetColumnText(1), "- / -");
    EXPECT_EQ(extreme.GetStatusbarString(), "MIN+MAX(Not Set) - / -");
    // Index 0 asks for the minimum and 1 for the maximum. With no subject the minimum is still at
    // DBL_MAX, the starting value that a real result would undercut.
    EXPECT_EQ(extreme.GetExtremeValue(0), DBL_MAX);
    EXPECT_EQ(extreme.GetExtremePoint(1), DVector3D());
}

TEST_F(ExtremePointSelectableTest, TheMarkersGoToTheFirstOfEqualExtremesAmongValidResults)
{
    // The owners are positions in the subject list, with a at 0 and b at 1. In the first row b has
    // the lower minimum, 1 against 3, while both maxima are 9 and the tie goes to position 0. In
    // the last row a has its minimum above its maximum and is skipped, so b owns both.
    const struct
    {
        const char *name;
        double a[2];
        double b[2];
        double minimum;
        double maximum;
        int minimumOwner;
        int maximumOwner;
    } cases[] = {
        {"B lower, equal maxima", {3, 9}, {1, 9}, 1, 9, 1, 0},
        {"equal minima", {1, 5}, {1, 9}, 1, 9, 0, 1},
        {"A invalid", {5, -5}, {2, 4}, 2, 4, 1, 1},
    };
    for (const auto &c : cases) {
        CExtremeSubject *a = Subject(c.a[0], c.a[1]);
        CExtremeSubject *b = Subject(c.b[0], c.b[1]);
        CExtremePointSelectable extreme(32, m_nSimulation, kView, -1, true);
        extreme.SetExtremeVariable(m_nF);
        extreme.AddSubject(a->GetSerial());
        extreme.AddSubject(b->GetSerial());
        // Adding a again must not enter it twice, which the size check below confirms.
        extreme.AddSubject(a->GetSerial());
        EXPECT_EQ(extreme.GetSubjects().size(), 2) << c.name;
        EXPECT_EQ(a->askedFor, m_nF);
        EXPECT_EQ(extreme.FindExtremeSubject(0), c.minimumOwner) << c.name;
        EXPECT_EQ(extreme.FindExtremeSubject(1), c.maximumOwner) << c.name;
        EXPECT_EQ(extreme.GetMinimumMarker()->GetPoint(), (DVector3D{c.minimum, 0, 0})) << c.name;
        EXPECT_EQ(extreme.GetMaximumMarker()->GetPoint(), (DVector3D{0, c.maximum, 0})) << c.name;
        EXPECT_TRUE(Shown(extreme.GetMinimumMarker()) && Shown(extreme.GetMaximumMarker())) << c.name;
        EXPECT_EQ(extreme.GetColumnText(1), QStringLiteral("%1 / %2").arg(c.minimum).arg(c.maximum)) << c.name;
        EXPECT_EQ(extreme.GetColumnText(0), "MIN+MAX(f)");
    }
}

TEST_F(ExtremePointSelectableTest, DeletingTheMaximumsSubjectMovesTheMarkerOnOrHidesIt)
{
    // The first subject holds both extremes, 0 and 9. Removing it has to move the minimum to 1 as
    // well as the maximum to 5, which the column text shows.
    CExtremeSubject *a = Subject(0, 9);
    CExtremeSubject *b = Subject(1, 5);
    CExtremePointSelectable extreme(32, m_nSimulation, kView, -1, true);
    extreme.SetSubjects({a->GetSerial(), b->GetSerial()});
    EXPECT_EQ(extreme.GetMaximumMarker()->GetPoint(), (DVector3D{0, 9, 0}));
    // The object stays in m_Subjects and is destroyed in TearDown. What the selectable reacts to
    // here is the removal from the manager.
    CSelectableManager::Instance()->RemoveSelectable(a, false);
    EXPECT_EQ(extreme.GetSubjects(), QVector<qint64>{b->GetSerial()});
    EXPECT_EQ(extreme.GetMaximumMarker()->GetPoint(), (DVector3D{0, 5, 0}));
    EXPECT_EQ(extreme.GetColumnText(1), "1 / 5");
    CSelectableManager::Instance()->RemoveSelectable(b, false);
    EXPECT_FALSE(Shown(extreme.GetMaximumMarker()));
    EXPECT_FALSE(Shown(extreme.GetMinimumMarker()));
}

TEST_F(ExtremePointSelectableTest, ResultsAreComputedAgainOnlyWhenSomethingChanged)
{
    CExtremeSubject *a = Subject(0, 9);
    CExtremePointSelectable extreme(32, m_nSimulation, kView, -1, true);
    extreme.AddSubject(a->GetSerial());
    extreme.SetExtremeVariable(m_nF);
    // Taken after the set-up calls, so the test does not depend on how often those ask the
    // subject, but just on the count not growing afterwards.
    const int computed = a->asked;
    extreme.SetExtremeVariable(m_nF);
    // The operator is stored without asking the subjects again.
    extreme.SetExtremeOperator(3);
    EXPECT_EQ(a->asked, computed);
    EXPECT_EQ(extreme.GetExtremeOperator(), 3);

    // The subject's change, and a time change of this view and simulation only.
    a->record.maxValue = 12;
    // Writing to the record notifies nobody. The new maximum of 12 is picked up because of this
    // call.
    CSelectableManager::Instance()->UpdateSelectable(a);
    EXPECT_EQ(extreme.GetExtremeValue(1), 12.0);
    // Left pending on purpose: while the next two signals name a wrong view or a wrong simulation,
    // the value must stay at 12, and 14 appears after the matching signal.
    a->record.maxValue = 14;
    emit CSimulationManager::Instance()->SignalSimulationTimeChanged(kView + 1, m_nSimulation);
    emit CSimulationManager::Instance()->SignalSimulationTimeChanged(kView, m_nSimulation + 1);
    EXPECT_EQ(extreme.GetExtremeValue(1), 12.0);
    emit CSimulationManager::Instance()->SignalSimulationTimeChanged(kView, m_nSimulation);
    EXPECT_EQ(extreme.GetExtremeValue(1), 14.0);
    // The marker follows the record's point, not its value. The test changed maxValue alone, so
    // the point is still the one from construction with 9.
    EXPECT_EQ(extreme.GetMaximumMarker()->GetPoint(), (DVector3D{0, 9, 0}));
}

TEST_F(ExtremePointSelectableTest, TheShowFlagsKeepAMarkerHiddenThroughARecomputation)
{
    CExtremeSubject *a = Subject(0, 9);
    CExtremePointSelectable extreme(32, m_nSimulation, kView, -1, true);
    // Switched off before the subject is added, so it is the computation triggered by AddSubject
    // that might wrongly reveal the marker.
    extreme.SetShowMin(false);
    extreme.AddSubject(a->GetSerial());
    EXPECT_FALSE(Shown(extreme.GetMinimumMarker()));
    EXPECT_TRUE(Shown(extreme.GetMaximumMarker()));
    extreme.SetShowMin(true);
    EXPECT_TRUE(Shown(extreme.GetMinimumMarker()));
}

TEST_F(ExtremePointSelectableTest, ACloneHasNoItemAndTheRecordCarriesTheSettings)
{
    CExtremePointSelectable extreme(32, m_nSimulation, kView, 77, true);
    extreme.SetExtremeVariable(m_nF);
    extreme.SetExtremeOperator(2);
    extreme.SetPointSize(7.5);
    extreme.SetMinPointColor(Qt::green);
    extreme.SetShowLabel(false);
    extreme.SetShowMax(false);
    // The source has item 77 and the clone is asked for with 55, but neither is taken over: the
    // clone reports -1.
    std::unique_ptr<ISelectable> clone(extreme.Clone(kView, 55));
    auto *copy = dynamic_cast<CExtremePointSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetItemId(), -1);
    EXPECT_EQ(copy->GetExtremeVariable(), m_nF);
    EXPECT_EQ(copy->GetExtremeOperator(), 2);
    EXPECT_EQ(copy->GetPointSize(), 7.5);
    // Size and colour exist both in the selectable and in its marker, so a clone has to pass them
    // on to the drawable as well.
    EXPECT_EQ(copy->GetMinimumMarker()->m_dPointSize, 7.5);
    EXPECT_EQ(copy->GetMinimumColor(), QColor(Qt::green));
    EXPECT_EQ(copy->GetMinimumMarker()->GetWireframeColor(), QColor(Qt::green));
    EXPECT_FALSE(copy->GetShowLabel());
    EXPECT_FALSE(copy->GetShowMaximum());

    const QByteArray record = extreme.SaveDisplaySettings();
    CExtremePointSelectable other(32, m_nSimulation, kView, -1, true);
    // Cut inside the maximum colour.
    EXPECT_FALSE(other.LoadDisplaySettings(record.left(record.size() - 5), 1.7));
    // The variable and the operator lie before the cut and could be read, yet they keep their
    // defaults: a refused record is not applied in part.
    EXPECT_EQ(other.GetExtremeVariable(), -1);
    EXPECT_EQ(other.GetExtremeOperator(), 0);
    EXPECT_TRUE(other.GetShowLabel());
}

TEST_F(ExtremePointSelectableTest, AnOlderRecordKeepsTheStyleItLacks)
{
    CExtremePointSelectable source(32, m_nSimulation, kView, -1, true);
    source.SetExtremeOperator(2);
    source.SetPointSize(7.5);
    source.SetMinPointColor(Qt::green);
    source.SetShowLabel(false);
    source.SetShowMin(false);
    source.SetShowMax(false);
    const QByteArray record = source.SaveDisplaySettings();
    // Two colours of 11 bytes, the point size and three flags follow the operator.
    struct SCase
    {
        const char *name;
        // Bytes taken off the end. Removing 8 + 22 + 3 = 33 leaves the operator as the last field,
        // and removing 2 leaves the label flag as the last. With 29 removed, four of the eight
        // bytes of the point size remain, and with 36 removed, one of the four bytes of the
        // operator.
        int cut;
        // A record that stops between two fields loads and keeps the target's own style for the
        // rest. One that stops inside a field is refused.
        bool loads;
        // Zero in the refused rows, also where the operator itself was complete, because nothing
        // is applied until the whole record has been read.
        qint32 extremeOperator;
        double pointSize;
        QColor minimumColor;
        bool label, minimum, maximum;
    };
    // An untouched selectable supplies the expected defaults, so the table need not repeat their
    // values.
    const CExtremePointSelectable fresh(32, m_nSimulation, kView, -1, true);
    const double size = fresh.GetPointSize();
    const QColor red = fresh.GetMinimumColor();
    const QVector<SCase> cases = {
        {"ends after the operator", 8 + 22 + 3, true, 2, size, red, true, true, true},
        {"ends after the label flag", 2, true, 2, 7.5, Qt::green, false, true, true},
        {"ends after the minimum flag", 1, true, 2, 7.5, Qt::green, false, false, true},
        {"whole", 0, true, 2, 7.5, Qt::green, false, false, false},
        {"cut inside the point size", 8 + 22 + 3 - 4, false, 0, size, red, true, true, true},
        {"cut inside the operator", 8 + 22 + 3 + 3, false, 0, size, red, true, true, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CExtremePointSelectable target(32, m_nSimulation, kView, -1, true);
        EXPECT_EQ(target.LoadDisplaySettings(record.left(record.size() - c.cut), 1.7), c.loads);
        EXPECT_EQ(target.GetExtremeOperator(), c.extremeOperator);
        EXPECT_EQ(target.GetPointSize(), c.pointSize);
        EXPECT_EQ(target.GetMinimumColor(), c.minimumColor);
        EXPECT_EQ(target.GetShowLabel(), c.label);
        EXPECT_EQ(target.GetShowMinimum(), c.minimum);
        if (c.loads) {
            EXPECT_EQ(target.GetMinimumMarker()->GetWireframeColor(), c.minimumColor);
        }
        EXPECT_EQ(target.GetShowMaximum(), c.maximum);
    }
}

TEST_F(ExtremePointSelectableTest, RemovedSubjectsLeaveTheMarkersToTheRestOrHideThem)
{
    CExtremeSubject *a = Subject(3, 9);
    CExtremeSubject *b = Subject(1, 9);
    // Contributes nothing to the extremes but stays in the subject list, where it is the last one
    // left at the end.
    CExtremeSubject *invalid = Subject(5, -5);
    CExtremePointSelectable extreme(32, m_nSimulation, kView, -1, true);
    extreme.SetSubjects({a->GetSerial(), b->GetSerial(), invalid->GetSerial()});
    EXPECT_EQ(extreme.GetMinimumMarker()->GetPoint(), (DVector3D{1, 0, 0}));
    EXPECT_EQ(extreme.GetMaximumMarker()->GetPoint(), (DVector3D{0, 9, 0}));
    // Subjects a and b tie at 9, and the one that comes first in the list is named.
    EXPECT_EQ(extreme.FindExtremeSubject(1), 0);
    // The second id belongs to no subject and must not disturb the removal of b. The markers
    // follow without a further call, the minimum going from 1 to 3.
    extreme.RemoveSubjects({b->GetSerial(), 424242});
    EXPECT_EQ(extreme.GetSubjects(), (QVector<qint64>{a->GetSerial(), invalid->GetSerial()}));
    EXPECT_EQ(extreme.GetMinimumMarker()->GetPoint(), (DVector3D{3, 0, 0}));
    extreme.RemoveSubjects({a->GetSerial()});
    // Only an invalid result is left: both markers hide.
    EXPECT_FALSE(Shown(extreme.GetMinimumMarker()));
    EXPECT_FALSE(Shown(extreme.GetMaximumMarker()));
}
