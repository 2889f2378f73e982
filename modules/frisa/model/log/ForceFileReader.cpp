/*
 * Turns force output, read from a device as binary records or as text lines, into polygons with
 * triangles and labels. Both readers collect the points of one polygon and pass them to Append,
 * which extends the three lists together so that one index fits all of them. Neither reports an
 * error: the caller gets the polygons completed so far.
 */
#include "modules/frisa/model/log/ForceFileReader.h"

#include "foundation/NameLists.h"
#include "foundation/geometry/PolygonTriangulation.h"

#include <QtEndian>

#include <cstring>

namespace
{
constexpr qint64 kPointBytes = 24;

bool ReadU32(QIODevice &device, quint32 &value)
{
    uchar bytes[4];
    if (device.read(reinterpret_cast<char *>(bytes), 4) != 4)
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

bool ReadF64(QIODevice &device, double &value)
{
    uchar bytes[8];
    if (device.read(reinterpret_cast<char *>(bytes), 8) != 8)
        return false;
    // The bytes are ordered as an integer first, so the double comes out right on a host of either
    // byte order.
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

qint64 BytesLeft(const QIODevice &device)
{
    return device.bytesAvailable();
}

// Far longer than a label or a point line: what is beyond is skipped.
constexpr qint64 kMostLineBytes = 1 << 16;

// The next line without its end, no longer than kMostLineBytes.
QString ReadBoundedLine(QIODevice &device)
{
    QByteArray bytes = device.readLine(kMostLineBytes + 1);
    // A full buffer without a line end means the line goes on. Its rest is consumed here, or the
    // next call would return it as a line of its own.
    if (bytes.size() >= kMostLineBytes && !bytes.endsWith('\n')) {
        char c = 0;
        while (device.getChar(&c) && c != '\n') {
        }
    }
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}
} // namespace

void SForcePolygons::Append(const QVector<DVector3D> &points, const QString &label)
{
    polygons.append(points);
    triangles.append(PolygonTriangulate(FlattenPolygon(points), {}));
    labels.append(label);
}

SForcePolygons ReadBinaryForces(QIODevice &device)
{
    SForcePolygons result;
    const QStringList &faces = StructuredFaceNames();
    quint32 face = 0;
    while (ReadU32(device, face) && face <= 5) {
        quint32 i = 0, j = 0, k = 0, n = 0;
        double s = 0.0, sq = 0.0;
        if (!ReadU32(device, i) || !ReadU32(device, j) || !ReadU32(device, k) || !ReadU32(device, n) ||
            !ReadF64(device, s) || !ReadF64(device, sq))
            break;
        const QString label = QStringLiteral("%1 IJK: [%2, %3, %4], N: %5, S: %6, Sq: %7")
                                  .arg(faces.value(int(face)))
                                  .arg(i)
                                  .arg(j)
                                  .arg(k)
                                  .arg(n)
                                  .arg(QString::number(s, 'g', 6), QString::number(sq, 'g', 6));
        bool sound = true;
        // A false n needs no check of its own: each polygon must bring a readable count, so the
        // loop ends where the data does.
        for (quint32 p = 0; p < n && sound; ++p) {
            quint32 count = 0;
            // Checked before a point is read: a count of 3 needs 72 bytes left, and with 71 the
            // record is given up. The product is taken in 64 bits because a large count times 24
            // overflows 32.
            sound = ReadU32(device, count) && count >= 1 && qint64(count) * kPointBytes <= BytesLeft(device);
            QVector<DVector3D> points;
            for (quint32 c = 0; c < count && sound; ++c) {
                DVector3D point;
                sound = ReadF64(device, point.x) && ReadF64(device, point.y) && ReadF64(device, point.z);
                points.append(point);
            }
            if (sound)
                result.Append(points, label);
        }
        // After a bad count the start of the next record is unknown, so reading cannot resume.
        if (!sound)
            break;
    }
    return result;
}

SForcePolygons ReadTextForces(QIODevice &device)
{
    SForcePolygons result;
    QString label;
    QVector<DVector3D> points;
    // Without points the label stays, so a blank line between a label and its points does no harm.
    // Once used it is cleared, and a following block without a label gets an empty one.
    const auto finish = [&] {
        if (points.isEmpty())
            return;
        result.Append(points, label);
        label.clear();
        points.clear();
    };
    while (!device.atEnd()) {
        QString line = ReadBoundedLine(device);
        // Tested before the bracket, so a label may itself contain "[".
        if (line.contains(QLatin1Char('#'))) {
            // A label right after the points starts the next polygon.
            finish();
            label = line.remove(QLatin1Char('#'));
        } else if (line.contains(QLatin1Char('['))) {
            line = line.trimmed();
            line.remove(QLatin1Char('['));
            line.remove(QLatin1Char(']'));
            // Counted before the split: a line of many commas is no point.
            if (line.count(QLatin1Char(',')) != 2)
                continue;
            const QStringList parts = line.split(QLatin1Char(','));
            bool ok[3] = {false, false, false};
            const DVector3D point{parts[0].toDouble(&ok[0]), parts[1].toDouble(&ok[1]), parts[2].toDouble(&ok[2])};
            // A point with an unreadable number is dropped, but the polygon goes on.
            if (ok[0] && ok[1] && ok[2])
                points.append(point);
        } else {
            finish();
        }
    }
    // The last polygon may end with the file instead of a separating line.
    finish();
    return result;
}
