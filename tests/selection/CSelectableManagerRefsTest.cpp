/*
 * Checks how CSelectableManager turns a list of selectable serials into bytes and binds such a
 * record to the selectables of a view. The fixture shows one simulation with two items in two
 * views; tests create selectables there, and creating one is enough for the manager to consider it
 * when a record is read. Write and Read go through the whole record, while ResolveIdentity is
 * called directly where a test needs to choose the candidates and the identity itself. What cannot
 * be bound is missing from the result, and the captured warnings tell an ambiguous match from a
 * plain miss.
 */
#include "selection/CSelectableManager.h"

#include "core/simulation/CSimulationManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include "support/CapturedMessages.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 71;
constexpr qint64 kOtherView = 72;
// Looked for as a part of the captured warnings, so it has to follow the manager's wording; after
// a change there the counts would drop to 0.
const char *const kAmbiguous = "CSelectableManager: saved coordinate-surface identity is ambiguous; refusing to bind";

int Count(const CCapturedMessages &messages, const char *text)
{
    return int(messages.Warnings().filter(QString(text)).size());
}

class SelectableRefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        // The same simulation is in both views, so a record written from one view can find
        // counterparts in the other.
        CSimulationManager::Instance()->AddSimulationToView(m_nSimulation, kOtherView, kView);
        m_nItem = m_pSimulation->Add(TestModule::kBlockType)->GetId();
        m_nOtherItem = m_pSimulation->Add(TestModule::kBlockType)->GetId();
    }
    void TearDown() override
    {
        // The selectables are destroyed while the simulation they belong to still exists.
        m_Own.clear();
        ResetSimulationManager();
    }
    // The fixture owns the new object until TearDown, so tests use the returned pointer without
    // deleting it. T has to derive from ISelectable.
    template <typename T, typename... Args> T *Make(Args... args)
    {
        auto *made = new T(args...);
        m_Own.emplace_back(made);
        return made;
    }
    // Each call passes the same arguments, so the surfaces differ only by what a test sets
    // afterwards, such as subjects.
    CCoordinateSurfaceSelectable *Surface()
    {
        return Make<CCoordinateSurfaceSelectable>(qint64(2), m_nSimulation, kView, qint64(-1), true);
    }
    // A null subjects pointer means that none were given, which is not the same as an empty list:
    // CoordinateSurfacesMustMatchAlone shows a different outcome for each.
    QVector<qint64> Read(const QByteArray &record, qint64 view, const QVector<qint64> *subjects = nullptr) const
    {
        return CSelectableManager::Instance()->ReadSelectableRefs(record, view, m_nSimulation, subjects);
    }
    static QByteArray Write(const QVector<qint64> &serials)
    {
        return CSelectableManager::Instance()->WriteSelectableRefs(serials);
    }

    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = -1;
    qint64 m_nItem = -1;
    qint64 m_nOtherItem = -1;
    std::vector<std::unique_ptr<ISelectable>> m_Own;
};
} // namespace

TEST_F(SelectableRefsTest, AnEntryWithoutSelectableIsMaskZeroViewMinusOneAndThreeNullArrays)
{
    auto *s1 = Make<CTestSelectable>(qint64(1), m_nSimulation, kView, m_nItem);
    auto *s2 = Make<CTestSelectable>(qint64(4), m_nSimulation, kView, qint64(-1));
    // The stream keeps its own reference to the bytes, so reading from the temporary record is
    // fine.
    QDataStream in(Write({s1->GetSerial(), -1, s2->GetSerial()}));
    qint64 count = 0;
    in >> count;
    ASSERT_EQ(count, 3);
    QVector<qint64> masks;
    QVector<qint64> views;
    QVector<QVector<bool>> nulls;
    for (int n = 0; n < 3; ++n) {
        qint64 mask = -5;
        qint64 view = -5;
        QByteArray a, b, c;
        in >> mask >> view >> a >> b >> c;
        masks << mask;
        views << view;
        // QDataStream stores a null byte array differently from an empty one, so isNull still
        // tells them apart after reading.
        nulls << QVector<bool>{a.isNull(), b.isNull(), c.isNull()};
    }
    EXPECT_EQ(in.status(), QDataStream::Ok);
    // Nothing is left after three entries, which proves that a mask, a view and three arrays are
    // all that an entry holds.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(masks, (QVector<qint64>{1, 0, 4}));
    EXPECT_EQ(views, (QVector<qint64>{kView, -1, kView}));
    // The test simulation saves no restart data; s2 has no item.
    EXPECT_EQ(nulls[0], (QVector<bool>{true, false, false}));
    EXPECT_EQ(nulls[1], (QVector<bool>{true, true, true}));
    EXPECT_EQ(nulls[2], (QVector<bool>{true, true, false}));

    const QByteArray empty = Write({});
    // An empty list is only the 8-byte count, with no entries after it.
    EXPECT_EQ(empty, QByteArray(8, '\0'));
    EXPECT_TRUE(Read(empty, kView).isEmpty());
}

TEST_F(SelectableRefsTest, EntriesBindInTheViewTheReaderNames)
{
    auto *own = Make<CTestSelectable>(qint64(1), m_nSimulation, kView, m_nItem);
    auto *loose = Make<CTestSelectable>(qint64(4), m_nSimulation, kView, qint64(-1));
    // Same mask as own but another item; it is created before the twin, so a match that ignored
    // the item would pick it.
    Make<CTestSelectable>(qint64(1), m_nSimulation, kOtherView, m_nOtherItem);
    auto *twin = Make<CTestSelectable>(qint64(1), m_nSimulation, kOtherView, m_nItem);
    // Without an item like loose, but with another mask, so it must not be taken for it.
    Make<CTestSelectable>(qint64(2), m_nSimulation, kOtherView, qint64(-1));
    auto *looseTwin = Make<CTestSelectable>(qint64(4), m_nSimulation, kOtherView, qint64(-1));
    // Equal to looseTwin but created later; the expected result for the other view has looseTwin.
    Make<CTestSelectable>(qint64(4), m_nSimulation, kOtherView, qint64(-1));
    // The -1 entry drops out on reading and the repeated serial stays, so these four entries read
    // back as three serials.
    const QByteArray record = Write({own->GetSerial(), -1, loose->GetSerial(), own->GetSerial()});

    struct SCase
    {
        const char *name;
        QByteArray record;
        qint64 view;
        QVector<qint64> expected;
    };
    // A record of two entries ends where the third entry of the longer record begins. Five bytes
    // more cut into that entry's 8-byte mask, so only the first selectable is left.
    const int thirdEntry = Write({own->GetSerial(), -1}).size() + 5;
    // Entries that are complete are kept and the rest is dropped. Sixteen f digits read as a count
    // of -1, and f0000 announces 983040 entries where four follow, so the reader has to stop at
    // the end of the data. The garbage is shorter than the count itself.
    const QVector<SCase> cases = {
        {"same view", record, kView, {own->GetSerial(), loose->GetSerial(), own->GetSerial()}},
        // The first streamline-like twin registered wins.
        {"other view", record, kOtherView, {twin->GetSerial(), looseTwin->GetSerial(), twin->GetSerial()}},
        {"cut inside an entry", record.left(record.size() - 3), kView, {own->GetSerial(), loose->GetSerial()}},
        {"cut early", record.left(thirdEntry), kView, {own->GetSerial()}},
        {"negative count", QByteArray::fromHex("ffffffffffffffff") + record.mid(8), kView, {}},
        {"count past the data", QByteArray::fromHex("00000000000f0000") + record.mid(8), kView,
         {own->GetSerial(), loose->GetSerial(), own->GetSerial()}},
        {"garbage", QByteArray("\x01\x02\x03", 3), kView, {}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(Read(c.record, c.view), c.expected) << c.name;
}

TEST_F(SelectableRefsTest, AnEmptyIdentityBindsNothing)
{
    auto *s = Make<CTestSelectable>(qint64(1), m_nSimulation, kView, m_nItem);
    const QVector<ISelectable *> candidates{s};
    EXPECT_EQ(CSelectableManager::ResolveIdentity(candidates, QByteArray(), nullptr), -1);
    // The same candidate is found by its own identity, so the miss above is due to the empty
    // identity alone.
    EXPECT_EQ(CSelectableManager::ResolveIdentity(candidates, s->SaveIdentity(), nullptr), s->GetSerial());
}

TEST_F(SelectableRefsTest, CoordinateSurfacesMustMatchAlone)
{
    auto *subjectA = Make<CTestSelectable>(qint64(1), m_nSimulation, kView, m_nItem);
    auto *subjectB = Make<CTestSelectable>(qint64(1), m_nSimulation, kView, m_nOtherItem);
    CCoordinateSurfaceSelectable *first = Surface();
    CCoordinateSurfaceSelectable *second = Surface();
    first->GetIntersector()->SetSubjects({subjectA->GetSerial()});
    second->GetIntersector()->SetSubjects({subjectB->GetSerial(), subjectA->GetSerial()});
    // Persistent ids, equal in both: ambiguous whether or not subjects are given.
    second->SetPersistentId(first->GetPersistentId());
    const QByteArray withId = Write({first->GetSerial()});
    const QVector<qint64> subjects{subjectA->GetSerial()};
    // The cast gives both list elements one pointer type; a bare nullptr beside &subjects would
    // not compile here.
    for (const QVector<qint64> *given : {static_cast<const QVector<qint64> *>(nullptr), &subjects}) {
        // A new capture for each round, so the count covers this one read.
        CCapturedMessages messages;
        EXPECT_TRUE(Read(withId, kView, given).isEmpty());
        // The subjects would single out the first surface, but equal persistent ids are refused
        // all the same.
        EXPECT_EQ(Count(messages, kAmbiguous), 1) << qPrintable(messages.Warnings().join('\n'));
    }

    // Without persistent id the plane alone matches both; the subjects decide.
    QByteArray identity;
    QDataStream out(&identity, QIODevice::WriteOnly);
    // The call names the base class to get only its part of the identity, then the plane is added.
    // This leaves the persistent id out, which the surface's own SaveIdentity would not allow a
    // test to choose.
    out << first->CSelectable::SaveIdentity() << first->GetIntersector()->SavePlane();
    const QVector<ISelectable *> candidates{first, second};
    const QVector<qint64> both{subjectA->GetSerial(), subjectB->GetSerial()};
    const QVector<qint64> none;
    struct SCase
    {
        const char *name;
        const QVector<qint64> *subjects;
        qint64 expected;
        int warnings;
    };
    // Subjects have to match as a whole and in any order. {A} fits only the first surface,
    // although the second contains A too; {A, B} fits the second, which has B, A. The empty list
    // fits neither and gives -1 silently, while nullptr leaves two equal planes undecided and
    // brings the warning.
    const QVector<SCase> cases = {
        {"one subject", &subjects, first->GetSerial(), 0},
        {"two subjects in another order", &both, second->GetSerial(), 0},
        {"no such subjects", &none, -1, 0},
        {"without subjects", nullptr, -1, 1},
    };
    for (const SCase &c : cases) {
        CCapturedMessages messages;
        EXPECT_EQ(CSelectableManager::ResolveIdentity(candidates, identity, c.subjects), c.expected) << c.name;
        EXPECT_EQ(Count(messages, kAmbiguous), c.warnings) << c.name;
    }
}
