// Element sections of CCgnsFile: their ranges and connectivity, in the
// layout of 3.x files and in the 4.x one with its ElementStartOffset array.
#include "io/cgns/file/CCgnsFile.h"

#include "data/gradients/ParallelChunks.h"
#include "data/task/CReadProgress.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/unstructured/CSharedChunks.h"
#include "io/cgns/runs/CStoredRunReader.h"
#include "io/cgns/zones/CgnsElementRange.h"
#include "io/cgns/file/CUpperHalfWidening.h"
#include "io/cgns/file/CgnsElementNumbering.h"
#include "io/cgns/runs/CgnsStoredRuns.h"
#include "io/cgns/unstructured/MapPagesInBackground.h"

#include <QFile>

#include <cgnslib.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <new>

namespace {

// Elements of a fixed node count that a piece of a large section holds.
qint64 PieceElements(int nodes)
{
    constexpr qint64 kPieceEntries = 1 << 20;
    // A piece holds about a million entries: 131072 elements of 8 nodes, or 349525 of 3. The inner
    // max keeps a node count of zero out of the division, and the outer one keeps the result at 1
    // or more, so callers may divide by it.
    return std::max<qint64>(1, kPieceEntries / std::max(1, nodes));
}

// Chunks a piece's conversion is split into, of at least this many entries.
constexpr int kConversionChunks = 8;
constexpr qint64 kConversionChunk = 1 << 15;

// Types whose elements have no fixed node count. For these SectionArrays looks for an
// ElementStartOffset, and SectionArraysMatch cannot derive the connectivity's size from the
// element range alone.
bool IsPolyType(int elementType)
{
    return elementType == CGNS_ENUMV(MIXED) || elementType == CGNS_ENUMV(NGON_n) ||
           elementType == CGNS_ENUMV(NFACE_n);
}

// Polyhedral sections whose 4.x connectivity holds no element counts.
bool IsCountedType(int elementType)
{
    return elementType == CGNS_ENUMV(NGON_n) || elementType == CGNS_ENUMV(NFACE_n);
}

// What a node that should hold `count` integers holds instead ("3
// values", "reals (R4)", "text (C1)", "no data"); empty when it holds them
// or its data fails to read, which Unread names.
QString OtherThanIntegers(const CCgnsNodeTree &tree, double id, qint64 count)
{
    // A refused storage gives an empty answer before type and count are looked at, so the caller
    // falls through to Unread and reports the refusal instead of a wrong kind or count.
    if (!tree.StorageRefusal(id).isEmpty())
        return QString();
    const QByteArray type = tree.DataType(id);
    if (type != "I4" && type != "I8")
        return CCgnsFile::HeldKind(type);
    const qint64 entries = tree.Entries(id);
    if (entries == count)
        return QString();
    if (entries < 0)
        return QStringLiteral("values of no readable count");
    return entries == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(entries);
}

// Why the node's data fails to read: its storage refused, or the read
// failure since the mark.
QString Unread(const CCgnsNodeTree &tree, double id, quint64 since)
{
    // The refusal comes first, then what failed after the mark, then a general phrase, so the
    // messages built from this do not end in an empty reason.
    const QString refusal = tree.StorageRefusal(id);
    if (!refusal.isEmpty())
        return refusal;
    const QString failure = tree.ReadFailure(since);
    return failure.isEmpty() ? QStringLiteral("the CGNS library fails to read it") : failure;
}

} // namespace

// The section is picked by its place among the zone's children labelled Elements_t, the same label
// that SectionCount counts.
bool CCgnsFile::SectionNode(int base, int zone, int section, SNode &node) const
{
    SNode parent;
    return ZoneNode(base, zone, parent) && m_tree->ChildOfLabel(parent.id, "Elements_t", section, node);
}

bool CCgnsFile::SectionCount(int base, int zone, int &count) const
{
    SNode node;
    if (!ZoneNode(base, zone, node))
        return false;
    count = static_cast<int>(m_tree->Children(node.id, "Elements_t").size());
    return true;
}

// Fields of `info` are filled in as the checks go on, so a false return can leave the name, type
// and range already set. Use `info` only after true; SectionDataFault, for one, names a failed
// section by its number and not by `info.name`.
bool CCgnsFile::Section(int base, int zone, int section, SSection &info) const
{
    SNode node;
    SNode range;
    std::vector<qint64> header;
    std::vector<qint64> bounds;
    if (!SectionNode(base, zone, section, node))
        return false;
    info.name = QString::fromUtf8(node.name);
    const QString shown = VisibleControls(info.name);
    // Each refusal names what the section holds in place of its numbers.
    quint64 mark = Mark();
    // Of the header only the first integer, the element type, is used below, so a single value is
    // enough here, while ElementRange must give exactly two. The mark is taken before the read so
    // that Unread reports failures of this read and not of earlier ones.
    if (!m_tree->Integers(node.id, header, 2) || header.empty()) {
        const QString held = OtherThanIntegers(*m_tree, node.id, 2);
        return Fail(held.isEmpty()
                        ? QStringLiteral("section '%1' cannot be read: %2").arg(shown, Unread(*m_tree, node.id, mark))
                        : QStringLiteral("section '%1' holds %2, not its element type and boundary count")
                              .arg(shown, held));
    }
    mark = Mark();
    if (!m_tree->Child(node.id, "ElementRange", range)) {
        // An ElementRange whose ADF header does not read is named as such.
        if (const QString damaged = m_tree->HeaderDamage(node.id, "ElementRange"); !damaged.isEmpty())
            return Fail(damaged);
        const QString damage = Damage(mark);
        return Fail(QStringLiteral("section '%1' has no ElementRange%2")
                        .arg(shown, damage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(damage)));
    }
    mark = Mark();
    if (!m_tree->Integers(range.id, bounds, 2) || bounds.size() != 2) {
        const QString held = OtherThanIntegers(*m_tree, range.id, 2);
        return Fail(held.isEmpty()
                        ? QStringLiteral("the ElementRange of section '%1' cannot be read: %2")
                              .arg(shown, Unread(*m_tree, range.id, mark))
                        : QStringLiteral("section '%1' has an ElementRange of %2, not its first and last element "
                                         "numbers")
                              .arg(shown, held));
    }
    // Checked while still 64 bits wide: a stored 4294967301 would otherwise shrink to 5 in an int
    // and pass for a valid type.
    if (header[0] < 0 || header[0] > std::numeric_limits<int>::max())
        return Fail(QStringLiteral("section '%1' has the element type code %2, which is no CGNS element type")
                        .arg(shown)
                        .arg(header[0]));
    // The stored code is translated by the file's version first, because IsPolyType, IsCountedType
    // and NodesPerElement are given the result and compare or look it up in the library's present
    // numbering.
    info.elementType = static_cast<int>(CurrentElementType(header[0], m_fVersion));
    info.first = bounds[0];
    info.last = bounds[1];
    // The count serves as a validity test of the range and is then dropped; the other methods work
    // it out again as last - first + 1.
    qint64 elements = 0;
    if (!CgnsRangeElements(info.first, info.last, elements))
        return Fail(QStringLiteral("section '%1' has the element range %2 to %3, which numbers no elements")
                        .arg(shown)
                        .arg(info.first)
                        .arg(info.last));
    return true;
}

// Finds the section by `info.name`, so `info` must come from a successful Section call. A missing
// ElementStartOffset is no failure: `offsets` is then false and `offsetNode` is not to be used.
bool CCgnsFile::SectionArrays(int base, int zone, const SSection &info, SNode &connectivity, bool &offsets,
                              SNode &offsetNode) const
{
    SNode section;
    SNode parent;
    if (!ZoneNode(base, zone, parent) || !m_tree->Child(parent.id, info.name.toUtf8().constData(), section) ||
        !m_tree->Child(section.id, "ElementConnectivity", connectivity))
        return false;
    offsets = IsPolyType(info.elementType) && m_tree->Child(section.id, "ElementStartOffset", offsetNode);
    return true;
}

// Compares sizes alone and reads no element data. The readers call it before they touch the
// caller's array, since their positions and lengths are computed from the element range.
bool CCgnsFile::SectionArraysMatch(const SSection &info, const SNode &connectivity, bool offsets,
                                   const SNode &offsetNode) const
{
    std::vector<qint64> dims;
    // A last number one below the first is let through as an empty section: 11 to 10 gives 0
    // elements.
    if (info.last < info.first - 1 || !m_tree->Dimensions(connectivity.id, dims) || dims.size() != 1)
        return false;
    const qint64 elements = info.last - info.first + 1;
    int nodes = 0;
    // With a fixed node count the connectivity must fit exactly: 10 elements of 4 nodes need 40
    // entries. The division is tested before the product is formed, so a huge range cannot
    // overflow the multiplication.
    if (!IsPolyType(info.elementType))
        return NodesPerElement(info.elementType, nodes) && elements <= dims[0] / nodes && elements * nodes == dims[0];
    // Without offsets the element lengths lie within the data itself, so there is no second size
    // to compare with.
    if (!offsets)
        return true;
    // There is one offset more than there are elements, the last one marking the end: 3 elements
    // need 4 offsets.
    return m_tree->Dimensions(offsetNode.id, dims) && dims.size() == 1 && dims[0] == elements + 1;
}

// Gives the number of entries ReadElements will write, which is not always the number stored.
// ReadElements calls this again and refuses any other size, so both must count in the same way.
bool CCgnsFile::ElementDataSize(int base, int zone, int section, qint64 &size) const
{
    SSection info;
    SNode connectivity;
    SNode offsetNode;
    bool offsets = false;
    std::vector<qint64> dims;
    if (!Section(base, zone, section, info))
        return false;
    if (!SectionArrays(base, zone, info, connectivity, offsets, offsetNode))
        return Fail(QStringLiteral("section '%1' has no ElementConnectivity").arg(VisibleControls(info.name)));
    if (!m_tree->Dimensions(connectivity.id, dims) || dims.empty() || dims[0] < 0)
        return Fail(QStringLiteral("the ElementConnectivity of section '%1' has no readable size")
                        .arg(VisibleControls(info.name)));
    // Element data are integers; the library refuses others as it reads them.
    if (const QByteArray type = m_tree->DataType(connectivity.id); !type.isEmpty() && type != "I4" && type != "I8")
        return Fail(QStringLiteral("the ElementConnectivity of section '%1' holds %2, not the integers (I4 or I8) of "
                                   "element data")
                        .arg(VisibleControls(info.name), HeldKind(type)));
    // Callers size their arrays by it: more than the file holds, or than
    // memory holds of chunks never written, is none.
    if (const QString refusal = m_tree->HoldRefusal(connectivity.id, dims[0], 4); !refusal.isEmpty())
        return Fail(QStringLiteral("section '%1' declares %2 entries of element data%3")
                        .arg(VisibleControls(info.name))
                        .arg(dims[0])
                        .arg(refusal));
    const qint64 elements = info.last - info.first + 1;
    // Offsets stand for the counts the 3.x layout keeps before each element.
    const bool counted = offsets && IsCountedType(info.elementType);
    // Tested before the addition below; `dims[0]` is known to be zero or more from the earlier
    // check, so the subtraction itself cannot overflow.
    if (counted && (elements < 0 || elements > std::numeric_limits<qint64>::max() - dims[0]))
        return Fail(
            QStringLiteral("section '%1' numbers more elements than 64 bits count").arg(VisibleControls(info.name)));
    // Two polygons of 3 and 4 nodes store 7 entries with offsets and are reported as 9, one count
    // for each polygon. A MIXED section with offsets gets nothing added, as it is not a counted
    // type.
    size = counted ? dims[0] + elements : dims[0];
    return true;
}

// Repeats the checks the readers depend on and returns the first that fails as text; an empty
// string means none did. It writes to no caller's array and so can be asked before one is
// allocated.
QString CCgnsFile::SectionDataFault(int base, int zone, int section) const
{
    SSection info;
    SNode connectivity;
    SNode offsetNode;
    bool offsets = false;
    if (!Section(base, zone, section, info))
        return QStringLiteral("section %1 of %2 cannot be read: %3")
            .arg(section)
            .arg(ZonePlace(base, zone), LastError());
    const QString where = QStringLiteral("section %1 of %2").arg(VisibleControls(info.name), ZonePlace(base, zone));
    if (!SectionArrays(base, zone, info, connectivity, offsets, offsetNode))
        return QStringLiteral("%1 has no ElementConnectivity").arg(where);
    const quint64 mark = Mark();
    const qint64 entries = m_tree->Entries(connectivity.id);
    if (entries < 0) {
        const QString damage = Damage(mark);
        return damage.isEmpty() ? QStringLiteral("the element data of %1 cannot be read").arg(where)
                                : QStringLiteral("%1: %2").arg(where, damage);
    }
    if (const QString refusal = m_tree->HoldRefusal(connectivity.id, entries, 4); !refusal.isEmpty())
        return QStringLiteral("%1 declares %2 entries of element data%3").arg(where).arg(entries).arg(refusal);
    // Sizes are compared here, not contents: the values of the offsets are first examined in
    // ReadElements.
    if (!SectionArraysMatch(info, connectivity, offsets, offsetNode))
        return QStringLiteral("%1 numbers %2 elements (%3 to %4), which do not match its %5 entries of element data")
            .arg(where)
            .arg(info.last - info.first + 1)
            .arg(info.first)
            .arg(info.last)
            .arg(entries);
    return QString();
}

// Delivers the 3.x layout whichever layout the file has. `values` must have room for `size`
// entries, and after a false return it may be partly overwritten.
bool CCgnsFile::ReadElements(int base, int zone, int section, qint64 *values, qint64 size) const
{
    CReadProgress::Step();
    SSection info;
    SNode connectivity;
    SNode offsetNode;
    bool offsets = false;
    qint64 expected = 0;
    if (!Section(base, zone, section, info) || !ElementDataSize(base, zone, section, expected) || expected != size ||
        !SectionArrays(base, zone, info, connectivity, offsets, offsetNode) ||
        !SectionArraysMatch(info, connectivity, offsets, offsetNode))
        return false;
    if (size == 0)
        return true;
    const qint64 stored = m_tree->Entries(connectivity.id);
    // Whatever is not a counted section with offsets is read as it stands, and there `stored`
    // equals `size`. In the other case `stored` is smaller by the number of elements.
    if (!offsets || !IsCountedType(info.elementType)) {
        if (!m_tree->ReadIntegers(connectivity.id, 1, stored, values))
            return false;
        // The data of a MIXED section carry element type codes among the node numbers, so they
        // need the same translation by file version that Section gives the header's code.
        if (info.elementType == CGNS_ENUMV(MIXED))
            RenumberMixedElements(values, size, m_fVersion);
        return true;
    }
    // The 4.x layout: each element's count is put back before its numbers,
    // which are read to the end of `values` and moved forward.
    const qint64 elements = info.last - info.first + 1;
    std::vector<qint64> starts;
    // Offsets that start at 0 and end at `stored` make the counts add up to the whole
    // connectivity, so the loop below ends with `out` equal to elements + stored, which is `size`.
    if (!m_tree->Integers(offsetNode.id, starts, elements + 1) || starts.size() != static_cast<size_t>(elements + 1) ||
        starts.front() != 0 || starts.back() != stored)
        return false;
    // With offsets 0, 3, 7 the 7 numbers are read to values[2] through values[8]. The first
    // element puts 3 in values[0] and moves its numbers to 1 through 3; the second puts 4 in
    // values[4], whose old number has already been moved, and its own numbers are in place at 5
    // through 8.
    qint64 *numbers = values + elements;
    if (!m_tree->ReadIntegers(connectivity.id, 1, stored, numbers))
        return false;
    qint64 out = 0;
    for (qint64 e = 0; e < elements; ++e) {
        const qint64 begin = starts[static_cast<size_t>(e)];
        const qint64 end = starts[static_cast<size_t>(e + 1)];
        // The ends of the offsets were checked above, but one in between may still run backwards
        // or past the data; it is caught before the copy uses it.
        if (end < begin || end > stored)
            return false;
        values[out++] = end - begin;
        // The target never passes the source: out <= e + begin.
        std::copy(numbers + begin, numbers + end, values + out);
        out += end - begin;
    }
    return out == size;
}

// The return value tells whether the reading worked, and `inZone` whether the numbers passed the
// conversion's test against `vertices`. Both need checking: true can come with `inZone` false, and
// after a failure `inZone` may not have been set.
bool CCgnsFile::ReadNodeIndexes(int base, int zone, int section, qint64 *values, qint64 size, qint64 vertices,
                                bool &inZone, SStoredRun *run) const
{
    CReadProgress::Step();
    SSection info;
    int nodes = 0;
    SNode connectivity;
    SNode offsetNode;
    bool offsets = false;
    if (!Section(base, zone, section, info) || !NodesPerElement(info.elementType, nodes) ||
        !SectionArrays(base, zone, info, connectivity, offsets, offsetNode) ||
        !SectionArraysMatch(info, connectivity, offsets, offsetNode) || m_tree->Entries(connectivity.id) != size)
        return false;
    // Large sections are first looked for as one run of 32-bit values in the file itself, to be
    // read without the CGNS library. A negative offset means there is none, and the library paths
    // below take over.
    if (size * qint64(sizeof(qint64)) >= kStoredRunBytes && CStoredRunReader::IsAvailable()) {
        const QString openName = QFile::decodeName(m_openName);
        const QByteArray node = ZoneNodePath(base, zone, info.name + QStringLiteral("/ElementConnectivity"));
        const qint64 offset = FindStoredRun(openName, node, EStoredValues::Int32, size);
        if (run != nullptr)
            run->found = offset;
        // The caller already has this run from an earlier read, so its remembered `inZone` is
        // returned and `values` is left untouched. `run->found` has been set by then, so the
        // caller can tell which run was meant.
        if (offset >= 0 && run != nullptr && run->read == offset) {
            inZone = run->inZone;
            return true;
        }
        // Once a run is found this result is final: a failed read is returned as such and not
        // tried again through the library.
        if (offset >= 0)
            return CStoredRunReader(openName).ReadNodeIndexes(offset, size, values, vertices, inZone);
    }
    // Pieces pay off from more than two on, since two buffers take turns there: with 8 nodes,
    // above 262144 elements.
    if (info.last - info.first + 1 > 2 * PieceElements(nodes))
        return ReadNodeIndexPieces(connectivity, info, nodes, values, vertices, inZone);
    if (size == 0) {
        inZone = true;
        return true;
    }
    // The 32-bit values take half the bytes of `values`, so they are read into its upper half and
    // widened in place without a second array. If this read is refused, the 64-bit read below
    // fills the whole array afresh.
    if (m_tree->ReadNarrowIntegers(connectivity.id, 1, size,
                                  static_cast<qint32 *>(CUpperHalfWidening::UpperHalf(values, size)))) {
        inZone = CUpperHalfWidening().Widen(values, size, 1, vertices);
        return true;
    }
    if (!m_tree->ReadIntegers(connectivity.id, 1, size, values))
        return false;
    inZone = CUpperHalfWidening::Convert(values, values, size, 1, static_cast<quint64>(vertices));
    return true;
}

// Reads on the calling thread into one buffer while the other is still being converted. The caller
// must have matched the connectivity to elements * nodes, and `values` must hold that many
// entries.
bool CCgnsFile::ReadNodeIndexPieces(const SNode &connectivity, const SSection &info, int nodes, qint64 *values,
                                    qint64 vertices, bool &inZone) const
{
    const qint64 piece = PieceElements(nodes);
    const qint64 elements = info.last - info.first + 1;
    // Rounded up so that a short last piece counts: 300000 elements of 8 nodes make 3 pieces, two
    // of 131072 and one of 37856.
    const qint64 pieces = (elements + piece - 1) / piece;
    std::unique_ptr<qint64[]> buffers[2];
    for (std::unique_ptr<qint64[]> &buffer : buffers) {
        // A shortage of memory becomes a false return here instead of an exception; the same goes
        // for the mapping below.
        buffer.reset(new (std::nothrow) qint64[static_cast<size_t>(piece * nodes)]);
        if (!buffer)
            return false;
    }
    std::unique_ptr<CSharedChunks[]> mapping(new (std::nothrow) CSharedChunks[static_cast<size_t>(pieces)]);
    if (!mapping)
        return false;
    // The system clears the fresh pages of each piece's part of `values` on
    // several threads while the pieces before it are read.
    const qint64 pieceBytes = piece * nodes * static_cast<qint64>(sizeof(qint64));
    for (qint64 k = 0; k < pieces; ++k) {
        // What is left from piece k to the end. The smaller of this and a full piece is mapped,
        // which keeps the short last piece inside `values`.
        const qint64 bytes = (elements - k * piece) * nodes * static_cast<qint64>(sizeof(qint64));
        MapPagesInBackground(mapping[k], {{values + k * piece * nodes, std::min(pieceBytes, bytes)}});
    }
    // Tasks set this and none clears it, so the order in which they do so does not matter. It is
    // read after both Wait calls at the end.
    std::atomic<bool> outside{false};
    // Declared after the buffers and the mapping: the tasks are done before
    // these go.
    CSharedChunks converting[2];
    const auto bound = static_cast<quint64>(vertices);
    int next = 0;
    for (qint64 k = 0, first = 0; first < elements; ++k, first += piece, next = 1 - next) {
        const qint64 count = std::min(elements - first, piece);
        // Work runs beside: the window may paint, the read does not stop.
        CReadProgress::Continue();
        // The tasks started two pieces ago still read from this buffer, so they must finish before
        // the next read overwrites it.
        converting[next].Wait();
        const qint64 *raw = buffers[next].get();
        // Positions in the connectivity count from 1: the second piece of 8-node elements starts
        // at 131072 * 8 + 1 = 1048577.
        if (!m_tree->ReadIntegers(connectivity.id, first * nodes + 1, count * nodes, buffers[next].get()))
            return false;
        // Waited for after the read, so the pages are cleared while the file is being read, and
        // before the conversion writes to the same part of `values`.
        mapping[k].Wait();
        qint64 *target = values + first * nodes;
        // `raw` and `target` are captured by value because `next` and `first` move on while the
        // tasks run. The chunks count entries, not elements, and may split an element, as each
        // number is converted by itself.
        converting[next].Start(SplitIntoChunks(count * nodes, kConversionChunks, kConversionChunk),
                               [raw, target, bound, &outside](qint64 begin, qint64 end) {
                                   if (!CUpperHalfWidening::Convert(raw + begin, target + begin, end - begin, 1,
                                                                    bound))
                                       outside.store(true, std::memory_order_relaxed);
                               });
    }
    for (CSharedChunks &pending : converting)
        pending.Wait();
    inZone = !outside.load();
    return true;
}

// `first` and `last` are element numbers as the file counts them, both included, and must lie
// within the section's own range. The numbers are returned as stored, without the conversion that
// ReadNodeIndexes makes.
bool CCgnsFile::ReadElementRange(int base, int zone, int section, qint64 first, qint64 last, qint64 *values,
                                 qint64 size) const
{
    CReadProgress::Step();
    SSection info;
    int nodes = 0;
    SNode connectivity;
    SNode offsetNode;
    bool offsets = false;
    if (!Section(base, zone, section, info) || first < info.first || last > info.last || first > last ||
        !NodesPerElement(info.elementType, nodes) ||
        !SectionArrays(base, zone, info, connectivity, offsets, offsetNode) ||
        !SectionArraysMatch(info, connectivity, offsets, offsetNode))
        return false;
    const qint64 elements = last - first + 1;
    if (elements > std::numeric_limits<qint64>::max() / nodes || elements * nodes != size)
        return false;
    // In a section numbered 101 to 200 with 4 nodes each, elements 111 to 112 start at 10 * 4 + 1
    // = 41 and take 8 entries.
    return m_tree->ReadIntegers(connectivity.id, (first - info.first) * nodes + 1, size, values);
}
