/*
 * Visits the nodes once, collecting each coordinate and each function in its own array, then dumps
 * those arrays to the two files, so both share one node order and the whole block is held in
 * memory.
 */
#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QFile>
#include <QString>

#include <functional>
#include <vector>

// Writes one size³ block as a multi-grid PLOT3D grid and function file
// without record markers: block count, dims (and the function count), then
// the arrays, i fastest. place(i, j, k) (from 1) gives a node, values(p)
// its function values.
inline void WritePlot3dBlockFiles(const QString &grid, const QString &function, qint32 size,
                                  const std::function<DVector3D(qint64, qint64, qint64)> &place,
                                  const std::function<std::vector<double>(const DVector3D &)> &values)
{
    // Widened before multiplying: a size of 1300 gives 2,197,000,000 nodes, beyond qint32.
    const size_t count = size_t(size) * size_t(size) * size_t(size);
    std::vector<double> x(count), y(count), z(count);
    std::vector<std::vector<double>> functions;
    size_t n = 0;
    for (qint64 k = 1; k <= size; ++k)
        for (qint64 j = 1; j <= size; ++j)
            for (qint64 i = 1; i <= size; ++i, ++n) {
                const DVector3D p = place(i, j, k);
                x[n] = p.x;
                y[n] = p.y;
                z[n] = p.z;
                const std::vector<double> v = values(p);
                // True at the first node, which allocates the arrays. A later change in the number
                // of values would zero what was gathered, so values must return the same count for
                // every node.
                if (functions.size() != v.size())
                    functions.assign(v.size(), std::vector<double>(count));
                for (size_t f = 0; f < v.size(); ++f)
                    functions[f][n] = v[f];
            }
    // Numbers go out in the machine's own byte order.
    const auto ints = [](QFile &file, std::vector<qint32> numbers) {
        file.write(reinterpret_cast<const char *>(numbers.data()), qint64(numbers.size() * 4));
    };
    const auto doubles = [](QFile &file, const std::vector<double> &numbers) {
        file.write(reinterpret_cast<const char *>(numbers.data()), qint64(numbers.size() * 8));
    };
    QFile g(grid);
    g.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Four integers, so x starts at byte 16.
    ints(g, {1, size, size, size});
    doubles(g, x);
    doubles(g, y);
    doubles(g, z);
    QFile f(function);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Five integers here: the first function starts at byte 20.
    ints(f, {1, size, size, size, qint32(functions.size())});
    for (const std::vector<double> &values : functions)
        doubles(f, values);
}
