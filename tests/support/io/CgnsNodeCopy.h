#pragma once

// Copies of a CGNS node made through HDF5, for files of many siblings.
#include "io/gridio/CGridIO.h"

#include <QByteArray>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <hdf5.h>

#include <algorithm>
#include <functional>
#include <vector>

// H5Aiterate2's callback that copies the attribute `name` of `from` to the
// object *`to` (an hid_t).
inline herr_t CopyAttributeTo(hid_t from, const char *name, const H5A_info_t *, void *to)
{
    const hid_t attribute = H5Aopen(from, name, H5P_DEFAULT);
    const hid_t type = H5Aget_type(attribute);
    const hid_t space = H5Aget_space(attribute);
    std::vector<char> value(size_t(std::max<hssize_t>(1, H5Sget_simple_extent_npoints(space))) * H5Tget_size(type));
    const hid_t copy = H5Acreate2(*static_cast<hid_t *>(to), name, type, space, H5P_DEFAULT, H5P_DEFAULT);
    const bool ok = attribute >= 0 && copy >= 0 && H5Aread(attribute, type, value.data()) >= 0 &&
                    H5Awrite(copy, type, value.data()) >= 0;
    H5Aclose(copy);
    H5Sclose(space);
    H5Tclose(type);
    H5Aclose(attribute);
    return ok ? 0 : -1;
}

// H5Literate's callback that copies what the link `name` of `from` leads to
// into the group *`to` (an hid_t), under the same name.
inline herr_t CopyLinkTo(hid_t from, const char *name, const H5L_info_t *, void *to)
{
    return H5Ocopy(from, name, *static_cast<hid_t *>(to), name, H5P_DEFAULT, H5P_DEFAULT) >= 0 ? 0 : -1;
}

// Copies the HDF5 group of a CGNS node to a sibling named `name`, whose
// node name (its "name" attribute) it becomes: the library takes minutes
// to write 100,000 sibling nodes, checking each new name against all.
inline bool CopyNode(hid_t file, const QByteArray &parent, const QByteArray &from, const QByteArray &name)
{
    const QByteArray to = parent + '/' + name;
    if (H5Ocopy(file, (parent + '/' + from).constData(), file, to.constData(), H5P_DEFAULT, H5P_DEFAULT) < 0)
        return false;
    const hid_t group = H5Gopen2(file, to.constData(), H5P_DEFAULT);
    if (group < 0)
        return false;
    bool written = false;
    const hid_t attribute = H5Aopen(group, "name", H5P_DEFAULT);
    if (attribute >= 0) {
        const hid_t type = H5Aget_type(attribute);
        QByteArray text(int(H5Tget_size(type)), '\0');
        text.replace(0, qMin(name.size(), text.size()), name.left(text.size()));
        written = H5Awrite(attribute, type, text.constData()) >= 0;
        H5Tclose(type);
        H5Aclose(attribute);
    }
    H5Gclose(group);
    return written;
}


// Copies the root of the file `source` (its attributes, and what its links
// lead to, in creation order) into the root of the file `target`.
inline bool CopyRoot(hid_t source, hid_t target)
{
    const hid_t from = source >= 0 ? H5Gopen2(source, "/", H5P_DEFAULT) : -1;
    hid_t to = target >= 0 ? H5Gopen2(target, "/", H5P_DEFAULT) : -1;
    hsize_t index = 0;
    bool ok = from >= 0 && to >= 0 && H5Aiterate2(from, H5_INDEX_NAME, H5_ITER_INC, &index, CopyAttributeTo, &to) >= 0;
    index = 0;
    ok = ok && H5Literate(from, H5_INDEX_CRT_ORDER, H5_ITER_INC, &index, CopyLinkTo, &to) >= 0;
    for (const hid_t group : {from, to}) {
        if (group >= 0)
            H5Gclose(group);
    }
    return ok;
}

// Copies the node `from` of the parent (an HDF5 path, "/Base/Zone") in the
// file to siblings named name(1), ..., name(count - 1), in that order.
inline bool CopyToSiblings(const QString &path, const QByteArray &parent, const QByteArray &from, qint64 count,
                           const std::function<QByteArray(qint64)> &name)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool copied = true;
    for (qint64 n = 1; copied && n < count; ++n)
        copied = CopyNode(file, parent, from, name(n));
    return H5Fclose(file) >= 0 && copied;
}

// Makes the base "Base" of the file hold `count` zones "z0", "z1", …: its
// zone "z0" copied to each of the others.
inline bool CopyFirstZone(const QString &path, qint64 count)
{
    return CopyToSiblings(path, "/Base", "z0", count, [](qint64 n) { return "z" + QByteArray::number(n); });
}
