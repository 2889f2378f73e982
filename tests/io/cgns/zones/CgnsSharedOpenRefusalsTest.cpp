// Zones of one file read through one open of it (CCgnsOpenScope), as a
// gesture reads them: each question about a zone, its field or the file
// gets the answer an open of the file for that question alone gives. A zone
// refused for its damage, or for memory, is refused with its own reason
// each time it is asked; what it was refused for is neither what another
// zone is refused for nor a refusal of a zone, a field or a file that is
// sound; memory that cannot hold a field does not call the file damaged.
#include "data/memory/CMemoryManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/file/CgnsFileProbe.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsZoneRefusals.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Writer = CCgnsWriter;

constexpr qint64 kLargeVertices = qint64(1) << 17;
constexpr qint64 kMemoryLimit = qint64(3) << 19;

// An unstructured zone of tetrahedra over `vertices` vertices, with a
// "Pressure" at each (of more values than the node check reads with the
// node's shape, so that their chunks are checked when they are read).
Writer::SZone FlowZone(const QByteArray &name, qint64 vertices)
{
    Writer::SZone zone = Writer::Named(CUnstructuredCgnsWriter::LargeTetrahedra(vertices, 1), name);
    std::vector<double> pressure(static_cast<size_t>(vertices));
    for (size_t n = 0; n < pressure.size(); ++n)
        pressure[n] = 1.0 + 0.5 * double(n);
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}})};
    return zone;
}

// Zone "A" sound; "B" whose Pressure fails its checksum; "C" whose
// CoordinateY fails it; "D" whose Pressure is kept in a chunk of 2 MiB,
// twice its bytes, which the Memory Limit of 1.5 MiB cannot hold undone;
// "E" whose Pressure, few enough values to be read with its shape, is kept
// in such a chunk too: damage its shape's check finds.
bool WriteZones(const QString &path)
{
    using Editor = CCgnsNodeEditor;
    CHostileCgnsChunks::SChunking large;
    large.chunkValues = 2 * kLargeVertices;
    large.store = [](int, const QByteArray &raw) {
        return CHostileCgnsChunks::SStored{CHostileCgnsChunks::Deflated(raw, raw.size()), 0};
    };
    return Writer::Write(path, {Writer::MakeBase({FlowZone("A", 100), FlowZone("B", 100), FlowZone("C", 100),
                                                  FlowZone("D", kLargeVertices), FlowZone("E", 20)})}) &&
           Editor::StoreCompressed(path, "/Base/B/FlowSolution/Pressure", Editor::EFilter::Checksum) &&
           Editor::DamageFirstChunk(path, "/Base/B/FlowSolution/Pressure") &&
           Editor::StoreCompressed(path, "/Base/C/GridCoordinates/CoordinateY", Editor::EFilter::Checksum) &&
           Editor::DamageFirstChunk(path, "/Base/C/GridCoordinates/CoordinateY") &&
           CHostileCgnsChunks::StoreChunks(path, "/Base/D/FlowSolution/Pressure", large) &&
           CHostileCgnsChunks::StoreChunks(path, "/Base/E/FlowSolution/Pressure", large);
}

qint64 Vertices(const CCgnsFile &file, int zone)
{
    CCgnsFile::SZoneSize size;
    return file.ZoneSize(1, zone, size) && !size.sizes.empty() ? size.sizes[0] : -1;
}

// What a read of the zone's coordinates notes, "read" when it reads.
QString Coordinates(const CCgnsFile &file, int zone)
{
    const qint64 n = Vertices(file, zone);
    std::vector<double> x(size_t(std::max<qint64>(n, 0)));
    std::vector<double> y(x.size());
    std::vector<double> z(x.size());
    const CCgnsReadRefusal noted;
    return ReadZoneCoordinates(file, 1, zone, n, 0, x.data(), y.data(), z.data()) == LoadStateLoaded
               ? QStringLiteral("read")
               : noted.Reason();
}

// Why the zone's "Pressure" is not read, "read" when it is.
QString Pressure(const CCgnsFile &file, int zone)
{
    std::vector<double> values(size_t(std::max<qint64>(Vertices(file, zone), 0)));
    CCgnsFile::TakeReadRefusal();
    return file.ReadField(1, zone, 1, "Pressure", qint64(values.size()), values.data())
               ? QStringLiteral("read")
               : CCgnsFile::TakeReadRefusal();
}

} // namespace

TEST(CgnsSharedOpenRefusalsTest, EachZoneIsAnsweredForWhatItHoldsWhateverAnotherZoneOfTheOpenFileWasRefusedFor)
{
    CCgnsTestDir dir;
    const QString path = dir.Path("zones.cgns");
    ASSERT_TRUE(WriteZones(path));
    CMemoryManager::Instance().SetMemoryLimit(kMemoryLimit);
    const QString y = QStringLiteral("CoordinateY of zone 'C' in base 'Base' is damaged: chunk 1 of its data fails "
                                     "its checksum");
    const struct
    {
        const char *name;
        std::function<QString(const CCgnsFile &)> ask;
        // What the answer starts with; "" for the file and zones found
        // readable.
        QString answer;
    } questions[] = {
        // The refusals first, so that the questions after them share the
        // nodes they refused.
        {"the pressure of B", [](const CCgnsFile &f) { return Pressure(f, 2); },
         "Pressure of zone 'B' in base 'Base' is damaged: chunk 1 of its data fails its checksum"},
        {"the coordinates of C", [](const CCgnsFile &f) { return Coordinates(f, 3); },
         "the coordinates of zone 'C' in base 'Base' cannot be read: " + y},
        {"the pressure of D", [](const CCgnsFile &f) { return Pressure(f, 4); },
         "Pressure of zone 'D' in base 'Base' cannot be held: its chunks of 2097152 bytes are undone whole: they "
         "take 2.0 MB, more than the 1.5 MB the Memory Limit leaves"},
        {"the pressure of E", [](const CCgnsFile &f) { return Pressure(f, 5); },
         "Pressure of zone 'E' in base 'Base' is damaged: its data of 160 bytes is stored in chunks of 2097152 "
         "bytes, more than it holds"},
        {"the file's grid", [](const CCgnsFile &f) { return CgnsGridRefusal(f); }, ""},
        {"zone A", [](const CCgnsFile &f) { return UnstructuredZoneRefusal(f, 1, 1); }, ""},
        {"zone B", [](const CCgnsFile &f) { return UnstructuredZoneRefusal(f, 1, 2); }, ""},
        {"zone C", [](const CCgnsFile &f) { return UnstructuredZoneRefusal(f, 1, 3); }, ""},
        {"zone D", [](const CCgnsFile &f) { return UnstructuredZoneRefusal(f, 1, 4); }, ""},
        {"zone E", [](const CCgnsFile &f) { return UnstructuredZoneRefusal(f, 1, 5); }, ""},
        {"the coordinates of A", [](const CCgnsFile &f) { return Coordinates(f, 1); }, "read"},
        {"the coordinates of B", [](const CCgnsFile &f) { return Coordinates(f, 2); }, "read"},
        {"the coordinates of D", [](const CCgnsFile &f) { return Coordinates(f, 4); }, "read"},
        {"the coordinates of E", [](const CCgnsFile &f) { return Coordinates(f, 5); }, "read"},
        {"the pressure of A", [](const CCgnsFile &f) { return Pressure(f, 1); }, "read"},
        {"the pressure of C", [](const CCgnsFile &f) { return Pressure(f, 3); }, "read"},
    };
    const auto answer = [&](const std::function<QString(const CCgnsFile &)> &ask) {
        CCgnsFile file;
        return file.Open(path) ? ask(file) : QStringLiteral("not opened: ") + CCgnsFile::LastError();
    };
    // Each question of an open of its own, then all of one open, twice (as
    // two gestures that follow each other share it).
    for (const auto &q : questions) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(answer(q.ask).toStdString(), q.answer.toStdString());
    }
    const qint64 opened = CCgnsFile::OpenCount();
    {
        const CCgnsOpenScope once;
        for (int round = 1; round <= 2; ++round) {
            for (const auto &q : questions) {
                SCOPED_TRACE(testing::Message() << q.name << " in round " << round);
                EXPECT_EQ(answer(q.ask).toStdString(), q.answer.toStdString());
            }
        }
    }
    EXPECT_EQ(CCgnsFile::OpenCount() - opened, 1);
    CMemoryManager::Instance().SetMemoryLimit(0);
}
