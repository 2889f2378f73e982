/*
 * Writes small CGNS files to a temporary folder and checks the text CCgnsZoneCheck::Refusal gives
 * for them: a message that names the zone and the reason when a zone is damaged, empty or listed
 * twice, and an empty string when the file can be read. The cases are tables or lists of writer
 * functions, so a loop writes a file, asks for the refusal and compares. Two of the loops first
 * clear the process-wide zone counts, so that the answer comes from the file just written. The
 * last test needs no file: it nests CCgnsReadRefusal scopes and checks which reason each one
 * keeps.
 */
#include "io/cgns/zones/CCgnsZoneCheck.h"

#include "data/memory/CMemoryManager.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/detection/CGridFileCaches.h"
#include "support/RunUnderAddressLimit.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QTemporaryDir>

#include <cgnslib.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// GoogleTest builds a new fixture for each test, so each has a folder of its own, deleted with its
// files when the test ends. Path only forms a name in that folder and creates nothing.
class CCgnsZoneCheckTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_Dir.filePath(name); }

private:
    QTemporaryDir m_Dir;
};

TEST_F(CCgnsZoneCheckTest, ADamagedZoneIsRefusedWithTheReadersReasonWithinTheMemoryItCouldHold)
{
    // Numbers the files, so that each case has its own path: damaged1.cgns, damaged2.cgns and so
    // on.
    int n = 0;
    for (const CDamagedCgnsZones::SDamaged &c : CDamagedCgnsZones::Zones()) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("damaged%1.cgns").arg(++n));
        // A case that cannot be written is reported and passed over, where an ASSERT would end the
        // test and hide the cases after it.
        if (!c.write(path)) {
            ADD_FAILURE() << "not written";
            continue;
        }
        CGridFileCaches::Instance().ZoneCounts().Clear();
        // A small file asks for no more than a small address space holds.
        EXPECT_TRUE(RunUnderAddressLimit([&] {
            // The comparisons stand inside the callable, next to the check they judge; the
            // EXPECT_TRUE around it looks at the outcome of the limited run as a whole.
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
        // An empty text means no refusal. Both sides are compared as std::string, which GoogleTest
        // prints readably on a mismatch.
        EXPECT_EQ(CCgnsZoneCheck::Refusal(path, path).toStdString(), "");
    }
    // Of two zones the damaged one is named (zones are numbered by name:
    // "Wing" is zone 1); a zone of points only
    // is no grid and is not read.
    using Writer = CUnstructuredCgnsWriter;
    Writer::SZone damaged = CCgnsWriter::Named(Writer::TwoTetrahedra(), "Wing");
    // CGNS numbers nodes from 1, so with 5 vertices 6 is the smallest number past the end. It
    // replaces the third node in the section's list.
    damaged.sections[0].connectivity[2] = 6;
    const QString two = Path("two.cgns");
    ASSERT_TRUE(Writer::WriteZones(two, {Writer::Hexahedron(), damaged}));
    EXPECT_EQ(CCgnsZoneCheck::Refusal(two, two).toStdString(),
              ("zone 'Wing' cannot be read: CGNS element node 6 lies outside the 5 vertices of zone 'Wing' in base "
               "'Base' of " +
               two)
                  .toStdString());
    const QString points = Path("points.cgns");
    ASSERT_TRUE(Writer::WriteZones(points, {Writer::Hexahedron(), Writer::PointZone("Probe", {{0, 0, 0}})}));
    EXPECT_EQ(CCgnsZoneCheck::Refusal(points, points).toStdString(), "");
}

// A zone that would make an empty block, and a zone a base lists twice,
// are refused with that reason.
TEST_F(CCgnsZoneCheckTest, EmptyAndRepeatedZonesAreRefusedWithTheirReason)
{
    using Writer = CUnstructuredCgnsWriter;
    using Section = CCgnsWriter::SSection;
    // Keeps the vertices of the mixed zone but replaces its sections with a single MIXED one.
    // There each element is its type code followed by its nodes, and count is the number of
    // elements: TRI_3, 1, 2, 5, QUAD_4, 1, 2, 3, 4 is nine numbers but two elements.
    const auto mixedOnly = [](std::vector<qint64> elements, qint64 count) {
        Writer::SZone zone = CCgnsWriter::Named(Writer::MixedSections(), "Box");
        zone.sections = {Section{"skin", CGNS_ENUMV(MIXED), count, std::move(elements)}};
        return zone;
    };
    // The two zones are written under different names; the cases below make the duplicate
    // afterwards, by editing the finished file.
    const Writer::SZone tetrahedra = CCgnsWriter::Named(Writer::TwoTetrahedra(), "Box");
    const Writer::SZone wing = CCgnsWriter::Named(Writer::TwoTetrahedra(), "Wing");
    struct SCase
    {
        const char *name;
        // Returns false as soon as a step fails; the edits follow the write after &&, so they run
        // only on a file that was written.
        std::function<bool(const QString &)> write;
        QString refusal;
    };
    const QString twice = QStringLiteral("zone 'Box' cannot be read: base 'Base' lists it twice, as its zones 1 and 2 "
                                         "(one zone linked twice, or two zones of one name)");
    // The lambdas hold the local zones and mixedOnly by reference, so the table must not outlive
    // this test body.
    const std::vector<SCase> cases{
        {"a MIXED section of faces",
         [&](const QString &path) {
             return Writer::Write(path, mixedOnly({CGNS_ENUMV(TRI_3), 1, 2, 5, CGNS_ENUMV(QUAD_4), 1, 2, 3, 4}, 2));
         },
         QStringLiteral("zone 'Box' cannot be read: it holds no cells: its sections hold faces or points only")},
        {"a MIXED section of faces and points",
         [&](const QString &path) {
             return Writer::Write(path, mixedOnly({CGNS_ENUMV(NODE), 6, CGNS_ENUMV(TRI_3), 1, 2, 5}, 2));
         },
         QStringLiteral("zone 'Box' cannot be read: it holds no cells: its sections hold faces or points only")},
        {"an HDF5 hard link to the zone",
         [&](const QString &path) {
             return Writer::Write(path, tetrahedra) && CCgnsNodeEditor::HardLink(path, "/Base/Box", "/Base/Copy");
         },
         twice},
        {"two zones of one name",
         [&](const QString &path) {
             return Writer::WriteZones(path, {tetrahedra, wing}) &&
                    CCgnsNodeEditor::WriteNodeName(path, "/Base/Wing", "Box");
         },
         twice},
        {"an ADF table that names the zone twice",
         [&](const QString &path) {
             // Written as ADF because the edit that follows changes an ADF child table, which an
             // HDF5 file does not have.
             return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({tetrahedra, wing})}, CCgnsWriter::EFormat::Adf) &&
                    CHostileCgnsFiles::PointAdfChild(path, "Wing", "Box");
         },
         twice},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("empty%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        CGridFileCaches::Instance().ZoneCounts().Clear();
        EXPECT_EQ(CCgnsZoneCheck::Refusal(path, path).toStdString(), c.refusal.toStdString());
    }
}

TEST(CCgnsReadRefusalTest, TheInnermostScopeKeepsTheFirstReason)
{
    // No scope is open yet, so this reason must not turn up in the outer scope that starts on the
    // next line.
    FailCgnsRead("outside any scope");
    const CCgnsReadRefusal outer;
    FailCgnsRead("first");
    {
        // While it lives, the inner scope takes the reasons in place of the outer one, and keeps
        // the first of its two.
        const CCgnsReadRefusal inner;
        FailCgnsRead("inner first");
        FailCgnsRead("inner second");
        EXPECT_EQ(inner.Reason(), "inner first");
    }
    // With the inner scope gone the outer one is current again, but it already holds "first", so
    // this later reason is dropped.
    FailCgnsRead("second");
    EXPECT_EQ(outer.Reason(), "first");
}

} // namespace
