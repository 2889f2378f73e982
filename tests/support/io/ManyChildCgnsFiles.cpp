/*
 * Writes a one-hexahedron file with a cell field, then adds many sibling nodes that hold no data.
 * The first sibling is made through the library's node interface, and the others are HDF5 copies
 * of it with their names rewritten. The file is therefore opened twice in turn, under one hold of
 * the CGNS lock.
 */
#include "support/io/ManyChildCgnsFiles.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CgnsNodeText.h"
#include "support/io/CgnsNodeCopy.h"

#include <QMutexLocker>

#include <cgns_io.h>
#include <hdf5.h>

namespace
{

// Adds the UserDefinedData_t node "u0" to the zone, or the Family_t node
// "u0" to the base (`families`), through the library's node interface,
// then `count` - 1 copies of it through HDF5.
bool AddChildren(const QString &path, bool families, qint64 count)
{
    const QByteArray parent = families ? "/Base" : "/Base/Zone";
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    double root = 0.0;
    double zone = 0.0;
    double child = 0.0;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CGIO_ERR_NONE)
        return false;
    // The parent is looked up by path from the root, and the new node gets its label here because
    // the copies take it over.
    const bool made = cgio_get_root_id(file, &root) == CGIO_ERR_NONE &&
                      cgio_get_node_id(file, root, parent.constData(), &zone) == CGIO_ERR_NONE &&
                      cgio_create_node(file, zone, CgnsNodeText("u0").constData(), &child) == CGIO_ERR_NONE &&
                      cgio_set_label(file, child,
                                     CgnsNodeText(families ? "Family_t" : "UserDefinedData_t").constData()) ==
                          CGIO_ERR_NONE;
    // The close comes before the test of `made`, so the file is released on failure too, and HDF5
    // opens it only after the library has let go.
    if (cgio_close_file(file) != CGIO_ERR_NONE || !made)
        return false;
    const hid_t hdf5 = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (hdf5 < 0)
        return false;
    bool copied = true;
    // Node "u0" exists already, so count = 3 adds u1 and u2, and a count of 1 or less adds none.
    for (qint64 n = 1; copied && n < count; ++n)
        copied = CopyNode(hdf5, parent, "u0", "u" + QByteArray::number(n));
    return H5Fclose(hdf5) >= 0 && copied;
}

} // namespace

bool WriteManyUnusedChildren(const QString &path, bool families, qint64 count)
{
    using Writer = CUnstructuredCgnsWriter;
    return Writer::Write(path, Writer::WithField(Writer::Hexahedron(), "Pressure", 2)) &&
           AddChildren(path, families, count);
}
