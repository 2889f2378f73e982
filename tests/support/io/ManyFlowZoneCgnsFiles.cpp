#include "support/io/ManyFlowZoneCgnsFiles.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

#include <QMutexLocker>

#include <hdf5.h>

bool WriteManyFlowZones(const QString &path, qint64 count)
{
    using Writer = CUnstructuredCgnsWriter;
    if (count < 1 || !Writer::WriteZones(path, {Writer::WithField(Writer::FlowZone("z0", {"wall", "far"}), "Pressure", 2)}))
        return false;
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool copied = true;
    for (qint64 n = 1; copied && n < count; ++n)
        copied = CopyNode(file, "/Base", "z0", "z" + QByteArray::number(n));
    return H5Fclose(file) >= 0 && copied;
}
