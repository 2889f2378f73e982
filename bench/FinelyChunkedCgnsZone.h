#pragma once

// The CGNS file of the chunk-check benchmarks: one unstructured zone of
// many vertices whose arrays may lie in deflated chunks of a few values,
// and the CGNS library's own read of its arrays, the baseline each prints.
#include "io/gridio/CGridIO.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>
#include <hdf5.h>

#include <algorithm>
#include <vector>

inline const char *const kArrays[] = {"/Base/Zone/GridCoordinates/CoordinateX",
                                      "/Base/Zone/GridCoordinates/CoordinateY",
                                      "/Base/Zone/GridCoordinates/CoordinateZ", "/Base/Zone/FlowSolution/Pressure"};
inline const char *const kPressure = "/Base/Zone/FlowSolution/Pressure";

// One unstructured zone "Zone" of `vertices` vertices along a line, one
// tetrahedron over its first four (or, with `hexahedra`, that many copies
// of a hexahedron over its first eight), and a vertex field "Pressure".
inline bool WriteZone(const QString &path, qint64 vertices, qint64 hexahedra = 0)
{
    int file = -1;
    if (cg_open(QFile::encodeName(path).constData(), CG_MODE_WRITE, &file) != CG_OK)
        return false;
    int base = 0;
    int zone = 0;
    int index = 0;
    const qint64 cells = std::max<qint64>(1, hexahedra);
    cgsize_t size[3] = {cgsize_t(vertices), cgsize_t(cells), 0};
    std::vector<double> values(static_cast<size_t>(vertices));
    bool ok = cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
              cg_zone_write(file, base, "Zone", size, CGNS_ENUMV(Unstructured), &zone) == CG_OK;
    const char *axes[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int a = 0; ok && a < 3; ++a) {
        for (size_t v = 0; v < values.size(); ++v)
            values[v] = a == 0 ? 0.001 * double(v) : a == 1 ? double(v % 7) : -0.5 * double(v % 11);
        ok = cg_coord_write(file, base, zone, CGNS_ENUMV(RealDouble), axes[a], values.data(), &index) == CG_OK;
    }
    std::vector<cgsize_t> connectivity{1, 2, 3, 4};
    if (hexahedra > 0) {
        connectivity.resize(size_t(8 * hexahedra));
        for (size_t n = 0; n < connectivity.size(); ++n)
            connectivity[n] = cgsize_t(n % 8) + 1;
    }
    int section = 0;
    int solution = 0;
    for (size_t v = 0; v < values.size(); ++v)
        values[v] = 1.0 + 0.25 * double(v);
    ok = ok &&
         cg_section_write(file, base, zone, "Cells", hexahedra > 0 ? CGNS_ENUMV(HEXA_8) : CGNS_ENUMV(TETRA_4), 1,
                          cgsize_t(cells), 0, connectivity.data(), &section) == CG_OK &&
         cg_sol_write(file, base, zone, "FlowSolution", CGNS_ENUMV(Vertex), &solution) == CG_OK &&
         cg_field_write(file, base, zone, solution, CGNS_ENUMV(RealDouble), "Pressure", values.data(), &index) ==
             CG_OK;
    return cg_close(file) == CG_OK && ok;
}

// The node's values stored again, deflated, in chunks of `chunkValues`;
// with `latest`, as HDF5's newest format indexes them (a fixed array).
inline bool Rechunk(const QString &path, const char *node, hsize_t chunkValues, bool latest)
{
    const QByteArray name = QByteArray(node) + "/ data";
    bool ok = false;
    const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
    if (latest)
        H5Pset_libver_bounds(access, H5F_LIBVER_LATEST, H5F_LIBVER_LATEST);
    const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, access);
    const hid_t old = file >= 0 ? H5Dopen2(file, name.constData(), H5P_DEFAULT) : -1;
    if (old >= 0) {
        const hid_t space = H5Dget_space(old);
        std::vector<double> values(size_t(H5Sget_simple_extent_npoints(space)));
        ok = H5Dread(old, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
        H5Dclose(old);
        const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
        const hsize_t chunk[1] = {chunkValues};
        ok = ok && H5Ldelete(file, name.constData(), H5P_DEFAULT) >= 0 && H5Pset_chunk(creation, 1, chunk) >= 0 &&
             H5Pset_deflate(creation, 1) >= 0;
        const hid_t set =
            ok ? H5Dcreate2(file, name.constData(), H5T_IEEE_F64LE, space, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
        ok = set >= 0 && H5Dwrite(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
        if (set >= 0)
            H5Dclose(set);
        H5Pclose(creation);
        H5Sclose(space);
    }
    if (file >= 0)
        ok = H5Fclose(file) >= 0 && ok;
    H5Pclose(access);
    return ok;
}

// The library's own read of the arrays: open, each node's data read whole,
// close; -1 when it fails.
inline double LibraryRead(const QString &path, const std::vector<const char *> &arrays, qint64 values)
{
    QMutexLocker lock(&CGNSAccessMutex());
    std::vector<double> read(static_cast<size_t>(values));
    QElapsedTimer timer;
    timer.start();
    int file = -1;
    double root = 0.0;
    if (cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file) != CG_OK)
        return -1.0;
    // The library takes the data type in a buffer of its full length.
    const char type[CGIO_MAX_DATATYPE_LENGTH + 1] = "R8";
    bool ok = cgio_get_root_id(file, &root) == CG_OK;
    for (const char *array : arrays) {
        double node = 0.0;
        ok = ok && cgio_get_node_id(file, root, array, &node) == CG_OK &&
             cgio_read_all_data_type(file, node, type, read.data()) == CG_OK;
    }
    return cgio_close_file(file) == CG_OK && ok ? timer.nsecsElapsed() * 1e-9 : -1.0;
}

