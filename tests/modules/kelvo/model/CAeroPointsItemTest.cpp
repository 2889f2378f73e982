// The structural points item: its frames read from the mode files (found
// again beside the simulation file when moved) and the points between two
// frames.
#include "modules/kelvo/model/CAeroPointsItem.h"

#include "support/modules/kelvo/CKelvoSourceScene.h"

#include <QDir>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Writes small CGNS mode files, each with a flow zone and a zone of points, and checks how a
// points item turns them into frames. NewItem creates the item in the scene's simulation and sets
// the zone it looks for. LoadStructuralPoints must then succeed before there are frames for
// GetPointsAtFrame to blend. The tests cover blending and clamping, a file found again through its
// relative entry, and zone identities that match nothing.
class CAeroPointsItemTest : public CKelvoSourceScene
{
protected:
    CAeroPointsItem *NewItem(const QStringList &modeFiles)
    {
        // The item is created by the simulation and looked up again by its id, so the pointer is
        // borrowed and the tests do not delete it.
        const qint64 id = m_pSimulation->CreateItem(CAeroPointsItem::kItemType, -1, false, -1, -1, 0);
        auto *item = dynamic_cast<CAeroPointsItem *>(m_pSimulation->FindItem(id, -1));
        EXPECT_NE(item, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so null is handed back
        // and each test asserts on it.
        if (!item)
            return nullptr;
        item->SetString("ZoneName", "S", "");
        item->SetInt("ZoneIndex", 1, -1);
        item->SetStringList("ModeFileList", modeFiles, {});
        return item;
    }

    QString Mode(const QString &name, const std::vector<DVector3D> &points)
    {
        return WriteCgns(name, {Writer::FlowZone("flow", {"Wall"}), Writer::PointZone("S", points)});
    }
};

TEST_F(CAeroPointsItemTest, PointsBetweenFramesAreInterpolatedWhenTheCountsAgree)
{
    const QString first = Mode("m1.cgns", {{0, 0, 0}, {2, 0, 0}});
    const QString second = Mode("m2.cgns", {{2, 2, 0}, {4, 0, 2}});
    // The third file has one point where the others have two, so frames 1 and 2 cannot be paired.
    const QString third = Mode("m3.cgns", {{0, 0, 0}});
    CAeroPointsItem *item = NewItem({first, second, third});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->LoadStructuralPoints());
    EXPECT_EQ(item->GetFrameCount(), 3);
    struct SCase
    {
        double position;
        QVector<DVector3D> points;
    };
    // At 0.5 the first point is halfway between (0,0,0) and (2,2,0), which is (1,1,0). At 1.5 the
    // counts are 2 and 1, so nothing is returned. Positions -4 and 9 clamp to frames 0 and 2.
    const SCase cases[] = {
        {0.0, {{0, 0, 0}, {2, 0, 0}}},
        {0.5, {{1, 1, 0}, {3, 0, 1}}},
        {-4.0, {{0, 0, 0}, {2, 0, 0}}},
        {1.5, {}},
        {2.0, {{0, 0, 0}}},
        {9.0, {{0, 0, 0}}},
    };
    for (const SCase &c : cases) {
        const QVector<DVector3D> points = item->GetPointsAtFrame(c.position);
        ASSERT_EQ(points.size(), c.points.size()) << c.position;
        for (int n = 0; n < points.size(); ++n)
            EXPECT_TRUE(points[n].Equals(c.points[n])) << c.position << " point " << n;
    }
}

TEST_F(CAeroPointsItemTest, AMovedModeFileIsFoundByItsRelativeEntry)
{
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("run"));
    const QString mode = Mode("run/m1.cgns", {{1, 2, 3}});
    // The stored path names a folder that does not exist, while the file itself lies in run/.
    CAeroPointsItem *item = NewItem({Path("old/run/m1.cgns")});
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->LoadStructuralPoints());
    EXPECT_EQ(item->GetFrameCount(), 0);
    item->SetStringList("RelativeModeFileList", {"run/m1.cgns"}, {});
    // The relative entry is resolved against the folder of this path, so it has to be set before
    // loading again.
    m_pSimulation->SetFilePath(Path("case.morva"));
    ASSERT_TRUE(item->LoadStructuralPoints());
    // A successful load also replaces the stale stored path with the one that was found.
    EXPECT_EQ(item->GetModeFileList(), QStringList{mode});
    EXPECT_EQ(item->GetPointsAtFrame(0).size(), 1);
}

TEST_F(CAeroPointsItemTest, AZoneOfAnotherNameOrBaseIsNoFrame)
{
    const QString mode = Mode("m1.cgns", {{1, 2, 3}});
    CAeroPointsItem *item = NewItem({mode});
    ASSERT_NE(item, nullptr);
    item->SetInt("BaseIndex", 2, 1);
    EXPECT_FALSE(item->LoadStructuralPoints());
    // The base is put back first, so that the wrong zone name is the only cause of the next
    // failure.
    item->SetInt("BaseIndex", 1, 1);
    item->SetString("ZoneName", "T", "");
    EXPECT_FALSE(item->LoadStructuralPoints());
    // The right name is not enough when the index does not fit.
    item->SetInt("ZoneIndex", -1, -1);
    item->SetString("ZoneName", "S", "");
    EXPECT_FALSE(item->LoadStructuralPoints());
}
} // namespace
