#pragma once

#include "gui/mainwindow/RestartRecords.h"

#include <QByteArray>
#include <QVector>

// The layout node record of one splitter and, nested, of its subtree:
// orientation (64-bit), the sizes (32-bit count and values), the child count
// (64-bit), then two nested records or the pane entries (four 64-bit numbers).
class CPaneLayoutRecord
{
public:
    // The deepest nesting a record may have; a window never nears it.
    static constexpr int kMaxDepth = 32;

    static QByteArray Write(const SPaneLayoutNode &node);
    // Parses the record into the node. False, with the node unusable, when
    // it is cut short, runs on past its end, nests too deep, has a child
    // count other than 1 or 2, an orientation other than 1 or 2 or a pane of
    // a kind other than 0 or 2.
    static bool Read(const QByteArray &record, SPaneLayoutNode &node);
    // The pane entries of the tree, depth first and left to right.
    static QVector<SPaneEntry> Leaves(const SPaneLayoutNode &node);

private:
    static bool Read(const QByteArray &record, SPaneLayoutNode &node, int depth);
};
