// Point clouds, aero points and cell and polygon packs as selectables.
#include "selection/selectables/sets/CAeroPointsSelectable.h"
#include "selection/selectables/sets/CCellPackSelectable.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "selection/selectables/sets/CPolygonPackSelectable.h"
#include "selection/selectables/sets/IStructuralPointFrames.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "view/drawables/packs/CCellPackDrawable.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Used as the view id for the fixture's simulation; the cell pack test clones into kView + 1 to
// cross into another view.
constexpr qint64 kView = 5;

// A structural-points item whose frames are the points (f, 0, 0) and
// (f, 1, 0) at frame f; it records the positions asked for.
class CFakeStructuralPoints : public CItem, public IStructuralPointFrames
{
public:
    explicit CFakeStructuralPoints(qint64 frames) : m_nFrames(frames) {}
    qint64 GetFrameCount() const override { return m_nFrames; }
    QVector<DVector3D> GetPointsAtFrame(double position) const override
    {
        m_Asked << position;
        return {DVector3D::Set(position, 0, 0), DVector3D::Set(position, 1, 0)};
    }

    qint64 m_nFrames;
    // Mutable because GetPointsAtFrame is const and still has to log each position it is asked
    // for.
    mutable QVector<double> m_Asked;
};

class SetSelectablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fills m_pSimulation through the pointer and returns the id that the selectables are
        // built with.
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        m_pItem = m_pSimulation->Add(TestModule::kLogType);
        m_pItem->SetName(QStringLiteral("zone"), 0);
    }
    // The simulation manager is one shared instance, so without this reset a later test would
    // start with this test's simulations.
    void TearDown() override { ResetSimulationManager(); }

    // Hands the new item to the simulation before giving it its type. Tests keep the raw pointer
    // to read m_Asked and do not delete the item.
    CFakeStructuralPoints *AddFrames(qint64 itemType, qint64 frames)
    {
        auto *item = new CFakeStructuralPoints(frames);
        m_pSimulation->AdoptForTest(item);
        item->SetItemType(itemType);
        return item;
    }

    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = -1;
    CItem *m_pItem = nullptr;
};

// The fake's frames have z = 0 throughout, so a cloud that shows (7, 7, 7) must have kept the
// points given to its constructor.
const QVector<DVector3D> kPoints{DVector3D::Set(7, 7, 7)};

TEST_F(SetSelectablesTest, APointCloudHasNoTextsAndItsCloneIsNotMain)
{
    CPointCloudSelectable cloud(0, m_nSimulation, kView, m_pItem->GetId(), kPoints, false);
    EXPECT_EQ(cloud.GetColumnCount(), 0);
    // With no columns, index 0 is already out of range and gives an empty text.
    EXPECT_TRUE(cloud.GetColumnText(0).isEmpty());
    EXPECT_TRUE(cloud.GetStatusbarString().isEmpty());
    EXPECT_EQ(cloud.GetCloud()->GetWireframeColor(), QColor(160, 160, 164));
    // Flag and colour are both changed before cloning, so the clone shows which of the two is
    // carried over: the colour is, the main flag is not.
    cloud.SetMainSelectable(true);
    cloud.SetShadeColor(QColor(9, 8, 7), false);
    std::unique_ptr<ISelectable> clone(cloud.Clone(kView, m_pItem->GetId()));
    auto *copy = dynamic_cast<CPointCloudSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsMainSelectable());
    EXPECT_EQ(copy->GetCloud()->GetPoints(), kPoints);
    EXPECT_EQ(copy->GetShadeColor(), QColor(9, 8, 7));
}

TEST_F(SetSelectablesTest, AeroPointsFollowTheItemsFramesOnlyForStructuralPoints)
{
    // Each of these two lacks one condition: type 2 has three frames but the wrong type, and type
    // 3 has no frames. Both must leave the constructor's points in place.
    CFakeStructuralPoints *wrongType = AddFrames(2, 3);
    CFakeStructuralPoints *noFrames = AddFrames(3, 0);
    for (const CItem *item : {static_cast<CItem *>(wrongType), static_cast<CItem *>(noFrames)}) {
        CAeroPointsSelectable aero(1, m_nSimulation, kView, item->GetId(), kPoints, false);
        EXPECT_EQ(aero.GetCloud()->GetPoints(), kPoints);
    }
    // An empty log means the type is checked before any frame is requested.
    EXPECT_TRUE(wrongType->m_Asked.isEmpty());

    CFakeStructuralPoints *frames = AddFrames(3, 3);
    frames->SetName(QStringLiteral("struct"), 0);
    // Three times for three frames: 10, 20 and 30 belong to frames 0, 1 and 2.
    m_pSimulation->AddTime(10.0, 10);
    m_pSimulation->AddTime(20.0, 20);
    m_pSimulation->AddTime(30.0, 30);
    CAeroPointsSelectable aero(1, m_nSimulation, kView, frames->GetId(), kPoints, false);
    // Time not enabled (-1): the first frame.
    EXPECT_EQ(frames->m_Asked, QVector<double>{0.0});
    EXPECT_EQ(aero.GetCloud()->GetPoints().first(), DVector3D::Set(0, 0, 0));
    EXPECT_EQ(aero.GetColumnCount(), 1);
    EXPECT_EQ(aero.GetColumnText(0), frames->GetDisplayName());

    CSimulationManager *simulations = CSimulationManager::Instance();
    // The aero points get no call of their own from here on; the change of time in the view has to
    // reach them and make them fetch new points.
    simulations->SetTimeEnabled(kView, m_nSimulation, true);
    simulations->SetSimulationTime(kView, m_nSimulation, 25.0);
    // Time 25 lies halfway between frame 1 at 20 and frame 2 at 30, so the position is 1 + (25 -
    // 20) / (30 - 20) = 1.5. Positions are fractional, not rounded to a frame.
    EXPECT_EQ(frames->m_Asked.last(), 1.5);
    EXPECT_EQ(aero.GetCloud()->GetPoints().first(), DVector3D::Set(1.5, 0, 0));

    // The style goes onto the original and is read back from the clone, so it passes only if
    // cloning copies every part of it. The last argument, 25, comes out as alpha 1 - 25 / 100 =
    // 0.75.
    aero.ApplyMarkerStyle(5.0, true, QColor(1, 2, 3), 2.0, 25);
    std::unique_ptr<ISelectable> clone(aero.Clone(kView, frames->GetId()));
    auto *copy = dynamic_cast<CAeroPointsSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    const CPointCloudDrawable *cloud = copy->GetCloud();
    EXPECT_EQ(cloud->GetWireframeColor(), QColor(1, 2, 3));
    EXPECT_EQ(cloud->m_dPointSize, 5.0);
    EXPECT_TRUE(cloud->m_bSpheres);
    EXPECT_EQ(cloud->m_dSphereScale, 2.0);
    EXPECT_DOUBLE_EQ(cloud->GetAlphaValue(), 0.75);
    EXPECT_TRUE(cloud->m_bKeepAlpha);
}

TEST_F(SetSelectablesTest, ACellPackShowsTheFirstCountCells)
{
    const QVector<IVector3D> cells{IVector3D::Set(1, 1, 1), IVector3D::Set(2, 1, 1), IVector3D::Set(3, 1, 1)};
    // Counts from 0 to 3 are taken as they are, 9 is cut to the three cells there are, and -1
    // means all of them.
    const struct
    {
        qint64 count;
        qint64 shown;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {9, 3}, {-1, 3}};
    for (const auto &c : cases) {
        auto *pack = new CCellPackSelectable(1, m_nSimulation, kView, m_pItem->GetId(), cells, c.count, QString());
        std::unique_ptr<ISelectable> owned(pack);
        EXPECT_EQ(pack->GetCellCount(), c.shown) << c.count;
        // The space after the number keeps a longer number from matching, as 30 would match a bare
        // 3.
        EXPECT_TRUE(pack->GetColumnText(1).startsWith(QString::number(c.shown) + " ")) << c.count;
        EXPECT_EQ(pack->GetColumnText(0), m_pItem->GetDisplayName());
        EXPECT_EQ(pack->GetColumnText(2), QStringLiteral(" "));
        // Without a module the status text is the item's name.
        EXPECT_EQ(pack->GetStatusbarString(), m_pItem->GetDisplayName());
    }
    CCellPackSelectable detailed(1, m_nSimulation, kView, m_pItem->GetId(), cells, -1, QStringLiteral("marked"));
    EXPECT_EQ(detailed.GetColumnText(1), QStringLiteral("3 marked"));
    // Cloning into a different view must still bring the detail and the cells along.
    std::unique_ptr<ISelectable> clone(detailed.Clone(kView + 1, m_pItem->GetId()));
    auto *copy = dynamic_cast<CCellPackSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetStatusbarDetail(), QStringLiteral("marked"));
    EXPECT_EQ(copy->GetPack()->GetCells(), cells);
}

TEST_F(SetSelectablesTest, APolygonPackCountsItsPolygons)
{
    const QVector<DVector3D> triangle{DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)};
    // It registers itself, and closing its simulation deletes it later.
    auto *made = new CPolygonPackSelectable(1, m_nSimulation, kView, m_pItem->GetId(), {triangle, triangle},
                                            {{0, 1, 2}, {}}, {QStringLiteral("a"), QStringLiteral("b")});
    CPolygonPackSelectable &pack = *made;
    pack.SetStatusbarDetail(QStringLiteral("cut"));
    EXPECT_EQ(pack.GetPolygonCount(), 2);
    EXPECT_EQ(pack.GetColumnText(1), QStringLiteral("2 Polygons cut"));
    EXPECT_TRUE(pack.GetStatusbarString().startsWith(QStringLiteral("Polygons: ")));
    // The text ends with the item's name, the detail and then the count in brackets.
    EXPECT_TRUE(pack.GetStatusbarString().endsWith(QStringLiteral("zone cut[2]")));
    EXPECT_EQ(pack.GetPack()->GetShadeColor(), QColor(160, 160, 164));
    std::unique_ptr<ISelectable> clone(pack.Clone(kView, m_pItem->GetId()));
    auto *copy = dynamic_cast<CPolygonPackSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPack()->GetLabels(), (QStringList{"a", "b"}));
    EXPECT_EQ(copy->GetStatusbarDetail(), QStringLiteral("cut"));
    // Destroys the clone while its simulation is still open; otherwise the unique_ptr would do so
    // only after the close below.
    clone.reset();

    CSimulationManager::Instance()->CloseSimulationInView(m_nSimulation, kView);
    // The pack can still be read here because its deletion comes after the close, not during it.
    // With its simulation gone, the status text is empty instead of showing the old name.
    EXPECT_TRUE(pack.GetStatusbarString().isEmpty());
}
} // namespace
