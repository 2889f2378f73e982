/*
 * Makes STL bytes in memory from lists of triangles and writes them to disk. SharedEdgePair and
 * Cube supply triangles, Ascii or Binary encodes them, and Write stores the result. Neither
 * encoder computes normals from the corners.
 */
#include "support/io/CStlTestFiles.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace
{
void AppendFloat(QByteArray &bytes, double value)
{
    // Binary STL holds 32-bit floats, so coordinates are rounded here, unlike in Ascii.
    const float f = static_cast<float>(value);
    quint32 bits;
    std::memcpy(&bits, &f, sizeof(bits));
    char le[4];
    qToLittleEndian(bits, le);
    bytes.append(le, 4);
}

void AppendCorner(QByteArray &bytes, const DVector3D &p)
{
    AppendFloat(bytes, p.x);
    AppendFloat(bytes, p.y);
    AppendFloat(bytes, p.z);
}

QByteArray Number(double value)
{
    // 17 significant digits bring a double back exactly when it is parsed.
    return QByteArray::number(value, 'g', 17);
}
} // namespace

QByteArray CStlTestFiles::Ascii(const QVector<SStlTestTriangle> &triangles, const QString &name)
{
    QByteArray text = "solid " + name.toUtf8() + "\n";
    for (const SStlTestTriangle &t : triangles) {
        text += "  facet normal 0 0 0\n    outer loop\n";
        for (const DVector3D &p : {t.a, t.b, t.c})
            text += "      vertex " + Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + "\n";
        text += "    endloop\n  endfacet\n";
    }
    text += "endsolid " + name.toUtf8() + "\n";
    return text;
}

QByteArray CStlTestFiles::Binary(const QVector<SStlTestTriangle> &triangles,
                                 const QByteArray &header, qint64 count)
{
    // Cutting the header to 80 bytes first keeps the padding length below from going negative.
    QByteArray bytes = header.left(80);
    bytes.append(QByteArray(80 - bytes.size(), '\0'));
    char le[4];
    // A negative count stands for the real number of triangles. Any other, 0 included, is written
    // as given, so a file can declare a count that its records do not match.
    qToLittleEndian(quint32(count < 0 ? triangles.size() : count), le);
    bytes.append(le, 4);
    for (const SStlTestTriangle &t : triangles) {
        AppendCorner(bytes, DVector3D{0, 0, 1});
        AppendCorner(bytes, t.a);
        AppendCorner(bytes, t.b);
        AppendCorner(bytes, t.c);
        // The attribute field closes the record: 4 * 12 + 2 = 50 bytes.
        bytes.append(2, '\0');
    }
    return bytes;
}

bool CStlTestFiles::Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QVector<SStlTestTriangle> CStlTestFiles::SharedEdgePair()
{
    // Both run counterclockwise seen from +z, so they pass the shared edge in opposite directions.
    return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
}

QVector<SStlTestTriangle> CStlTestFiles::Cube(double size, const DVector3D &origin)
{
    const auto p = [&](double x, double y, double z) {
        return DVector3D{origin.x + size * x, origin.y + size * y, origin.z + size * z};
    };
    const DVector3D c[8] = {p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0),
                            p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)};
    // Each face lists its corners counterclockwise seen from outside, so the triangles cut from it
    // face outwards.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    QVector<SStlTestTriangle> triangles;
    for (const auto &f : faces) {
        triangles.append({c[f[0]], c[f[1]], c[f[2]]});
        triangles.append({c[f[0]], c[f[2]], c[f[3]]});
    }
    return triangles;
}
