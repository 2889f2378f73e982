/*
 * Turns the tree of splitters and panes into one nested byte record and back. Writing goes down
 * the tree and embeds each child's finished record as a byte array, so every level can be parsed
 * on its own. Reading mirrors that order field by field and stops at the first value that does not
 * fit, so a change to the layout has to be made on both sides at once.
 */
#include "gui/mainwindow/CPaneLayoutRecord.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QDataStream>
#include <QIODevice>

namespace
{
// Four 64-bit numbers make up one entry, 32 bytes.
constexpr qint64 kPaneEntryBytes = 4 * 8;
// The least a nested byte array can take: its 32-bit length.
constexpr qint64 kByteArrayBytes = 4;
} // namespace

QByteArray CPaneLayoutRecord::Write(const SPaneLayoutNode &node)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream << qint64(node.orientation);
    stream << qint32(node.sizes.size());
    for (qint32 size : node.sizes)
        stream << size;
    // Children win over panes: a node that has both loses its panes in the record.
    if (!node.children.isEmpty()) {
        stream << qint64(node.children.size());
        for (const SPaneLayoutNode &child : node.children)
            stream << Write(child);
    } else {
        stream << qint64(node.panes.size());
        for (const SPaneEntry &pane : node.panes)
            stream << pane.kind << pane.paneId << pane.viewId << pane.last;
    }
    return record;
}

bool CPaneLayoutRecord::Read(const QByteArray &record, SPaneLayoutNode &node)
{
    node = SPaneLayoutNode();
    return Read(record, node, 0);
}

bool CPaneLayoutRecord::Read(const QByteArray &record, SPaneLayoutNode &node, int depth)
{
    // The root is depth 0, so records at depth 0 to 32 are read and one at depth 33 is refused.
    if (depth > kMaxDepth)
        return false;
    CByteArrayReadStream streamReader(record);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader reader(stream);
    qint64 orientation = 0;
    qint64 childCount = 0;
    // A count of 2 means two nested records and 1 means a single pane entry, so no separate tag is
    // stored.
    if (!reader.Read(orientation) || (orientation != Qt::Horizontal && orientation != Qt::Vertical) ||
        !reader.ReadVector(node.sizes, 4) || !reader.Read(childCount) || (childCount != 1 && childCount != 2))
        return false;
    node.orientation = orientation;
    if (childCount == 2) {
        for (int n = 0; n < 2; ++n) {
            QByteArray nested;
            SPaneLayoutNode child;
            if (!reader.CheckCount(1, kByteArrayBytes) || !reader.ReadByteArray(nested) ||
                !Read(nested, child, depth + 1))
                return false;
            node.children.append(child);
        }
    } else {
        SPaneEntry pane;
        if (!reader.CheckCount(1, kPaneEntryBytes) || !reader.Read(pane.kind) || !reader.Read(pane.paneId) ||
            !reader.Read(pane.viewId) || !reader.Read(pane.last))
            return false;
        if (pane.kind != SPaneEntry::kViewPane && pane.kind != SPaneEntry::kAnalysisPane)
            return false;
        node.panes.append(pane);
    }
    // Bytes left over at any level fail the whole read.
    return reader.IsOk() && reader.BytesLeft() == 0;
}

QVector<SPaneEntry> CPaneLayoutRecord::Leaves(const SPaneLayoutNode &node)
{
    QVector<SPaneEntry> leaves = node.panes;
    for (const SPaneLayoutNode &child : node.children)
        leaves += Leaves(child);
    return leaves;
}
