#pragma once

// Copies of a CGNS node made through HDF5, for files of many siblings.
#include "io/gridio/CGridIO.h"

#include <QByteArray>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <hdf5.h>

#include <functional>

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
