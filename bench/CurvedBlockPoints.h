/*
 * Builds repeatable input for point searches: a grid file bent by small sine waves and a
 * fixed-seed list of points lying within it. The two share only the constants, so the ranges the
 * points are drawn from must fit the block that kSize gives.
 */
#pragma once

// A curved 100^3 PLOT3D block and the points the point-location benchmarks
// search in it: 100 paths of 1000 points each, then 10,000 random points.

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QStandardPaths>

#include <cmath>
#include <random>
#include <vector>

namespace CurvedBlock
{
constexpr qint32 kSize = 100;
constexpr int kPaths = 100;
constexpr int kPathPoints = 1000;
constexpr int kRandomPoints = 10000;

struct SPoint
{
    double x, y, z;
};

inline void EnsureApplication()
{
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "morva_bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    // Must precede the constructor, which picks the platform; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    new QApplication(argc, argv);
}

// One double-precision block with 4-byte Fortran record markers.
inline bool WriteCurvedBlock(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const qint64 n = qint64(kSize) * kSize * kSize;
    out << qint32(4) << qint32(1) << qint32(4);
    out << qint32(12) << kSize << kSize << kSize << qint32(12);
    // Three 8-byte coordinates per node: 24,000,000 bytes here. The marker is a signed 32-bit
    // count, so kSize above 447 would overflow it.
    out << qint32(24 * n);
    // All x values come first, then y, then z, with i running fastest.
    for (int axis = 0; axis < 3; ++axis)
        for (qint32 k = 0; k < kSize; ++k)
            for (qint32 j = 0; j < kSize; ++j)
                for (qint32 i = 0; i < kSize; ++i) {
                    const double v[3] = {i + 0.3 * std::sin(0.1 * j), j + 0.3 * std::sin(0.1 * k),
                                         k + 0.3 * std::sin(0.1 * i)};
                    out << v[axis];
                }
    out << qint32(24 * n);
    return out.status() == QDataStream::Ok;
}

inline std::vector<SPoint> MakePoints()
{
    std::mt19937 random(44);
    // A path takes 999 steps, so x starting at 60 ends near 90.97, still inside the block.
    std::uniform_real_distribution<double> start(5.0, 60.0), inside(1.0, 97.0);
    std::vector<SPoint> points;
    for (int p = 0; p < kPaths; ++p) {
        SPoint at{start(random), start(random), start(random)};
        for (int s = 0; s < kPathPoints; ++s) {
            points.push_back(at);
            at = {at.x + 0.031, at.y + 0.023, at.z + 0.017};
        }
    }
    for (int r = 0; r < kRandomPoints; ++r)
        points.push_back({inside(random), inside(random), inside(random)});
    return points;
}
} // namespace CurvedBlock
