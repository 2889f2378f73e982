/*
 * Replaces a matrix with a pure rotation whose rows are the right, up and direction vectors of a
 * view along one coordinate axis.
 */
#include "gui/mainwindow/AlignAxis.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QtDebug>

void AlignAxis(QMatrix4x4 &matrix, int axis, qint64 sign)
{
    if (axis < 0 || axis > 2) {
        qWarning("AlignAxis: invalid axis %d. Must be AXIS_X, AXIS_Y or AXIS_Z.", axis);
        return;
    }
    if (sign != 1 && sign != -1) {
        qWarning("AlignAxis: invalid axis sign %lld. Must be AXIS_SIGN_POSITIVE or AXIS_SIGN_NEGATIVE.",
                 static_cast<long long>(sign));
        return;
    }
    const float s = float(sign);
    QVector3D direction;
    direction[axis] = s;
    // Z is up except along Z itself, where it would be parallel to the direction and the cross
    // product would be zero. For axis 0 and sign 1, right comes out as +Y.
    const QVector3D up = axis == 2 ? QVector3D(0.0f, s, 0.0f) : QVector3D(0.0f, 0.0f, 1.0f);
    const QVector3D right = QVector3D::crossProduct(up, direction);
    matrix = QMatrix4x4(right.x(), right.y(), right.z(), 0.0f, up.x(), up.y(), up.z(), 0.0f, direction.x(),
                        direction.y(), direction.z(), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
