#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMatrix4x4>
#include <QPointF>
#include <QRect>
#include <QSizeF>

// A 3D view's camera as it leaves the view: saved with simulations, restart
// and display files and exchanged between views. Only the view centre, view
// size, widget rectangle and view matrix are applied to a view; the
// projection matrix is kept for the record.
struct SViewCamera
{
    QMatrix4x4 projectionMatrix;
    QMatrix4x4 viewMatrix;
    // Centre and size of the orthographic window in eye coordinates.
    QPointF viewCenter{0.0, 0.0};
    QSizeF viewSize{1.0, 1.0};
    // The widget's rectangle in pixels; it gives the aspect ratio.
    QRect widgetRect{0, 0, 1, 1};

    // Identity matrices, centre (0, 0), size 1 by 1, rectangle (0, 0, 1, 1).
    void Reset();

    // The stream form, a byte array of its own: both matrices (16 doubles
    // each, row by row), the rectangle (left, top, right, bottom), the
    // centre and the size; 304 bytes.
    QByteArray Write() const;
    // Reads the stream form over the fields without resetting them first;
    // fields past the end of short bytes read as zeros. Always true.
    bool Read(const QByteArray &bytes);

    QJsonObject ToJson() const;
    // Overwrites the fields whose keys are present; malformed values fall
    // back to fixed values (identity, null rectangle, origin, size -1 by -1).
    // Always true.
    bool FromJson(const QJsonObject &json);

    // The view-state record: the camera's stream form as a byte array, then
    // the rotation point.
    static QByteArray WriteViewState(const SViewCamera &camera, const DVector3D &rotationPoint);
    // The same around a camera record already in its stream form.
    static QByteArray WriteViewState(const QByteArray &cameraRecord,
                                     const DVector3D &rotationPoint);
    // Resets the camera and reads both from a view-state record; the point
    // is zero where the bytes run short.
    static void ReadViewState(const QByteArray &bytes, SViewCamera &camera,
                              DVector3D &rotationPoint);

    // Whether a view can adopt the record: finite matrices, an invertible
    // view matrix, a finite centre and a finite, positive size.
    bool IsApplicable() const;
    // Reads a whole view-state record into the camera and the point only
    // when nothing is missing and the camera is applicable; otherwise false
    // and both are left as they were.
    static bool ReadCompleteViewState(const QByteArray &bytes, SViewCamera &camera,
                                      DVector3D &rotationPoint);
    // The JSON form with every key present and well formed (16 numbers per
    // matrix, 4 integers, 2 numbers each for centre and size) and an
    // applicable result; otherwise false and the camera is left as it was.
    static bool FromCompleteJson(const QJsonObject &json, SViewCamera &camera);

    bool operator==(const SViewCamera &other) const;
    bool operator!=(const SViewCamera &other) const { return !(*this == other); }
};
