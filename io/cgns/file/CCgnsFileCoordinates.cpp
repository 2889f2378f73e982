// Coordinates of CCgnsFile's unstructured zones: the vertices' values, which
// follow the rind planes the zone's GridCoordinates stores below them.
#include "io/cgns/file/CCgnsFile.h"

#include "data/task/CReadProgress.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/runs/CStoredRunReader.h"
#include "io/cgns/runs/CgnsStoredRuns.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

// The bytes of one coordinate value of the type, 0 for a type no
// coordinate takes.
qint64 CoordinateWidth(const QByteArray &type)
{
    // R8 gives 8, R4 gives 4, and I4 or an empty type gives 0, which CoordinateFault tests to tell
    // a type that holds no reals.
    return type == "R8" ? 8 : (type == "R4" ? 4 : 0);
}

} // namespace

// Dimensions 3, 4 and 5 give "3 x 4 x 5"; a single one stands alone, and an empty list gives an
// empty text.
QString CCgnsFile::DimensionsText(const std::vector<qint64> &dims)
{
    QStringList texts;
    for (const qint64 n : dims)
        texts << QString::number(n);
    return texts.join(QStringLiteral(" x "));
}

// False means only that the rind of an unstructured zone does not read. A zone of another kind, or
// one whose kind cannot be told, passes with both counts 0, so callers may subtract them without
// asking for the kind.
bool CCgnsFile::VertexRind(int base, int zone, qint64 &below, qint64 &above) const
{
    below = 0;
    above = 0;
    ZoneKind_e kind = ZoneKindOther;
    int rind[6] = {0, 0, 0, 0, 0, 0};
    if (!ZoneKind(base, zone, kind) || kind != ZoneKindUnstructured)
        return true;
    if (!CoordinateRind(base, zone, rind))
        return false;
    // An unstructured zone has one vertex index, so only the first pair of the six counts applies:
    // a rind of 1 2 puts one value before the vertices and two after them.
    below = rind[0];
    above = rind[1];
    return true;
}

// Finds the coordinate's node and checks that `count` vertices lie between its rind planes.
// ReadCoordinate and StoresCoordinate both rest on it, and use `node` and `below` only after it
// returns true.
bool CCgnsFile::StoredVertices(int base, int zone, const char *name, qint64 count, SNode &node,
                               qint64 &below) const
{
    SNode grid;
    qint64 above = 0;
    if (count < 0 || !CoordinatesNode(base, zone, grid) || !m_tree->Child(grid.id, name, node) ||
        !VertexRind(base, zone, below, above))
        return false;
    // The planes count at most 2^31 each: no sum overflows.
    const qint64 entries = m_tree->Entries(node.id);
    // With 105 entries and a rind of 2 3, at most 100 vertices pass. A negative entry count is
    // refused before it enters the subtraction.
    return entries >= 0 && count <= entries - below - above;
}

bool CCgnsFile::ReadCoordinate(int base, int zone, const char *name, qint64 count, double *values) const
{
    SNode node;
    qint64 below = 0;
    // No node is looked up for 0 values, so a zone without coordinates passes and `values` is not
    // touched; only a closed file fails.
    if (count == 0)
        return IsOpen();
    // Positions count from 1, so a rind of 2 below starts the read at the third value.
    // StoredVertices has to stand first, as it fills `node` and `below` for the read.
    return StoredVertices(base, zone, name, count, node, below) && m_tree->ReadReals(node.id, below + 1, count, values);
}

bool CCgnsFile::StoresCoordinate(int base, int zone, const char *name, qint64 count) const
{
    if (count == 0)
        return true;
    SNode node;
    qint64 below = 0;
    if (!StoredVertices(base, zone, name, count, node, below))
        return false;
    const qint64 bytes = CoordinateWidth(m_tree->DataType(node.id));
    // The last position a read would touch is below + count, so 100 vertices behind 2 rind values
    // need 102 values held in the file.
    return m_tree->MayHold(node.id, below + count, bytes) && CoordinateFault(base, zone, name).isEmpty();
}

// An empty text means that no fault was found, or that the coordinates node or the index dimension
// could not be had to judge by. Each check relies on those before it: the dimensions are read
// before their rank is judged, and the type is known before the bytes are weighed.
QString CCgnsFile::CoordinateFault(int base, int zone, const char *name) const
{
    SNode grid;
    SNode node;
    int indexDimension = 0;
    std::vector<qint64> dims;
    if (!CoordinatesNode(base, zone, grid))
        return QString();
    // One whose ADF header does not read is not listed by its name.
    if (!m_tree->Child(grid.id, name, node))
        return m_tree->HeaderDamage(grid.id, name);
    if (!m_tree->Dimensions(node.id, dims))
        return m_tree->DimensionsFault(node.id);
    if (!IndexDimension(base, zone, indexDimension))
        return QString();
    const QString what = m_tree->Describe(node.id);
    if (dims.empty())
        return QStringLiteral("%1 holds a scalar, not an array").arg(what);
    if (std::find(dims.begin(), dims.end(), 0) != dims.end())
        return QStringLiteral("%1 has the dimensions %2, which hold no values").arg(what, DimensionsText(dims));
    // Only a higher rank is refused: three dimensions in a zone of index dimension 1 are a fault,
    // one dimension in a zone of index dimension 3 is not.
    if (dims.size() > static_cast<size_t>(indexDimension))
        return QStringLiteral("%1 has rank %2, more than the %3 of its zone's vertex index")
            .arg(what)
            .arg(dims.size())
            .arg(indexDimension);
    const QByteArray type = m_tree->DataType(node.id);
    const qint64 bytes = CoordinateWidth(type);
    const qint64 values = m_tree->Entries(node.id);
    // Coordinates are reals (integers the CGNS library does not write as
    // coordinates either); a type that is not one of CGNS is damage.
    if (bytes == 0)
        return type.isEmpty() ? QString()
                              : QStringLiteral("%1 holds %2, not the reals (R4 or R8) of a coordinate")
                                    .arg(what, HeldKind(type));
    // Has to precede HoldRefusal, which takes the number of values as a real count.
    if (values < 0)
        return QStringLiteral("%1 declares more values than 64 bits count").arg(what);
    // The refusal follows the number without a space, so its text brings its own separator.
    if (const QString refusal = m_tree->HoldRefusal(node.id, values, bytes); !refusal.isEmpty())
        return QStringLiteral("%1 declares %2 values%3").arg(what).arg(values).arg(refusal);
    return StoredCountFault(base, zone, grid, what, values);
}

// Compares the stored values with the zone's vertices plus rind planes. Zones that are not
// unstructured are passed over, since VertexRind gives no planes for them.
QString CCgnsFile::StoredCountFault(int base, int zone, const SNode &grid, const QString &what, qint64 values) const
{
    ZoneKind_e kind = ZoneKindOther;
    if (!ZoneKind(base, zone, kind) || kind != ZoneKindUnstructured)
        return QString();
    qint64 below = 0;
    qint64 above = 0;
    const QString gridName = VisibleControls(QString::fromUtf8(grid.name));
    if (!VertexRind(base, zone, below, above))
        return QStringLiteral("the Rind of %1 of %2 does not hold two plane counts of 0 or more")
            .arg(gridName, ZonePlace(base, zone));
    SZoneSize size;
    // The library reads an array of exactly the vertices and rind planes;
    // one short of the vertices alone is told by the vertex read.
    if (!ZoneSize(base, zone, size) || size.sizes.empty() || size.sizes[0] < 0 ||
        values - below - above == size.sizes[0] || (below + above == 0 && values < size.sizes[0]))
        return QString();
    if (below + above == 0)
        return QStringLiteral("%1 stores %2 values, not the zone's %3 vertices").arg(what).arg(values).arg(size.sizes[0]);
    return QStringLiteral("%1 stores %2 values, not the %3 of the zone's %4 vertices and the rind planes %5 %6 of "
                          "its %7")
        .arg(what)
        .arg(values)
        .arg(size.sizes[0] + below + above)
        .arg(size.sizes[0])
        .arg(below)
        .arg(above)
        .arg(gridName);
}

// Works in two passes: axes whose values lie in the file as one run of doubles are read straight
// from it, and the others go through ReadCoordinate. A null entry of `values` skips its axis.
bool CCgnsFile::ReadCoordinates(int base, int zone, qint64 count, double *const values[3],
                                SStoredRun *runs) const
{
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    bool stored[3] = {false, false, false};
    // The limit is in bytes and is divided to count doubles. Below it, `runs` is left as the
    // caller passed it.
    if (IsOpen() && count >= kStoredRunBytes / qint64(sizeof(double)) && CStoredRunReader::IsAvailable()) {
        std::vector<CStoredRunReader::SRealRun> reads;
        for (int axis = 0; axis < 3; ++axis) {
            const QByteArray node =
                ZoneNodePath(base, zone, QStringLiteral("GridCoordinates/") + QLatin1String(names[axis]));
            const QString openName = QFile::decodeName(m_openName);
            const qint64 offset =
                values[axis] == nullptr ? -1 : FindStoredRun(openName, node, EStoredValues::Real64, count);
            stored[axis] = offset >= 0;
            if (runs != nullptr)
                runs[axis].found = offset;
            // An axis whose run was read before, as runs[axis].read tells, is not read again, yet
            // stays marked as stored; its buffer must therefore still hold those values.
            if (stored[axis] && (runs == nullptr || runs[axis].read != offset))
                reads.push_back(CStoredRunReader::SRealRun{offset, count, values[axis]});
        }
        // The runs of all axes go to one reader in one call. A failure ends the whole read instead
        // of falling back to ReadCoordinate.
        if (!reads.empty() && !CStoredRunReader(QFile::decodeName(m_openName)).ReadReals(reads))
            return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Steps for skipped and already read axes too, so a full read makes three steps whichever
        // way the values came.
        CReadProgress::Step();
        if (values[axis] != nullptr && !stored[axis] && !ReadCoordinate(base, zone, names[axis], count, values[axis]))
            return false;
    }
    return true;
}
