/*
 * Loads one solution variable into a storage, from a binary PLOT3D file or from a list of CGNS
 * files. The PLOT3D path detects the file type and checks precision, block, dimensions and
 * variable before it allocates; reals are then read straight into the target's array, while iblank
 * integers pass through a buffer. After a successful allocation, every failure unloads the target.
 * The CGNS path finds the field in each file and joins the values in a vector, and changes the
 * storage only when all files have been read.
 */
#include "io/CSolutionIO.h"

#include "data/solution/CSolution.h"
#include "data/solution/CSolutionCGNS.h"
#include "foundation/CDebugLog.h"
#include "io/CCgnsFile.h"
#include "io/IPlot3DSolutionTarget.h"
#include "io/SolutionFileDetection.h"
#include "io/SolutionTypeCodes.h"
#include "io/gridio/CGridFileCaches.h"
#include "io/gridio/Plot3DBinary.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Result codes shared by both load paths; kUnsupported is returned only by LoadCgnsField.
constexpr qint32 kLoaded = 0;
constexpr qint32 kOutOfMemory = 2;
constexpr qint32 kFailed = 3;
constexpr qint32 kUnsupported = 5;

// Logs the reason and yields kFailed, so that a check can report and leave in one return
// statement.
qint32 Fail(const QString &message)
{
    DebugLog(message, 0, false, false);
    return kFailed;
}

template <typename Real>
void Fill(void *values, qint64 count, Real value)
{
    std::fill_n(static_cast<Real *>(values), count, value);
}

// Reads the iblank integers and hands them to the target as 0 or 1.
qint32 ReadIblank(QFile &file, qint64 offset, qint64 count, const SPlot3DFormat &format,
                  IPlot3DSolutionTarget &target)
{
    std::vector<char> words;
    std::vector<qint32> flags;
    try {
        // The caller has already allocated the target, so running out of memory for these buffers
        // must release it as well as return a code.
        words.resize(static_cast<size_t>(count * format.intSize));
        flags.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        target.Unload();
        return kOutOfMemory;
    }
    if (ReadPlot3DValues(file, offset, count, format.intSize, format.swapBytes, words.data()) != Plot3DReadOk) {
        target.Unload();
        return kFailed;
    }
    for (qint64 n = 0; n < count; ++n) {
        qint64 word = 0;
        if (format.intSize == 8) {
            qint64 wide;
            std::memcpy(&wide, words.data() + n * 8, 8);
            word = wide;
        } else {
            qint32 narrow;
            std::memcpy(&narrow, words.data() + n * 4, 4);
            word = narrow;
        }
        // Any nonzero value counts as 1, so -2 gives 1. Testing the full 64 bits matters for
        // 8-byte integers: 4294967296 has a zero low half but is still nonzero.
        flags[static_cast<size_t>(n)] = word != 0 ? 1 : 0;
    }
    target.SetValues(flags.data(), count);
    return kLoaded;
}

// A structured solution storage seen as the reader's target.
class CStorageTarget : public IPlot3DSolutionTarget
{
public:
    explicit CStorageTarget(CSolution &storage) : m_storage(storage) {}

    qint32 GetPrecision() const override { return m_storage.GetPrecision(); }
    IVector3D GetNodeDims() const override { return m_storage.GetNodeDims(); }
    bool AllocateValues(qint64 count) override { return m_storage.AllocateValues(count); }
    // The array handed out follows the storage's precision. LoadPlot3DSolution refuses a file of
    // the other precision before asking for it, so the reals read have the size of its elements.
    void *GetValues() override
    {
        if (m_storage.GetPrecision() == 1)
            return m_storage.GetValueArray();
        return m_storage.GetFloatValues();
    }
    void SetValues(const qint32 *values, qint64 count) override { m_storage.SetValues(values, count); }
    void Unload() override { m_storage.Unload(); }

private:
    // Not owned; the storage must outlive this adapter.
    CSolution &m_storage;
};

// Where one field lies in one CGNS file.
struct SCgnsFieldPlace
{
    // The defaults matter when the zone is chosen by number: base 1 and solution 1 are then used
    // without a search.
    int base = 1;
    int zone = 1;
    int solution = 1;
    qint64 count = 0;
    bool coordinate = false;
};

// Sizes 5 9 3 4 8 2 0 0 0 with count 3 give 135 vertices from index 0 and 64 cells from index 3.
// Indices past the end are left out of the product.
qint64 Product(const std::vector<qint64> &sizes, size_t first, int count)
{
    qint64 product = 1;
    for (size_t n = first; n < first + static_cast<size_t>(count) && n < sizes.size(); ++n)
        product *= sizes[n];
    return product;
}

bool IsCoordinateName(const QString &name)
{
    return name == QLatin1String("X") || name == QLatin1String("Y") || name == QLatin1String("Z");
}

// The one zone of the file with that name.
bool FindZoneByName(const CCgnsFile &file, const QString &zoneName, SCgnsFieldPlace &place)
{
    int bases = 0;
    if (!file.BaseCount(bases))
        return false;
    int matches = 0;
    for (int base = 1; base <= bases; ++base) {
        int zones = 0;
        if (!file.ZoneCount(base, zones))
            return false;
        for (int zone = 1; zone <= zones; ++zone) {
            CCgnsFile::SZoneSize size;
            // A zone whose sizes cannot be read is passed over, while a failed count of bases or
            // zones ends the search.
            if (file.ZoneSize(base, zone, size) && size.name == zoneName) {
                ++matches;
                place.base = base;
                place.zone = zone;
            }
        }
    }
    // Zones in different bases may share a name, so a second match makes the search fail rather
    // than pick one. The place then holds the last match and must not be used.
    return matches == 1;
}

// The first solution of the zone at the location that holds the field.
bool FindFieldSolution(const CCgnsFile &file, const QString &fieldName, int location, SCgnsFieldPlace &place)
{
    int solutions = 0;
    if (!file.SolutionCount(place.base, place.zone, solutions))
        return false;
    for (int solution = 1; solution <= solutions; ++solution) {
        QString name;
        int where = 0;
        int fields = 0;
        // A field name can occur both at vertices and at cell centres, so solutions at another
        // location are skipped, as are those that cannot be read.
        if (!file.SolutionInfo(place.base, place.zone, solution, name, where) || where != location ||
            !file.FieldCount(place.base, place.zone, solution, fields))
            continue;
        for (int field = 1; field <= fields; ++field) {
            QString text;
            if (file.FieldName(place.base, place.zone, solution, field, text) && text == fieldName) {
                place.solution = solution;
                return true;
            }
        }
    }
    return false;
}

// Appends the field's values in one file; false with a warning on failure.
bool ReadCgnsFieldOfFile(const QString &path, const CSolutionCGNS &solution, std::vector<double> &values)
{
    const QString zoneName = solution.GetZoneName();
    const QString fieldName = solution.GetFieldName();
    const bool byName = !zoneName.isEmpty();
    // Without a zone name the field is taken to lie at the vertices, whatever location the
    // solution states.
    const int location = byName ? solution.GetDataLocation() : 1;
    // Holds the CGNS lock until this function returns, which also keeps the error text read by the
    // warnings below from being replaced under the same lock.
    CCgnsFile file;
    if (!file.Open(path)) {
        qWarning() << "Cannot read CGNS field file:" << path;
        return false;
    }
    SCgnsFieldPlace place;
    // Vertex coordinates are kept in arrays of their own in a CGNS file, not in a flow solution,
    // so X, Y and Z at vertices skip the field search.
    place.coordinate = location == 1 && IsCoordinateName(fieldName);
    if (byName) {
        if (!FindZoneByName(file, zoneName, place)) {
            qWarning() << "Missing or ambiguous CGNS solution zone:" << path << zoneName;
            return false;
        }
        if (!place.coordinate && !FindFieldSolution(file, fieldName, location, place)) {
            qWarning() << "Missing CGNS field:" << path << zoneName << fieldName << location;
            return false;
        }
    } else {
        // Block numbers count from 1 here like CGNS zones, and zero or less selects zone 1.
        place.zone = solution.GetBlockIndex() > 0 ? static_cast<int>(solution.GetBlockIndex()) : 1;
    }
    CCgnsFile::SZoneSize size;
    if (file.ZoneSize(place.base, place.zone, size)) {
        // Cell sizes follow the vertex sizes. An unstructured zone with sizes 1000, 800, 0 starts
        // at index 0 for 1000 vertices and at index 1 for 800 cells.
        const size_t first = location == 1 ? 0 : static_cast<size_t>(size.indexDimension);
        place.count = Product(size.sizes, first, size.indexDimension);
    }
    // The 32-bit limit applies to the total over all files so far. A zone whose sizes could not be
    // read still has count 0 and is refused by the same test.
    const qint64 total = static_cast<qint64>(values.size()) + place.count;
    if (place.count <= 0 || total > std::numeric_limits<qint32>::max()) {
        qWarning() << "Invalid CGNS field extent:" << path << zoneName << place.count << CCgnsFile::LastError();
        return false;
    }
    // With 100 values from earlier files and 50 in this one, the vector grows to 150 and reading
    // starts at entry 100. If the read fails, the new tail stays in the vector, which the caller
    // then discards.
    const size_t offset = values.size();
    try {
        values.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc &) {
        return false;
    }
    const QByteArray name = place.coordinate ? QByteArray("Coordinate") + fieldName.toUtf8() : fieldName.toUtf8();
    const bool read = place.coordinate
                          ? file.ReadCoordinate(place.base, place.zone, name.constData(), place.count, &values[offset])
                          : file.ReadField(place.base, place.zone, place.solution, name.constData(), place.count,
                                           &values[offset]);
    if (!read) {
        qWarning() << "Cannot read CGNS field:" << path << zoneName << fieldName << CCgnsFile::LastError();
        return false;
    }
    return true;
}

} // namespace

qint32 CSolutionIO::LoadCgnsField(CSolutionCGNS &solution)
{
    const QStringList files = solution.GetFileList();
    if (files.isEmpty())
        return kUnsupported;
    // The failure code depends on how the zone is chosen: kUnsupported for a zone name, kFailed
    // for a block number.
    const qint32 failure = solution.GetZoneName().isEmpty() ? kFailed : kUnsupported;
    std::vector<double> values;
    // Values are joined in list order, and one unreadable file fails the whole load with the
    // solution still unchanged.
    for (const QString &path : files) {
        if (!ReadCgnsFieldOfFile(path, solution, values))
            return failure;
    }
    const qint64 count = static_cast<qint64>(values.size());
    // The node count comes from the values read, not from the grid, and is set before the storage
    // is allocated for the same count.
    solution.SetNodeCount(count);
    if (!solution.AllocateValues(count))
        return kOutOfMemory;
    solution.SetDoubleValues(values.data(), count);
    return kLoaded;
}

qint32 CSolutionIO::ReadStructuredSolution(CSolution &storage)
{
    CStorageTarget target(storage);
    return LoadPlot3DSolution(storage.GetFileName(), storage.GetBlockIndex(), storage.GetSolutionIndex(), target);
}

qint32 CSolutionIO::LoadPlot3DSolution(const QString &path, qint64 block, qint64 variable,
                                       IPlot3DSolutionTarget &target)
{
    // The stamp is taken before the file is examined, so the format lookup further down asks for
    // the file as it was when this load began.
    const SFileStamp stamp = SFileStamp::Of(path);
    const quint32 code = DetectSolutionFileType(path);
    if (code == SolutionCodeNone)
        return kFailed;
    const bool doublePrecision = IsDoublePrecisionSolutionCode(code);
    // Values are read without conversion between float and double, so the precision of file and
    // target must agree.
    if ((target.GetPrecision() == 1) != doublePrecision)
        return Fail(QStringLiteral("Invalid solution precision"));
    const std::vector<SPlot3DBlockHeader> blocks = ReadSolutionBlocks(path);
    const qint64 blockCount = static_cast<qint64>(blocks.size());
    // Blocks and variables count from 0 here but from 1 in the messages: block 2 of a file with
    // two blocks is reported as "3 of 2".
    if (block < 0 || block >= blockCount)
        return Fail(QStringLiteral("Invalid File Index: %1 of %2").arg(block + 1).arg(blockCount));
    const SPlot3DBlockHeader &header = blocks[static_cast<size_t>(block)];
    // The count allocated and read below comes from the file's header; this check makes it the
    // target's node count too.
    if (header.dims != target.GetNodeDims())
        return Fail(QStringLiteral("Warning: Solution Dimensions dont match"));
    if (code == SolutionCodeStructuredCgns)
        return Fail(QStringLiteral("Structured CGNS solution fields are not readable here: %1").arg(path));

    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    const qint64 variables = SolutionVariableCount(code, header);
    // This is also the index of the iblank variable in a grid file: 3 after X, Y and Z, or 2 after
    // X and Y.
    const qint64 dimensions = traits.threeD ? 3 : 2;
    // Grid files without iblank answer the iblank variable with ones.
    const bool ones = traits.kind == SolutionKindGrid && variable == dimensions;
    // The variable answered with ones is not stored in the file, so it is exempt from the range
    // check.
    if (!ones && (variable < 0 || variable >= variables))
        return Fail(QStringLiteral("Invalid Solution Index: %1 of %2").arg(variable + 1).arg(variables));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Unable to open file"));
    const qint64 count = header.dims.i * header.dims.j * header.dims.k;
    if (!target.AllocateValues(count))
        return kOutOfMemory;
    void *values = target.GetValues();
    if (values == nullptr) {
        target.Unload();
        return kOutOfMemory;
    }
    if (ones) {
        if (doublePrecision)
            Fill<double>(values, count, 1.0);
        else
            Fill<float>(values, count, 1.0f);
        return kLoaded;
    }

    // A format cached for this path and stamp is preferred; otherwise the default for the detected
    // code is used.
    const SPlot3DFormat format =
        CGridFileCaches::Instance().Formats().Find(path, stamp).value_or(MakeDefaultSolutionFormat(code));
    const SPlot3DLayout layout = SolutionLayout(code);
    const SPlot3DBlockPosition position = LocatePlot3DBlock(format, layout, blocks, static_cast<size_t>(block));
    const qint64 realSize = layout.RealSize();
    // The iblank integers follow all coordinates of the block. With three dimensions, 135 nodes
    // and 4-byte reals they start 3 * 135 * 4 = 1620 bytes after the block's data offset.
    if (traits.kind == SolutionKindIblankGrid && variable == dimensions)
        return ReadIblank(file, position.dataOffset + dimensions * count * realSize, count, format, target);

    // Each variable is stored as one whole array after the other. Variable 2 of 135 doubles starts
    // 2 * 135 * 8 = 2160 bytes into the block's data.
    switch (ReadPlot3DValues(file, position.dataOffset + variable * count * realSize, count,
                             static_cast<int>(realSize), format.swapBytes, values)) {
    case Plot3DReadOk:
        return kLoaded;
    case Plot3DReadSeekFailed:
        target.Unload();
        return Fail(QStringLiteral("failed to seek file"));
    // A short read leaves the switch for the shared failure exit, where the partly filled array is
    // released.
    case Plot3DReadShort:
        break;
    }
    target.Unload();
    return Fail(QStringLiteral("Failed to read from file"));
}
