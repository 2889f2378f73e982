#include "support/io/ManyZoneCgnsFiles.h"

#include "io/cgns/file/CCgnsFile.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

#include <QMutexLocker>

#include <hdf5.h>

#include <cgnslib.h>

bool WriteManyStructuredZones(const QString &path, qint64 count)
{
    using Writer = CCgnsWriter;
    Writer::SZone zone = Writer::Named(Writer::Lattice({3, 3, 3}), "z0");
    std::vector<double> density(zone.nodes.size());
    for (size_t n = 0; n < density.size(); ++n)
        density[n] = 1.0 + 0.01 * double(n);
    zone.solutions = {Writer::MakeSolution(
        "FlowSolution", 2, {{"Density", density}, {"Pressure", std::vector<double>(density.size(), 2.0)}})};
    Writer::SBoundaryCondition wall{"wall", CCgnsFile::kPointRange, CCgnsFile::kLocationVertex, {1, 1, 1, 3, 3, 1}};
    wall.type = CGNS_ENUMV(BCWallViscous);
    zone.boundaryConditions = {wall};
    if (!Writer::Write(path, {Writer::MakeBase({zone})}))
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
