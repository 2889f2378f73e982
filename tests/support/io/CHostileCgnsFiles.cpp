/*
 * Writes a small CGNS box and then spoils one spot of it, giving tests files that a reader has to
 * refuse with a known message. HDF5 files are changed through EditHdf5(), which takes the
 * library's lock, silences its error output and closes the file. ADF files are read whole, changed
 * at a place found by their text and written back at the same length, so that the positions stored
 * in them still hold. Refused() ties these helpers into named cases and adds those of the link,
 * chunk and kind classes; AllRefused() puts the foreign files' cases before them.
 */
#include "support/io/CHostileCgnsFiles.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CHostileCgnsKinds.h"
#include "support/io/CHostileCgnsLinks.h"
#include "support/RunThisTestAgain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <hdf5.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <deque>
#include <vector>

namespace {

bool WriteBox(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges);
}

QString Beside(const QString &path, const QString &name)
{
    // Made absolute, so the result lies in the file's own directory even when `path` is relative.
    return QFileInfo(path).absolutePath() + '/' + name;
}

} // namespace

bool CHostileCgnsFiles::DamageRootHeader(const QString &path)
{
    // Filled in by the edit and used only when that succeeded.
    haddr_t address = HADDR_UNDEF;
    const bool found = EditHdf5(path, [&](hid_t file) {
        H5O_info_t info;
        if (H5Oget_info_by_name2(file, "/", &info, H5O_INFO_BASIC, H5P_DEFAULT) < 0)
            return false;
        address = info.addr;
        return true;
    });
    // The file is opened for raw access only after EditHdf5() has closed it, so HDF5 can no longer
    // write its own copy over the change.
    QFile file(path);
    char byte = 0;
    // Reading the byte moves the position on, hence the second seek. XOR with a value other than 0
    // changes the byte whatever it was, and since HDF5 does not take part, no checksum is updated.
    return found && file.open(QIODevice::ReadWrite) && file.seek(qint64(address) + 8) && file.getChar(&byte) &&
           file.seek(qint64(address) + 8) && file.putChar(char(byte ^ 0x55));
}

bool CHostileCgnsFiles::EditHdf5(const QString &path, const std::function<bool(qint64 file)> &edit)
{
    QMutexLocker lock(&CGNSAccessMutex());
    bool ok = false;
    H5E_BEGIN_TRY
    {
        const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
        if (file >= 0) {
            // The edit runs with the lock held and must close every object it opens, or the file
            // stays open inside the library. A false result does not undo what it has already
            // changed.
            ok = edit(file);
            // Closing comes first in the expression, so that it also happens after a failed edit.
            ok = H5Fclose(file) >= 0 && ok;
        }
    }
    H5E_END_TRY;
    return ok;
}

bool CHostileCgnsFiles::WriteAttribute(const QString &path, const QByteArray &node, const char *attribute,
                                       const QByteArray &bytes, bool variable)
{
    return EditHdf5(path, [&](hid_t file) {
        const hid_t object = H5Oopen(file, node.constData(), H5P_DEFAULT);
        if (object < 0)
            return false;
        // The result is ignored: the attribute may be absent, and creating it is what counts.
        H5Adelete(object, attribute);
        const hid_t type = H5Tcopy(H5T_C_S1);
        // The size is exactly that of the bytes, with no room added for an end, so 32 letters are
        // stored without a terminating zero.
        H5Tset_size(type, variable ? H5T_VARIABLE : size_t(bytes.size()));
        const hid_t space = H5Screate(H5S_SCALAR);
        const hid_t created = H5Acreate2(object, attribute, type, space, H5P_DEFAULT, H5P_DEFAULT);
        const char *text = bytes.constData();
        // For a variable length HDF5 expects the address of a pointer to the text, for a fixed one
        // the characters themselves.
        const bool ok = created >= 0 && H5Awrite(created, type, variable ? static_cast<const void *>(&text)
                                                                         : static_cast<const void *>(text)) >= 0;
        if (created >= 0)
            H5Aclose(created);
        H5Sclose(space);
        H5Tclose(type);
        H5Oclose(object);
        return ok;
    });
}

bool CHostileCgnsFiles::WriteData(const QString &path, const QByteArray &node, qint64 type, int rank, qint64 count)
{
    return EditHdf5(path, [&](hid_t file) {
        const hid_t object = H5Oopen(file, node.constData(), H5P_DEFAULT);
        if (object < 0)
            return false;
        H5Ldelete(object, " data", H5P_DEFAULT);
        // The further dimensions are 1, so the number of values stays `count` at any rank: rank 20
        // with a count of 3 is 3 x 1 x ... x 1.
        std::vector<hsize_t> dims(size_t(rank), 1);
        if (rank > 0)
            dims[0] = hsize_t(count);
        const hid_t space = rank > 0 ? H5Screate_simple(rank, dims.data(), nullptr) : H5Screate(H5S_SCALAR);
        // Only the data set is replaced. The node's "type" attribute keeps its old text, which is
        // how 8-byte integers end up under the type I4.
        const hid_t set = H5Dcreate2(object, " data", hid_t(type), space, H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
        // Every byte is 1, so a 4-byte integer reads as 16843009.
        std::vector<unsigned char> values(size_t(count) * H5Tget_size(hid_t(type)), 1);
        const bool ok = set >= 0 && H5Dwrite(set, hid_t(type), H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
        if (set >= 0)
            H5Dclose(set);
        H5Sclose(space);
        H5Oclose(object);
        return ok;
    });
}

bool CHostileCgnsFiles::DeclareData(const QString &path, const QByteArray &node, qint64 type, qint64 count)
{
    return EditHdf5(path, [&](hid_t file) {
        const hid_t object = H5Oopen(file, node.constData(), H5P_DEFAULT);
        if (object < 0)
            return false;
        H5Ldelete(object, " data", H5P_DEFAULT);
        const hsize_t dims[1] = {hsize_t(count)};
        // HDF5 rejects a chunk larger than a dimension of fixed size, so `count` must be at least
        // 1024.
        const hsize_t chunk[1] = {1024};
        const hid_t space = H5Screate_simple(1, dims, nullptr);
        const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
        H5Pset_chunk(creation, 1, chunk);
        // No values are written, so HDF5 sets no chunks aside: the file stays small at any count,
        // and a read gives zeros.
        const hid_t set = H5Dcreate2(object, " data", hid_t(type), space, H5P_DEFAULT, creation, H5P_DEFAULT);
        const bool ok = set >= 0;
        if (set >= 0)
            H5Dclose(set);
        H5Pclose(creation);
        H5Sclose(space);
        H5Oclose(object);
        return ok;
    });
}

bool CHostileCgnsFiles::LinkNode(const QString &path, const QByteArray &node, const QByteArray &file,
                                 const QByteArray &soft)
{
    // "/Base/Box/GridCoordinates" splits into "/Base/Box" and "GridCoordinates"; a node right
    // under the root, such as "/Base", has its last slash at 0 and gets "/" as its parent.
    const int slash = node.lastIndexOf('/');
    const QByteArray parent = slash == 0 ? QByteArray("/") : node.left(slash);
    const QByteArray name = node.mid(slash + 1);
    return EditHdf5(path, [&](hid_t h5) {
        // The name must be free before a link can take it. If making the link fails afterwards,
        // the node stays deleted.
        if (H5Ldelete(h5, node.constData(), H5P_DEFAULT) < 0)
            return false;
        const hid_t group = H5Oopen(h5, parent.constData(), H5P_DEFAULT);
        if (group < 0)
            return false;
        // A soft path takes precedence and leaves `file` unused; an external link leads to the
        // root of the other file. HDF5 makes either kind without looking at its target, which
        // therefore need not exist or be readable.
        const bool ok = soft.isEmpty()
                            ? H5Lcreate_external(file.constData(), "/", group, name.constData(), H5P_DEFAULT,
                                                 H5P_DEFAULT) >= 0
                            : H5Lcreate_soft(soft.constData(), group, name.constData(), H5P_DEFAULT, H5P_DEFAULT) >= 0;
        H5Oclose(group);
        return ok;
    });
}

bool CHostileCgnsFiles::TailAdfDataType(const QString &path, const QByteArray &type, char tail)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The type is searched for as a field of 32 characters padded with blanks. It must occur
    // exactly once, as otherwise it would be unclear which node is changed.
    const QByteArray field = type + QByteArray(32 - type.size(), ' ');
    const int at = bytes.indexOf(field);
    if (at < 0 || bytes.indexOf(field, at + 1) >= 0)
        return false;
    // Replaces the last blank of the field: "R4", 29 blanks and then the tail.
    bytes[at + 31] = tail;
    return file.seek(0) && file.write(bytes) == bytes.size();
}

namespace {

// Where the 12 hexadecimal digits of the node's disk address follow its
// name in an ADF child table (its only entry there); -1 when not once.
int AdfTableEntry(const QByteArray &bytes, const QByteArray &name)
{
    const QByteArray field = name + QByteArray(32 - name.size(), ' ');
    int found = -1;
    for (int at = bytes.indexOf(field); at >= 0; at = bytes.indexOf(field, at + 1)) {
        // The name also stands in the node's own header, where no 12 hexadecimal digits follow it;
        // this tells the table entry apart. Near the end of the file fewer bytes come back, which
        // the size test catches.
        const QByteArray address = bytes.mid(at + 32, 12);
        bool hexadecimal = address.size() == 12;
        for (const char c : address)
            hexadecimal = hexadecimal && std::isxdigit(static_cast<unsigned char>(c));
        if (!hexadecimal)
            continue;
        if (found >= 0)
            return -1;
        found = at + 32;
    }
    return found;
}

} // namespace

bool CHostileCgnsFiles::PointAdfChild(const QString &path, const QByteArray &child, const QByteArray &target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const int from = AdfTableEntry(bytes, child);
    const int to = AdfTableEntry(bytes, target);
    if (from < 0 || to < 0)
        return false;
    // Both names now lead to the target's node. Pointing a child at one of its ancestors in this
    // way makes the tree loop.
    bytes.replace(from, 12, bytes.mid(to, 12));
    return file.seek(0) && file.write(bytes) == bytes.size();
}

namespace {

// The byte an ADF disk pointer (8 hexadecimal digits of its 4096-byte
// block, 4 of the offset in it) points at; -1 for other text.
qint64 AdfAddress(const QByteArray &pointer)
{
    bool block = false;
    bool offset = false;
    // "000000010010" is block 1 and offset 16, thus byte 4096 + 16 = 4112. The flags and the
    // length are tested below, so a bad pointer gives -1 whatever was computed here.
    const qint64 at = pointer.left(8).toLongLong(&block, 16) * 4096 + pointer.mid(8, 4).toLongLong(&offset, 16);
    return pointer.size() == 12 && block && offset ? at : -1;
}

// Where the header ("NoDe", name, label, ...) of the node at the path
// starts; -1 when a step is not found. A header keeps the number of its
// children at byte 68 and its child table's pointer at 84; the table ("SNTb"
// and 12 bytes) lists each child's name (32 bytes) and pointer.
qint64 AdfNodeHeader(const QByteArray &bytes, const QByteArray &path)
{
    // The search starts at the root node, found by its fixed name, and stays at -1 if the file has
    // none.
    qint64 at = bytes.indexOf(QByteArray("NoDe") + QByteArray("ADF MotherNode").leftJustified(32, ' '));
    for (const QByteArray &step : path.split('/')) {
        // The leading slash yields an empty step, so "/" alone means the root. After a failed step
        // the remaining ones are passed over and -1 is kept.
        if (step.isEmpty() || at < 0)
            continue;
        bool counted = false;
        const int children = bytes.mid(int(at) + 68, 8).toInt(&counted, 16);
        const qint64 table = AdfAddress(bytes.mid(int(at) + 84, 12));
        // Reset before the table is read, so that a bad count or table, or a name not listed, ends
        // as not found.
        at = -1;
        if (!counted || table < 0 || bytes.mid(int(table), 4) != "SNTb")
            continue;
        for (int c = 0; c < children; ++c) {
            // The entries start after the 16 bytes of the table's head and take 32 + 12 = 44 bytes
            // each, so entry 2 lies at table + 104.
            const int entry = int(table) + 16 + 44 * c;
            if (bytes.mid(entry, 32) == step.leftJustified(32, ' '))
                at = AdfAddress(bytes.mid(entry + 32, 12));
        }
        // An entry's pointer counts only if a node header really starts there.
        if (at >= 0 && bytes.mid(int(at), 4) != "NoDe")
            at = -1;
    }
    return at;
}

} // namespace

bool CHostileCgnsFiles::PatchAdfHeader(const QString &path, const QByteArray &node, int at, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = file.readAll();
    const qint64 header = AdfNodeHeader(all, node);
    if (header < 0)
        return false;
    // Replaces as many bytes as it puts in, so nothing behind them moves. With `at` 68 and 8
    // hexadecimal digits it changes the number of children the node claims.
    all.replace(int(header) + at, bytes.size(), bytes);
    return file.seek(0) && file.write(all) == all.size();
}

bool CHostileCgnsFiles::MakeFifo(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    // A FIFO left by an earlier call is accepted; any other kind of file at that path is a
    // failure.
    if (::mkfifo(name.constData(), 0600) != 0 && (::stat(name.constData(), &status) != 0 || !S_ISFIFO(status.st_mode)))
        return false;
    // Its other end stays open in this process: an open of it, were the
    // program to make one, returns at once, and a read fails or finds it
    // empty, instead of blocking the test. The ends of the oldest, whose
    // tests are over, close past a few hundred.
    static std::deque<int> ends;
    // Opened for both directions, the FIFO needs no partner, so on Linux this open does not wait
    // for one.
    const int end = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (end < 0)
        return false;
    ends.push_back(end);
    // Bounds the descriptors held by this process to 256.
    if (ends.size() > 256) {
        ::close(ends.front());
        ends.pop_front();
    }
    return true;
}

std::vector<CHostileCgnsFiles::SCase> CHostileCgnsFiles::AllRefused()
{
    std::vector<SCase> cases = CForeignCgnsFiles::Refused();
    for (const SCase &c : Refused())
        cases.push_back(c);
    return cases;
}

bool CHostileCgnsFiles::RanAloneLeavingHdf5Closed()
{
    QString printed;
    // HDF5 prints the message looked for below while the library shuts down at the end of a
    // process, so it can only be found in the output of a run that has ended.
    if (!RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS", &printed))
        return false;
    // A failed expectation marks the test as failed but does not change the result, which says
    // only that the run took place.
    EXPECT_FALSE(printed.contains(QStringLiteral("HDF5: infinite loop closing library"))) << printed.toStdString();
    return true;
}

std::vector<CHostileCgnsFiles::SCase> CHostileCgnsFiles::Refused()
{
    // These helpers return functions that run later. The bytes are copied into them, but the node
    // and attribute names are kept as pointers and so have to be string literals.
    const auto attribute = [](const char *node, const char *name, const QByteArray &bytes, bool variable = false) {
        return [=](const QString &path) { return WriteBox(path) && WriteAttribute(path, node, name, bytes, variable); };
    };
    const auto data = [](hid_t type, int rank, qint64 count) {
        return [=](const QString &path) { return WriteBox(path) && WriteData(path, "/Base/Box", type, rank, count); };
    };
    const auto fifoLink = [](bool absolute, bool soft) {
        return [=](const QString &path) {
            // The link's target is either the FIFO's full path or its bare name, which has to be
            // looked up beside the file.
            const QString fifo = Beside(path, "pipe.cgns");
            const QByteArray target = absolute ? QFile::encodeName(fifo) : QByteArray("pipe.cgns");
            if (!WriteBox(path) || !MakeFifo(fifo))
                return false;
            if (!soft)
                return LinkNode(path, "/Base/Box/GridCoordinates", target);
            // The soft link's way passes an external link in a group the
            // library does not list (its name starts with a blank).
            return EditHdf5(path, [&](hid_t file) {
                       // To follow "/ hidden/away/Base", HDF5 has to pass "away" and thus open the
                       // FIFO, although GridCoordinates itself is only a soft link within the
                       // file.
                       const hid_t hidden = H5Gcreate2(file, " hidden", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
                       const bool ok = hidden >= 0 && H5Lcreate_external(target.constData(), "/", hidden, "away",
                                                                         H5P_DEFAULT, H5P_DEFAULT) >= 0;
                       if (hidden >= 0)
                           H5Gclose(hidden);
                       return ok;
                   }) &&
                   LinkNode(path, "/Base/Box/GridCoordinates", QByteArray(), "/ hidden/away/Base");
        };
    };
    // Each case gives a name, the function that writes the file and a part of the expected
    // message. Names are limited to 33 bytes including their end, so 600 bytes fail by length,
    // while 32 letters fit and fail for want of an end.
    std::vector<SCase> cases = {
        {"a zone name of 600 bytes", attribute("/Base/Box", "name", QByteArray(600, 'A')),
         QStringLiteral("a child of base 'Base' is damaged: its name takes 600 bytes, more than the 33 CGNS allows")},
        {"a zone name of 4,096 bytes", attribute("/Base/Box", "name", QByteArray(4096, 'A')),
         QStringLiteral("its name takes 4096 bytes")},
        {"a zone name of 32 bytes without its end", attribute("/Base/Box", "name", QByteArray(32, 'A')),
         QStringLiteral("its name of 32 bytes has no end")},
        {"a label of 100 bytes", attribute("/Base/Box/GridCoordinates", "label", QByteArray(100, 'L')),
         QStringLiteral("GridCoordinates of zone 'Box' in base 'Base' is damaged: its label takes 100 bytes")},
        {"a data type of 40 bytes", attribute("/Base", "type", QByteArray(40, 'I')),
         QStringLiteral("its type takes 40 bytes, more than the 3 CGNS allows")},
        {"a name of variable length", attribute("/Base/Box", "name", QByteArray("Box"), true),
         QStringLiteral("its name is not stored as a CGNS text")},
        {"zone sizes of rank 20", data(H5T_NATIVE_INT32, 20, 3),
         QStringLiteral("zone 'Box' in base 'Base' is damaged: its data has 20 dimensions, more than the 12 CGNS "
                        "allows")},
        {"zone sizes of rank 32", data(H5T_NATIVE_INT32, 32, 3), QStringLiteral("its data has 32 dimensions")},
        {"zone sizes wider than their type", data(H5T_NATIVE_INT64, 2, 3),
         QStringLiteral("its data of type I4 is stored as 8-byte integers, not as the 4-byte values of I4")},
        {"an ADF data type with a character after it",
         [](const QString &path) {
             // Has to be an ADF file, as the type field is searched for in that format's raw
             // bytes.
             return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges,
                                                CCgnsWriter::EFormat::Adf) &&
                    TailAdfDataType(path, "R4", 'X');
         },
         QStringLiteral("node 'CGNSLibraryVersion' is damaged: its data type 'R4")},
        {"an external link to a FIFO beside the file", fifoLink(false, false),
         QStringLiteral("it links to 'pipe.cgns', which is not a regular file")},
        {"an external link to a FIFO by its absolute name", fifoLink(true, false),
         QStringLiteral("pipe.cgns', which is not a regular file")},
        {"a soft link through an external link to a FIFO", fifoLink(false, true),
         QStringLiteral("it links to 'pipe.cgns', which is not a regular file")},
        {"an ADF link to a FIFO beside the file",
         [](const QString &path) {
             return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges,
                                                CCgnsWriter::EFormat::Adf) &&
                    MakeFifo(Beside(path, "pipe.cgns")) &&
                    CCgnsNodeEditor::LinkToFile(path, "/Base/Box/GridCoordinates", "pipe.cgns",
                                                "/Base/Box/GridCoordinates");
         },
         QStringLiteral("GridCoordinates of zone 'Box' in base 'Base' is damaged: it links to 'pipe.cgns', which is "
                        "not a regular file")},
    };
    // The library would open it and, having no root, never close it.
    cases.push_back({"a root group whose object header fails its checksum",
                     [](const QString &path) { return WriteBox(path) && DamageRootHeader(path); },
                     QStringLiteral("the root node is damaged: its HDF5 group cannot be opened")});
    for (const SCase &c : CHostileCgnsLinks::Refused())
        cases.push_back(c);
    // Listing these cases only builds their functions; the large streams are made when a case
    // writes its file.
    for (const SCase &c : CHostileCgnsChunks::Refused())
        cases.push_back(c);
    for (const SCase &c : CHostileCgnsKinds::Refused())
        cases.push_back(c);
    return cases;
}
