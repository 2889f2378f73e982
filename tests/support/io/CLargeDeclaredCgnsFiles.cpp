#include "support/io/CLargeDeclaredCgnsFiles.h"

#include "data/memory/IMemoryItem.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QByteArray>

#include <hdf5.h>
#include <zlib.h>

#include <vector>

namespace {

// Values per chunk of the twice deflated connectivity.
constexpr qint64 kChunkValues = qint64(1) << 20;

// The bytes deflated whole, as HDF5's deflate filter stores them.
QByteArray Deflated(const QByteArray &bytes)
{
    std::vector<Bytef> out(compressBound(uLong(bytes.size())));
    uLongf size = uLongf(out.size());
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()), 9) !=
        Z_OK)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(out.data()), int(size));
}

// The zone of the 8 nodes of a hexahedron with a "Pressure" at them,
// declaring `hexahedra` copies of it in its HEXA_8 section "Cells", whose
// connectivity still holds the one.
bool WriteHexahedronZone(const QString &path, qint32 hexahedra)
{
    return CUnstructuredCgnsWriter::Write(
               path, CUnstructuredCgnsWriter::WithField(CUnstructuredCgnsWriter::FlowZone("Box", {}), "Pressure", 2)) &&
           CCgnsNodeEditor::WriteIntegers(path, "/Base/Box", {1, 3}, {8, hexahedra, 0}) &&
           CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/Cells/ElementRange", {2}, {1, hexahedra});
}

} // namespace

bool CLargeDeclaredCgnsFiles::WriteUnwrittenVertices(const QString &path, qint32 vertices)
{
    bool ok = CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges) &&
              CCgnsNodeEditor::WriteIntegers(path, "/Base/Box", {1, 3}, {vertices, 2, 0});
    for (const char *axis : {"X", "Y", "Z"})
        ok = ok && CHostileCgnsFiles::DeclareData(path, QByteArray("/Base/Box/GridCoordinates/Coordinate") + axis,
                                                  H5T_NATIVE_DOUBLE, vertices);
    return ok;
}

bool CLargeDeclaredCgnsFiles::WriteUnwrittenHistory(const QString &path, qint32 values)
{
    CCgnsWriter::SBase base =
        CCgnsWriter::MakeBase({CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::PointLists)});
    base.flow.historyArrays = {CCgnsWriter::Array("Residual", {1.0, 0.5, 0.25})};
    return CCgnsWriter::Write(path, {base}) &&
           CHostileCgnsFiles::DeclareData(path, "/Base/GlobalConvergenceHistory/Residual", H5T_NATIVE_DOUBLE, values);
}

bool CLargeDeclaredCgnsFiles::WriteUnwrittenCells(const QString &path, qint32 hexahedra)
{
    return WriteHexahedronZone(path, hexahedra) &&
           CHostileCgnsFiles::DeclareData(path, "/Base/Box/Cells/ElementConnectivity", H5T_NATIVE_INT32,
                                          qint64(hexahedra) * 8);
}

bool CLargeDeclaredCgnsFiles::WriteTwiceDeflatedCells(const QString &path, qint32 hexahedra)
{
    if (!WriteHexahedronZone(path, hexahedra))
        return false;
    // Every chunk holds the same whole hexahedra.
    std::vector<qint32> chunk(static_cast<size_t>(kChunkValues));
    for (size_t v = 0; v < chunk.size(); ++v)
        chunk[v] = qint32(v % 8) + 1;
    const QByteArray stored = Deflated(Deflated(QByteArray(reinterpret_cast<const char *>(chunk.data()),
                                                           int(chunk.size() * sizeof(qint32)))));
    const qint64 values = qint64(hexahedra) * 8;
    return !stored.isEmpty() && CHostileCgnsFiles::EditHdf5(path, [&](qint64 id) {
        const hid_t file = hid_t(id);
        const char *name = "/Base/Box/Cells/ElementConnectivity/ data";
        const hsize_t dims[1] = {hsize_t(values)};
        const hsize_t chunkDims[1] = {hsize_t(kChunkValues)};
        const hid_t space = H5Screate_simple(1, dims, nullptr);
        const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
        bool ok = H5Ldelete(file, name, H5P_DEFAULT) >= 0 && H5Pset_chunk(creation, 1, chunkDims) >= 0 &&
                  H5Pset_deflate(creation, 9) >= 0 && H5Pset_deflate(creation, 9) >= 0;
        const hid_t set = ok ? H5Dcreate2(file, name, H5T_NATIVE_INT32, space, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
        ok = set >= 0;
        for (qint64 c = 0; ok && c * kChunkValues < values; ++c) {
            const hsize_t offset[1] = {hsize_t(c * kChunkValues)};
            ok = H5Dwrite_chunk(set, H5P_DEFAULT, 0, offset, size_t(stored.size()), stored.constData()) >= 0;
        }
        if (set >= 0)
            H5Dclose(set);
        H5Pclose(creation);
        H5Sclose(space);
        return ok;
    });
}

std::vector<CLargeDeclaredCgnsFiles::SRefused> CLargeDeclaredCgnsFiles::Refused()
{
    // Each is asked for whole, its vertices, cells and their node numbers
    // together, before any of them is allocated.
    return {
        // Each of its coordinates fits, the three do not.
        {"vertices in chunks never written",
         [](const QString &path) { return WriteUnwrittenVertices(path, 300000000); }, qint64(3) << 30,
         LoadStateOutOfMemory, "failed to assign memory of the zone's 300000000 vertices, "},
        // The cells fit; with the node numbers of their connectivity, 2 GiB
        // as the grid keeps them, they do not.
        {"connectivity deflated twice", [](const QString &path) { return WriteTwiceDeflatedCells(path, 1 << 25); },
         qint64(3) << 29, LoadStateOutOfMemory,
         "failed to assign memory of the zone's 8 vertices, 33554432 cells and 268435456 node numbers: they take "
         "2.8 GB, more than the "},
        // The connectivity as read, 2 GiB of 32-bit numbers, and the cell
        // table, 1.5 GiB, each fit; the whole with the node numbers as the
        // grid keeps them, 4 GiB, does not.
        {"connectivity in chunks never written",
         [](const QString &path) { return WriteUnwrittenCells(path, 1 << 26); }, qint64(5) << 29,
         LoadStateOutOfMemory,
         "failed to assign memory of the zone's 8 vertices, 67108864 cells and 536870912 node numbers: they take "
         "5.5 GB, more than the "},
    };
}
