/*
 * Changes single nodes of an existing CGNS file in place: their type, shape, data, names, links
 * and storage. Edits of a node's content go through Rewrite and edits that need its parent through
 * EditNode, both on the CGIO layer, while the storage edits further down call HDF5 directly and so
 * need a file in that format. Each edit opens the file for itself, and its library calls run under
 * the shared CGNS mutex.
 */
#include "support/io/CCgnsNodeEditor.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CgnsNodeCopy.h"
#include "support/io/CgnsNodeText.h"

#include <QFile>
#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>
#include <hdf5.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Gives the node its new type and shape first, because the data is then written by the type and
// shape the node has. The caller's buffer must hold the product of the dims: {2, 3} needs 6
// values. With null data the node is only declared and no values are written.
bool Rewrite(const QString &path, const QByteArray &node, const char *type, const std::vector<qint64> &dims,
             const void *data)
{
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CG_OK)
        return false;
    const std::vector<cgsize_t> sizes(dims.begin(), dims.end());
    double root = 0;
    double id = 0;
    const bool ok = cgio_get_root_id(file, &root) == CG_OK &&
                    cgio_get_node_id(file, root, node.constData(), &id) == CG_OK &&
                    cgio_set_dimensions(file, id, CgnsNodeText(type).constData(), static_cast<int>(sizes.size()),
                                        sizes.data()) == CG_OK &&
                    (data == nullptr || cgio_write_all_data(file, id, data) == CG_OK);
    // Closing stands first in the condition, so the file is closed even when an earlier step
    // failed.
    return cgio_close_file(file) == CG_OK && ok;
}

// Opens the file for changes and runs the edit on the node at the absolute
// path and its parent.
bool EditNode(const QString &path, const QByteArray &node, const std::function<bool(int, double, double)> &edit)
{
    const int slash = node.lastIndexOf('/');
    // A node right below the root has its slash at 0 and is refused; /Base/Zone splits at 5 into
    // the parent /Base and the name Zone.
    if (slash <= 0)
        return false;
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CG_OK)
        return false;
    double root = 0;
    double parent = 0;
    double id = 0;
    const bool ok = cgio_get_root_id(file, &root) == CG_OK &&
                    cgio_get_node_id(file, root, node.left(slash).constData(), &parent) == CG_OK &&
                    cgio_get_node_id(file, parent, node.mid(slash + 1).constData(), &id) == CG_OK &&
                    edit(file, parent, id);
    return cgio_close_file(file) == CG_OK && ok;
}

} // namespace

bool CCgnsNodeEditor::WriteIntegers(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                                    const std::vector<qint32> &values)
{
    return Rewrite(path, node, "I4", dims, values.data());
}

bool CCgnsNodeEditor::WriteLongs(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                                 const std::vector<qint64> &values)
{
    return Rewrite(path, node, "I8", dims, values.data());
}

bool CCgnsNodeEditor::WriteFloats(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                                  const std::vector<float> &values)
{
    return Rewrite(path, node, "R4", dims, values.data());
}

bool CCgnsNodeEditor::RenameNode(const QString &path, const QByteArray &node, const QByteArray &name)
{
    return EditNode(path, node, [&](int file, double parent, double id) {
        return cgio_set_name(file, parent, id, CgnsNodeText(name).constData()) == CG_OK;
    });
}

bool CCgnsNodeEditor::RelabelNode(const QString &path, const QByteArray &node, const QByteArray &label)
{
    return EditNode(path, node, [&](int file, double, double id) {
        return cgio_set_label(file, id, CgnsNodeText(label).constData()) == CG_OK;
    });
}

// MT is the CGNS type of a node without data, so the node, its label and its children stay while
// its values go.
bool CCgnsNodeEditor::ClearData(const QString &path, const QByteArray &node)
{
    return Rewrite(path, node, "MT", {}, nullptr);
}

bool CCgnsNodeEditor::RemoveNode(const QString &path, const QByteArray &node)
{
    return EditNode(path, node,
                    [](int file, double parent, double id) { return cgio_delete_node(file, parent, id) == CG_OK; });
}

// Folds the start offsets back into the connectivity. Polygon and polyhedron sections get each
// element's count in front of its numbers; other sections keep the numbers alone. Offsets {0, 4,
// 7} with the numbers 1 to 7 become {4, 1, 2, 3, 4, 3, 5, 6, 7} when counted.
bool CCgnsNodeEditor::WriteThreeXLayout(const QString &path, const QByteArray &section)
{
    std::vector<qint32> header(2, 0);
    std::vector<qint64> offsets;
    std::vector<qint64> numbers;
    {
        // This scope ends the read-only opening and frees the mutex before RemoveNode and
        // WriteIntegers, which lock it and open the file themselves.
        QMutexLocker lock(&CGNSAccessMutex());
        int file = -1;
        if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file) != CG_OK)
            return false;
        // Reads a one-dimensional integer node as 64 bits wide, whichever of I4 or I8 it is stored
        // in; another type or rank fails.
        const auto readLongs = [file](double root, const QByteArray &node, std::vector<qint64> &values) {
            double id = 0;
            int rank = 0;
            cgsize_t dims[12] = {};
            if (cgio_get_node_id(file, root, node.constData(), &id) != CG_OK ||
                cgio_get_dimensions(file, id, &rank, dims) != CG_OK || rank != 1)
                return false;
            char type[CGIO_MAX_DATATYPE_LENGTH + 1] = {};
            values.resize(static_cast<size_t>(dims[0]));
            if (cgio_get_data_type(file, id, type) != CG_OK)
                return false;
            if (std::string(type) == "I8")
                return cgio_read_all_data(file, id, values.data()) == CG_OK;
            std::vector<qint32> narrow(values.size());
            if (std::string(type) != "I4" || cgio_read_all_data(file, id, narrow.data()) != CG_OK)
                return false;
            std::copy(narrow.begin(), narrow.end(), values.begin());
            return true;
        };
        double root = 0;
        double id = 0;
        const bool ok = cgio_get_root_id(file, &root) == CG_OK &&
                        cgio_get_node_id(file, root, section.constData(), &id) == CG_OK &&
                        cgio_read_all_data(file, id, header.data()) == CG_OK &&
                        readLongs(root, section + "/ElementStartOffset", offsets) &&
                        readLongs(root, section + "/ElementConnectivity", numbers);
        if (cgio_close_file(file) != CG_OK || !ok || offsets.empty())
            return false;
    }
    std::vector<qint32> stored;
    const bool counted = header[0] == CGNS_ENUMV(NGON_n) || header[0] == CGNS_ENUMV(NFACE_n);
    // Element e spans offsets[e] to offsets[e + 1], so n + 1 offsets describe n elements and a
    // single offset gives none.
    for (size_t e = 0; e + 1 < offsets.size(); ++e) {
        if (counted)
            stored.push_back(static_cast<qint32>(offsets[e + 1] - offsets[e]));
        for (qint64 n = offsets[e]; n < offsets[e + 1]; ++n)
            stored.push_back(static_cast<qint32>(numbers[static_cast<size_t>(n)]));
    }
    return RemoveNode(path, section + "/ElementStartOffset") &&
           WriteIntegers(path, section + "/ElementConnectivity", {qint64(stored.size())}, stored);
}

// Sets only the type and shape, so the node declares data that this call does not write.
bool CCgnsNodeEditor::DeclareReals(const QString &path, const QByteArray &node, const std::vector<qint64> &dims)
{
    return Rewrite(path, node, "R8", dims, nullptr);
}

bool CCgnsNodeEditor::DeclareLongs(const QString &path, const QByteArray &node, const std::vector<qint64> &dims)
{
    return Rewrite(path, node, "I8", dims, nullptr);
}

// EditNode resolves the parent as its node, so the parent must itself lie below another named
// node: /Base/Zone works, /Base returns false.
bool CCgnsNodeEditor::AddNode(const QString &path, const QByteArray &parent, const QByteArray &name,
                              const QByteArray &label)
{
    return EditNode(path, parent, [&](int file, double, double id) {
        double child = 0;
        return cgio_create_node(file, id, CgnsNodeText(name).constData(), &child) == CG_OK &&
               cgio_set_label(file, child, CgnsNodeText(label).constData()) == CG_OK;
    });
}

bool CCgnsNodeEditor::LinkToFile(const QString &path, const QByteArray &node, const QString &targetPath,
                                 const QByteArray &target)
{
    const QByteArray name = node.mid(node.lastIndexOf('/') + 1);
    // The old node goes first because the link takes its name under the same parent; if the link
    // then fails, the node is gone.
    return EditNode(path, node, [&](int file, double parent, double id) {
        double link = 0;
        return cgio_delete_node(file, parent, id) == CG_OK &&
               cgio_create_link(file, parent, CgnsNodeText(name).constData(), targetPath.toUtf8().constData(),
                                target.constData(), &link) == CG_OK;
    });
}

namespace {

// The unknown filter's work: none, the chunk passes as it is.
size_t PassChunk(unsigned, size_t, const unsigned[], size_t bytes, size_t *, void **)
{
    // HDF5 takes the result as the chunk's new size and zero as a failure.
    return bytes;
}

// The unknown filter under the name.
constexpr H5Z_class2_t PassingFilter(const char *name)
{
    return {H5Z_CLASS_T_VERS, H5Z_filter_t(CCgnsNodeEditor::kUnknownFilter), 1, 1, name, nullptr, nullptr, PassChunk};
}

// Both classes share one filter number and differ in name alone, so a single unregistering serves
// either.
const H5Z_class2_t kUnknownFilterClass = PassingFilter(CCgnsNodeEditor::kUnknownFilterName);
const H5Z_class2_t kControlNamedFilterClass = PassingFilter(CCgnsNodeEditor::kControlNamedFilterName);

bool IsUnknown(CCgnsNodeEditor::EFilter filter)
{
    using F = CCgnsNodeEditor::EFilter;
    return filter == F::Unknown || filter == F::OptionalUnknown || filter == F::ControlNamed;
}

} // namespace

// Reads the whole dataset into memory, deletes it and writes it back under the same name in chunks
// with the chosen filter. The type and space are taken from the old dataset, so values and shape
// do not change.
bool CCgnsNodeEditor::StoreCompressed(const QString &path, const QByteArray &node, EFilter filter,
                                      const std::vector<qint64> &chunk)
{
    QMutexLocker lock(&CGNSAccessMutex());
    // CGNS keeps a node's values in a dataset called data, with a leading space, inside the node's
    // HDF5 group.
    const QByteArray name = node + "/ data";
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool ok = false;
    const hid_t set = H5Dopen2(file, name.constData(), H5P_DEFAULT);
    if (set >= 0) {
        const hid_t type = H5Dget_type(set);
        const hid_t space = H5Dget_space(set);
        hsize_t dims[8] = {};
        const int rank = H5Sget_simple_extent_dims(space, dims, nullptr);
        std::vector<char> data(static_cast<size_t>(H5Sget_simple_extent_npoints(space)) * H5Tget_size(type));
        ok = rank > 0 && rank <= 8 && H5Dread(set, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, data.data()) >= 0;
        H5Dclose(set);
        // The link must go before a new dataset can take the name; from here on the values exist
        // only in memory.
        if (ok && H5Ldelete(file, name.constData(), H5P_DEFAULT) >= 0) {
            hsize_t chunks[8] = {};
            // Without a given chunk each side is the extent capped at 65536: {100000, 10} is
            // stored in chunks of {65536, 10}. HDF5 rejects a chunk larger than a fixed extent.
            for (int d = 0; d < rank; ++d)
                chunks[d] = chunk.empty() ? std::min<hsize_t>(dims[d], 1 << 16) : hsize_t(chunk.at(size_t(d)));
            const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
            ok = (chunk.empty() || chunk.size() == size_t(rank)) && H5Pset_chunk(creation, rank, chunks) >= 0;
            // Filters run in the order they are added, so shuffle precedes the deflate that the
            // last branch adds.
            if (filter == EFilter::ShuffleDeflate)
                H5Pset_shuffle(creation);
            if (ok && filter == EFilter::Checksum)
                ok = H5Pset_fletcher32(creation) >= 0;
            else if (ok && IsUnknown(filter))
                ok = H5Zregister(filter == EFilter::ControlNamed ? &kControlNamedFilterClass
                                                                 : &kUnknownFilterClass) >= 0 &&
                     H5Pset_filter(creation, kUnknownFilter,
                                   filter == EFilter::OptionalUnknown ? H5Z_FLAG_OPTIONAL : H5Z_FLAG_MANDATORY, 0,
                                   nullptr) >= 0;
            else if (ok)
                H5Pset_deflate(creation, 6);
            const hid_t copy =
                ok ? H5Dcreate2(file, name.constData(), type, space, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
            ok = copy >= 0 && H5Dwrite(copy, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, data.data()) >= 0;
            if (copy >= 0)
                H5Dclose(copy);
            H5Pclose(creation);
        } else {
            ok = false;
        }
        H5Sclose(space);
        H5Tclose(type);
    }
    // The return tests ok last, so an unknown filter is unregistered even after an earlier
    // failure.
    ok = H5Fclose(file) >= 0 && ok;
    // Once the file is closed, the filter goes: HDF5 no longer has it.
    return (!IsUnknown(filter) || H5Zunregister(kUnknownFilter) >= 0) && ok;
}

bool CCgnsNodeEditor::WriteText(const QString &path, const QByteArray &node, const QByteArray &text)
{
    return Rewrite(path, node, "C1", {text.size()}, text.constData());
}

// Finds through HDF5 where the first chunk lies in the file, closes the file, then changes one
// byte there by plain file access. A chunk at 4096 is changed at byte 4099.
bool CCgnsNodeEditor::DamageFirstChunk(const QString &path, const QByteArray &node)
{
    haddr_t address = HADDR_UNDEF;
    {
        QMutexLocker lock(&CGNSAccessMutex());
        const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
        if (file < 0)
            return false;
        const hid_t set = H5Dopen2(file, (node + "/ data").constData(), H5P_DEFAULT);
        const hid_t space = set >= 0 ? H5Dget_space(set) : -1;
        hsize_t offset[8] = {};
        unsigned mask = 0;
        hsize_t size = 0;
        if (space >= 0 && H5Dget_chunk_info(set, space, 0, offset, &mask, &address, &size) < 0)
            address = HADDR_UNDEF;
        H5Sclose(space);
        H5Dclose(set);
        H5Fclose(file);
    }
    QFile file(path);
    if (address == HADDR_UNDEF || !file.open(QIODevice::ReadWrite) || !file.seek(qint64(address) + 3))
        return false;
    char byte = 0;
    // Reading moved the position on by one, hence the second seek. The exclusive or with a nonzero
    // value changes whatever byte was there, and a second call restores it.
    return file.getChar(&byte) && file.seek(qint64(address) + 3) && file.putChar(char(byte ^ 0x5a));
}

// Copies the root's attributes and links into a new file that then takes the old one's place.
// Space that deleted objects left in the old file is not carried over.
bool CCgnsNodeEditor::Repack(const QString &path)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const QByteArray name = QFile::encodeName(path);
    const QByteArray copyName = name + ".repacked";
    const hid_t file = H5Fopen(name.constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
    if (file < 0)
        return false;
    const hid_t creation = H5Fget_create_plist(file);
    const hid_t access = H5Fget_access_plist(file);
    hid_t copy = H5Fcreate(copyName.constData(), H5F_ACC_TRUNC, creation, access);
    bool ok = copy >= 0;
    if (ok) {
        const hid_t root = H5Gopen2(file, "/", H5P_DEFAULT);
        hid_t copyRoot = H5Gopen2(copy, "/", H5P_DEFAULT);
        ok = H5Aiterate2(root, H5_INDEX_CRT_ORDER, H5_ITER_INC, nullptr, CopyAttributeTo, &copyRoot) >= 0 &&
             H5Literate(root, H5_INDEX_CRT_ORDER, H5_ITER_INC, nullptr, CopyLinkTo, &copy) >= 0;
        H5Gclose(copyRoot);
        H5Gclose(root);
        ok = H5Fclose(copy) >= 0 && ok;
    }
    H5Pclose(access);
    H5Pclose(creation);
    ok = H5Fclose(file) >= 0 && ok;
    // Both files are closed by now. The rename replaces the original in one step, and only after
    // the copy succeeded, so a failed copy leaves the original as it was.
    return ok && ::rename(copyName.constData(), name.constData()) == 0;
}

bool CCgnsNodeEditor::HardLink(const QString &path, const QByteArray &node, const QByteArray &link)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    const bool ok = H5Lcreate_hard(file, node.constData(), file, link.constData(), H5P_DEFAULT, H5P_DEFAULT) >= 0;
    return H5Fclose(file) >= 0 && ok;
}

bool CCgnsNodeEditor::OverwriteReals(const QString &path, const QByteArray &node, const std::vector<double> &values)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool ok = false;
    const hid_t data = H5Dopen2(file, (node + "/ data").constData(), H5P_DEFAULT);
    if (data >= 0) {
        const hid_t space = H5Dget_space(data);
        const hid_t type = H5Dget_type(data);
        // The count must match and the stored type must be the native double; H5Tequal gives a
        // negative number on error, hence the comparison with 0.
        ok = H5Sget_simple_extent_npoints(space) == hssize_t(values.size()) &&
             H5Tequal(type, H5T_NATIVE_DOUBLE) > 0 &&
             H5Dwrite(data, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
        H5Tclose(type);
        H5Sclose(space);
        H5Dclose(data);
    }
    return H5Fclose(file) >= 0 && ok;
}

// Changes only the HDF5 path; the node's name attribute keeps its old text.
bool CCgnsNodeEditor::MoveLink(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    const bool ok = H5Lmove(file, from.constData(), file, to.constData(), H5P_DEFAULT, H5P_DEFAULT) >= 0;
    return H5Fclose(file) >= 0 && ok;
}

// The reverse of MoveLink: the name attribute changes and the HDF5 path stays.
bool CCgnsNodeEditor::WriteNodeName(const QString &path, const QByteArray &node, const QByteArray &name)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool ok = false;
    const hid_t group = H5Gopen2(file, node.constData(), H5P_DEFAULT);
    if (group >= 0) {
        const hid_t attribute = H5Aopen(group, "name", H5P_DEFAULT);
        if (attribute >= 0) {
            const hid_t type = H5Aget_type(attribute);
            // The attribute's size is fixed, so the text is padded with zeros or cut to it: with 8
            // bytes, Zone gets 4 zeros and a name of 10 letters loses 2.
            QByteArray text(int(H5Tget_size(type)), '\0');
            text.replace(0, qMin(name.size(), text.size()), name.left(text.size()));
            ok = H5Awrite(attribute, type, text.constData()) >= 0;
            H5Tclose(type);
            H5Aclose(attribute);
        }
        H5Gclose(group);
    }
    return H5Fclose(file) >= 0 && ok;
}

// Rebuilds the group as one whose links have no recorded creation order. That property is fixed
// when a group is made, so a new group takes over the attributes and links, then the name.
bool CCgnsNodeEditor::DropCreationOrder(const QString &path, const QByteArray &node)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    const QByteArray moved = node + " unordered";
    const hid_t from = H5Gopen2(file, node.constData(), H5P_DEFAULT);
    hid_t to = H5Gcreate2(file, moved.constData(), H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
    // The names are gathered first: the walk may not change the group.
    std::vector<QByteArray> names;
    const auto gather = [](hid_t, const char *name, const H5L_info_t *, void *list) {
        static_cast<std::vector<QByteArray> *>(list)->emplace_back(name);
        return herr_t(0);
    };
    // Attributes belong to the group object and have to be copied, while the links can be moved.
    bool ok = from >= 0 && to >= 0 &&
              H5Aiterate2(from, H5_INDEX_NAME, H5_ITER_INC, nullptr, CopyAttributeTo, &to) >= 0 &&
              H5Literate(from, H5_INDEX_NAME, H5_ITER_INC, nullptr, gather, &names) >= 0;
    for (const QByteArray &name : names)
        ok = ok && H5Lmove(from, name.constData(), to, name.constData(), H5P_DEFAULT, H5P_DEFAULT) >= 0;
    for (const hid_t group : {from, to}) {
        if (group >= 0)
            H5Gclose(group);
    }
    // The emptied group goes first to free its path: /Base/Zone is deleted, then "/Base/Zone
    // unordered" takes its place. After an earlier failure neither happens.
    ok = ok && H5Ldelete(file, node.constData(), H5P_DEFAULT) >= 0 &&
         H5Lmove(file, moved.constData(), file, node.constData(), H5P_DEFAULT, H5P_DEFAULT) >= 0;
    return H5Fclose(file) >= 0 && ok;
}
