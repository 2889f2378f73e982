#pragma once

#include "support/io/CCgnsWriter.h"

#include <QString>

#include <vector>

// Writes a CGNS file with one unstructured zone in base 1 through the CGNS
// library, for reader tests.
class CUnstructuredCgnsWriter
{
public:
    using SSection = CCgnsWriter::SSection;
    using SZone = CCgnsWriter::SZone;

    static bool Write(const QString &path, const SZone &zone,
                      CCgnsWriter::EFormat format = CCgnsWriter::EFormat::Hdf5);
    // The zones in base 1 of a new file.
    static bool WriteZones(const QString &path, const std::vector<SZone> &zones);

    // A unit-cube hexahedron moved by the offset whose first faces, one per
    // boundary condition (at most six), form the QUAD_4 section "Faces";
    // condition n covers face n and is typed UserDefined, so that its name
    // tells walls.
    static SZone FlowZone(const QByteArray &name, const std::vector<QByteArray> &boundaries,
                          const DVector3D &offset = DVector3D());
    // The two tetrahedra of TwoTetrahedra, whose outer faces, one per
    // boundary condition (at most six), form the TRI_3 section "Faces",
    // conditions typed as FlowZone's: the same patches on another mesh.
    static SZone TetrahedralFlowZone(const QByteArray &name, const std::vector<QByteArray> &boundaries);
    // A point cloud: one NODE section holding every node.
    static SZone PointZone(const QByteArray &name, const std::vector<DVector3D> &nodes);
    // The zone with one more flow solution holding a field of ones at the
    // vertices (GridLocation 2) or at the cell centres (3).
    static SZone WithField(SZone zone, const QByteArray &field, int location,
                           const QByteArray &solution = "FlowSolution");

    // Unit-cube hexahedron, nodes in CGNS order.
    static SZone Hexahedron();
    // Two tetrahedra sharing the face (2, 3, 4).
    static SZone TwoTetrahedra();
    // A pyramid and a tetrahedron in one MIXED cell section "fluid", after
    // the boundary sections "wall" (the pyramid's base), "inlet" (MIXED,
    // two triangles) and "Outlet".
    static SZone MixedSections();
    // `tetrahedra` tetrahedra in one section "Large" over `nodes` nodes,
    // their node numbers spread over the zone, the first cell's starting at
    // the last node. The defaults are large enough for the reads straight
    // from the file.
    static SZone LargeTetrahedra(qint64 nodes = 140001, qint64 tetrahedra = 600001);
    // A zone of LargeTetrahedra with about the fewest tetrahedra whose
    // connectivity is read straight from the file.
    static SZone RunTetrahedra(const QByteArray &name, qint64 nodes = 140001);
};
