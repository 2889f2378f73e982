/*
 * Builds one lattice zone with two vertex fields and a wall condition, writes it through the
 * library and copies it until the base holds the requested number of zones.
 */
#include "support/io/ManyZoneCgnsFiles.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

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
    // The range runs from node (1,1,1) to node (3,3,1), so k stays 1 and the wall covers nine
    // nodes.
    Writer::SBoundaryCondition wall{"wall", CCgnsFile::kPointRange, CCgnsFile::kLocationVertex, {1, 1, 1, 3, 3, 1}};
    wall.type = CGNS_ENUMV(BCWallViscous);
    zone.boundaryConditions = {wall};
    return Writer::Write(path, {Writer::MakeBase({zone})}) && CopyFirstZone(path, count);
}
