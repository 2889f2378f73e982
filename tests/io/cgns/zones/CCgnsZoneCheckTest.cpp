#include "io/cgns/zones/CCgnsZoneCheck.h"

#include "data/memory/CMemoryManager.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/detection/CGridFileCaches.h"
#include "support/RunUnderAddressLimit.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CCgnsZoneCheckTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_Dir.filePath(name); }

private:
    QTemporaryDir m_Dir;
};

TEST_F(CCgnsZoneCheckTest, ADamagedZoneIsRefusedWithTheReadersReasonWithinTheMemoryItCouldHold)
{
    int n = 0;
    for (const CDamagedCgnsZones::SDamaged &c : CDamagedCgnsZones::Zones()) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("damaged%1.cgns").arg(++n));
        if (!c.write(path)) {
            ADD_FAILURE() << "not written";
            continue;
        }
        CGridFileCaches::Instance().ZoneCounts().Clear();
        // A small file asks for no more than a small address space holds.
        EXPECT_TRUE(RunUnderAddressLimit([&] {
            const QString refusal = CCgnsZoneCheck::Refusal(path, path);
            EXPECT_TRUE(refusal.startsWith("zone 'Box' cannot be read: ")) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(c.reason)) << refusal.toStdString();
        }));
    }
}

TEST_F(CCgnsZoneCheckTest, ReadableZonesAndPointZonesPass)
{
    int n = 0;
    for (const CForeignCgnsFiles::SReadable &c : CForeignCgnsFiles::Readable()) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("readable%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        EXPECT_EQ(CCgnsZoneCheck::Refusal(path, path).toStdString(), "");
    }
    // Of two zones the damaged one is named (zones are numbered by name:
    // "Wing" is zone 1); a zone of points only
    // is no grid and is not read.
    using Writer = CUnstructuredCgnsWriter;
    Writer::SZone damaged = CCgnsWriter::Named(Writer::TwoTetrahedra(), "Wing");
    damaged.sections[0].connectivity[2] = 6;
    const QString two = Path("two.cgns");
    ASSERT_TRUE(Writer::WriteZones(two, {Writer::Hexahedron(), damaged}));
    EXPECT_EQ(CCgnsZoneCheck::Refusal(two, two).toStdString(),
              ("zone 'Wing' cannot be read: CGNS element node 6 lies outside the 5 vertices of zone 1 of " + two)
                  .toStdString());
    const QString points = Path("points.cgns");
    ASSERT_TRUE(Writer::WriteZones(points, {Writer::Hexahedron(), Writer::PointZone("Probe", {{0, 0, 0}})}));
    EXPECT_EQ(CCgnsZoneCheck::Refusal(points, points).toStdString(), "");
}

TEST(CCgnsReadRefusalTest, TheInnermostScopeKeepsTheFirstReason)
{
    FailCgnsRead("outside any scope");
    const CCgnsReadRefusal outer;
    FailCgnsRead("first");
    {
        const CCgnsReadRefusal inner;
        FailCgnsRead("inner first");
        FailCgnsRead("inner second");
        EXPECT_EQ(inner.Reason(), "inner first");
    }
    FailCgnsRead("second");
    EXPECT_EQ(outer.Reason(), "first");
}

} // namespace
