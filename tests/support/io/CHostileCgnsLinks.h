#pragma once

#include "support/io/CHostileCgnsFiles.h"

#include <QByteArray>
#include <QString>

#include <vector>

// CGNS files whose links the library cannot follow, or must not: ADF
// links between two files that lead back into each other, to a node that
// is not there or into an HDF5 file; HDF5 links into their own file, on
// through a second file or into a file of HDF5's signature and nothing
// readable; ADF nodes whose child count is patched past their child
// table, and a link whose way passes a child table whose header gives
// another end; ADF link chains longer than the library follows, or that
// come back to their start, and link paths of no node name or of ".".
// The files a link leads to lie in the folder "linked" beside the file,
// named after it, so that no two cases share one.
class CHostileCgnsLinks
{
public:
    static std::vector<CHostileCgnsFiles::SCase> Refused();

    // The ADF box whose GridCoordinates are reached through `links` links
    // in a chain: within the file, through links below its base node
    // "Hops" to the node moved there, or across files, each link to the
    // next of `links` files in "linked" and the last to the box's node in
    // the last of them. Links = 0 leaves the box as it is.
    static bool WriteLinkChain(const QString &path, int links, bool acrossFiles);
    // Chains the library follows (17 and 100 links, within the file and
    // across files): read as the box. Written where they are read, their
    // files beside them.
    static std::vector<CForeignCgnsFiles::SReadable> Chains();

    // The ADF box with a chain of nodes "Level1" .. "Level<levels + 1>" in
    // its base, each but the last holding `links` links to the next: the
    // walk of its nodes lists the next one's children once per link, which
    // takes seconds for 1,000 links a level.
    static bool WriteSlowLinks(const QString &path, int levels, int links);

    // Sets the child count in the ADF record of `node` (named once in the
    // file) to `count`, or for a negative one to -count times the entries
    // its child table holds.
    static bool PatchAdfChildCount(const QString &path, const QByteArray &node, qint64 count);
    // Moves the end that the child table of `node` (named once in the ADF
    // file) gives in its header by `entries` entries of 44 bytes.
    static bool PatchAdfTableEnd(const QString &path, const QByteArray &node, int entries);
};
