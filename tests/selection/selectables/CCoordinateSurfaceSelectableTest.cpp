/*
 * Checks a coordinate surface selectable through its plane, its drawable, its persistent identity
 * and its saved display records. The fixture opens a simulation and owns the surfaces that Make
 * creates, while the tests drive them through the intersector and read the results back from the
 * surface or drawable. Identity is the thread through most of the cases: cloning decides whether
 * it is kept, saving writes it after the base settings and the subject references, and the two
 * static lookups use it to match a record to a surface. The remaining tests follow staleness, from
 * a moved plane or an altered subject to the intersector and the hidden drawable.
 */
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "support/CapturedMessages.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CTestSelectable.h"
#include "support/selection/PlaneIntersectorSubjects.h"
#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include <QDataStream>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr qint64 kView = 63;

// The raw pointers handed to the tests are borrowed from m_Surfaces and end with TearDown.
// Selectables a test creates on its own stack or in its own unique_ptr are gone before that.
class CoordinateSurfaceSelectableTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The surfaces must be destroyed while the simulation they were made for still exists, so
        // this comes before the reset.
        m_Surfaces.clear();
        ResetSimulationManager();
    }
    // Growing the vector moves the unique_ptrs but not the surfaces, so pointers from earlier
    // calls stay valid when a test makes several.
    CCoordinateSurfaceSelectable *Make(qint64 view = kView)
    {
        m_Surfaces.push_back(std::make_unique<CCoordinateSurfaceSelectable>(2, m_nSimulation, view, -1, true));
        return m_Surfaces.back().get();
    }

    // Initialised when the fixture is constructed, so the simulation is already open at the first
    // Make.
    qint64 m_nSimulation = OpenTestSimulation(kView);
    std::vector<std::unique_ptr<CCoordinateSurfaceSelectable>> m_Surfaces;
};
} // namespace

TEST_F(CoordinateSurfaceSelectableTest, ShowsItsPlaneInTheColumnsAndOwnsADrawableOfItsCut)
{
    CCoordinateSurfaceSelectable *surface = Make();
    surface->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 0.25);
    EXPECT_EQ(surface->GetColumnText(0), QStringLiteral("Normal: 0, 0, 1"));
    EXPECT_EQ(surface->GetColumnText(1), QStringLiteral("Value: 0.25"));
    EXPECT_EQ(surface->GetColumnText(2), QString());
    EXPECT_EQ(surface->GetStatusbarString(), QStringLiteral("Coordinate Surface: Normal: 0, 0, 1 Value: 0.25"));
    EXPECT_EQ(surface->GetColumnCount(), 3);
    EXPECT_EQ(surface->GetBaseMask(), 2);
    EXPECT_TRUE(surface->GetCanCalculatePlaneIntersection());
    EXPECT_TRUE(surface->IsSupportAnnotationColormap());
    EXPECT_EQ(surface->GetAnalyzeDataFilterList(), QVector<qint64>{1});
    EXPECT_FALSE(QUuid(surface->GetPersistentId()).isNull());
    EXPECT_TRUE(surface->GetPersistentId().startsWith('{'));
    ASSERT_NE(surface->GetDrawable(), nullptr);
    EXPECT_EQ(surface->GetDrawable()->GetCutSource(), surface->GetIntersector());
    EXPECT_EQ(surface->GetDrawable()->GetSelectable(), surface);
    EXPECT_TRUE(CSelectableManager::Instance()->IsRegistered(surface));
    // The first number of the pair lies above the second, an empty interval, and it is the same
    // along the plane's normal and across it.
    for (const DVector3D &direction : {DVector3D{1, 0, 0}, DVector3D{0, 0, 1}})
        EXPECT_EQ(surface->GetExtentAlongDirection(direction, 0.0), std::make_pair(1.0, 0.0));
    SGridCutOutput out;
    // Cutting the surface itself with another plane yields no points, even though it can calculate
    // intersections for its subjects.
    surface->IntersectWithPlane(0.0, DVector4D{0, 0, 1, 0}, out);
    EXPECT_EQ(out.pointCount, 0);
}

TEST_F(CoordinateSurfaceSelectableTest, ASameViewCloneGetsANewIdentityAndAnotherViewsTheSame)
{
    CCoordinateSurfaceSelectable *surface = Make();
    surface->GetIntersector()->SetPlaneRange({-1.0, 0.5});
    // The value 0.75 lies above the range's upper end of 0.5, so a clone that reports 0.5 has both
    // received the range and applied it to the value.
    surface->GetIntersector()->SetPlane(DVector3D{0, 1, 0}, 0.75);
    std::unique_ptr<ISelectable> here(surface->Clone(kView, -1));
    std::unique_ptr<ISelectable> there(surface->Clone(kView + 1, -1));
    auto *sameView = dynamic_cast<CCoordinateSurfaceSelectable *>(here.get());
    auto *otherView = dynamic_cast<CCoordinateSurfaceSelectable *>(there.get());
    ASSERT_TRUE(sameView && otherView);
    // Within one view two surfaces with the same id could not be told apart by FindByPersistentId,
    // which refuses such a pair as ambiguous. In another view the id may repeat, so that clone
    // keeps it.
    EXPECT_NE(sameView->GetPersistentId(), surface->GetPersistentId());
    EXPECT_EQ(otherView->GetPersistentId(), surface->GetPersistentId());
    // The plane value is clamped into the range the clone takes over.
    EXPECT_EQ(otherView->GetIntersector()->GetNormal(), (DVector3D{0, 1, 0}));
    EXPECT_EQ(otherView->GetIntersector()->GetValue(), 0.5);
    EXPECT_EQ(otherView->GetIntersector()->GetPlaneRange(), std::make_pair(-1.0, 0.5));
    EXPECT_EQ(otherView->GetViewId(), kView + 1);
}

TEST_F(CoordinateSurfaceSelectableTest, ATimeChangeOfAnotherViewOrSimulationLeavesTheTimeAlone)
{
    CCoordinateSurfaceSelectable *surface = Make();
    const double time = surface->GetIntersector()->GetTime();
    // Each call gets exactly one of the two ids wrong, so a check that looked at the view alone or
    // the simulation alone would let one of them through.
    surface->SlotSimulationTimeChanged(kView + 5, m_nSimulation);
    surface->SlotSimulationTimeChanged(kView, m_nSimulation + 5);
    EXPECT_EQ(surface->GetIntersector()->GetTime(), time);
}

TEST_F(CoordinateSurfaceSelectableTest, SavedSurfacesResolveByPersistentIdOrByPosition)
{
    CCoordinateSurfaceSelectable *a = Make();
    CCoordinateSurfaceSelectable *b = Make();
    CCoordinateSurfaceSelectable *c = Make();
    CCoordinateSurfaceSelectable *twin = Make();
    // Gives two live surfaces one id, which sets up the ambiguous row. The twin is left out of the
    // list three, so the other rows still see distinct ids.
    twin->SetPersistentId(c->GetPersistentId());
    // A selectable of another type, used to show that the position fallback does not hand out
    // something that is not a coordinate surface.
    CTestSelectable plain(1, m_nSimulation, kView, -1);
    const QVector<ISelectable *> three{a, b, c};
    const QString bId = b->GetPersistentId();

    // The result and the found pointer are separate answers. True with a null pointer means the
    // record is acceptable but matches no surface, as for an unknown id; false means the record is
    // refused, and those rows also expect a warning.
    const struct
    {
        const char *name;
        QVector<ISelectable *> candidates;
        // Zero-based position, used when the object holds no persistentId: 2 of three gives c, and
        // 3 is past the end and gives null without failing. An id that is present but unknown does
        // not fall back: that row passes 1 and still expects null rather than b.
        int fallback;
        QJsonObject object;
        // Ids that earlier records have already claimed. The duplicate row starts with b's id in
        // here, so a record naming b again is refused although b is among the candidates.
        QSet<QString> seen;
        bool result;
        ISelectable *found;
        const char *warning;
    } cases[] = {
        {"by id", three, 0, QJsonObject{{"persistentId", bId}}, {}, true, b, nullptr},
        {"ambiguous", {a, c, twin}, 0, QJsonObject{{"persistentId", c->GetPersistentId()}}, {}, false, nullptr,
         "ambiguous saved surface identity"},
        {"duplicate", three, 0, QJsonObject{{"persistentId", bId}}, {bId}, false, nullptr,
         "duplicate saved surface identity"},
        {"empty id", three, 0, QJsonObject{{"persistentId", ""}}, {}, false, nullptr,
         "invalid saved surface identity"},
        {"not a uuid", three, 0, QJsonObject{{"persistentId", "plane-7"}}, {}, false, nullptr,
         "invalid saved surface identity"},
        {"nil uuid", three, 0, QJsonObject{{"persistentId", QUuid().toString()}}, {}, false, nullptr,
         "invalid saved surface identity"},
        {"fallback 2 of 3", three, 2, QJsonObject{}, {}, true, c, nullptr},
        {"fallback 3 of 3", three, 3, QJsonObject{}, {}, true, nullptr, nullptr},
        {"fallback onto another kind", {&plain, a}, 0, QJsonObject{}, {}, true, nullptr, nullptr},
        {"unknown id", three, 1, QJsonObject{{"persistentId", QUuid::createUuid().toString()}}, {}, true, nullptr,
         nullptr},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        CCapturedMessages messages;
        // A copy for each row, so whatever the lookup adds to the set cannot reach the table or
        // another row.
        QSet<QString> seen = t.seen;
        // Starts as a real surface instead of null, so the rows expecting null prove that the
        // lookup clears the pointer itself.
        ISelectable *found = a;
        EXPECT_EQ(CCoordinateSurfaceSelectable::FindByPersistentId(t.candidates, t.fallback, t.object, seen, found),
                  t.result);
        EXPECT_EQ(found, t.found);
        if (t.warning)
            EXPECT_TRUE(messages.AnyContains(QString("CCoordinateSurfaceSelectable: ") + t.warning));
        else
            EXPECT_TRUE(messages.Warnings().isEmpty()) << qPrintable(messages.Warnings().join('\n'));
    }
}

TEST_F(CoordinateSurfaceSelectableTest, ASavedDisplayRecordCarriesTheIdentityAndAShortOneIsRefused)
{
    CCoordinateSurfaceSelectable *a = Make();
    CCoordinateSurfaceSelectable *b = Make();
    const QByteArray record = b->SaveDisplaySettings();
    QSet<QString> seen;
    ISelectable *found = nullptr;
    // Position 0 would give a, so finding b shows that the id inside the record wins over the
    // position.
    EXPECT_TRUE(CCoordinateSurfaceSelectable::FindBySavedDisplay({a, b}, 0, record, seen, found));
    EXPECT_EQ(found, b);

    QByteArray shortRecord;
    QDataStream out(&shortRecord, QIODevice::WriteOnly);
    // The qualified call bypasses the surface's own override and yields the base settings alone.
    // The record therefore ends before the subject references, which makes it too short.
    out << b->CSelectable::SaveDisplaySettings();
    CCapturedMessages messages;
    // Without this, the refusal below could come from b's id having been claimed by the successful
    // lookup above.
    seen.clear();
    // The pointer still holds b from the first lookup, so the null expected next has to be written
    // by the refused call.
    EXPECT_FALSE(CCoordinateSurfaceSelectable::FindBySavedDisplay({a, b}, 0, shortRecord, seen, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(messages.AnyContains("CCoordinateSurfaceSelectable: invalid saved surface display"));

    // A record without identity resolves by position.
    QByteArray withoutId;
    QDataStream plain(&withoutId, QIODevice::WriteOnly);
    // The empty byte array stands where the subject references go. That is enough to make the
    // record complete apart from its id, in contrast to the short one above.
    plain << b->CSelectable::SaveDisplaySettings() << QByteArray();
    EXPECT_TRUE(CCoordinateSurfaceSelectable::FindBySavedDisplay({a, b}, 1, withoutId, seen, found));
    EXPECT_EQ(found, b);
}

TEST_F(CoordinateSurfaceSelectableTest, LoadingASavedRecordTakesItsIdentityAndRefusesADamagedOne)
{
    CCoordinateSurfaceSelectable *a = Make();
    CCoordinateSurfaceSelectable *b = Make();
    const QString before = b->GetPersistentId();
    EXPECT_TRUE(b->LoadDisplaySettings(a->SaveDisplaySettings(), 1.7));
    EXPECT_EQ(b->GetPersistentId(), a->GetPersistentId());
    // After the load b shares a's id. Putting its own back first makes the next comparison show
    // that a refused load leaves the id alone.
    b->SetPersistentId(before);
    // The explicit length is needed because the bytes are zero, and a plain C string would end at
    // the first one. Two bytes cannot even hold the four-byte length that starts a streamed byte
    // array.
    EXPECT_FALSE(b->LoadDisplaySettings(QByteArray("\x00\x00", 2), 1.7));
    EXPECT_EQ(b->GetPersistentId(), before);
}

TEST_F(CoordinateSurfaceSelectableTest, AHiddenSurfaceWhosePlaneMovedIsPreparedWhileHidden)
{
    CCoordinateSurfaceSelectable *surface = Make();
    CTestSelectable subject(1, m_nSimulation, kView, -1);
    subject.SetCanCalculatePlaneIntersection(true);
    // The drawable needs a subject to cut, otherwise moving the plane would leave nothing to
    // prepare.
    CPlaneIntersectorSubjects::Add(*surface->GetIntersector(), subject.GetSerial());
    CCoordinateSurfaceDrawable *drawable = surface->GetDrawable();
    // Preparing before hiding clears the outstanding work, so the later true can only come from
    // the moved plane.
    drawable->Prepare();
    surface->SetVisible(false, false);
    EXPECT_FALSE(drawable->MustPrepareWhenHidden());
    surface->GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 0.5);
    EXPECT_TRUE(drawable->MustPrepareWhenHidden());
    drawable->Prepare();
    EXPECT_FALSE(drawable->MustPrepareWhenHidden());
    // The same plane again marks nothing stale.
    surface->GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 0.5);
    EXPECT_FALSE(drawable->MustPrepareWhenHidden());
}

TEST_F(CoordinateSurfaceSelectableTest, ADeletedSubjectLeavesTheCutAndAChangedOneGoesStale)
{
    CCoordinateSurfaceSelectable *surface = Make();
    auto subject = std::make_unique<CTestSelectable>(1, m_nSimulation, kView, -1);
    subject->SetCanCalculatePlaneIntersection(true);
    CPlaneIntersectorSubjects::Add(*surface->GetIntersector(), subject->GetSerial());
    // Brings the cut up to date first, so the one stale subject counted below is due to
    // UpdateSelectable and not to the subject having just been added.
    surface->GetIntersector()->IntersectAllSubjects();
    CSelectableManager::Instance()->UpdateSelectable(subject.get());
    EXPECT_EQ(surface->GetIntersector()->CountStaleSubjects(), 1);
    // Destroying the subject has to be enough: the surface is not told separately, yet both its
    // subject list and its cuts must come out empty.
    subject.reset();
    EXPECT_TRUE(surface->GetIntersector()->GetSubjects().isEmpty());
    EXPECT_EQ(surface->GetIntersector()->GetCutCount(), 0);
}

TEST_F(CoordinateSurfaceSelectableTest, ADisplayRecordBindsItsSubjectsAndAnIdThatIsNoUuidChangesNothing)
{
    CTestSelectable subject(1, m_nSimulation, kView, -1);
    CCoordinateSurfaceSelectable *source = Make();
    source->GetIntersector()->SetSubjects({subject.GetSerial()});
    // Set before the base settings are taken below, so that the thickness of 7 travels inside them
    // and can be recognised on the target.
    source->GetDrawable()->SetLineThickness(7.0);
    const QByteArray subjects = CSelectableManager::Instance()->WriteSelectableRefs({subject.GetSerial()});
    const QByteArray base = source->CSelectable::SaveDisplaySettings();
    // Builds a record by hand as base settings, subject references and then as many ids as given.
    // No id gives a record without identity, and two give one with trailing data.
    auto record = [&](const QVector<QString> &ids) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << base << subjects;
        for (const QString &id : ids)
            out << id;
        return bytes;
    };
    const QString id = QUuid::createUuid().toString();
    struct SCase
    {
        const char *name;
        QByteArray record;
        bool loads;
        bool newId;
    };
    // A streamed QString is a four-byte length followed by two bytes per character. The braced
    // uuid has 38 characters, 76 bytes, so taking 3 off leaves 73 and the text ends in the middle
    // of a character.
    const QVector<SCase> cases = {
        {"with id", record({id}), true, true},
        {"without id", record({}), true, false},
        {"not a uuid", record({"surface 1"}), false, false},
        {"empty id", record({""}), false, false},
        {"cut inside the id", record({id}).left(record({id}).size() - 3), false, false},
        {"padded", record({id, id}), false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCoordinateSurfaceSelectable *target = Make();
        const QString before = target->GetPersistentId();
        // Taken before the load so that a refused record can be checked against the complete saved
        // state. Subjects or settings read before the faulty id must not stick.
        const QByteArray display = target->SaveDisplaySettings();
        CCapturedMessages messages;
        EXPECT_EQ(target->LoadDisplaySettings(c.record, 1.7), c.loads);
        EXPECT_EQ(target->GetPersistentId(), c.newId ? id : before);
        if (c.loads) {
            EXPECT_EQ(target->GetIntersector()->GetSubjects(), QVector<qint64>{subject.GetSerial()});
            EXPECT_EQ(target->GetDrawable()->GetLineThickness(), 7.0);
        } else {
            EXPECT_EQ(target->SaveDisplaySettings(), display);
        }
        // The padded record is refused too, but without the identity message, since its first id
        // is valid. Comparing with a std::string compares the text of the name and not two
        // pointers.
        EXPECT_EQ(messages.AnyContains("CCoordinateSurfaceSelectable: invalid saved surface identity"),
                  !c.loads && c.name != std::string("padded"));
    }
}
