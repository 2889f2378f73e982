/*
 * Finds the words for why a node could not be read, once an ordinary look-up has come back empty.
 * DimensionsFault asks the library again for the dimensions to learn the reason. HeaderDamage
 * searches a parent's listing for a child with no known name, and gets that name from the parent's
 * table through TableName. A reason found goes to Damaged as well as to the caller, and an empty
 * string means that no fault was found.
 */
#include "io/cgns/file/CCgnsNodeTree.h"

#include "io/cgns/file/CHdf5StorageCheck.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The node tree's reasons for nodes whose header or dimensions the library
// does not read.

namespace {

// Call this straight after the call that failed, since the library keeps only its last error.
QString LibraryError()
{
    char message[CGIO_MAX_ERROR_LENGTH + 1] = {};
    cgio_error_message(message);
    return message[0] ? QString::fromLocal8Bit(message) : QStringLiteral("no CGNS error reported");
}

} // namespace

// Empty when the file is closed or the dimensions can be read. A storage refusal is only returned
// here, as Dimensions has already passed it to Damaged.
QString CCgnsNodeTree::DimensionsFault(double id) const
{
    std::vector<qint64> dims;
    if (!IsOpen() || Dimensions(id, dims))
        return QString();
    const SShape &shape = Inspected(id);
    if (!shape.refusal.isEmpty())
        return CHdf5StorageCheck::Said(Described(id), shape.refusal);
    // Dimensions gives no reason, so the query is repeated. If it succeeds now, the rank was out
    // of range, such as 13 against the library's limit of 12.
    int rank = 0;
    cgsize_t raw[CGIO_MAX_DIMENSIONS] = {};
    const QString reason = cgio_get_dimensions(m_nHandle, id, &rank, raw) == CG_OK
                               ? QStringLiteral("its data has %1 dimensions, which CGNS does not allow").arg(rank)
                               : QStringLiteral("its dimensions cannot be read (%1)").arg(LibraryError());
    Damaged(Described(id), reason);
    return CHdf5StorageCheck::Said(Described(id), reason);
}

// A null name asks for the first damaged child of any name. HDF5 files give an empty string.
QString CCgnsNodeTree::HeaderDamage(double parent, const char *name) const
{
    if (m_bHdf5 || !IsOpen())
        return QString();
    for (const SNode &child : Children(parent)) {
        if (m_names.count(child.id) != 0)
            continue;
        // The parent's table still names the child; the library reads the
        // child's whole header for its name, and its error says why not.
        const QByteArray named = TableName(parent, child.id);
        if (name != nullptr && named != name)
            continue;
        char unread[CGIO_MAX_NAME_LENGTH + 1] = {};
        const QString reason = cgio_get_name(m_nHandle, child.id, unread) == CG_OK
                                   ? QStringLiteral("its node header cannot be read")
                                   : QStringLiteral("its node header cannot be read (%1)").arg(LibraryError());
        const QString node = DescribedChild(parent, named);
        Damaged(node, reason);
        return CHdf5StorageCheck::Said(node, reason);
    }
    return QString();
}

QByteArray CCgnsNodeTree::TableName(double parent, double id) const
{
    int count = 0;
    const qint64 bytes = FileBytes(parent);
    // The count is held to one child per 32 bytes of file before it sizes the arrays: 3200 bytes
    // allow at most 100. An unknown size, 0 or less, skips this bound.
    if (cgio_number_children(m_nHandle, parent, &count) != CG_OK || count <= 0 || (bytes > 0 && count > bytes / 32))
        return QByteArray();
    // Names come packed at a fixed width, so name c starts at c * kNameBytes.
    constexpr int kNameBytes = CGIO_MAX_NAME_LENGTH + 1;
    std::vector<char> names(static_cast<size_t>(count) * kNameBytes, '\0');
    std::vector<double> ids(static_cast<size_t>(count));
    int named = 0;
    int listed = 0;
    if (cgio_children_names(m_nHandle, parent, 1, count, kNameBytes, &named, names.data()) != CG_OK ||
        cgio_children_ids(m_nHandle, parent, 1, count, &listed, ids.data()) != CG_OK)
        return QByteArray();
    QByteArray found;
    for (int c = 0; c < std::min(named, listed); ++c) {
        // Ids are compared bit for bit: an ADF id is a disk address.
        if (std::memcmp(&ids[static_cast<size_t>(c)], &id, sizeof(id)) == 0)
            found = QByteArray(names.data() + static_cast<size_t>(c) * kNameBytes,
                               static_cast<int>(strnlen(names.data() + static_cast<size_t>(c) * kNameBytes,
                                                        CGIO_MAX_NAME_LENGTH)));
    }
    // ADF ids hold nothing to release.
    return found;
}
