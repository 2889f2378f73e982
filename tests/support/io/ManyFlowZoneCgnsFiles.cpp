/*
 * Writes one hexahedron zone through the library, then multiplies it by copying; a count below 1
 * fails before a file is written, and a failed write skips the copying.
 */
#include "support/io/ManyFlowZoneCgnsFiles.h"

#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

bool WriteManyFlowZones(const QString &path, qint64 count)
{
    using Writer = CUnstructuredCgnsWriter;
    return count >= 1 &&
           Writer::WriteZones(path, {Writer::WithField(Writer::FlowZone("z0", {"wall", "far"}), "Pressure", 2)}) &&
           CopyFirstZone(path, count);
}

bool WriteManyBareZones(const QString &path, qint64 count)
{
    using Writer = CUnstructuredCgnsWriter;
    return count >= 1 && Writer::WriteZones(path, {Writer::FlowZone("z0", {"wall", "far"})}) &&
           CopyFirstZone(path, count);
}
