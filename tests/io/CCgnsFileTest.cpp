/*
 * Drives CCgnsFile against small files written into a test directory. An object holds the
 * library's lock from construction to destruction, and its queries answer only between a
 * successful Open and Close. Bases and zones are numbered from 1, and results come back through
 * reference arguments while the returned bool tells success.
 */
#include "io/CCgnsFile.h"

#include "io/gridio/CGridIO.h"
#include "support/CCgnsTestFile.h"
#include "support/CPlot3DTestDir.h"
#include "support/CgnsLockProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(CCgnsFileTest, HoldsTheCgnsLockForItsLifetime)
{
    // The probe runs in another thread, because the holding thread may take the lock again and
    // would find it free.
    EXPECT_TRUE(CgnsLockFreeInAnotherThread());
    {
        CCgnsFile outer;
        EXPECT_FALSE(CgnsLockFreeInAnotherThread());
        {
            // The same thread takes the lock again without waiting.
            CCgnsFile inner;
            EXPECT_FALSE(CgnsLockFreeInAnotherThread());
        }
        // The end of the inner object gives back one hold; the outer one still keeps other threads
        // out.
        EXPECT_FALSE(CgnsLockFreeInAnotherThread());
    }
    EXPECT_TRUE(CgnsLockFreeInAnotherThread());
}

TEST(CCgnsFileTest, ReadsBasesZonesAndSizesWithSixtyFourBitSizes)
{
    CPlot3DTestDir files;
    const QString path = files.Path(QStringLiteral("two-bases.cgns"));
    ASSERT_TRUE(CCgnsTestFile::Write(path, {{CCgnsTestFile::Structured},
                                            {CCgnsTestFile::Unstructured, CCgnsTestFile::Structured}}));
    CCgnsFile cgns;
    ASSERT_TRUE(cgns.Open(path));
    int bases = 0;
    ASSERT_TRUE(cgns.BaseCount(bases));
    EXPECT_EQ(bases, 2);
    int zones = 0;
    ASSERT_TRUE(cgns.ZoneCount(2, zones));
    EXPECT_EQ(zones, 2);

    struct SCase
    {
        int base;
        int zone;
        CCgnsFile::ZoneKind_e kind;
        int indexDimension;
        std::vector<qint64> sizes;
    };
    // Sizes list vertices, cells and boundary vertices, one value per index dimension: a 2 x 2 x 2
    // structured zone gives 9 values, an unstructured one 3, here 8 vertices and 1 cell.
    const SCase cases[] = {
        {1, 1, CCgnsFile::ZoneKindStructured, 3, {2, 2, 2, 1, 1, 1, 0, 0, 0}},
        {2, 1, CCgnsFile::ZoneKindUnstructured, 1, {8, 1, 0}},
        {2, 2, CCgnsFile::ZoneKindStructured, 3, {2, 2, 2, 1, 1, 1, 0, 0, 0}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.base * 10 + c.zone);
        CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
        ASSERT_TRUE(cgns.ZoneKind(c.base, c.zone, kind));
        EXPECT_EQ(kind, c.kind);
        CCgnsFile::SZoneSize size;
        ASSERT_TRUE(cgns.ZoneSize(c.base, c.zone, size));
        EXPECT_EQ(size.name, QStringLiteral("Zone%1").arg(c.zone));
        EXPECT_EQ(size.indexDimension, c.indexDimension);
        EXPECT_EQ(size.sizes, c.sizes);
    }
    CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
    // Base 1 has one zone and the file two bases, so both calls ask one past the end.
    EXPECT_FALSE(cgns.ZoneKind(1, 2, kind));
    EXPECT_FALSE(cgns.ZoneCount(3, zones));
    EXPECT_TRUE(cgns.Close());
    EXPECT_FALSE(cgns.BaseCount(bases));
}

TEST(CCgnsFileTest, FilesThatAreNotCgnsDoNotOpen)
{
    CPlot3DTestDir files;
    const QString cgnsPath = files.Path(QStringLiteral("grid.cgns"));
    ASSERT_TRUE(CCgnsTestFile::Write(cgnsPath, {{CCgnsTestFile::Structured}}));
    const QString text = files.WriteBytes(QStringLiteral("grid.txt"), QByteArray("1\n2 2 2\n"));
    const QString missing = files.Path(QStringLiteral("missing.cgns"));
    EXPECT_TRUE(CCgnsFile::IsCgnsFile(cgnsPath));
    for (const QString &path : {text, missing}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CCgnsFile::IsCgnsFile(path));
        CCgnsFile cgns;
        EXPECT_FALSE(cgns.Open(path));
        EXPECT_FALSE(cgns.IsOpen());
        EXPECT_FALSE(CCgnsFile::LastError().isEmpty());
    }
}

} // namespace
