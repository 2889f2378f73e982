#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QMatrix4x4>
#include <QMetaType>
#include <QRect>

// A camera operation passed between linked views; any other value is ignored.
enum CameraOperator_e
{
    CameraOperatorSetViewMatrix = 1,
    CameraOperatorPan = 2,
    CameraOperatorRotateByDrag = 3,
    CameraOperatorRotateAtPoint = 4,
    CameraOperatorZoom = 5,
    CameraOperatorZoomToFit = 6,
    CameraOperatorZoomToSelection = 7,
    CameraOperatorZoomToRect = 8,
    CameraOperatorRotateAroundScreenAxis = 9,
};

// The record of a camera operation. Each operation reads only its own fields.
struct SCameraOperator
{
    static constexpr double kNotSet = 999999.0;

    QMatrix4x4 viewMatrix;          // 1
    double horizontalDrag = 0.0;    // 2, 3: fraction of the viewport width
    double verticalDrag = 0.0;      // 2, 3: fraction of the viewport height, positive downwards
    double angle = 0.0;             // 3, 4: degrees
    DVector3D centre;               // 3, 4
    qint32 axisRow = 0;             // 4: row of the receiver's view matrix
    double screenAngle = 0.0;       // 9: degrees
    qint32 screenAxis = 2;          // 9: 0 screen x, 1 screen y, 2 screen z
    double zoomSteps = 1.0;         // 5: truncated by the receiver
    double zoomPointX = kNotSet;    // 5: window point, kNotSet zooms about the centre
    double zoomPointY = kNotSet;
    QRect rectangle{0, 0, 1, 1};    // 8: widget pixels

    void Reset() { *this = SCameraOperator(); }
};

Q_DECLARE_METATYPE(CameraOperator_e)
Q_DECLARE_METATYPE(SCameraOperator)
