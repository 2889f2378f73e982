// The zone's BC and envelope lists, its range keys, the crop pieces and the
// mirroring of reversed index axes.
#include "modules/frisa/model/zones/CZone.h"

#include "core/items/BoundaryConditionKeys.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

// Each test starts with a new simulation for view 1, adds the zones it needs through AddZone and
// works on the returned pointers. No test deletes a zone it has added, and the reset in TearDown
// keeps one test's simulation from reaching the next.
class CZoneTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // The size is set before the zone joins the simulation, so a test can use full-range defaults
    // on the result straight away. Every zone is added under the same name, and a test that needs
    // distinct names sets them itself.
    CZone *AddZone(const IVector3D &dims)
    {
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        m_pSimulation->Add(zone, QStringLiteral("wing"));
        return zone;
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CZoneTest, NewBCIdsFollowTheLastIdOfTheList)
{
    struct Case
    {
        int added;
        QVector<qint64> removed;
        qint64 next;
    };
    // The next id is the id of the last BC left in the list plus one, or 1 for an empty list.
    // Removing 2 from 1, 2, 3 leaves 3 last and gives 4. Removing 2 and 3 leaves 1 last and gives
    // 2, so an id can come back after its BC is gone and must not be kept as a lasting key.
    const Case cases[] = {
        {0, {}, 1},
        {3, {2}, 4},
        {3, {2, 3}, 2},
    };
    for (const Case &c : cases) {
        // Ids count per zone, so every row needs its own zone to start again from 1.
        CZone *zone = AddZone(IVector3D{10, 20, 30});
        for (int n = 0; n < c.added; ++n)
            zone->AddBC(0, 0, false);
        for (const qint64 id : c.removed)
            zone->RemoveBC(id);
        EXPECT_EQ(zone->AddBC(0, 0, false), c.next) << c.added;
    }
}

TEST_F(CZoneTest, ANewBCTakesTheSubTypeOfItsTypeAndCoversTheWholeFace)
{
    struct Case
    {
        qint32 type;
        qint64 subType;
    };
    // The subtype is picked from the type: 0 gives 2, types 1 and 6 give 0, and type 2 gives -1.
    // Index and id are different things, as the first BC has index 0 while its id is 1.
    for (const Case &c : {Case{0, 2}, Case{1, 0}, Case{2, -1}, Case{6, 0}}) {
        CZone *zone = AddZone(IVector3D{10, 20, 30});
        const qint64 id = zone->AddBC(3, c.type, false);
        EXPECT_EQ(GetBCIndex(*zone, id), 0);
        EXPECT_EQ(zone->GetBCFace(id), 3);
        EXPECT_EQ(zone->GetBCType(id), c.type);
        EXPECT_EQ(zone->GetBCSubType(id), c.subType) << c.type;
        // A full range is kept by leaving its keys out. The getters below then fill in 1 for a
        // missing start and the zone's dimension for a missing end, which lets a full face follow
        // later size changes.
        for (const char *key : {"IStart", "JStart", "KStart", "IEnd", "JEnd", "KEnd"})
            EXPECT_FALSE(zone->GetChildNames(QStringLiteral("BC.%1").arg(id)).contains(key)) << key;
        EXPECT_TRUE(zone->GetBCStart(id).Equals(IVector3D{1, 1, 1}));
        EXPECT_TRUE(zone->GetBCEnd(id).Equals(IVector3D{10, 20, 30}));
    }
}

TEST_F(CZoneTest, ShrunkDimensionsClampStoredRangesAndKeepFullOnesFull)
{
    CZone *zone = AddZone(IVector3D{50, 50, 50});
    const qint64 id = zone->AddBC(0, 0, false);
    zone->SetBCRange(id, IVector3D{1, 35, 1}, IVector3D{40, 50, 50});
    zone->SetDimensions(IVector3D{30, 30, 30});
    // Ranges are read only after both calls, first the new size and then the pass that fits the
    // stored entries to it.
    zone->ApplyDimensions();
    EXPECT_EQ(zone->GetInt(QStringLiteral("BC.%1.IEnd").arg(id), -7), -7);
    EXPECT_EQ(zone->GetBCEnd(id).i, 30);
    // The J start of 35 is clamped to 30. It is not the default start of 1, so it stays stored,
    // and the range shrinks to the single layer 30 to 30.
    EXPECT_EQ(zone->GetInt(QStringLiteral("BC.%1.JStart").arg(id), -7), 30);
    EXPECT_EQ(zone->GetBCEnd(id).j, 30);
}

TEST_F(CZoneTest, ARangeEqualToTheDimensionsLeavesNoEntries)
{
    CZone *zone = AddZone(IVector3D{10, 20, 30});
    const qint64 id = zone->AddBC(0, 0, false);
    zone->SetBCEnd(id, IVector3D{5, 6, 7});
    EXPECT_EQ(zone->GetInt(QStringLiteral("BC.%1.KEnd").arg(id), -1), 7);
    // Writing the full end has to delete the entries of the narrower one. If the old KEnd stayed,
    // the BC would still end at 7 and would no longer follow the dimensions.
    zone->SetBCEnd(id, IVector3D{10, 20, 30});
    EXPECT_EQ(zone->GetInt(QStringLiteral("BC.%1.KEnd").arg(id), -1), -1);
    EXPECT_TRUE(zone->GetBCEnd(id).Equals(IVector3D{10, 20, 30}));
}

TEST_F(CZoneTest, EnvelopesAreFoundByTheirBoxInListOrder)
{
    CZone *zone = AddZone(IVector3D{10, 20, 30});
    // Without envelopes even the box of the whole zone finds nothing, so the search has no
    // fallback for a full range.
    EXPECT_EQ(zone->FindEnvelopeByRange(IVector3D{1, 1, 1}, IVector3D{10, 20, 30}), -1);
    const qint64 first = zone->AddEnvelope(IVector3D{2, 2, 2}, IVector3D{5, 5, 5}, false);
    // This second envelope has the same box on purpose. The search must return the earlier one, so
    // a box does not identify an envelope uniquely.
    zone->AddEnvelope(IVector3D{2, 2, 2}, IVector3D{5, 5, 5}, false);
    // Usage is written as an explicit 0 when the envelope is added; a missing key would give -1.
    EXPECT_EQ(zone->GetInt(QStringLiteral("Envelope.%1.Usage").arg(first), -1), 0);
    EXPECT_EQ(zone->FindEnvelopeByRange(IVector3D{2, 2, 2}, IVector3D{5, 5, 5}), first);
}

TEST_F(CZoneTest, DuplicatingABCCopiesItsEntryButNotItsFractions)
{
    CZone *zone = AddZone(IVector3D{10, 20, 30});
    const qint64 id = zone->AddBC(2, 1, false);
    zone->SetBCStart(id, IVector3D{2, 1, 3});
    zone->SetDouble(QStringLiteral("BC.%1.Parameter.Pressure").arg(id), 5.0, 999999.0);
    // The fractions live in a tree of their own, BCComp, which is keyed by the BC id but lies
    // outside the BC entry. Copying the entry therefore does not bring them along.
    zone->SetDouble(QStringLiteral("BCComp.%1.3.Data").arg(id), 0.5, 999999.0);
    const qint64 copy = zone->DuplicateBC(id);
    EXPECT_EQ(copy, id + 1);
    EXPECT_EQ(zone->GetBCFace(copy), 2);
    EXPECT_EQ(zone->GetBCType(copy), 1);
    EXPECT_TRUE(zone->GetBCStart(copy).Equals(IVector3D{2, 1, 3}));
    EXPECT_EQ(GetBCParameter(*zone, copy, QStringLiteral("Pressure")), 5.0);
    // Vx was not set on the source, so the copy has no entry for it either and the lookup gives
    // 999999.0, the same value the calls above pass as their default.
    EXPECT_EQ(GetBCParameter(*zone, copy, QStringLiteral("Vx")), 999999.0);
    EXPECT_EQ(zone->GetDouble(QStringLiteral("BCComp.%1.3.Data").arg(copy), 999999.0), 999999.0);
    // An unknown id gives -1 instead of an empty new BC.
    EXPECT_EQ(zone->DuplicateBC(99), -1);
}

TEST_F(CZoneTest, CropPiecesHalveTheLongestQualifyingAxisDepthFirst)
{
    struct Case
    {
        IVector3D dims;
        qint64 maxPoints;
        bool enabled;
        QVector<IVector3D> starts;
        QVector<IVector3D> ends;
    };
    const Case cases[] = {
        {{9, 9, 9},
         200,
         true,
         {{1, 1, 1}, {1, 1, 5}, {1, 5, 1}, {1, 5, 5}, {5, 1, 1}, {5, 1, 5}, {5, 5, 1}, {5, 5, 5}},
         {{5, 5, 5}, {5, 5, 9}, {5, 9, 5}, {5, 9, 9}, {9, 5, 5}, {9, 5, 9}, {9, 9, 5}, {9, 9, 9}}},
        {{9, 9, 9}, 1000, true, {}, {}},
        {{9, 9, 9}, 200, false, {}, {}},
        // An axis of two nodes cannot be halved: the range stays whole.
        {{2, 2, 2}, 5, true, {}, {}},
        {{3, 2, 2}, 5, true, {{1, 1, 1}, {2, 1, 1}}, {{2, 2, 2}, {3, 2, 2}}},
    };
    for (const Case &c : cases) {
        CZone *zone = AddZone(c.dims);
        // Each direction has its own switch. With all three off no axis qualifies, and the range
        // stays whole although 729 is above 200.
        for (int d = 0; d < 3; ++d)
            zone->SetBool(QStringLiteral("1D.EnableCropDirection%1").arg(d), c.enabled, true);
        zone->CropBySize(c.maxPoints);
        // The loop below indexes the crop lists by the expected count, so a different size must
        // stop the test here. An uncropped zone has empty lists, not one piece covering
        // everything.
        ASSERT_EQ(zone->GetCropStarts().size(), c.starts.size()) << c.maxPoints;
        for (int n = 0; n < c.starts.size(); ++n) {
            EXPECT_TRUE(zone->GetCropStarts()[n].Equals(c.starts[n])) << n;
            EXPECT_TRUE(zone->GetCropEnds()[n].Equals(c.ends[n])) << n;
            // A new piece carries board -1 until it is given one.
            EXPECT_EQ(zone->GetCropBoards()[n], -1);
        }
        EXPECT_EQ(zone->IsCropped(), c.starts.size() > 1);
    }
}

TEST_F(CZoneTest, AReversedAxisMirrorsFacesAndRanges)
{
    // With 50 nodes along I, node i becomes 51 - i, and start and end change places so that the
    // start stays the lower one.
    CZone *zone = AddZone(IVector3D{50, 20, 30});
    const qint64 onAxis = zone->AddBC(0, 0, false);
    zone->SetBCRange(onAxis, IVector3D{1, 2, 3}, IVector3D{50, 10, 20});
    const qint64 across = zone->AddBC(2, 1, false);
    zone->SetBCRange(across, IVector3D{1, 1, 1}, IVector3D{10, 20, 30});
    const qint64 envelope = zone->AddEnvelope(IVector3D{3, 1, 1}, IVector3D{7, 20, 30}, false);
    // The vector flags the axes to reverse, here only I. The stored faces and ranges are read
    // after ApplyAxisReversal has run.
    zone->SetConvert(IVector3D{1, 0, 0}, false);
    zone->ApplyAxisReversal();
    EXPECT_EQ(zone->GetBCFace(onAxis), 1);
    EXPECT_TRUE(zone->GetBCStart(onAxis).Equals(IVector3D{1, 2, 3}));
    EXPECT_TRUE(zone->GetBCEnd(onAxis).Equals(IVector3D{50, 10, 20}));
    EXPECT_EQ(zone->GetBCFace(across), 2);
    EXPECT_EQ(zone->GetBCStart(across).i, 41);
    EXPECT_EQ(zone->GetBCEnd(across).i, 50);
    // The same rule applies to envelopes: 3 to 7 becomes 51 - 7 = 44 to 51 - 3 = 48.
    EXPECT_EQ(zone->GetEnvelopeStart(envelope).i, 44);
    EXPECT_EQ(zone->GetEnvelopeEnd(envelope).i, 48);
}

TEST_F(CZoneTest, ForgettingAnItemDropsItsEntriesAndOffsetsRenameThem)
{
    CZone *zone = AddZone(IVector3D{10, 20, 30});
    const qint64 envelope = zone->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{10, 20, 30}, false);
    // Item ids appear as a segment of the key, here 7 in both trees. Renumbering or forgetting an
    // item therefore means renaming or deleting keys, not changing values.
    zone->SetInt(QStringLiteral("Envelope.%1.SubjectIdList.7.Data").arg(envelope), 1, 0);
    zone->SetInt(QStringLiteral("2D.InterpolationPriority.7.Data"), 3, 999999);
    zone->SetInt(QStringLiteral("2D.InterpolationPriority.8.Data"), 4, 999999);
    zone->OffsetIds(10);
    EXPECT_EQ(zone->GetChildIds(QStringLiteral("2D.InterpolationPriority")), (QVector<qint64>{17, 18}));
    // After the offset of 10 the item is known as 17. Forgetting it must clear both the zone's own
    // list and the envelope's subject list, while item 18 stays.
    zone->ForgetItem(17);
    EXPECT_EQ(zone->GetChildIds(QStringLiteral("2D.InterpolationPriority")), (QVector<qint64>{18}));
    EXPECT_TRUE(zone->GetChildIds(QStringLiteral("Envelope.%1.SubjectIdList").arg(envelope)).isEmpty());
}

TEST_F(CZoneTest, CutItemsAndUseBelongToAKnownEnvelopeAndAreWrittenAsItsSubjects)
{
    CZone *zone = AddZone(IVector3D{10, 20, 30});
    const qint64 envelope = zone->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{10, 20, 30}, false);
    // This id belongs to no envelope. The setters must ignore it, because writing under its key
    // would make a half-filled envelope appear in the list.
    const qint64 unknown = envelope + 5;
    zone->AddEnvelopeCutItem(envelope, 7);
    // Adding the same item twice keeps one entry, so a single removal below is enough to take it
    // out.
    zone->AddEnvelopeCutItem(envelope, 7);
    zone->AddEnvelopeCutItem(envelope, 9);
    zone->AddEnvelopeCutItem(unknown, 7);
    zone->SetEnvelopeUsage(unknown, 2);
    EXPECT_TRUE(zone->GetChildIds(QStringLiteral("Envelope.%1").arg(unknown)).isEmpty());
    EXPECT_EQ(zone->GetEnvelopeIds(), QVector<qint64>{envelope});
    EXPECT_EQ(zone->GetEnvelopeCutItems(envelope), (QVector<qint64>{7, 9}));
    zone->RemoveEnvelopeCutItem(envelope, 7);
    EXPECT_EQ(zone->GetEnvelopeCutItems(envelope), QVector<qint64>{9});
    // The ids the zone's forgetting and offsetting rename.
    zone->OffsetIds(10);
    // Only the item id moves, from 9 to 19. The envelope is still found under its old id.
    EXPECT_EQ(zone->GetEnvelopeCutItems(envelope), QVector<qint64>{19});

    EXPECT_EQ(zone->GetEnvelopeUsage(envelope), 0);
    zone->SetEnvelopeUsage(envelope, 1);
    EXPECT_EQ(zone->GetEnvelopeUsage(envelope), 1);
}

TEST_F(CZoneTest, UnifyingTakesTheSharedSettingsBCsAndName)
{
    CZone *source = AddZone(IVector3D{10, 20, 30});
    // Both zones are added as wing, so the source is renamed to make the change in the target's
    // name visible.
    source->SetName(QStringLiteral("tail"), 0);
    source->SetInt(QStringLiteral("1D.Layers"), 4, 2);
    source->AddBC(1, 0, false);
    CZone *target = AddZone(IVector3D{10, 20, 30});
    // The source has no envelope. The count of 1 after unifying shows that the target keeps its
    // own envelopes while it takes over the BCs.
    target->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{2, 2, 2}, false);
    EXPECT_TRUE(target->UnifyFrom(source));
    EXPECT_EQ(target->GetName(0), "tail");
    EXPECT_EQ(target->GetInt(QStringLiteral("1D.Layers"), 2), 4);
    EXPECT_EQ(target->GetBCIds(), (QVector<qint64>{1}));
    EXPECT_EQ(target->GetEnvelopeCount(), 1);
    // The unify data of both zones must be equal afterwards, although their envelopes still
    // differ.
    EXPECT_EQ(target->GetUnifyData(), source->GetUnifyData());
}
} // namespace

namespace
{
TEST_F(CZoneTest, TheStreamFormKeepsTheBCsAndNamesTheGridBesideTheSimulationFile)
{
    // The simulation's file path is the base for the relative grid name. From /cases/run1 to
    // /cases/grids/wing.x the path goes up one folder, which gives ../grids/wing.x.
    m_pSimulation->SetFilePath(QStringLiteral("/cases/run1/case.frisa"));
    CZone *zone = AddZone(IVector3D{10, 20, 30});
    zone->SetGridAbsoluteFileName(QStringLiteral("/cases/grids/wing.x"));
    const qint64 bc = zone->AddBC(1, 4, false);
    const QByteArray bytes = zone->Save();

    // The copy gets no size of its own, so the dimensions checked below must come from the bytes.
    auto *copy = new CZone();
    m_pSimulation->Add(copy, QStringLiteral("copy"));
    ASSERT_TRUE(copy->Load(bytes, 1.7));
    EXPECT_EQ(copy->GetString(QStringLiteral("Grid.RelativeFileName"), QString()), "../grids/wing.x");
    EXPECT_TRUE(copy->GetDimensions().Equals(IVector3D{10, 20, 30}));
    EXPECT_EQ(copy->GetBCIds(), QVector<qint64>{bc});
    EXPECT_EQ(copy->GetBCType(bc), 4);

    // Cut bytes leave the zone as it was.
    auto *other = new CZone();
    // The size differs from the saved 10, 20, 30 on every axis, so even a partly applied load
    // would show.
    other->SetDimensions(IVector3D{2, 3, 4});
    m_pSimulation->Add(other, QStringLiteral("other"));
    // The lengths cover no data, a stream cut near its start and one that lacks only its last two
    // bytes. The last needs Load to reach the end of the data before it changes the zone. One zone
    // serves all three, so a failed load must also leave nothing behind for the next.
    for (const int size : {0, 4, int(bytes.size()) - 2}) {
        EXPECT_FALSE(other->Load(bytes.left(size), 1.7)) << size;
        EXPECT_TRUE(other->GetDimensions().Equals(IVector3D{2, 3, 4})) << size;
        EXPECT_TRUE(other->GetBCIds().isEmpty()) << size;
    }
}
} // namespace
