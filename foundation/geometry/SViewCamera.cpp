/*
 * Converts a camera to and from a binary record and a JSON object, and wraps the binary record
 * with a rotation point as a view state. Each form has two ways in: a lenient one that fills gaps
 * with fallback values, and a complete one that reads into a local camera, checks it with
 * IsApplicable and only then assigns the outputs. The binary field order is repeated in Write,
 * Read and ReadCompleteViewState, so the three must change together.
 */
#include "foundation/geometry/SViewCamera.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace
{
QJsonArray MatrixToJson(const QMatrix4x4 &matrix)
{
    QJsonArray array;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            array.append(double(matrix(row, column)));
    }
    return array;
}

// Inverse of MatrixToJson: entry n belongs to row n / 4, column n % 4, so entry 7 is (1, 3). Fewer
// than 16 entries give the identity, further ones are ignored, and an entry that is not a number
// becomes 0.
QMatrix4x4 MatrixFromJson(const QJsonArray &array)
{
    QMatrix4x4 matrix;
    if (array.size() < 16)
        return matrix;
    for (int n = 0; n < 16; ++n)
        matrix(n / 4, n % 4) = float(array.at(n).toDouble(0.0));
    return matrix;
}
bool MatrixFinite(const QMatrix4x4 &matrix)
{
    for (int n = 0; n < 16; ++n) {
        if (!std::isfinite(matrix.constData()[n]))
            return false;
    }
    return true;
}

// A missing key arrives as an undefined value and fails the array test. Entries beyond count are
// neither checked nor refused.
bool NumbersArray(const QJsonValue &value, int count, bool integral)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    if (array.size() < count)
        return false;
    for (int n = 0; n < count; ++n) {
        const QJsonValue element = array.at(n);
        if (!element.isDouble() || !std::isfinite(element.toDouble()))
            return false;
        // toInt falls back to 0 for a number that is not a whole int, so 2.5 compares with 0 and
        // is refused, while a real 0 passes.
        if (integral && element.toDouble() != double(element.toInt(0)))
            return false;
    }
    return true;
}
} // namespace

void SViewCamera::Reset()
{
    *this = SViewCamera();
}

QByteArray SViewCamera::Write() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Sizes add up as 128 + 128 for the matrices and 16 each for rectangle, centre and size, 304
    // in total.
    out << projectionMatrix << viewMatrix << widgetRect << viewCenter << viewSize;
    return bytes;
}

bool SViewCamera::Read(const QByteArray &bytes)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    in >> projectionMatrix >> viewMatrix >> widgetRect >> viewCenter >> viewSize;
    return true;
}

QJsonObject SViewCamera::ToJson() const
{
    QJsonObject json;
    json.insert("projectionMatrix", MatrixToJson(projectionMatrix));
    json.insert("viewMatrix", MatrixToJson(viewMatrix));
    // Stored as width and height, unlike the binary form's right and bottom edges: the default
    // rectangle is 0, 0, 1, 1 here but 0, 0, 0, 0 there.
    json.insert("rect", QJsonArray{widgetRect.x(), widgetRect.y(), widgetRect.width(),
                                   widgetRect.height()});
    json.insert("viewCenter", QJsonArray{viewCenter.x(), viewCenter.y()});
    json.insert("viewSize", QJsonArray{viewSize.width(), viewSize.height()});
    return json;
}

bool SViewCamera::FromJson(const QJsonObject &json)
{
    if (json.contains("projectionMatrix"))
        projectionMatrix = MatrixFromJson(json.value("projectionMatrix").toArray());
    if (json.contains("viewMatrix"))
        viewMatrix = MatrixFromJson(json.value("viewMatrix").toArray());
    if (json.contains("rect")) {
        const QJsonArray rect = json.value("rect").toArray();
        widgetRect = rect.size() < 4
                         ? QRect()
                         : QRect(rect.at(0).toInt(0), rect.at(1).toInt(0), rect.at(2).toInt(0),
                                 rect.at(3).toInt(0));
    }
    if (json.contains("viewCenter")) {
        const QJsonArray center = json.value("viewCenter").toArray();
        viewCenter = center.size() < 2
                         ? QPointF(0.0, 0.0)
                         : QPointF(center.at(0).toDouble(0.0), center.at(1).toDouble(0.0));
    }
    if (json.contains("viewSize")) {
        const QJsonArray size = json.value("viewSize").toArray();
        // The negative fallback size fails IsApplicable, so a camera with a malformed size can be
        // recognised afterwards.
        viewSize = size.size() < 2 ? QSizeF(-1.0, -1.0)
                                   : QSizeF(size.at(0).toDouble(0.0), size.at(1).toDouble(0.0));
    }
    return true;
}

QByteArray SViewCamera::WriteViewState(const SViewCamera &camera, const DVector3D &rotationPoint)
{
    return WriteViewState(camera.Write(), rotationPoint);
}

QByteArray SViewCamera::WriteViewState(const QByteArray &cameraRecord,
                                       const DVector3D &rotationPoint)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The record goes out with a 4-byte length in front, so a full view state takes 4 + 304 + 24 =
    // 332 bytes.
    out << cameraRecord << rotationPoint.x << rotationPoint.y << rotationPoint.z;
    return bytes;
}

void SViewCamera::ReadViewState(const QByteArray &bytes, SViewCamera &camera,
                                DVector3D &rotationPoint)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray cameraBytes;
    in >> cameraBytes;
    // Read does not reset the fields itself, so this clears what the caller's camera held.
    camera.Reset();
    camera.Read(cameraBytes);
    DVector3D point;
    in >> point.x >> point.y >> point.z;
    // The stream status is sticky: a failure in the camera bytes or in any coordinate discards the
    // whole point, not just the missing part.
    rotationPoint = in.status() == QDataStream::Ok ? point : DVector3D();
}

bool SViewCamera::IsApplicable() const
{
    // The finite test on the determinant is needed because NaN also compares unequal to zero. Only
    // the view matrix must be invertible; the rectangle is not tested.
    const double determinant = viewMatrix.determinant();
    return MatrixFinite(projectionMatrix) && MatrixFinite(viewMatrix) && std::isfinite(determinant) &&
           determinant != 0.0 && std::isfinite(viewCenter.x()) && std::isfinite(viewCenter.y()) &&
           std::isfinite(viewSize.width()) && std::isfinite(viewSize.height()) && viewSize.width() > 0.0 &&
           viewSize.height() > 0.0;
}

bool SViewCamera::ReadCompleteViewState(const QByteArray &bytes, SViewCamera &camera,
                                        DVector3D &rotationPoint)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray cameraBytes;
    in >> cameraBytes;
    DVector3D point;
    in >> point.x >> point.y >> point.z;
    if (in.status() != QDataStream::Ok || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z))
        return false;
    // The inner record gets its own stream because its length is independent of the outer one: a
    // 300-byte record can sit in an intact view state, and only this second status shows it. Read
    // would hide that, as it returns true regardless.
    CByteArrayReadStream recordReader(cameraBytes);
    QDataStream &record = recordReader.Stream();
    SViewCamera read;
    record >> read.projectionMatrix >> read.viewMatrix >> read.widgetRect >> read.viewCenter >> read.viewSize;
    if (record.status() != QDataStream::Ok || !read.IsApplicable())
        return false;
    camera = read;
    rotationPoint = point;
    return true;
}

bool SViewCamera::FromCompleteJson(const QJsonObject &json, SViewCamera &camera)
{
    // These checks come before FromJson, which would silently replace malformed values with
    // fallbacks.
    if (!NumbersArray(json.value("projectionMatrix"), 16, false) ||
        !NumbersArray(json.value("viewMatrix"), 16, false) || !NumbersArray(json.value("rect"), 4, true) ||
        !NumbersArray(json.value("viewCenter"), 2, false) || !NumbersArray(json.value("viewSize"), 2, false))
        return false;
    SViewCamera read;
    read.FromJson(json);
    // Still needed after the number checks: a finite double may be too large for the matrices'
    // floats, and a size may be zero or negative.
    if (!read.IsApplicable())
        return false;
    camera = read;
    return true;
}

bool SViewCamera::operator==(const SViewCamera &other) const
{
    // Matrices compare exactly, while QPointF and QSizeF compare with the toolkit's tolerance, so
    // tiny differences in centre or size still count as equal.
    return projectionMatrix == other.projectionMatrix && viewMatrix == other.viewMatrix &&
           viewCenter == other.viewCenter && viewSize == other.viewSize &&
           widgetRect == other.widgetRect;
}
