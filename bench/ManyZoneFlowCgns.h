#pragma once

// The files of the many-zone first-draw benchmark and the CGNS library's
// own read of them, the baseline it prints: one base of `count` zones
// "z0", "z1", … that each carry a vertex field "Pressure". The library
// writes the first zone; the others are copies of its HDF5 group
// (CopyFirstZone), laid out as the library lays out its zones.
#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>

#include <cgnslib.h>
#include <hdf5.h>

#include <vector>

// Structured zones of 20 × 20 × 20 vertices; small ones of 5 × 5 × 5.
constexpr qint64 kStructuredSide = 20;
constexpr qint64 kSmallStructuredSide = 5;
// Unstructured zones of this many vertices, two HEXA_8 over the first 12.
constexpr qint64 kUnstructuredVertices = 43690;

// The vertex field of a zone of `vertices` vertices.
inline CCgnsWriter::SSolution PressureAtVertices(qint64 vertices)
{
    std::vector<double> pressure(static_cast<size_t>(vertices));
    for (size_t n = 0; n < pressure.size(); ++n)
        pressure[n] = 1.0 + 0.001 * double(n);
    return CCgnsWriter::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}});
}

inline bool WriteStructuredFlowZones(const QString &path, qint64 count, qint64 side = kStructuredSide)
{
    CCgnsWriter::SZone zone = CCgnsWriter::Named(CCgnsWriter::Lattice({side, side, side}), "z0");
    zone.solutions = {PressureAtVertices(side * side * side)};
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({zone})}) && CopyFirstZone(path, count);
}

// Makes the coordinate arrays of zone "z0" chunked arrays none of whose
// chunks was ever written (each reads as the fill value 0).
inline bool UnwriteCoordinates(const QString &path)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool ok = true;
    for (const char *axis : {"CoordinateX", "CoordinateY", "CoordinateZ"}) {
        const QByteArray name = QByteArrayLiteral("/Base/z0/GridCoordinates/") + axis + "/ data";
        const hsize_t dims[1] = {hsize_t(kUnstructuredVertices)};
        const hsize_t chunk[1] = {4096};
        const hid_t space = H5Screate_simple(1, dims, nullptr);
        const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
        ok = ok && H5Ldelete(file, name.constData(), H5P_DEFAULT) >= 0 && H5Pset_chunk(creation, 1, chunk) >= 0;
        const hid_t set =
            ok ? H5Dcreate2(file, name.constData(), H5T_IEEE_F64LE, space, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
        ok = ok && set >= 0;
        if (set >= 0)
            H5Dclose(set);
        H5Pclose(creation);
        H5Sclose(space);
    }
    return H5Fclose(file) >= 0 && ok;
}

// Unstructured zones of kUnstructuredVertices vertices and two HEXA_8;
// with `unwritten`, their coordinates lie in chunks never written.
inline bool WriteUnstructuredFlowZones(const QString &path, qint64 count, bool unwritten)
{
    CCgnsWriter::SZone zone;
    zone.name = "z0";
    zone.nodes.reserve(size_t(kUnstructuredVertices));
    for (qint64 n = 0; n < kUnstructuredVertices; ++n)
        zone.nodes.push_back(DVector3D{double(n % 3), double((n / 3) % 2), double((n / 6) % 2) + double(n / 12)});
    // Two hexahedra stacked along z: vertices 1 .. 12 (1-based).
    zone.sections = {{"Hexa", CGNS_ENUMV(HEXA_8), 2, {1, 2, 5, 4, 7, 8, 11, 10, 2, 3, 6, 5, 8, 9, 12, 11}}};
    zone.solutions = {PressureAtVertices(kUnstructuredVertices)};
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({zone})}) && (!unwritten || UnwriteCoordinates(path)) &&
           CopyFirstZone(path, count);
}

// The library's read of every zone through its mid-level interface: open,
// each zone's size, its three coordinates and its field "Pressure" read
// whole as doubles, close; its seconds, -1 when a call fails.
inline double LibraryReadEveryZone(const QString &path)
{
    QMutexLocker lock(&CGNSAccessMutex());
    QElapsedTimer timer;
    timer.start();
    int file = -1;
    if (cg_open(QFile::encodeName(path).constData(), CG_MODE_READ, &file) != CG_OK)
        return -1.0;
    int zones = 0;
    bool ok = cg_nzones(file, 1, &zones) == CG_OK && zones > 0;
    std::vector<double> values;
    for (int z = 1; ok && z <= zones; ++z) {
        char name[33] = {};
        cgsize_t size[9] = {};
        CGNS_ENUMT(ZoneType_t) type = CGNS_ENUMV(ZoneTypeNull);
        ok = cg_zone_read(file, 1, z, name, size) == CG_OK && cg_zone_type(file, 1, z, &type) == CG_OK;
        if (!ok)
            break;
        cgsize_t first[3] = {1, 1, 1};
        cgsize_t last[3] = {size[0], 1, 1};
        cgsize_t vertices = size[0];
        if (type == CGNS_ENUMV(Structured)) {
            last[1] = size[1];
            last[2] = size[2];
            vertices = size[0] * size[1] * size[2];
        }
        values.resize(size_t(vertices));
        for (const char *axis : {"CoordinateX", "CoordinateY", "CoordinateZ"})
            ok = ok && cg_coord_read(file, 1, z, axis, CGNS_ENUMV(RealDouble), first, last, values.data()) == CG_OK;
        ok = ok && cg_field_read(file, 1, z, 1, "Pressure", CGNS_ENUMV(RealDouble), first, last, values.data()) ==
                       CG_OK;
    }
    return cg_close(file) == CG_OK && ok ? timer.nsecsElapsed() * 1e-9 : -1.0;
}
