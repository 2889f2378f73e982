#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QPointF>
#include <QRect>

struct SViewCamera;

// What a fit keeps free around the box: shares of the window's width on
// either side and of its height below and above.
struct SFitMargins
{
    double side = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};

// The orthographic window of a 3D view in eye coordinates and the camera
// arithmetic on it. Every operation refuses (returns false and changes
// nothing) when the window it starts from or the one it would give is not
// finite with a positive width and height, so that no later division meets a
// zero or non-finite size.
struct SViewWindow
{
    double left = -2.0;
    double right = 2.0;
    double bottom = -2.0;
    double top = 2.0;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    bool IsUsable() const;

    // A widget pixel mapped into the window; rows grow downwards, y upwards.
    QPointF PixelToWindow(double px, double py, double viewportWidth, double viewportHeight) const;

    // Left and right decrease by dx, bottom and top increase by dy.
    bool Pan(double dx, double dy);
    // Shrinks by 1 - 2f per step, f = sensitivity * 0.001 * steps, keeping the
    // zoom point in place; a coordinate of 999999 zooms about the centre.
    bool Zoom(double steps, double zoomX, double zoomY, double sensitivity);
    // The window's aspect, fitting the box along the tighter axis into what
    // the margins leave, centred there; false for an empty, flat or
    // unbounded box or margins that leave nothing.
    bool FitToBox(const DVector3D &minimum, const DVector3D &maximum, const SFitMargins &margins = {});
    // The rectangle (widget pixels, either sign) with the viewport's aspect;
    // false for a rectangle under 4 pixels either way.
    bool ZoomToRect(const QRect &rect, double viewportWidth, double viewportHeight);
    // The window of a camera record in a widget of that size: fit mode 1
    // keeps the recorded width, 2 the height, kFitWhole the one of them that
    // shows the whole recorded window, any other fits by aspect (the
    // recorded width into a wider widget, else the height).
    static constexpr int kFitWhole = 3;
    static bool FromCamera(const SViewCamera &camera, double widgetWidth, double widgetHeight, int fitMode,
                           SViewWindow &window);
};
