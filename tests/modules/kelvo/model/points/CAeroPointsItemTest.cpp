// The structural points item: its frames read from the mode files (found
// again beside the simulation file when moved) and the points between two
// frames.
#include "modules/kelvo/model/points/CAeroPointsItem.h"

#include "modules/kelvo/model/points/SPointMarkerStyle.h"
#include "support/CapturedMessages.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDir>
#include <QFile>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Covers the points item from mode files on disk to blended points, and its way through saving and
// loading. NewItem and Mode prepare an item and matching files. LoadModeFiles then fills the
// frames, which GetFrame returns whole and InterpolateFrames blends. Further tests follow the
// stored file names when a folder moves or no simulation file is set, and the marker style that is
// written into an item's settings.
class CAeroPointsItemTest : public CKelvoSourceScene
{
protected:
    CAeroPointsItem *NewItem(const QStringList &modeFiles)
    {
        // The item is made through the simulation because relative mode files are resolved against
        // that simulation's file path.
        const qint64 id = m_pSimulation->CreateItem(CAeroPointsItem::kItemType, -1, false, -1, -1, 0);
        auto *item = dynamic_cast<CAeroPointsItem *>(m_pSimulation->FindItem(id, -1));
        EXPECT_NE(item, nullptr);
        // The expectation above does not leave the function, so null has to be returned here
        // before the item is used.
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
    const QString third = Mode("m3.cgns", {{0, 0, 0}});
    CAeroPointsItem *item = NewItem({first, second, third});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->LoadModeFiles());
    EXPECT_EQ(item->GetFrameCount(), 3);
    struct SCase {
        double position;
        QVector<DVector3D> points;
    };
    // Position 0.5 takes half of each neighbour, so (2,0,0) and (4,0,2) give (3,0,1). Position 1.5
    // lies between frames of two points and one point and gives nothing. Positions outside 0 to 2
    // take the nearest end frame.
    const SCase cases[] = {
        {0.0, {{0, 0, 0}, {2, 0, 0}}},
        {0.5, {{1, 1, 0}, {3, 0, 1}}},
        {-4.0, {{0, 0, 0}, {2, 0, 0}}},
        {1.5, {}},
        {2.0, {{0, 0, 0}}},
        {9.0, {{0, 0, 0}}},
    };
    for (const SCase &c : cases) {
        const QVector<DVector3D> points = item->InterpolateFrames(c.position);
        // The sizes must agree before the loop, which indexes both lists with the same n.
        ASSERT_EQ(points.size(), c.points.size()) << c.position;
        for (int n = 0; n < points.size(); ++n)
            EXPECT_TRUE(points[n].Equals(c.points[n])) << c.position << " point " << n;
    }
}

TEST_F(CAeroPointsItemTest, AMovedModeFileIsFoundByItsRelativeEntry)
{
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("run"));
    const QString mode = Mode("run/m1.cgns", {{1, 2, 3}});
    CAeroPointsItem *item = NewItem({Path("old/run/m1.cgns")});
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->LoadModeFiles());
    // A failed load leaves no frames behind.
    EXPECT_EQ(item->GetFrameCount(), 0);
    item->SetStringList("RelativeModeFileList", {"run/m1.cgns"}, {});
    // Without a simulation file path there is no folder from which run/m1.cgns could be found.
    m_pSimulation->SetFilePath(Path("case.morva"));
    ASSERT_TRUE(item->LoadModeFiles());
    EXPECT_EQ(item->GetModeFileList(), QStringList{mode});
    EXPECT_EQ(item->InterpolateFrames(0).size(), 1);
}

TEST_F(CAeroPointsItemTest, AZoneOfAnotherNameOrBaseIsNoFrame)
{
    const QString mode = Mode("m1.cgns", {{1, 2, 3}});
    CAeroPointsItem *item = NewItem({mode});
    ASSERT_NE(item, nullptr);
    // Each step spoils one part of the zone's identity (base, name, index) and restores it before
    // the next, so every failure has one cause.
    item->SetInt("BaseIndex", 2, 1);
    EXPECT_FALSE(item->LoadModeFiles());
    item->SetInt("BaseIndex", 1, 1);
    item->SetString("ZoneName", "T", "");
    EXPECT_FALSE(item->LoadModeFiles());
    item->SetInt("ZoneIndex", -1, -1);
    item->SetString("ZoneName", "S", "");
    EXPECT_FALSE(item->LoadModeFiles());
}

// The function returns void so that ASSERT_EQ may be used. A size mismatch ends this comparison
// only, and the calling test goes on.
void ExpectPoints(const QVector<DVector3D> &actual, const QVector<DVector3D> &expected, double position)
{
    ASSERT_EQ(actual.size(), expected.size()) << position;
    for (int n = 0; n < actual.size(); ++n)
        EXPECT_TRUE(actual[n].Equals(expected[n])) << position << " point " << n;
}

TEST_F(CAeroPointsItemTest, FourFramesOfThreeNodesClampAndBlend)
{
    QStringList modes;
    // Frame f has the nodes (f,0,0), (0,f,0) and (0,0,f). The coordinates grow linearly with the
    // frame, so a blend at position v must equal the frame built from v itself.
    for (int frame = 0; frame < 4; ++frame)
        modes.append(Mode(QStringLiteral("f%1.cgns").arg(frame),
                          {{double(frame), 0, 0}, {0, double(frame), 0}, {0, 0, double(frame)}}));
    CAeroPointsItem *item = NewItem(modes);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->LoadModeFiles());
    EXPECT_EQ(item->GetNodeCount(), 3);
    const auto frame = [](double v) { return QVector<DVector3D>{{v, 0, 0}, {0, v, 0}, {0, 0, v}}; };
    // At 1.25 the blend is 0.75 of frame 1 and 0.25 of frame 2, so the coordinate is 0.75 + 0.5 =
    // 1.25. Position 3.7 is past the last frame, 3, and stays there instead of extrapolating.
    const struct {
        double position;
        double value;
    } cases[] = {{0.5, 0.5}, {2.5, 2.5}, {3.7, 3.0}, {-1.0, 0.0}, {2.0, 2.0}, {1.25, 1.25}};
    for (const auto &c : cases)
        ExpectPoints(item->InterpolateFrames(c.position), frame(c.value), c.position);
    // Whole frames clamp as well: index 9 gives frame 3 and index -2 gives frame 0.
    ExpectPoints(item->GetFrame(9), frame(3.0), 9);
    ExpectPoints(item->GetFrame(-2), frame(0.0), -2);
}

TEST_F(CAeroPointsItemTest, UnequalNeighboursGiveNothingAndAWarning)
{
    CAeroPointsItem *item = NewItem({Mode("a.cgns", {{0, 0, 0}, {1, 1, 1}}), Mode("b.cgns", {{0, 0, 0}})});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->LoadModeFiles());
    // Capturing starts after the load, so the warning found below comes from the interpolation.
    CCapturedMessages messages;
    EXPECT_TRUE(item->InterpolateFrames(0.5).isEmpty());
    EXPECT_TRUE(messages.AnyContains("Cannot interpolate structural points with differing point counts:"));
    // On a frame itself the neighbour does not matter.
    EXPECT_EQ(item->InterpolateFrames(1.0).size(), 1);
}

TEST_F(CAeroPointsItemTest, ALayoutModeFileJoinsItsFilesInOrder)
{
    const QString first = Mode("p1.cgns", {{1, 0, 0}});
    const QString second = Mode("p2.cgns", {{2, 0, 0}, {3, 0, 0}});
    // The layout is a single entry of the mode list, so the one point of p1 and the two of p2 form
    // one frame of three points.
    CAeroPointsItem *item = NewItem({WriteLayout("frame.fvlayout", {first, second})});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->LoadModeFiles());
    ExpectPoints(item->GetFrame(0), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0);
}

TEST_F(CAeroPointsItemTest, AMissingCgnsFileFailsWithTheZoneWarning)
{
    const QString first = Mode("p1.cgns", {{1, 0, 0}});
    CAeroPointsItem *item = NewItem({first, Path("gone.cgns")});
    ASSERT_NE(item, nullptr);
    CCapturedMessages messages;
    // Loading is all or nothing: the first file is readable, but the missing second one leaves
    // neither frames nor nodes.
    EXPECT_FALSE(item->LoadModeFiles());
    EXPECT_TRUE(messages.AnyContains("Cannot read structural zone by identity:"));
    EXPECT_EQ(item->GetFrameCount(), 0);
    EXPECT_EQ(item->GetNodeCount(), 0);
    // The stored list stays as it was, so the names are still there for a later attempt.
    EXPECT_EQ(item->GetModeFileList(), (QStringList{first, Path("gone.cgns")}));
}

TEST_F(CAeroPointsItemTest, SavedRelativeNamesRelocateAMovedFolder)
{
    // Both folders are created up front, because renaming a file does not create its target
    // folder.
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("a/modes") && QDir(m_Folder.path()).mkpath("b/modes"));
    const QString mode = Mode("a/modes/m1.cgns", {{1, 2, 3}});
    m_pSimulation->SetFilePath(Path("a/case.morva"));
    CAeroPointsItem *item = NewItem({mode});
    ASSERT_NE(item, nullptr);
    // Saving works out the relative name from the simulation's folder at this moment:
    // a/modes/m1.cgns seen from a/ is modes/m1.cgns. The simulation path must therefore be set
    // before.
    const QByteArray saved = item->Save();

    // The folder moves: a/ becomes b/.
    ASSERT_TRUE(QFile::rename(mode, Path("b/modes/m1.cgns")));
    m_pSimulation->SetFilePath(Path("b/case.morva"));
    CAeroPointsItem copy;
    ASSERT_TRUE(copy.Load(saved, -1));
    EXPECT_EQ(copy.GetStringList("RelativeModeFileList", {}), QStringList{"modes/m1.cgns"});
    // The copy was not created by a simulation, so it needs the id to reach the new file path.
    copy.SetSimulationId(m_pSimulation->GetSimulationId());
    // This call both relocates the names and reads the frames, so no separate load follows.
    copy.UpdateGridFileNames();
    EXPECT_EQ(copy.GetFrameCount(), 1);
    EXPECT_EQ(copy.GetModeFileList(), QStringList{Path("b/modes/m1.cgns")});
    // Data cut short by two bytes must be refused.
    EXPECT_FALSE(copy.Load(saved.left(saved.size() - 2), -1));
}

TEST_F(CAeroPointsItemTest, SavingWithoutSimulationFileKeepsTheNamesReadBefore)
{
    // Neither file exists on disk, which does not matter because saving handles only their names.
    CAeroPointsItem *item = NewItem({Path("m1.cgns"), Path("m2.cgns")});
    ASSERT_NE(item, nullptr);
    // One relative entry stands for two files. The first keeps its old entry, and the second,
    // having none, is saved with its full path.
    item->SetStringList("RelativeModeFileList", {"old/m1.cgns"}, {});
    CAeroPointsItem copy;
    ASSERT_TRUE(copy.Load(item->Save(), -1));
    EXPECT_EQ(copy.GetStringList("RelativeModeFileList", {}), (QStringList{"old/m1.cgns", Path("m2.cgns")}));
}

TEST_F(CAeroPointsItemTest, MarkerStyleClampsTheTransparency)
{
    CAeroPointsItem item;
    SPointMarkerStyle style;
    // The item is still empty, so this reads the defaults: size 8, spheres, opaque yellow.
    style.ReadFrom(item);
    EXPECT_EQ(style.PointSize, 8.0);
    EXPECT_TRUE(style.DrawAsSpheres);
    EXPECT_EQ(style.PointColor, QColor(255, 255, 0, 255));
    // The percentage is clamped to 0 to 100. The value 0 is the default and is not stored, so -5
    // leaves no key behind.
    const struct {
        qint64 written;
        qint64 stored;
        bool present;
    } cases[] = {{150, 100, true}, {-5, 0, false}, {40, 40, true}};
    for (const auto &c : cases) {
        style.TransparencyPercent = c.written;
        style.ApplyTo(item);
        EXPECT_EQ(item.GetTransparency(), c.stored) << c.written;
        // The fallback -1 lies outside the clamped range, so getting it back can only mean that
        // the key is absent.
        EXPECT_EQ(item.GetInt("Display.Transparency", -1) != -1, c.present) << c.written;
    }
    style.SetDefaults();
    style.ApplyTo(item);
    // Writing the defaults removes the keys set before instead of storing default values.
    EXPECT_TRUE(item.IsEmpty());
}
} // namespace
