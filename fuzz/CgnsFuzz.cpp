// CGNS files: the unstructured zone load (elements, sections, boundary
// conditions) and the zone and field queries over one file.
#include "CFuzzHdf5Objects.h"
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/detection/GridFileDetection.h"

#include <QSet>

#include <memory>
#include <vector>

namespace {

// Fields read per zone at most, so that one input stays quick.
constexpr size_t kMaxFieldsRead = 4;

// The results are dropped: a reader may refuse the file, and only a crash, a sanitizer report or
// an HDF5 object left open counts as a failure.
void QueryZones(const QString &path)
{
    QSet<QString> names;
    ReadCgnsZones(path, names);
    ReadCgnsSections(path, 1, names);
    ReadFileBoundaryNames(path, names);
    ReadCgnsFileBoundaries(path);
    ReadCgnsZoneNames(path);
    HasFlowSolution(path);
    ReadScalarNames(path, 1);
    int coordinates = 0;
    ReadCoordinateCount(path, coordinates, 1, 1);
    ReadStructuredCgnsInfo(path);

    for (const SCgnsZoneInfo &zone : ReadCgnsZoneInfos(path)) {
        std::vector<SCgnsFieldInfo> fields;
        // A zone whose fields cannot be listed is skipped whole, its nodes included.
        if (!ReadCgnsFieldInfos(path, zone.base, zone.zone, fields))
            continue;
        // A zone with 2 fields has both read, one with 10 only the first 4.
        for (size_t f = 0; f < fields.size() && f < kMaxFieldsRead; ++f) {
            std::vector<double> values;
            ReadCgnsField({path}, zone.name, fields[f].name, fields[f].location, values);
        }
        std::vector<DVector3D> points;
        ReadZoneNodes(path, zone.base, zone.zone, points);
    }
    std::vector<double> values;
    qint64 count = 0;
    ReadVertexScalar({path}, QStringLiteral("X"), values, count, 1);
}

void LoadUnstructuredZone(const QString &path, qint64 zone)
{
    // Owned here, so the grid is freed on return whether or not the load succeeds.
    auto grid = std::make_unique<CGridCGNS>();
    grid->Init(path, zone, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
    CMemoryManager::Instance().Load(grid.get());
}

void ReadFile(const QString &path)
{
    if (!CCgnsFile::IsCgnsFile(path))
        return;
    DetectGridFileType(path, true, true);
    QueryZones(path);
    LoadUnstructuredZone(path, 1);
    // Zones 1 and 2 are asked for without looking at how many the file has, so the load may also
    // meet a zone number that does not exist.
    LoadUnstructuredZone(path, 2);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    // Must follow the set-up above, so that ids made during it belong to the baseline.
    CFuzzHdf5Objects::NoteBaseline();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Lives until the return, so the check below runs before the destructor clears the file
    // caches: an HDF5 object still held by a cache would count as left open.
    CFuzzInputDir dir;
    ReadFile(dir.Write(QStringLiteral("input.cgns"), FuzzBytes(data, size)));
    // Refused or read, the file leaves no HDF5 object open.
    CFuzzHdf5Objects::CheckAllClosed();
    return 0;
}
