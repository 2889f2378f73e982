/*
 * Builds files whose links or ADF child tables are hard or impossible to follow: cycles, long
 * chains, absent targets, links between formats and counts that do not fit their table. Most cases
 * write the box first and then replace its grid, or one coordinate, by a link. Nodes are made and
 * moved through the library's node interface under the CGNS lock; damage the library would not
 * write is patched into the bytes of the closed file afterwards. Chains lists chains that still
 * read as the box, Refused the cases with a piece of the reason expected. Their files are written
 * only when a case is run.
 */
#include "support/io/CHostileCgnsLinks.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CgnsNodeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>

#include <functional>

namespace {

using F = CCgnsWriter::EFormat;

// The node most cases turn into a link, and in second files often the node linked to, since each
// box has its grid at the same path.
const QByteArray kGrid = "/Base/Box/GridCoordinates";

bool WriteBox(const QString &path, F format)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges, format);
}

// The name of the file `n` that a link of the file at `path` names
// ("linked/file-2.cgns"), its folder made.
QString Linked(const QString &path, int n)
{
    // For "/t/box.cgns" and 2 this makes the folder "/t/linked" and returns "linked/box-2.cgns", a
    // name relative to the first file's folder. The base name keeps files of different cases in
    // one folder apart.
    const QFileInfo file(path);
    QDir(file.absolutePath()).mkpath(QStringLiteral("linked"));
    return QStringLiteral("linked/%1-%2.cgns").arg(file.completeBaseName()).arg(n);
}

QString At(const QString &path, const QString &name)
{
    return QFileInfo(path).absolutePath() + '/' + name;
}

// The box with its grid linked to node `target` of a second file, which
// `second` writes (given its path and the name the link gives the box).
std::function<bool(const QString &)> LinkedGrid(F format, const QByteArray &target,
                                                const std::function<bool(const QString &, const QString &)> &second)
{
    // The order matters: the box is written, then the second file, and only then does the link
    // take the grid's place. For "/t/box.cgns" the second writer gets "/t/linked/box-2.cgns" and
    // the name "../box.cgns", which leads back from the folder "linked". The number is always 2,
    // which the expected reasons rely on.
    return [=](const QString &path) {
        const QString other = Linked(path, 2);
        return WriteBox(path, format) && second(At(path, other), QStringLiteral("../") + QFileInfo(path).fileName()) &&
               CCgnsNodeEditor::LinkToFile(path, kGrid, other, target);
    };
}

// Runs the edit on the bytes of the ADF file at the record of `node` (its
// "NoDe" tag, named once in the file) and writes them back.
bool EditAdfRecord(const QString &path, const QByteArray &node, const std::function<bool(QByteArray &, int)> &edit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The name is padded with blanks to the 32 characters it has in the file, so "Box" does not
    // match a node whose name merely begins with it.
    const QByteArray record = "NoDe" + node + QByteArray(32 - node.size(), ' ');
    const int at = bytes.indexOf(record);
    // A name that occurs twice is refused, as the edit could hit the wrong node. When the edit
    // returns false nothing is written, so the file stays as it was. An edit must keep the number
    // of bytes, because ADF finds its records by their place in the file.
    return at >= 0 && bytes.indexOf(record, at + 1) < 0 && edit(bytes, at) && file.seek(0) &&
           file.write(bytes) == bytes.size();
}

// A place in an ADF file: a block of 8 and an offset of 4 hexadecimal
// digits.
qint64 AdfPlace(const QByteArray &bytes, int at, bool &ok)
{
    bool offset = false;
    // Blocks are 4096 bytes long: "00000001" followed by "0010" is 1 * 4096 + 16 = 4112. The
    // result means something only when `ok` is true, that is when both parts are hexadecimal.
    const qint64 place = bytes.mid(at, 8).toLongLong(&ok, 16) * 4096 + bytes.mid(at + 8, 4).toLongLong(&offset, 16);
    ok = ok && offset;
    return place;
}

} // namespace

// Makes a ladder of nodes below the base in which each of the first `levels` nodes holds `links`
// links, all to the next node. The ways down multiply while the file stays small: 3 levels of 2
// links are 6 links but 2 * 2 * 2 = 8 ways to Level4. A reader that walks every way takes time
// that grows as a power of the depth.
bool CHostileCgnsLinks::WriteSlowLinks(const QString &path, int levels, int links)
{
    if (!WriteBox(path, F::Adf))
        return false;
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CG_OK)
        return false;
    double root = 0;
    double base = 0;
    bool ok = cgio_get_root_id(file, &root) == CG_OK && cgio_get_node_id(file, root, "Base", &base) == CG_OK;
    // One node more than there are levels, so that the links of the last level have a node to lead
    // to. That last node gets no links, which ends the ladder.
    for (int level = 1; ok && level <= levels + 1; ++level) {
        double node = 0;
        ok = cgio_create_node(file, base, CgnsNodeText("Level" + QByteArray::number(level)).constData(), &node) ==
                 CG_OK &&
             cgio_set_label(file, node, CgnsNodeText("UserDefinedData_t").constData()) == CG_OK;
        // Named by its path only: the links are made before the node of the next level exists. The
        // empty file name given with them means this same file.
        const QByteArray next = "/Base/Level" + QByteArray::number(level + 1);
        for (int l = 0; ok && level <= levels && l < links; ++l) {
            double link = 0;
            ok = cgio_create_link(file, node, CgnsNodeText("Link" + QByteArray::number(l)).constData(), "",
                                  next.constData(), &link) == CG_OK;
        }
    }
    // The close stands first so that it runs even when an edit failed, and a failed close makes
    // the result false as well.
    return cgio_close_file(file) == CG_OK && ok;
}

// Changes the number of children a node declares but not its child table, so the two disagree. A
// count from 0 up is written as it is; a negative one means that many times the table's entries,
// so -8 on a table of 8 declares 64.
bool CHostileCgnsLinks::PatchAdfChildCount(const QString &path, const QByteArray &node, qint64 count)
{
    return EditAdfRecord(path, node, [count](QByteArray &bytes, int at) {
        // The child count and the table's entries, 8 hexadecimal digits
        // each, follow the record's tag, name and label.
        const int field = at + 4 + 64;
        bool ok = false;
        // Read for a plain count too: a table size that is not hexadecimal makes the edit fail,
        // and then nothing is written.
        const qint64 table = bytes.mid(field + 8, 8).toLongLong(&ok, 16);
        const qint64 value = count >= 0 ? count : -count * table;
        // 64 becomes "00000040". The padding does not shorten a longer number, so the value must
        // fit in 8 digits, or the bytes behind it would shift.
        bytes.replace(field, 8, QByteArray::number(value, 16).toUpper().rightJustified(8, '0'));
        return ok;
    });
}

// Moves the end that a node's child table claims by `entries` entries, while the record goes on
// declaring the old number. The table itself neither grows nor moves.
bool CHostileCgnsLinks::PatchAdfTableEnd(const QString &path, const QByteArray &node, int entries)
{
    return EditAdfRecord(path, node, [entries](QByteArray &bytes, int at) {
        // The record's table place follows its counts; the table's tag is
        // followed by its end in the same form.
        bool ok = false;
        // The place stands 84 bytes into the record: tag 4, name 32, label 32, and the two counts
        // of 8 digits each.
        const int table = int(AdfPlace(bytes, at + 84, ok));
        // The tag is checked before anything is changed, so a place that does not lead to a child
        // table leaves the file untouched.
        if (!ok || bytes.mid(table, 4) != "SNTb")
            return false;
        // An entry takes 44 bytes, a name of 32 and a place of 12. An end at 4112 moved by 100
        // entries becomes 8512, written as block "00000002" and offset "0140".
        const qint64 end = AdfPlace(bytes, table + 4, ok) + qint64(entries) * 44;
        bytes.replace(table + 4, 12,
                      QByteArray::number(end / 4096, 16).toUpper().rightJustified(8, '0') +
                          QByteArray::number(end % 4096, 16).toUpper().rightJustified(4, '0'));
        return ok;
    });
}

namespace {

// Opens the ADF file for changes and runs the edit on it and its root.
bool EditAdf(const QString &path, const std::function<bool(int, double)> &edit)
{
    // The lock is held until the file is closed, so the edit may call the library's node interface
    // directly. The file id and root it is given are valid only during the call.
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_MODIFY, CGIO_FILE_ADF, &file) != CG_OK)
        return false;
    double root = 0;
    const bool ok = cgio_get_root_id(file, &root) == CG_OK && edit(file, root);
    return cgio_close_file(file) == CG_OK && ok;
}

bool Link(int file, double parent, const QByteArray &name, const QString &target, const QByteArray &node)
{
    double link = 0;
    // An empty `target` makes a link within the same file; otherwise it names the file as the link
    // stores it. The node is given as a path, which need not exist yet.
    return cgio_create_link(file, parent, CgnsNodeText(name).constData(), QFile::encodeName(target).constData(),
                            node.constData(), &link) == CG_OK;
}

// A file of no CGNS data whose root holds the link "L" to `node` of
// `target`.
bool WriteHop(const QString &path, const QString &target, const QByteArray &node)
{
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_WRITE, CGIO_FILE_ADF, &file) != CG_OK)
        return false;
    double root = 0;
    // The link is all the file holds, so whatever reaches "/L" here can only go on to the next
    // file.
    const bool ok = cgio_get_root_id(file, &root) == CG_OK && Link(file, root, "L", target, node);
    return cgio_close_file(file) == CG_OK && ok;
}

// Makes a chain of `links` links inside one file, the zone's own link counted as the first. For 3
// links the grid leads to Hop1, Hop1 to Hop2, and Hop2 to the moved grid; for 1 there is no hop
// and the zone's link leads straight there. With `back` the last hop leads to Hop1 instead, which
// closes a cycle only when `links` is at least 2.
bool WriteChainWithin(const QString &path, int links, bool back)
{
    // The box's node moves below "Hops"; links "Hop1" .. lead there.
    const auto hop = [](int n) { return QByteArray("Hop") + QByteArray::number(n); };
    return EditAdf(path, [&](int file, double root) {
        double zone = 0;
        double grid = 0;
        double base = 0;
        double hops = 0;
        // The grid is moved out of the zone before the link is made, as the link takes the name it
        // had there and two children of one node cannot share a name. The steps stop at the first
        // that fails.
        bool ok = cgio_get_node_id(file, root, "/Base/Box", &zone) == CG_OK &&
                  cgio_get_node_id(file, zone, "GridCoordinates", &grid) == CG_OK &&
                  cgio_get_node_id(file, root, "/Base", &base) == CG_OK &&
                  cgio_create_node(file, base, CgnsNodeText("Hops").constData(), &hops) == CG_OK &&
                  cgio_set_label(file, hops, CgnsNodeText("UserDefinedData_t").constData()) == CG_OK &&
                  cgio_move_node(file, zone, grid, hops) == CG_OK;
        // Hop n is linked to hop n + 1 before that one exists, which works because a link keeps
        // just the path.
        for (int n = 1; ok && n < links; ++n)
            ok = Link(file, hops, hop(n), QString(),
                      n + 1 < links ? "/Base/Hops/" + hop(n + 1)
                                    : (back ? "/Base/Hops/" + hop(1) : QByteArray("/Base/Hops/GridCoordinates")));
        return ok && Link(file, zone, "GridCoordinates", QString(),
                          links > 1 ? "/Base/Hops/" + hop(1) : QByteArray("/Base/Hops/GridCoordinates"));
    });
}

// Makes the chain through files beside the first. For 3 links the box's grid leads to "/L" of file
// 1, that to "/L" of file 2, and that to the grid of file 3, a full box. With `back` no last box
// is written and the last hop leads to file 1, so `links` must then be at least 2.
bool WriteChainAcross(const QString &path, int links, bool back)
{
    // Hops 1 .. links - 1 hold a link each; the last file holds the box.
    const auto name = [&](int n) { return QFileInfo(Linked(path, n)).fileName(); };
    // The file at the chain's end is numbered `links`; the loop below writes the ones before it
    // and so never overwrites it.
    if (!back && !WriteBox(At(path, Linked(path, links)), F::Adf))
        return false;
    for (int n = 1; n < links; ++n) {
        const bool last = n + 1 == links;
        // The hops name each other by bare file name, as they lie together in the folder "linked";
        // the first file, one folder up, has to name that folder too.
        if (!WriteHop(At(path, Linked(path, n)), last && back ? name(1) : name(n + 1),
                      last && !back ? kGrid : QByteArray("/L")))
            return false;
    }
    // The first link of the chain comes last. With a single link there are no hops, so it names
    // the grid of the box in file 1 directly.
    return CCgnsNodeEditor::LinkToFile(path, kGrid, Linked(path, 1), links > 1 ? QByteArray("/L") : kGrid);
}

} // namespace

bool CHostileCgnsLinks::WriteLinkChain(const QString &path, int links, bool acrossFiles)
{
    // Zero links leaves the plain box, so a test can compare a chain with the same grid reached
    // without any link.
    return WriteBox(path, F::Adf) &&
           (links == 0 || (acrossFiles ? WriteChainAcross(path, links, false) : WriteChainWithin(path, links, false)));
}

std::vector<CForeignCgnsFiles::SReadable> CHostileCgnsLinks::Chains()
{
    // The numbers are captured by value, since the function returned is run after this one has
    // ended.
    const auto chain = [](int links, bool across) {
        return [=](const QString &path) { return WriteLinkChain(path, links, across); };
    };
    const QStringList names = {"Ihi", "Ilo", "Wall"};
    // All four expect the same figures, as the links change only the way to the grid and not the
    // grid. 100 is the longest chain that reads: Refused holds the same two kinds with 101.
    return {
        {"an ADF chain of 17 links within its file", chain(17, false), 12, 2, 4, names, {1, 1, 8}},
        {"an ADF chain of 100 links within its file", chain(100, false), 12, 2, 4, names, {1, 1, 8}},
        {"an ADF chain of 17 links across 17 files", chain(17, true), 12, 2, 4, names, {1, 1, 8}},
        {"an ADF chain of 100 links across 100 files", chain(100, true), 12, 2, 4, names, {1, 1, 8}},
    };
}

// Each reason is a fragment and not the full message, because the full one contains file names
// that depend on where the test writes. Many fragments therefore start at "-2.cgns'", the part of
// the second file's name that LinkedGrid fixes.
std::vector<CHostileCgnsFiles::SCase> CHostileCgnsLinks::Refused()
{
    // Writes a plain box as the second file and ignores the name that leads back, for cases where
    // the fault lies in the link or the format and not in that file.
    const auto box = [](F format) {
        return [=](const QString &path, const QString &) { return WriteBox(path, format); };
    };
    // Ends in an open quote, so the path of the node linked to must follow. It fits links within
    // one file, whose reason names the node and no file.
    const QString grid = QStringLiteral("GridCoordinates of zone 'Box' in base 'Base' is damaged: its link to node '");
    // Some steps depend on their order. The hard link case first moves the real link from " link"
    // to " soft", which frees the name for the hard link; the case after it stops there and leaves
    // " link" absent. The child table is damaged only after the link was made, since the library
    // must still find its way through the root's table to make it. In the signature case 8 bytes
    // of signature and 8192 of filler give the 8200 checked.
    return {
        {"an ADF link cycle between two files",
         LinkedGrid(F::Adf, kGrid,
                    [](const QString &other, const QString &back) {
                        return WriteBox(other, F::Adf) && CCgnsNodeEditor::LinkToFile(other, kGrid, back, kGrid);
                    }),
         QStringLiteral("-2.cgns' cannot be followed: its links lead from 'linked/")},
        {"an ADF link to its own node", [](const QString &path) {
             return WriteBox(path, F::Adf) && CCgnsNodeEditor::LinkToFile(path, kGrid, QString(), kGrid);
         },
         grid + "/Base/Box/GridCoordinates' cannot be followed: its links form a cycle"},
        {"an ADF link to a missing node", LinkedGrid(F::Adf, "/Base/Box/Missing", box(F::Adf)),
         "-2.cgns' has no node '/Base/Box/Missing'"},
        {"an ADF link into an HDF5 file", LinkedGrid(F::Adf, kGrid, box(F::Hdf5)),
         "-2.cgns' is an HDF5 file, which a link from an ADF file does not reach"},
        {"an HDF5 external link to another node of its own file", [](const QString &path) {
             return WriteBox(path, F::Hdf5) &&
                    CCgnsNodeEditor::LinkToFile(path, kGrid + "/CoordinateX", QFileInfo(path).fileName(),
                                                kGrid + "/CoordinateY");
         },
         "CoordinateX of zone 'Box' in base 'Base' is damaged: its link to node "
         "'/Base/Box/GridCoordinates/CoordinateY' of '"},
        {"an HDF5 link node whose link is a hard link", [](const QString &path) {
             const QByteArray x = kGrid + "/CoordinateX";
             return WriteBox(path, F::Hdf5) && CCgnsNodeEditor::LinkToFile(path, x, QString(), kGrid + "/CoordinateY") &&
                    CCgnsNodeEditor::MoveLink(path, x + "/ link", x + "/ soft") &&
                    CCgnsNodeEditor::HardLink(path, kGrid + "/CoordinateY", x + "/ link");
         },
         "CoordinateX of zone 'Box' in base 'Base' is damaged: its link is an HDF5 hard link, which the CGNS library "
         "does not follow (it follows soft and external links only)"},
        {"an HDF5 link node without its link", [](const QString &path) {
             const QByteArray x = kGrid + "/CoordinateX";
             return WriteBox(path, F::Hdf5) && CCgnsNodeEditor::LinkToFile(path, x, QString(), kGrid + "/CoordinateY") &&
                    CCgnsNodeEditor::MoveLink(path, x + "/ link", x + "/ soft");
         },
         "CoordinateX of zone 'Box' in base 'Base' is damaged: its link holds no HDF5 link to follow"},
        {"an HDF5 link on through a third file",
         LinkedGrid(F::Hdf5, kGrid,
                    [](const QString &other, const QString &) {
                        const QString third = At(other, QFileInfo(other).completeBaseName() + "-3.cgns");
                        return WriteBox(other, F::Hdf5) && WriteBox(third, F::Hdf5) &&
                               CCgnsNodeEditor::LinkToFile(other, kGrid, QFileInfo(third).fileName(), kGrid);
                    }),
         "-3.cgns'), which the CGNS library does not follow in an HDF5 file"},
        {"an HDF5 link into a file of HDF5's signature and nothing readable",
         LinkedGrid(F::Hdf5, kGrid,
                    [](const QString &other, const QString &) {
                        QFile file(other);
                        return file.open(QIODevice::WriteOnly) &&
                               file.write(QByteArray("\x89HDF\r\n\x1a\n", 8) + QByteArray(8192, '\x55')) == 8200;
                    }),
         "-2.cgns' cannot be followed: the CGNS library cannot open '"},
        {"an HDF5 link into a file whose root group does not open",
         LinkedGrid(F::Hdf5, kGrid,
                    [](const QString &other, const QString &) {
                        return WriteBox(other, F::Hdf5) && CHostileCgnsFiles::DamageRootHeader(other);
                    }),
         "-2.cgns' cannot be followed: the root node of '"},
        {"an ADF link whose way passes a damaged child table", [](const QString &path) {
             return WriteBox(path, F::Adf) &&
                    CCgnsNodeEditor::LinkToFile(path, kGrid, QString(), "/Base/Box/ZoneType") &&
                    PatchAdfTableEnd(path, "ADF MotherNode", 100);
         },
         "' on its way is damaged: its child table of 8 entries says it ends at byte"},
        {"an ADF zone declaring 2^31 - 1 children", [](const QString &path) {
             return WriteBox(path, F::Adf) && PatchAdfChildCount(path, "Box", 0x7FFFFFFF);
         },
         "zone 'Box' in base 'Base' is damaged: it declares 2147483647 children"},
        {"an ADF zone declaring 8 times the children of its table", [](const QString &path) {
             return WriteBox(path, F::Adf) && PatchAdfChildCount(path, "Box", -8);
         },
         "zone 'Box' in base 'Base' is damaged: it declares 64 children, but its child table cannot be read (ADF"},
        // The ADF layer follows 100 links and refuses the 101st.
        {"an ADF chain of 101 links within its file",
         [](const QString &path) { return WriteLinkChain(path, 101, false); },
         grid + "/Base/Hops/Hop1' cannot be followed: its links nest more than 100 deep"},
        {"an ADF chain of 101 links across 101 files",
         [](const QString &path) { return WriteLinkChain(path, 101, true); },
         "-1.cgns' cannot be followed: its links nest more than 100 deep"},
        {"an ADF chain of 40 links within its file back to its second",
         [](const QString &path) { return WriteBox(path, F::Adf) && WriteChainWithin(path, 40, true); },
         "' cannot be followed: its links form a cycle: node '/Base/Hops/Hop"},
        {"an ADF chain across 40 files back to its first",
         [](const QString &path) { return WriteBox(path, F::Adf) && WriteChainAcross(path, 40, true); },
         "-1.cgns' cannot be followed: its links lead from '"},
        // The layer finds no node by slashes, and takes "." for a name.
        {"an ADF link to a path of slashes", LinkedGrid(F::Adf, "//", box(F::Adf)),
         "-2.cgns' cannot be followed: its path names no node below the root of 'linked/"},
        {"an ADF link to a path through '.'", LinkedGrid(F::Adf, "/Base/./Box/GridCoordinates", box(F::Adf)),
         "-2.cgns' has no node '/Base/./Box/GridCoordinates'"},
    };
}
