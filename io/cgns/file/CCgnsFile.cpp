/*
 * Opens a CGNS file for reading and answers questions on its bases, zones, grids and solutions
 * from a node tree. An object holds the CGNS lock from its construction to its destruction, so
 * other threads wait for it. Open comes first: it checks the file's kind, bytes and version, or
 * takes over a file that CCgnsOpenScope keeps open. Lookups then go from base to zone to child,
 * numbered from 1. Failures give false, and those with a known cause leave it in one text shared
 * by all objects, which LastError returns.
 */
#include "io/cgns/file/CCgnsFile.h"

#include "data/task/CReadProgress.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/runs/CStoredRunReader.h"
#include "io/cgns/file/CCgnsFileTrial.h"
#include "io/cgns/file/CHdf5OpenCheck.h"
#include "io/cgns/file/CgnsFileSignature.h"
#include "io/cgns/runs/CgnsStoredRuns.h"
#include "io/gridio/CGridIO.h"
#include "io/text/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>

#include <cgns_io.h>
#include <cgnslib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>

// The header's constants stand for the library's own codes; the build stops if the two ever
// differ.
static_assert(CCgnsFile::kLocationVertex == CGNS_ENUMV(Vertex), "GridLocation_t code");
static_assert(CCgnsFile::kLocationCellCenter == CGNS_ENUMV(CellCenter), "GridLocation_t code");
static_assert(CCgnsFile::kLocationFaceCenter == CGNS_ENUMV(FaceCenter), "GridLocation_t code");
static_assert(CCgnsFile::kLocationIFaceCenter == CGNS_ENUMV(IFaceCenter), "GridLocation_t code");
static_assert(CCgnsFile::kLocationKFaceCenter == CGNS_ENUMV(KFaceCenter), "GridLocation_t code");
static_assert(CCgnsFile::kPointList == CGNS_ENUMV(PointList), "PointSetType_t code");
static_assert(CCgnsFile::kPointRange == CGNS_ENUMV(PointRange), "PointSetType_t code");

namespace {

// Counts the opens that went through the library; taking over a kept file does not add to it.
std::atomic<qint64> s_nOpenCount{0};

// The reason of the last refusal; read and written under the CGNS lock.
QString &LastReason()
{
    static QString reason;
    return reason;
}

} // namespace

// The number of entries of the block with its rind planes, or -1 for a dimension outside 1 .. 3, a
// core below 1, a negative rind or a product that overflows. Stored lengths of 5, 4 and 3 give 60.
qint64 CCgnsFile::SBlockExtent::StoredCount() const
{
    if (indexDimension < 1 || indexDimension > 3)
        return -1;
    qint64 count = 1;
    for (int d = 0; d < indexDimension; ++d) {
        const qint64 stored = Stored(d);
        // The core and rinds are checked one by one, as a negative rind could hide behind a large
        // core in the sum. The limit is divided by the next factor, so the product below cannot
        // overflow.
        if (core[d] < 1 || rind[2 * d] < 0 || rind[2 * d + 1] < 0 || stored < 1 ||
            count > std::numeric_limits<qint64>::max() / stored)
            return -1;
        count *= stored;
    }
    return count;
}

// The lock is held for the object's whole life. Static methods such as LastError take it again on
// the same thread, so the mutex must allow that.
CCgnsFile::CCgnsFile()
{
    CGNSAccessMutex().lock();
}

// The file is closed while the lock is still held, because closing goes through the library.
CCgnsFile::~CCgnsFile()
{
    Close();
    CGNSAccessMutex().unlock();
}

// Keeps the reason for LastError and returns false, so that a refusal is a single return
// statement.
bool CCgnsFile::Fail(const QString &reason) const
{
    LastReason() = reason;
    return false;
}

// Goes from cheap checks to costly ones: the file's kind, its bytes, a trial for ADF, the HDF5
// check, then the tree and the version. Until the members take the descriptors over, a refusal
// closes both itself; after that, Close does it.
bool CCgnsFile::Open(const QString &path)
{
    if (IsOpen())
        Close();
    // A kept file was checked when it was first opened, so its tree, size and version are taken as
    // they are, and the scope goes on owning its descriptors.
    if (std::shared_ptr<CCgnsOpenScope::SOpenFile> kept = CCgnsOpenScope::Find(path)) {
        m_shared = kept;
        m_tree = kept->tree;
        m_openName = kept->openName;
        m_path = path;
        m_nFileSize = kept->size;
        m_fVersion = kept->version;
        m_bHere = false;
        LastReason().clear();
        return true;
    }
    const QByteArray local = QFile::encodeName(path);
    // A FIFO, a device or a folder is not opened at all.
    struct stat kind = {};
    if (::stat(local.constData(), &kind) == 0 && !S_ISREG(kind.st_mode))
        return Fail(RegularFileRefusal(path));
    // The file is opened within its folder, which the library then names
    // links by: "/proc/self/fd/<folder>/<name>" is short whatever the path,
    // and relative links resolve against the file's own folder.
    const int slash = local.lastIndexOf('/');
    // For "/data/a.cgns" the slash is at 5, the name "a.cgns" and the folder "/data". Without a
    // slash the index is -1, so the name is the whole path and the folder "."; a slash at 0 needs
    // "/" spelled out, as the text before it is empty.
    const QByteArray base = local.mid(slash + 1);
    const int folder = ::open(slash < 0 ? "." : slash == 0 ? "/" : local.left(slash).constData(),
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The open does not wait for a writer: what the path names may have
    // changed since the check.
    const int descriptor =
        folder < 0 ? -1 : ::openat(folder, base.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // Put into words before the folder is closed, since close may change errno.
        const QString reason =
            QStringLiteral("the file cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (folder >= 0)
            ::close(folder);
        return Fail(reason);
    }
    // Asks the descriptor, not the path, so the answer holds for the file that was really opened.
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        ::close(folder);
        return Fail(QStringLiteral("not a regular file"));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const qint64 size = status.st_size;
    const SCgnsFileCheck check = CheckCgnsFileBytes(descriptor, size);
    const QString refusal = CgnsFileCheckRefusal(check, size);
    if (!refusal.isEmpty()) {
        ::close(descriptor);
        ::close(folder);
        return Fail(refusal);
    }
    QByteArray name = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(folder) + '/' + base;
    // The name must lead to the file already checked, which device and inode tell. If it does not,
    // as where /proc is not mounted, the path itself is used.
    struct stat named = {};
    if (::stat(name.constData(), &named) != 0 || named.st_dev != status.st_dev || named.st_ino != status.st_ino) {
        // Only the fallback hands the library the full path, so only here does the path's length
        // count.
        if (local.size() >= CGIO_MAX_FILE_LENGTH / 4) {
            ::close(descriptor);
            ::close(folder);
            return Fail(QStringLiteral("the path is too long to be opened"));
        }
        name = local;
    }
    // The ADF layer's first read of a file is tried aside: a failed open
    // there leaves the library's file table behind, for a later open to
    // stop the program on. (A trial costs a fork, 14 to 100 ms by the
    // process's size: HDF5 files, the usual ones, are read here only.)
    const CCgnsFileTrial::SResult trial =
        check.kind != ECgnsFileKind::Adf
            ? CCgnsFileTrial::SResult()
            : CCgnsFileTrial::Try(name, size, status.st_dev, status.st_ino,
                                  qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec);
    // Files that are not ADF carry a default result, whose verdict must be Readable for them to
    // pass.
    if (trial.verdict != CCgnsFileTrial::EVerdict::Readable) {
        ::close(descriptor);
        ::close(folder);
        // A trial the user cancelled ends the read it belongs to.
        CReadProgress::Step();
        return Fail(trial.verdict == CCgnsFileTrial::EVerdict::Unopened
                        ? QStringLiteral("the CGNS library cannot read the file's nodes")
                        : trial.reason);
    }
    CHdf5OpenCheck hdf5(name, check.kind == ECgnsFileKind::Hdf5);
    if (hdf5.Verdict() == CHdf5OpenCheck::EVerdict::RootUnopened) {
        ::close(descriptor);
        ::close(folder);
        return Fail(CHdf5OpenCheck::RootRefusal());
    }
    auto tree = std::make_shared<CCgnsNodeTree>();
    tree->SetFileSize(size);
    if (hdf5.Verdict() == CHdf5OpenCheck::EVerdict::FileUnopened || !tree->Open(name, &hdf5)) {
        ::close(descriptor);
        ::close(folder);
        return Fail(QStringLiteral("the CGNS library cannot read the file's nodes"));
    }
    // From here the object owns the tree and both descriptors, so the refusals below release them
    // through Close.
    m_tree = tree;
    m_nDescriptor = descriptor;
    m_nFolder = folder;
    m_openName = name;
    m_path = path;
    m_nFileSize = size;
    m_bHere = false;
    SNode versionNode;
    double version = 0;
    // The version must be a single real number; a node that holds more entries is refused as well.
    if (!m_tree->Child(m_tree->Root(), "CGNSLibraryVersion", versionNode) ||
        !m_tree->ReadReals(versionNode.id, 1, 1, &version) || m_tree->Entries(versionNode.id) != 1) {
        // Fetched before Close, which lets go of the tree that knows it.
        const QString damage = m_tree->Damage();
        Close();
        return Fail(damage.isEmpty() ? QStringLiteral("not a CGNS file: it holds no CGNS library version") : damage);
    }
    m_fVersion = static_cast<float>(version);
    // Written as a negated range so that NaN is refused too: each comparison with it is false.
    if (!(m_fVersion > 0.0f && m_fVersion < kNewestVersion)) {
        Close();
        return Fail(QStringLiteral("the file was written by CGNS library version %1, which the program does not read")
                        .arg(version, 0, 'g', 3));
    }
    // An earlier refusal must not be reported as the reason for a failure in this file.
    LastReason().clear();
    ++s_nOpenCount;
    // Within an Analyze the file stays open for the opens that follow.
    auto kept = std::make_shared<CCgnsOpenScope::SOpenFile>();
    kept->tree = m_tree;
    kept->identity = CCgnsOpenScope::SOpenFile::IdentityOf(m_nDescriptor);
    kept->descriptor = m_nDescriptor;
    kept->folder = m_nFolder;
    kept->openName = m_openName;
    kept->size = m_nFileSize;
    kept->version = m_fVersion;
    if (CCgnsOpenScope::Keep(path, kept)) {
        // The scope now owns the tree and descriptors. m_shared tells Close to let go of them
        // without closing, and -1 marks the descriptors as given up.
        m_shared = kept;
        m_nDescriptor = -1;
        m_nFolder = -1;
    } else {
        // Nothing of it to close twice.
        kept->tree.reset();
        kept->descriptor = -1;
        kept->folder = -1;
    }
    return true;
}

// May be called at any time and more than once: with nothing open it gives true. Otherwise the
// result is that of closing the tree, and a file kept by a scope is only let go.
bool CCgnsFile::Close()
{
    m_vouched.clear();
    if (!m_tree)
        return true;
    m_bHere = false;
    if (m_shared) {
        // The scope closes it.
        m_shared.reset();
        m_tree.reset();
        m_openName.clear();
        return true;
    }
    // The tree goes first, since the name it was opened by may lead through the folder's
    // descriptor.
    const bool closed = m_tree->Close();
    m_tree.reset();
    ::close(m_nDescriptor);
    ::close(m_nFolder);
    m_nDescriptor = -1;
    m_nFolder = -1;
    m_openName.clear();
    return closed;
}

// An empty text means that some base holds a zone. A base whose zones cannot be counted is treated
// like one without any.
QString CCgnsFile::ZoneRefusal() const
{
    int bases = 0;
    if (!BaseCount(bases) || bases == 0)
        return QStringLiteral("the file holds no CGNS base");
    for (int b = 1; b <= bases; ++b) {
        int zones = 0;
        if (ZoneCount(b, zones) && zones > 0)
            return QString();
    }
    return QStringLiteral("no base of the file holds a zone");
}

bool CCgnsFile::Version(float &version) const
{
    if (!IsOpen())
        return false;
    version = m_fVersion;
    return true;
}

// IsOpen is tested first because there is no tree to ask otherwise.
bool CCgnsFile::BaseNode(int base, SNode &node) const
{
    return IsOpen() && m_tree->ChildOfLabel(m_tree->Root(), "CGNSBase_t", base, node);
}

// Zone numbers are places in this list: zone 1 is its entry 0. A missing base gives a static empty
// list, so the returned reference is valid in either case.
const std::vector<CCgnsFile::SNode> &CCgnsFile::Zones(int base) const
{
    static const std::vector<SNode> none;
    SNode parent;
    if (!BaseNode(base, parent))
        return none;
    // Kept with the tree, which the files of an open scope share.
    return m_tree->ChildrenByName(parent.id, "Zone_t");
}

// The range check also covers a missing base, whose list is empty, so that no zone number fits.
bool CCgnsFile::ZoneNode(int base, int zone, SNode &node) const
{
    const std::vector<SNode> &zones = Zones(base);
    if (zone < 1 || zone > static_cast<int>(zones.size()))
        return false;
    node = zones[static_cast<size_t>(zone - 1)];
    return true;
}

// Lets the tree drop what it keeps below the zone's node. It does nothing when the file is not
// open or has no such zone.
void CCgnsFile::ForgetZone(int base, int zone) const
{
    SNode node;
    if (!IsOpen() || !ZoneNode(base, zone, node))
        return;
    m_tree->ForgetBelow(node.id);
    // GoTo's node may lie below it.
    m_bHere = false;
}

bool CCgnsFile::BaseCount(int &count) const
{
    if (!IsOpen())
        return false;
    count = static_cast<int>(m_tree->Children(m_tree->Root(), "CGNSBase_t").size());
    return true;
}

// The base must hold exactly two integers, the cell dimension and then the physical one; a surface
// in space has 2 and 3.
bool CCgnsFile::BaseDimensions(int base, int &cellDimension, int &physicalDimension) const
{
    SNode node;
    std::vector<qint64> values;
    if (!BaseNode(base, node) || !m_tree->Integers(node.id, values, 2) || values.size() != 2)
        return false;
    cellDimension = static_cast<int>(values[0]);
    physicalDimension = static_cast<int>(values[1]);
    return true;
}

bool CCgnsFile::BaseName(int base, QString &name) const
{
    SNode node;
    if (!BaseNode(base, node))
        return false;
    name = QString::fromUtf8(node.name);
    return true;
}

bool CCgnsFile::ZoneCount(int base, int &count) const
{
    SNode node;
    if (!BaseNode(base, node))
        return false;
    count = static_cast<int>(Zones(base).size());
    return true;
}

// False means that the list may be incomplete, not that it is empty: a base that cannot be counted
// is skipped and the zones of the others are still listed.
bool CCgnsFile::ListZones(std::vector<SZoneRef> &zones) const
{
    zones.clear();
    int bases = 0;
    if (!BaseCount(bases))
        return false;
    bool complete = true;
    for (int b = 1; b <= bases; ++b) {
        int count = 0;
        if (!ZoneCount(b, count)) {
            complete = false;
            continue;
        }
        for (int z = 1; z <= count; ++z)
            zones.push_back(SZoneRef{b, z});
    }
    return complete;
}

// False means that the zone or its ZoneType is missing. A ZoneType with some other text succeeds
// as ZoneKindOther, and ZoneKindFault puts it into words.
bool CCgnsFile::ZoneKind(int base, int zone, ZoneKind_e &kind) const
{
    SNode node;
    SNode type;
    if (!ZoneNode(base, zone, node) || !m_tree->ChildOfLabel(node.id, "ZoneType_t", 1, type))
        return false;
    const QByteArray text = m_tree->Text(type.id);
    kind = text == "Structured" ? ZoneKindStructured : (text == "Unstructured" ? ZoneKindUnstructured : ZoneKindOther);
    return true;
}

// An empty text stands for a sound ZoneType, but also for a zone that does not exist, so the
// caller must know that the zone is there.
QString CCgnsFile::ZoneKindFault(int base, int zone) const
{
    SNode node;
    SNode type;
    if (!ZoneNode(base, zone, node))
        return QString();
    if (!m_tree->ChildOfLabel(node.id, "ZoneType_t", 1, type))
        return QStringLiteral("%1 has no ZoneType").arg(ZonePlace(base, zone));
    const QByteArray text = m_tree->Text(type.id);
    if (text == "Structured" || text == "Unstructured")
        return QString();
    return QStringLiteral("the ZoneType of %1 holds '%2', which is neither Structured nor Unstructured")
        .arg(ZonePlace(base, zone), VisibleControls(QString::fromUtf8(text)));
}

// The result of ListZones is left aside on purpose of the search: the zones it did list are enough
// to find the first structured or unstructured one.
CCgnsFile::ZoneKind_e CCgnsFile::FirstZoneKind() const
{
    std::vector<SZoneRef> zones;
    ListZones(zones);
    for (const SZoneRef &z : zones) {
        ZoneKind_e kind = ZoneKindOther;
        if (ZoneKind(z.base, z.zone, kind) && kind != ZoneKindOther)
            return kind;
    }
    return ZoneKindOther;
}

// A zone stores a table of its index dimension by 3: vertices, cells and boundary vertices. A
// structured zone in three dimensions has the dimensions 3 and 3 and 9 values, an unstructured one
// 1 and 3 and 3 values, so sizes[0] is then its vertex count. The output is written only when the
// whole table fits.
bool CCgnsFile::ZoneSize(int base, int zone, SZoneSize &size) const
{
    SNode node;
    std::vector<qint64> dims;
    std::vector<qint64> values;
    if (!ZoneNode(base, zone, node) || !m_tree->Dimensions(node.id, dims) || dims.size() != 2 || dims[1] != 3 ||
        dims[0] < 1 || dims[0] > 3 || !m_tree->Integers(node.id, values, 9) ||
        values.size() != static_cast<size_t>(3 * dims[0]))
        return false;
    size.name = QString::fromUtf8(node.name);
    size.indexDimension = static_cast<int>(dims[0]);
    size.sizes = values;
    return true;
}

bool CCgnsFile::ZoneName(int base, int zone, QString &name) const
{
    SNode node;
    if (!ZoneNode(base, zone, node))
        return false;
    name = QString::fromUtf8(node.name);
    return true;
}

// Falls back to numbers where names are missing. A base that is not found has no zones either, so
// the last form holds numbers alone, such as "zone 3 of base 2".
QString CCgnsFile::ZonePlace(int base, int zone) const
{
    QString zoneName;
    QString baseName;
    const QString named = ZoneName(base, zone, zoneName) ? QStringLiteral("zone '%1'").arg(VisibleControls(zoneName))
                                                         : QStringLiteral("zone %1").arg(zone);
    return BaseName(base, baseName) ? QStringLiteral("%1 in base '%2'").arg(named, VisibleControls(baseName))
                                    : QStringLiteral("%1 of base %2").arg(named).arg(base);
}

// Taken from the dimensions of the zone's table, without reading the sizes in it.
bool CCgnsFile::IndexDimension(int base, int zone, int &dimension) const
{
    SNode node;
    std::vector<qint64> dims;
    if (!ZoneNode(base, zone, node) || !m_tree->Dimensions(node.id, dims) || dims.size() != 2 || dims[0] < 1 ||
        dims[0] > 3)
        return false;
    dimension = static_cast<int>(dims[0]);
    return true;
}

bool CCgnsFile::CoordinatesNode(int base, int zone, SNode &node) const
{
    SNode parent;
    if (!ZoneNode(base, zone, parent))
        return false;
    // The grid the zone is read by is "GridCoordinates"; others are moved
    // or deformed grids.
    const std::vector<SNode> grids = m_tree->Children(parent.id, "GridCoordinates_t");
    for (const SNode &grid : grids) {
        if (grid.name == "GridCoordinates") {
            node = grid;
            return true;
        }
    }
    if (grids.empty())
        return false;
    // No grid bears the standard name, so the first one stands in for it.
    node = grids.front();
    return true;
}

// A zone without a grid is no failure: it counts 0 coordinates. False is left for a zone that is
// not found.
bool CCgnsFile::CoordinateCount(int base, int zone, int &count) const
{
    SNode zoneNode;
    if (!ZoneNode(base, zone, zoneNode))
        return false;
    SNode node;
    count = CoordinatesNode(base, zone, node) ? static_cast<int>(m_tree->Children(node.id, "DataArray_t").size()) : 0;
    return true;
}

// Gives "/Base/Box/Name", or an empty path when the base or zone is missing. The name may itself
// hold a slash and so reach deeper, as FieldFailure uses it for a solution's field.
QByteArray CCgnsFile::ZoneNodePath(int base, int zone, const QString &name) const
{
    SNode baseNode;
    SNode zoneNode;
    if (!BaseNode(base, baseNode) || !ZoneNode(base, zone, zoneNode))
        return QByteArray();
    return QByteArrayLiteral("/") + baseNode.name + '/' + zoneNode.name + '/' + name.toUtf8();
}

// A node without a Rind_t child has no rind planes, so the zeros stand and the call succeeds. Only
// a Rind_t that cannot be used gives false.
bool CCgnsFile::ReadRind(double node, int indexDimension, int rind[6]) const
{
    std::fill(rind, rind + 6, 0);
    SNode rindNode;
    return !m_tree->ChildOfLabel(node, "Rind_t", 1, rindNode) || ReadRindValues(rindNode.id, indexDimension, rind);
}

// The values come in pairs per direction, the planes below and then those above: two dimensions
// use the first 4 and leave the rest as they were. A negative value or one beyond int fails, and
// the pairs before it may already be written.
bool CCgnsFile::ReadRindValues(double rindNode, int indexDimension, int rind[6]) const
{
    std::vector<qint64> raw;
    if (!m_tree->Integers(rindNode, raw, 6) || raw.size() < static_cast<size_t>(2 * indexDimension))
        return false;
    for (int n = 0; n < 2 * indexDimension; ++n) {
        if (raw[static_cast<size_t>(n)] < 0 || raw[static_cast<size_t>(n)] > std::numeric_limits<int>::max())
            return false;
        rind[n] = static_cast<int>(raw[static_cast<size_t>(n)]);
    }
    return true;
}

bool CCgnsFile::CoordinateRind(int base, int zone, int rind[6]) const
{
    std::fill(rind, rind + 6, 0);
    int indexDimension = 0;
    SNode grid;
    if (!IndexDimension(base, zone, indexDimension))
        return false;
    // A zone without a grid gives zeros and success, as with CoordinateCount.
    return !CoordinatesNode(base, zone, grid) || ReadRind(grid.id, indexDimension, rind);
}

// Reads the planes that the extent asks for out of an array that may store more rind planes than
// that. With a core of 5, rinds of 2 and 1 stored and of 1 and 1 asked for, the array must be 8
// long, and entries 2 .. 8 are read. The buffer must hold extent.StoredCount() values.
bool CCgnsFile::ReadBlockArray(double node, const int stored[6], const SBlockExtent &extent, double *values) const
{
    const qint64 count = extent.StoredCount();
    const int rank = extent.indexDimension;
    std::vector<qint64> dims;
    if (count < 1 || !m_tree->Dimensions(node, dims) || dims.size() != static_cast<size_t>(rank))
        return false;
    qint64 start[3] = {1, 1, 1};
    qint64 end[3] = {1, 1, 1};
    bool whole = true;
    for (int d = 0; d < rank; ++d) {
        const qint64 below = stored[2 * d] - extent.rind[2 * d];
        const qint64 above = stored[2 * d + 1] - extent.rind[2 * d + 1];
        const qint64 extentStored = extent.core[d] + stored[2 * d] + stored[2 * d + 1];
        // Fails when more rind is asked for than is stored, or when the array's length differs
        // from the core and its stored rind.
        if (below < 0 || above < 0 || dims[static_cast<size_t>(d)] != extentStored)
            return false;
        start[d] = below + 1;
        end[d] = below + extent.Stored(d);
        whole = whole && below == 0 && above == 0;
    }
    // With no plane to leave out, the array is read as one run from entry 1; otherwise a box is
    // cut out of it.
    return whole ? m_tree->ReadReals(node, 1, count, values) : m_tree->ReadRealBox(node, rank, start, end, values);
}

bool CCgnsFile::ReadBlockCoordinate(int base, int zone, const char *name, const SBlockExtent &extent,
                                    double *values) const
{
    CReadProgress::Step();
    SNode grid;
    SNode node;
    int stored[6] = {0, 0, 0, 0, 0, 0};
    if (!CoordinatesNode(base, zone, grid) || !m_tree->Child(grid.id, name, node) ||
        !ReadRind(grid.id, extent.indexDimension, stored))
        return false;
    // The array holds the zone's vertices and the rind planes stored beside
    // them, as the CGNS library requires.
    std::vector<qint64> dims;
    std::vector<qint64> expected;
    for (int d = 0; d < extent.indexDimension; ++d)
        expected.push_back(extent.core[d] + stored[2 * d] + stored[2 * d + 1]);
    // ReadBlockArray would refuse such an array too, but without a reason; here both sets of
    // dimensions are still at hand to be named.
    if (m_tree->Dimensions(node.id, dims) && !dims.empty() && dims != expected)
        return Fail(QStringLiteral("%1 has the dimensions %2, not the %3 of its zone's vertices%4")
                        .arg(m_tree->Describe(node.id), DimensionsText(dims), DimensionsText(expected),
                             std::any_of(stored, stored + 6, [](int planes) { return planes != 0; })
                                 ? QStringLiteral(" and rind planes")
                                 : QString()));
    return ReadBlockArray(node.id, stored, extent, values);
}

bool CCgnsFile::SolutionNode(int base, int zone, int solution, SNode &node) const
{
    SNode parent;
    return ZoneNode(base, zone, parent) && m_tree->ChildOfLabel(parent.id, "FlowSolution_t", solution, node);
}

bool CCgnsFile::SolutionCount(int base, int zone, int &count) const
{
    SNode node;
    if (!ZoneNode(base, zone, node))
        return false;
    count = static_cast<int>(m_tree->Children(node.id, "FlowSolution_t").size());
    return true;
}

// Finds the library's code for the node's GridLocation_t text. Without such a child the fallback
// holds. Text that matches no location gives GridLocationNull and success, or a refusal with its
// reason when `strict` is set. Text that cannot be read fails in both cases.
bool CCgnsFile::Location(double node, int fallback, int &code, bool strict) const
{
    SNode location;
    code = fallback;
    if (!m_tree->ChildOfLabel(node, "GridLocation_t", 1, location))
        return true;
    QByteArray text;
    const quint64 mark = Mark();
    if (!m_tree->ReadText(location.id, text))
        return Fail(ReadFailure(mark));
    // The loop counts in the output itself, so a match leaves its code there. After a full pass
    // the value is no location, which is why it is set again below.
    for (code = 0; code < NofValidGridLocation; ++code) {
        if (text == cg_GridLocationName(static_cast<CGNS_ENUMT(GridLocation_t)>(code)))
            return true;
    }
    code = CGNS_ENUMV(GridLocationNull);
    if (!strict)
        return true;
    const QString what = m_tree->Describe(location.id);
    const QByteArray type = m_tree->DataType(location.id);
    // The faults go from the general to the particular: data that is not text, then an empty text,
    // then one that names nothing.
    if (type != "C1")
        return Fail(QStringLiteral("%1 holds %2, not the text of a grid location").arg(what, HeldKind(type)));
    if (text.isEmpty())
        return Fail(QStringLiteral("%1 holds an empty text, which names no grid location").arg(what));
    return Fail(QStringLiteral("%1 holds the text '%2', which names no CGNS grid location")
                    .arg(what, VisibleControls(QString::fromUtf8(text))));
}

bool CCgnsFile::SolutionInfo(int base, int zone, int solution, QString &name, int &location, int *gridLocation) const
{
    SNode node;
    int where = CGNS_ENUMV(Vertex);
    if (!SolutionNode(base, zone, solution, node) || !Location(node.id, CGNS_ENUMV(Vertex), where))
        return false;
    name = QString::fromUtf8(node.name);
    // The short form is 1 for vertices, 2 for cell centres and 0 for any other place; callers that
    // must tell those others apart pass gridLocation for the full code.
    location = where == CGNS_ENUMV(Vertex) ? 1 : (where == CGNS_ENUMV(CellCenter) ? 2 : 0);
    if (gridLocation != nullptr)
        *gridLocation = where;
    return true;
}

bool CCgnsFile::SolutionRind(int base, int zone, int solution, int rind[6]) const
{
    std::fill(rind, rind + 6, 0);
    int indexDimension = 0;
    SNode node;
    if (!IndexDimension(base, zone, indexDimension) || !SolutionNode(base, zone, solution, node))
        return false;
    // A vouched solution's Rind is the one its listing found, or none.
    SNode rindNode;
    if (const SSolutionNodes *vouched = Vouched(base, zone, solution)) {
        if (!vouched->rind)
            return true;
        // If the named child is no longer found as a Rind_t, control goes on to the ordinary
        // lookup below.
        if (m_tree->CheckedChild(node.id, vouched->rindName.constData(), "Rind_t", rindNode))
            return ReadRindValues(rindNode.id, indexDimension, rind);
    }
    return ReadRind(node.id, indexDimension, rind);
}

bool CCgnsFile::FieldCount(int base, int zone, int solution, int &count) const
{
    SNode node;
    if (!SolutionNode(base, zone, solution, node))
        return false;
    count = static_cast<int>(m_tree->Children(node.id, "DataArray_t").size());
    return true;
}

bool CCgnsFile::FieldName(int base, int zone, int solution, int field, QString &name) const
{
    SNode node;
    SNode array;
    if (!SolutionNode(base, zone, solution, node) || !m_tree->ChildOfLabel(node.id, "DataArray_t", field, array))
        return false;
    name = QString::fromUtf8(array.name);
    return true;
}

// An empty text is also the answer for a field that does not exist, so it does not prove that
// there is one.
QString CCgnsFile::FieldRefusal(int base, int zone, int solution, int field) const
{
    SNode node;
    SNode array;
    if (!SolutionNode(base, zone, solution, node) || !m_tree->ChildOfLabel(node.id, "DataArray_t", field, array))
        return QString();
    return m_tree->StorageRefusal(array.id);
}

bool CCgnsFile::FieldShape(int base, int zone, int solution, const char *name, QByteArray &type,
                           std::vector<qint64> &dims, QString &what) const
{
    SNode array;
    if (!FieldNode(base, zone, solution, name, array))
        return false;
    // The description and type are set before the dimensions are read, so a caller has them for
    // its message even when this returns false.
    what = m_tree->Describe(array.id);
    type = m_tree->DataType(array.id);
    return m_tree->Dimensions(array.id, dims);
}

bool CCgnsFile::ReadField(int base, int zone, int solution, const char *name, qint64 count, double *values) const
{
    CReadProgress::Step();
    SNode node;
    SNode array;
    // With nothing to read, only the solution must exist; the field's name is not looked up.
    if (count == 0)
        return SolutionNode(base, zone, solution, node);
    // The name alone is not enough: a child of another label may bear it, so the node must be a
    // DataArray_t.
    return SolutionNode(base, zone, solution, node) && m_tree->Child(node.id, name, array) &&
           array.label == "DataArray_t" && m_tree->ReadReals(array.id, 1, count, values);
}

// Reads `count` entries from entry `first`, counted from 1, into values, which must have room for
// them. I4 and I8 data is read as integers and then converted; other types go through ReadReals
// directly.
bool CCgnsFile::ReadFieldEntries(int base, int zone, int solution, const char *name, qint64 first, qint64 count,
                                 double *values) const
{
    CReadProgress::Step();
    SNode array;
    if (!FieldNode(base, zone, solution, name, array))
        return false;
    const QByteArray type = m_tree->DataType(array.id);
    if (type != "I4" && type != "I8")
        return m_tree->ReadReals(array.id, first, count, values);
    // Integers are read over the reals they become, each in its own slot.
    static_assert(sizeof(qint64) == sizeof(double), "entry widths");
    auto *integers = reinterpret_cast<qint64 *>(values);
    if (!m_tree->ReadIntegers(array.id, first, count, integers))
        return false;
    for (qint64 i = 0; i < count; ++i) {
        // Each integer is copied out before its double is written over the same 8 bytes, so no
        // second buffer is needed and later entries stay untouched.
        qint64 integer = 0;
        std::memcpy(&integer, values + i, sizeof(integer));
        values[i] = static_cast<double>(integer);
    }
    return true;
}

// The stored rind is that of the solution, not of the grid, and the extent's core must count what
// the solution lies on, vertices or cells; otherwise ReadBlockArray finds other lengths and fails.
bool CCgnsFile::ReadBlockField(int base, int zone, int solution, const char *name, const SBlockExtent &extent,
                               double *values) const
{
    CReadProgress::Step();
    SNode node;
    SNode array;
    int stored[6] = {0, 0, 0, 0, 0, 0};
    return SolutionNode(base, zone, solution, node) && m_tree->Child(node.id, name, array) &&
           array.label == "DataArray_t" && ReadRind(node.id, extent.indexDimension, stored) &&
           ReadBlockArray(array.id, stored, extent, values);
}

// Needs no open file and takes the lock itself. Types without a fixed number of nodes, such as
// MIXED, give false, and count then keeps its value.
bool CCgnsFile::NodesPerElement(int elementType, int &count)
{
    QMutexLocker lock(&CGNSAccessMutex());
    int nodes = 0;
    if (cg_npe(static_cast<CGNS_ENUMT(ElementType_t)>(elementType), &nodes) != CG_OK || nodes <= 0)
        return false;
    count = nodes;
    return true;
}

// The text stays until the next refusal or a successful Open, so it should be fetched right after
// the failure. It is returned as a copy, because other threads may change the shared one once the
// lock is released.
QString CCgnsFile::LastError()
{
    QMutexLocker lock(&CGNSAccessMutex());
    const QString &reason = LastReason();
    return reason.isEmpty() ? QStringLiteral("no CGNS error reported") : reason;
}

// Prefers the reason already kept. Without one it names the field's node by its path, or as "its
// node" when the solution is no longer found, and the file by its name without folders.
QString CCgnsFile::FieldFailure(int base, int zone, int solution, const char *name) const
{
    QMutexLocker lock(&CGNSAccessMutex());
    if (!LastReason().isEmpty())
        return LastReason();
    SNode node;
    const QByteArray at = SolutionNode(base, zone, solution, node)
                              ? ZoneNodePath(base, zone, QString::fromUtf8(node.name + '/' + name))
                              : QByteArray();
    const QString what = at.isEmpty() ? QStringLiteral("its node") : QStringLiteral("its node %1").arg(
                                                                          VisibleControls(QString::fromUtf8(at)));
    return QStringLiteral("%1 in '%2' does not read, and the CGNS library gives no reason: the file may have "
                          "changed since it was read")
        .arg(what, VisibleControls(QFileInfo(m_path).fileName()));
}

// The counter is atomic, so it can be read without waiting for the CGNS lock.
qint64 CCgnsFile::OpenCount()
{
    return s_nOpenCount.load();
}

// Does a full Open, with all its checks, and closes the file again on return. After false,
// LastError tells why the file was refused.
bool CCgnsFile::IsCgnsFile(const QString &path)
{
    CCgnsFile file;
    return file.Open(path);
}
