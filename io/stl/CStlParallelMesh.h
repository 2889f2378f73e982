#pragma once

#include "io/stl/StlMesh.h"

#include <QString>

#include <cmath>

#include <memory>
#include <utility>
#include <vector>

// The binary side of ReadStl on all cores: the records read from the file
// in chunks, then the corners merged with the same lattice and numbering as
// the serial merge (vertices by first occurrence, each at its first
// corner), through buckets by key hash that each chunk fills in corner
// order.
class CStlParallelMesh
{
public:
    // Reads the count records that start at offset in the file at path into
    // nine floats per triangle. False with the serial reader's error for a
    // short file or coordinates that are not finite; may throw
    // std::bad_alloc.
    bool ReadRecords(const QString &path, qint64 offset, quint32 count, QString &error);

    qint64 GetTriangleCount() const { return m_triangles; }
    const float *GetFloats() const { return m_floats.get(); }

    // The merged mesh of the records read. False, leaving the mesh as it
    // was, when a corner lies beyond the packed lattice; the caller merges
    // serially then. May throw std::bad_alloc.
    bool BuildMesh(StlMesh &mesh) const;

    // The merge lattice cell of a corner offset from the lower bound.
    static qint64 LatticeCell(double offset, double tolerance);
    // The unit normal of a triangle, zero without area.
    static DVector3D TriangleNormal(const DVector3D &c0, const DVector3D &c1, const DVector3D &c2, double extent);

private:
    using Chunks = std::vector<std::pair<qint64, qint64>>;

    DVector3D Corner(qint64 c) const
    {
        const float *p = m_floats.get() + 3 * c;
        return DVector3D::FromFloat(p[0], p[1], p[2]);
    }

    std::unique_ptr<float[]> m_floats;
    qint64 m_triangles = 0;
    // The chunks of triangles read, and the bounds of each.
    Chunks m_chunks;
    std::vector<DVector3D> m_chunkLo;
    std::vector<DVector3D> m_chunkHi;
};

inline qint64 CStlParallelMesh::LatticeCell(double offset, double tolerance)
{
    // Offsets from the lower bound are not negative, so truncation is the
    // floor; the call is kept for anything else.
    const double cell = offset / tolerance + 0.5;
    return cell >= 0.0 && cell < 9.0e18 ? static_cast<qint64>(cell) : static_cast<qint64>(std::floor(cell));
}

inline DVector3D CStlParallelMesh::TriangleNormal(const DVector3D &c0, const DVector3D &c1, const DVector3D &c2,
                                           double extent)
{
    DVector3D a = c1.Sub(c0);
    DVector3D b = c2.Sub(c0);
    DVector3D n = a.Cross(b);
    double length = n.Length();
    if (!std::isfinite(length)) {
        // The products overflowed: the direction is the same at unit scale.
        a = a.Scale(1.0 / extent);
        b = b.Scale(1.0 / extent);
        n = a.Cross(b);
        length = n.Length();
    }
    if (!(length > 0.0))
        return DVector3D::Zero();
    return DVector3D{n.x / length, n.y / length, n.z / length};
}
