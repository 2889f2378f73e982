/*
 * Makes CGNS files in which one node's data is stored in a way that is to be refused, and pairs
 * each with the words of the refusal. A case holds a function of a path: it writes the plain box
 * there, then stores a single node anew, so nothing is on disk until the case is run. StoredAs
 * serves the cases that differ only in their HDF5 type, while the compact cases change bytes of
 * the finished file and then renew the header's checksum. AddUserBlock stands apart: it rewrites a
 * file that exists already.
 */
#include "support/io/CHostileCgnsKinds.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CgnsNodeCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <hdf5.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const QByteArray kCoordinateX = "/Base/Box/GridCoordinates/CoordinateX";
const QByteArray kWall = "/Base/Box/ZoneBC/Wall";

bool WriteBox(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges);
}

// The box written, then one edit made.
std::function<bool(const QString &)> Edited(const std::function<bool(const QString &)> &edit)
{
    // The edit is captured by value, as it runs long after the table of cases was built. It runs
    // only when the box was written, so a failed box makes the whole case false.
    return [=](const QString &path) { return WriteBox(path) && edit(path); };
}

// The box with the node's data stored again as `count` values of the HDF5
// type `make` creates, of one dimension.
std::function<bool(const QString &)> StoredAs(const QByteArray &node, qint64 count, const std::function<hid_t()> &make)
{
    return Edited([=](const QString &path) {
        // Held from before the type is made until after it is closed, so no other holder of the
        // lock comes between these HDF5 calls. The box is written before this lock is taken.
        QMutexLocker lock(&CGNSAccessMutex());
        const hid_t type = make();
        // A type that could not be made has a negative id: then nothing is written, nothing is
        // closed and the case is false. The type stays this function's to close, whether or not
        // the write succeeds.
        const bool ok = type >= 0 && CHostileCgnsFiles::WriteData(path, node, type, 1, count);
        if (type >= 0)
            H5Tclose(type);
        return ok;
    });
}

hid_t Opaque()
{
    // Eight bytes, as wide as an R8, so the size of the data fits the CGNS type and only the class
    // of the HDF5 type is at odds with it.
    const hid_t type = H5Tcreate(H5T_OPAQUE, 8);
    H5Tset_tag(type, "eight bytes");
    return type;
}

hid_t Compound()
{
    const hid_t type = H5Tcreate(H5T_COMPOUND, 8);
    // The one member fills the compound from offset 0, so a value is laid out like a plain 8-byte
    // real. Only the type's class tells them apart.
    H5Tinsert(type, "x", 0, H5T_NATIVE_DOUBLE);
    return type;
}

hid_t Array()
{
    const hsize_t two[1] = {2};
    // Two 4-byte reals make one element of 8 bytes, so 12 elements take 96 bytes, just as 12
    // values of type R8 do.
    return H5Tarray_create2(H5T_NATIVE_FLOAT, 1, two);
}

hid_t Enumerated()
{
    // Built on a 4-byte integer, so the element has the width of an I4 but the class of an
    // enumeration. A check of the width alone would let it pass.
    const hid_t type = H5Tenum_create(H5T_NATIVE_INT32);
    const qint32 one = 1;
    H5Tenum_insert(type, "one", &one);
    return type;
}

// A predefined type, copied: the caller closes what it is given.
std::function<hid_t()> Copy(hid_t predefined)
{
    // H5Tclose fails on a predefined type, and StoredAs closes whatever it is given, hence the
    // copy. It is made anew at each run of the case.
    return [=] { return H5Tcopy(predefined); };
}

QByteArray LittleEndian16(quint16 value)
{
    // Low byte first whatever the order of the host, as HDF5 keeps its metadata: 96 gives 60 00
    // and 200 gives C8 00.
    const char bytes[2] = {char(value & 0xff), char(value >> 8)};
    return QByteArray(bytes, 2);
}

} // namespace

// HDF5's checksum of metadata (Jenkins' lookup3), which its library exports.
extern "C" uint32_t H5_checksum_metadata(const void *data, size_t length, uint32_t initial);

namespace {

// Sets the checksum of the version 2 object header (chunk 0) that holds
// byte `at` of `bytes` anew; false when no such header holds it.
bool Rechecksum(QByteArray &bytes, int at)
{
    // The search goes backwards from `at`, so it finds the nearest signature before the changed
    // byte. That may be the header of an object that ends earlier, which the test against `end`
    // below rules out.
    const int start = bytes.lastIndexOf("OHDR", at);
    if (start < 0 || start + 6 > bytes.size())
        return false;
    // The flags follow the 4 bytes of the signature and the version byte. They decide which
    // optional fields come next and how wide the size field is.
    const auto flags = static_cast<unsigned char>(bytes[start + 5]);
    // The times and attribute phase changes, then chunk 0's size.
    int field = start + 6 + ((flags & 0x20) != 0 ? 16 : 0) + ((flags & 0x10) != 0 ? 4 : 0);
    // The two lowest bits give the width of the size field as a power of two: 0, 1, 2 and 3 mean
    // 1, 2, 4 and 8 bytes.
    const int width = 1 << (flags & 3);
    quint64 size = 0;
    // The size is little-endian, so it is gathered from its highest byte down: the bytes 2C 01
    // give 0x012C, that is 300.
    for (int b = width - 1; b >= 0 && field + b < bytes.size(); --b)
        size = (size << 8) | static_cast<unsigned char>(bytes[field + b]);
    // First byte after the header's messages, where its checksum lies. With flags 0x20 and a size
    // of 120, the size field is at start + 22 and one byte wide, so the end is start + 143.
    const qint64 end = qint64(field) + width + qint64(size);
    if (end + 4 > bytes.size() || at >= end)
        return false;
    // The sum covers everything from the signature up to its own place. It must be taken after the
    // bytes were changed, and is stored low byte first in the 4 bytes at `end`.
    const uint32_t sum = H5_checksum_metadata(bytes.constData() + start, size_t(end - start), 0);
    for (int b = 0; b < 4; ++b)
        bytes[int(end) + b] = char((sum >> (8 * b)) & 0xff);
    return true;
}

// The box with CoordinateX stored compact, then its layout message's size
// of 96 bytes changed to `bytes` (its object header's checksum made anew).
bool WriteCompactOfSize(const QString &path, quint16 bytes)
{
    // The data must be compact first: only then do the values lie inside the object header, right
    // behind the size that is to be changed.
    if (!WriteBox(path) || !CHostileCgnsStorage::StoreCompact(path, kCoordinateX))
        return false;
    // The x of the box's nodes: 0, 1, 2 along i, four times.
    QByteArray values;
    for (int n = 0; n < 12; ++n) {
        const double x = n % 3;
        values.append(reinterpret_cast<const char *>(&x), sizeof(x));
    }
    // A version 3 layout message of the compact class, its size, its data.
    const QByteArray message = QByteArray("\x03\x00", 2) + LittleEndian16(96) + values;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = file.readAll();
    // The message is looked for together with its 96 bytes of values, and must occur exactly once.
    // With none or several, the function gives up before it writes, rather than change some other
    // data set.
    const int at = all.indexOf(message);
    if (at < 0 || all.indexOf(message, at + 1) >= 0)
        return false;
    // Skips the version and class bytes. Two bytes replace two, so nothing in the file moves and
    // the other addresses in it stay valid; the values themselves remain 96 bytes.
    all.replace(at + 2, 2, LittleEndian16(bytes));
    // Without a new checksum HDF5 would reject the whole object header, and the wrong size would
    // not be what the case tests. The seek is needed because reading left the position at the
    // file's end.
    return Rechecksum(all, at) && file.seek(0) && file.write(all) == all.size();
}

QString Beside(const QString &path, const QString &name)
{
    // Taken from the folder of the test's file and not from the working directory. Cases that
    // share a folder therefore share a FIFO of the same name, too.
    return QFileInfo(path).absolutePath() + '/' + name;
}

} // namespace

std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsKinds::Zones()
{
    // The common start of the coordinate cases' reasons. It ends in a blank, so what is joined to
    // it must begin with a word.
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base' ");
    const auto kind = [&](const char *stored) {
        return x + QStringLiteral("is damaged: its data of type R8 is stored as %1 of 8 bytes, not as reals")
                       .arg(QLatin1String(stored));
    };
    const QString location = QStringLiteral("GridLocation of boundary condition 'Wall' of zone 'Box' in base 'Base' ");
    const auto held = [&](const char *what) {
        return x + QStringLiteral("holds %1, not the reals (R4 or R8) of a coordinate").arg(QLatin1String(what));
    };
    const QString virtualSet = QStringLiteral(
        "is stored in other datasets or files (an HDF5 virtual dataset), which the program does not read");
    const QString external =
        QStringLiteral("is stored in another file (HDF5 external storage), which the program does not read");
    const QString enumerated = QStringLiteral("ElementConnectivity of section 'Cells' of zone 'Box' in base 'Base' is "
                                              "damaged: its data of type I4 is stored as enumerated values of 4 bytes, "
                                              "not as integers");
    // The box's own x values as integers, 0, 1, 2 four times over, so these cases differ from the
    // plain box in the type and not in the numbers.
    const std::vector<qint32> numbers = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    // Cases on a boundary condition give one reason; those on coordinates and sections give two,
    // which are the same text. The FIFO case makes its FIFO before the data set names it, so
    // whatever opens the name finds the end that is already held open.
    return {
        {"coordinates of type R8 stored as 8-byte integers", StoredAs(kCoordinateX, 12, Copy(H5T_STD_I64LE)),
         kind("integers"), kind("integers")},
        {"coordinates of type R8 stored as opaque values", StoredAs(kCoordinateX, 12, &Opaque),
         kind("opaque values"), kind("opaque values")},
        {"coordinates of type R8 stored as object references", StoredAs(kCoordinateX, 12, Copy(H5T_STD_REF_OBJ)),
         kind("references"), kind("references")},
        {"coordinates of type R8 stored as arrays of two 4-byte reals", StoredAs(kCoordinateX, 12, &Array),
         kind("arrays"), kind("arrays")},
        {"coordinates of type R8 stored as compounds of one real", StoredAs(kCoordinateX, 12, &Compound),
         kind("compound values"), kind("compound values")},
        {"a connectivity of type I4 stored as 4-byte enumerated values",
         StoredAs("/Base/Box/Cells/ElementConnectivity", 16, &Enumerated),
         enumerated, enumerated},
        {"coordinates of the CGNS type I4", Edited([=](const QString &path) {
             return CCgnsNodeEditor::WriteIntegers(path, kCoordinateX, {12}, numbers);
         }),
         held("integers (I4)"), held("integers (I4)")},
        {"coordinates of the CGNS type I8", Edited([=](const QString &path) {
             return CCgnsNodeEditor::WriteLongs(path, kCoordinateX, {12},
                                                std::vector<qint64>(numbers.begin(), numbers.end()));
         }),
         held("integers (I8)"), held("integers (I8)")},
        // HDF5 opens no data set whose compact size passes its header.
        {"compact coordinates whose stored size says 200 bytes for 96",
         [](const QString &path) { return WriteCompactOfSize(path, 200); },
         x + "is damaged: HDF5 cannot open its data: storage size exceeds buffer size",
         x + "is damaged: HDF5 cannot open its data: storage size exceeds buffer size"},
        {"compact coordinates whose stored size says 40 bytes for 96",
         [](const QString &path) { return WriteCompactOfSize(path, 40); },
         x + "is damaged: its compact data is stored in 40 bytes, not the 96 of its 12 values",
         x + "is damaged: its compact data is stored in 40 bytes, not the 96 of its 12 values"},
        {"a condition's GridLocation packed by n-bit",
         Edited([](const QString &path) { return CHostileCgnsStorage::StorePacked(path, kWall + "/GridLocation"); }),
         location + "is compressed with the filter 'nbit' (number 5), which the program does not read"},
        {"a condition's GridLocation in a virtual data set of itself", Edited([](const QString &path) {
             return CHostileCgnsStorage::StoreAsVirtualOfItself(path, kWall + "/GridLocation");
         }),
         location + virtualSet},
        {"a condition's GridLocation in external storage of a FIFO", Edited([](const QString &path) {
             return CHostileCgnsFiles::MakeFifo(Beside(path, "pipe.bin")) &&
                    CHostileCgnsStorage::StoreExternally(path, kWall + "/GridLocation", "pipe.bin");
         }),
         location + external},
        {"a condition's type in a virtual data set of itself",
         Edited([](const QString &path) { return CHostileCgnsStorage::StoreAsVirtualOfItself(path, kWall); }),
         "boundary condition 'Wall' of zone 'Box' in base 'Base' " + virtualSet},
        {"a section's ElementRange in a virtual data set of itself", Edited([](const QString &path) {
             return CHostileCgnsStorage::StoreAsVirtualOfItself(path, "/Base/Box/IhiFaces/ElementRange");
         }),
         "ElementRange of section 'IhiFaces' of zone 'Box' in base 'Base' " + virtualSet,
         "ElementRange of section 'IhiFaces' of zone 'Box' in base 'Base' " + virtualSet},
    };
}

std::vector<CForeignCgnsFiles::SRefused> CHostileCgnsKinds::Refused()
{
    // The same virtual storage as in the cases of Zones, but on the node that tells the zone's
    // type.
    return {
        {"a zone's type in a virtual data set of itself", Edited([](const QString &path) {
             return CHostileCgnsStorage::StoreAsVirtualOfItself(path, "/Base/Box/ZoneType");
         }),
         QStringLiteral("ZoneType of zone 'Box' in base 'Base' is stored in other datasets or files (an HDF5 virtual "
                        "dataset), which the program does not read")},
    };
}

bool CHostileCgnsKinds::AddUserBlock(const QString &path, int bytes, bool newest)
{
    const QString plain = path + ".plain";
    // The original makes way so that the copy can take its name. QFile::rename does not overwrite,
    // so a ".plain" file left at that name makes this fail with the original still in place.
    if (!QFile::rename(path, plain))
        return false;
    QMutexLocker lock(&CGNSAccessMutex());
    bool ok = false;
    // Keeps HDF5 from printing its errors when a call fails, as failure is told by the result. The
    // copy is created from the source's own creation properties with just the user block changed.
    // Closing the target comes before `ok` in its test, so it is closed after a failed copy too,
    // and a failed close counts.
    H5E_BEGIN_TRY
    {
        const hid_t source = H5Fopen(QFile::encodeName(plain).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
        const hid_t creation = source >= 0 ? H5Fget_create_plist(source) : -1;
        const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
        ok = creation >= 0 && H5Pset_userblock(creation, hsize_t(bytes)) >= 0 &&
             (!newest || H5Pset_libver_bounds(access, H5F_LIBVER_LATEST, H5F_LIBVER_LATEST) >= 0);
        const hid_t target =
            ok ? H5Fcreate(QFile::encodeName(path).constData(), H5F_ACC_TRUNC, creation, access) : -1;
        ok = CopyRoot(source, target);
        if (target >= 0)
            ok = H5Fclose(target) >= 0 && ok;
        H5Pclose(access);
        if (creation >= 0)
            H5Pclose(creation);
        if (source >= 0)
            H5Fclose(source);
    }
    H5E_END_TRY;
    // HDF5 is done with both files here; what follows is plain file work that needs no lock.
    lock.unlock();
    // Removed after success and failure alike, so a false result past the rename leaves no
    // original to go back to.
    QFile::remove(plain);
    // The user block holds what its writer put there.
    QFile file(path);
    // The text is 29 characters, so a block of 512 bytes gets 483 zeros behind it and is filled
    // exactly up to the superblock.
    const QByteArray note = QByteArray("user block of the test's own\n").leftJustified(bytes, '\0');
    // ReadWrite keeps the file's contents, where WriteOnly alone would truncate it. The write
    // starts at byte 0 and ends where the superblock begins.
    return ok && file.open(QIODevice::ReadWrite) && file.write(note) == note.size();
}
