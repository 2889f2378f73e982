#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// CGNS files of a few kilobytes whose zone "Box" of base "Base" takes
// gigabytes once read: coordinates or a connectivity declared in chunks
// none of which is written (HDF5 reads them as the fill value), and a
// connectivity whose chunks are deflated twice, each a few hundred bytes
// for megabytes.
class CLargeDeclaredCgnsFiles
{
public:
    // The box of CForeignCgnsFiles whose zone declares `vertices` vertices,
    // its three coordinates chunked and never written.
    static bool WriteUnwrittenVertices(const QString &path, qint32 vertices);
    // A zone of the 8 nodes of a hexahedron with a "Pressure" at them and
    // `hexahedra` copies of it in the HEXA_8 section "Cells", whose
    // connectivity is stored in chunks deflated twice (a pipeline of two
    // deflate filters).
    static bool WriteTwiceDeflatedCells(const QString &path, qint32 hexahedra);
    // The same zone whose connectivity is declared in chunks none of which
    // is written.
    static bool WriteUnwrittenCells(const QString &path, qint32 hexahedra);

    // The box whose base's GlobalConvergenceHistory holds an array
    // "Residual" of `values` doubles in chunks never written.
    static bool WriteUnwrittenHistory(const QString &path, qint32 values);

    // A file of each kind and how its load is refused where the address
    // space may grow by `room` bytes only: the load state and the reason
    // the zone's read gives, up to the size the limit leaves (which follows
    // it, with "this process's address-space limit (ulimit -v) leaves").
    struct SRefused
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        qint64 room;
        qint32 state;
        QString reason;
    };
    static std::vector<SRefused> Refused();
};
