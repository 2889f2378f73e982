// The Frisa item base: solver names, the appended id, the block of the
// children and the test for cropped zones below an item.
#include "modules/frisa/model/simulation/CFrisaItem.h"

#include "modules/frisa/model/zones/CZone.h"
#include "support/PackAssertions.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kViewId = 1;
constexpr qint64 kBody = 1;
constexpr qint64 kFormation = 4;

class CFrisaItemTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetSimulationManager(); }

    // As a fixture member it lives from before the test body until after TearDown, so a prompt
    // raised while the managers are reset still meets the scripted service.
    CScriptedPromptService m_Prompts;
};

TEST_F(CFrisaItemTest, ANewItemHasTwoNamesAndTheSolverNameNONAME)
{
    const CFrisaItem item;
    EXPECT_EQ(item.GetNameCount(), 2);
    EXPECT_EQ(item.GetName(0), "NONAME");
    EXPECT_EQ(item.GetPositionName(), "");
    EXPECT_EQ(item.GetSolverName(-1), "NONAME");
    EXPECT_EQ(item.GetAppendedId(), -1);
    EXPECT_EQ(item.GetAnalyzeName(), "");
    EXPECT_TRUE(item.GetTransformRecord().IsIdentity());
}

TEST_F(CFrisaItemTest, TheSolverNameIsTheDisplayNameAsOneWordWithItsIdAndCropPiece)
{
    // The crop number counts from 0 while the name counts from 1: crop 0 gives "_Crop1" and crop 3
    // gives "_Crop4". A crop or appended id of -1 adds no suffix, and when both are given the id
    // comes first.
    struct Case
    {
        const char *name;
        const char *position;
        qint64 appendedId;
        qint64 crop;
        const char *displayName;
        const char *solverName;
    };
    // In "Wing-1 @ Left" the spaces vanish and "-" and "@" each become "_", giving "Wing_1_Left".
    // A "#" is dropped without a replacement, so "A # B" becomes "AB", and tabs and line ends
    // vanish like spaces. An empty position adds no " @ " to the display name.
    const Case cases[] = {
        {"Wing-1", "Left", -1, -1, "Wing-1 @ Left", "Wing_1_Left"},
        {"Wing-1", "Left", 7, -1, "Wing-1 @ Left", "Wing_1_Left_Id7"},
        {"Wing-1", "Left", 7, 0, "Wing-1 @ Left", "Wing_1_Left_Id7_Crop1"},
        {"A # B", "", -1, -1, "A # B", "AB"},
        {"  Tail  fin  ", "", -1, -1, "  Tail  fin  ", "Tailfin"},
        {"Fan\tBlade\r\nTip", "", -1, -1, "Fan\tBlade\r\nTip", "FanBladeTip"},
        {"Pod@2", "", -1, 3, "Pod@2", "Pod_2_Crop4"},
        {"Nose", "", 2, -1, "Nose", "Nose_Id2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.solverName);
        CFrisaItem item;
        item.SetName(QString::fromUtf8(c.name), 0);
        item.SetPositionName(QString::fromUtf8(c.position));
        item.SetAppendedId(c.appendedId);
        EXPECT_EQ(item.GetDisplayName(), QString::fromUtf8(c.displayName));
        EXPECT_EQ(item.GetSolverName(c.crop), QString::fromUtf8(c.solverName));
    }
}

TEST_F(CFrisaItemTest, ClearingTheAppendedIdRemovesItsKey)
{
    CFrisaItem item;
    // This name looks as if it held an id, yet it stays "Wing_Id2" after the appended id is set to
    // 7: the two values are stored apart and neither is derived from the other.
    item.SetAnalyzeName(QStringLiteral("Wing_Id2"));
    item.SetAppendedId(7);
    EXPECT_EQ(item.GetAppendedId(), 7);
    EXPECT_EQ(item.GetAnalyzeName(), "Wing_Id2");
    item.SetAppendedId(-1);
    item.SetAnalyzeName(QString());
    EXPECT_EQ(item.GetAppendedId(), -1);
    // Compares the stored contents with those of a new item. A key left behind with -1 or an empty
    // string would fail here, although the getters could not tell it from a missing one.
    EXPECT_TRUE(SamePackContents(CFrisaItem(), item));
}

TEST_F(CFrisaItemTest, AZoneIsItemTypeZeroOfCategory128AndWholeWithoutCropPieces)
{
    const CZone zone;
    EXPECT_EQ(zone.GetItemType(), 0);
    EXPECT_EQ(zone.GetCategory(), 128);
    // Without crop pieces the count is 0 rather than 1, and IsCropped has to treat that as whole.
    EXPECT_EQ(zone.GetCropCount(), 0);
    EXPECT_FALSE(zone.IsCropped());
}

TEST_F(CFrisaItemTest, TheChildrenAreWrittenInAscendingIdOrderEachFollowedByAnEmptyLine)
{
    // Children "B" and "C" of the container "A", added in the order C, B.
    struct Scene
    {
        CFrisaTestSimulation *simulation;
        CFrisaTestItem *container;
        CFrisaTestItem *first;
        CFrisaTestItem *second;
    };
    struct Case
    {
        const char *name;
        // Runs after the tree is built and may change the items or fill the list of excluded ids,
        // so each case differs from the plain tree in one respect.
        std::function<void(Scene &, QVector<qint64> &)> arrange;
        const char *text;
        // The expected return value. The text is compared on failure too, so the cases also fix
        // how much is written before or despite an error.
        bool written;
    };
    // The failures differ in how far they get. A child that fails leaves "B" without its empty
    // line and stops before C, whereas an id without an item only turns the result false while B
    // and C are still written.
    const Case cases[] = {
        {"both", [](Scene &, QVector<qint64> &) {}, "B\n\nC\n\n", true},
        {"first excluded", [](Scene &s, QVector<qint64> &excluded) { excluded.append(s.first->GetId()); }, "C\n\n",
         true},
        {"no children",
         [](Scene &s, QVector<qint64> &) { s.container->ClearChildren(true); }, "", true},
        {"first fails", [](Scene &s, QVector<qint64> &) { s.first->m_bFails = true; }, "B\n", false},
        {"a child without an item",
         [](Scene &s, QVector<qint64> &) {
             // Replaces the list that AddChild built, with 99 as an id that belongs to no item. It
             // sits between the two real children, yet both are still written.
             s.container->SetIntList(QStringLiteral("#ChildIdList"), {s.second->GetId(), 99, s.first->GetId()}, {});
         },
         "B\n\nC\n\n", false},
        {"a child list that loops",
         [](Scene &s, QVector<qint64> &) {
             // Makes the container a child of its own child. B and then A are written once, the
             // repeat is caught, and C is not reached.
             s.first->SetIntList(QStringLiteral("#ChildIdList"), {s.container->GetId()}, {});
         },
         "B\nA\n", false},
        {"no simulation",
         [](Scene &s, QVector<qint64> &) { s.container->SetSimulationId(s.simulation->GetSimulationId() + 1); }, "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.simulation = CFrisaTestSimulation::Added(kViewId);
        scene.container = scene.simulation->AddTestItem(kBody, QStringLiteral("A"));
        scene.first = scene.simulation->AddTestItem(kBody, QStringLiteral("B"));
        scene.second = scene.simulation->AddTestItem(kBody, QStringLiteral("C"));
        // C is added first although it was created after B and has the higher id. The stored list
        // is thus C, B, and the output B, C can only come from sorting by id.
        scene.container->AddChild(scene.second->GetId(), true);
        scene.container->AddChild(scene.first->GetId(), true);
        ASSERT_EQ(scene.container->GetChildIds(-1, false),
                  (QVector<qint64>{scene.second->GetId(), scene.first->GetId()}));
        QVector<qint64> excluded;
        c.arrange(scene, excluded);

        QString text;
        QTextStream out(&text);
        // The qualified call bypasses the override in CFrisaTestItem, so just the block of the
        // children is written. That is why the container's own "A" is absent from the expected
        // text, except where the loop reaches it as a child.
        EXPECT_EQ(scene.container->CFrisaItem::WriteInput(out, excluded), c.written);
        out.flush();
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // Each case builds a new simulation, so the old one must go first. If an ASSERT leaves the
        // loop early, TearDown does this instead.
        ResetSimulationManager();
    }
}

TEST_F(CFrisaItemTest, ACroppedChildIsAZoneBelowTheItemInMoreThanOnePieceAndNotExcluded)
{
    struct Case
    {
        const char *name;
        qint64 cropCount;
        bool nested;
        bool excluded;
        bool elsewhere;
        bool cropped;
    };
    // Two pieces are the smallest number that counts as cropped; one piece is the whole zone. The
    // nested case needs a search through the formation, since the zone there is not a direct child
    // of the body.
    const Case cases[] = {
        {"two pieces", 2, false, false, false, true},
        {"one piece", 1, false, false, false, false},
        {"below a formation", 3, true, false, false, true},
        {"excluded", 2, false, true, false, false},
        {"no simulation", 2, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CFrisaTestSimulation *simulation = CFrisaTestSimulation::Added(kViewId);
        CFrisaTestItem *body = simulation->AddTestItem(kBody, QStringLiteral("Body"));
        // The item that receives the zone: the body itself, or the formation placed between them
        // in the nested case.
        CFrisaItem *holder = body;
        if (c.nested) {
            holder = simulation->AddTestItem(kFormation, QStringLiteral("Formation"));
            body->AddChild(holder->GetId(), true);
        }
        auto *zone = new CCroppedTestZone();
        zone->m_nCropCount = c.cropCount;
        const qint64 zoneId = simulation->Add(zone, QStringLiteral("Zone"));
        holder->AddChild(zoneId, true);
        if (c.elsewhere)
            body->SetSimulationId(simulation->GetSimulationId() + 1);
        const QVector<qint64> excluded = c.excluded ? QVector<qint64>{zoneId} : QVector<qint64>();
        EXPECT_EQ(body->HasCroppedChild(excluded), c.cropped);
        // The zone may itself have several pieces but has no children. The answer is still false,
        // because the question concerns what lies below an item and not the item.
        EXPECT_FALSE(zone->HasCroppedChild({}));
        ResetSimulationManager();
    }
}
} // namespace
