#pragma once

#include "io/cgns/file/SCgnsNameFolder.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

// Follows a CGNS link node the way the library will, node by node through
// the files it names, before the library is let to: the ADF layer chases
// links between files that lead back into one another until closing its
// files recurses without end, and the library follows a link to a node
// that is not there, or into a file of the other format, without a word.
// Target files are opened through the library's node interface, each
// once (an HDF5 one open elsewhere in the process by a name in the same
// folder shares its handle, CCgnsReadHandles), and closed with the check.
// Files are numbered: 0 is the checked one, others are those its links
// reach. Used by CCgnsNodeTree under the CGNS lock.
class CCgnsLinkCheck
{
public:
    // Links followed in one chain at most: the ADF layer follows 100 and
    // refuses the 101st (ADF_MAXIMUM_LINK_DEPTH). Links on the way of a
    // chain's paths count too: the layer follows those one inside the
    // other, bounded by nothing but its stack. HDF5 chains end at their
    // first link.
    static constexpr int kMaxDepth = 100;

    // The file open by `handle`, by the name the library opened it; `hdf5`
    // for an HDF5 file, whose links the library follows one step only.
    CCgnsLinkCheck(int handle, const QByteArray &name, bool hdf5);
    ~CCgnsLinkCheck();
    CCgnsLinkCheck(const CCgnsLinkCheck &) = delete;
    CCgnsLinkCheck &operator=(const CCgnsLinkCheck &) = delete;

    // Why the library must not follow the link node `id`, which lies in
    // file `within`, or cannot ("its link to node '/Base/Zone' of 'b.cgns'
    // cannot be followed: 'b.cgns' has no such node"); empty when the node
    // is no link or its chain ends on a node the library reaches. The file
    // where the chain ends into `reached` (`within` for no link).
    QString Refusal(double id, int within, int &reached);
    // Bytes of file `file` when the check first met it.
    qint64 FileSize(int file) const { return m_files[size_t(file)].size; }

private:
    // Where a link leads: its file as stored (empty for its own file) and
    // the node's path there.
    struct STarget
    {
        QByteArray file;
        QByteArray path;
    };
    // A file of the chains: its handle, the name it was opened by and what
    // it is on disk.
    struct SFile
    {
        int handle = -1;
        QByteArray name;
        // As the link names it, for the reasons.
        QByteArray shown;
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        // Where the name lies: the ADF layer follows the file's relative
        // links beside each name of it.
        SCgnsNameFolder folder;
    };

    // Why the ADF layer must not look a child of node `id` up by name, as
    // it does on the way of a link: its child table ends elsewhere than
    // its record's table size says, and the layer reads the table to its
    // end into a buffer of that size; empty when it may (or for HDF5).
    QString TableDamage(const SFile &file, double id) const;
    static QString ReadTableDamage(const SFile &file, double id);
    // The child of `parent` in `file` of that name, found as the node tree
    // finds children (counted, listed, each named): the ADF layer's own
    // lookup by name reads a damaged child table past its buffer. Why the
    // library must not read the child (HDF5) into `damage`.
    bool Child(const SFile &file, double parent, const QByteArray &name, double &child, QString &damage) const;
    // The ids of the children of `parent`, no more than the file can
    // hold; false when they cannot be counted or listed.
    static bool ChildIds(const SFile &file, double parent, std::vector<double> &ids);
    // The children of an ADF node by name (the first of each name).
    static QHash<QByteArray, double> AdfChildren(const SFile &file, double parent);
    // The link's target; false when `id` is no link.
    bool Target(double id, STarget &target) const;
    // The words naming the link ("its link to node '/B' of 'b.cgns'").
    static QString Named(const STarget &target);
    // Follows the chain from the link `target` in file `within` to a node
    // that is no link, its file into `reached`; the reason it cannot be,
    // empty when it can.
    QString Follow(STarget target, int within, int &reached);
    // The file that a link in file `from` names, opened once: its number
    // into `file`, or the reason it cannot be.
    QString Opened(int from, const QByteArray &name, int &file);
    // Whether links lead from file `from` to file `to`, through the links
    // already let through and `more`.
    bool Leads(int from, int to, const std::vector<std::pair<int, int>> &more) const;

    bool m_bHdf5 = false;
    std::vector<SFile> m_files;
    // The links let through, from file to file.
    std::set<std::pair<int, int>> m_leads;
    // Verdicts by the linking file and the target, and where they end.
    std::map<QByteArray, std::pair<QString, int>> m_known;
    // Targets by file and path that chains were followed through to their
    // end: the links after them and the file where they end.
    std::map<std::pair<int, QByteArray>, std::pair<int, int>> m_ends;
    // ADF nodes' children by name and child table damage, by node id.
    mutable std::map<double, QHash<QByteArray, double>> m_adfChildren;
    mutable std::map<double, QString> m_adfTables;
};
