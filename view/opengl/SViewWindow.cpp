/*
 * Derives new orthographic windows from pans, zooms, fits, rubber bands and recorded cameras. Each
 * operation checks its input, builds its result in a local window and tests that with IsUsable.
 * Only then is the result stored, so the four edges change together or not at all. Many tests are
 * written as a negated comparison because that form also refuses NaN.
 */
#include "view/opengl/SViewWindow.h"

#include "foundation/geometry/SViewCamera.h"
#include "view/opengl/SCameraOperator.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int kMinimumRectPixels = 4;

bool Finite(double value)
{
    return std::isfinite(value);
}

// A fraction of the window for a zoom point, 0.5 when it is not set.
double ZoomShare(double point, double low, double extent)
{
    // Each axis is tested for itself, against the exact marker value. In a window from -2 to 2 a
    // point at 1 gives (1 + 2) / 4 = 0.75.
    return point == SCameraOperator::kNotSet ? 0.5 : (point - low) / extent;
}
} // namespace

// The sizes are tested besides the edges because finite edges can lie too far apart: from -1e308
// to 1e308 the width overflows to infinity.
bool SViewWindow::IsUsable() const
{
    return Finite(left) && Finite(right) && Finite(bottom) && Finite(top) && Finite(Width()) &&
           Finite(Height()) && Width() > 0.0 && Height() > 0.0;
}

QPointF SViewWindow::PixelToWindow(double px, double py, double viewportWidth, double viewportHeight) const
{
    // With the default window in an 800 by 600 viewport, pixel (200, 150) gives x = 0.25 * 4 - 2 =
    // -1 and y = 0.75 * 4 - 2 = 1.
    return QPointF(px / viewportWidth * Width() + left, (1.0 - py / viewportHeight) * Height() + bottom);
}

bool SViewWindow::Pan(double dx, double dy)
{
    // A huge finite shift can round both edges to the same number, for example 1e20 on a window 4
    // wide; the test of the moved window refuses that.
    SViewWindow moved{left - dx, right - dx, bottom + dy, top + dy};
    if (!IsUsable() || !Finite(dx) || !Finite(dy) || !moved.IsUsable())
        return false;
    *this = moved;
    return true;
}

bool SViewWindow::Zoom(double steps, double zoomX, double zoomY, double sensitivity)
{
    if (!IsUsable() || !Finite(steps) || !Finite(sensitivity))
        return false;
    // Sensitivity 50 and 2 steps give f = 0.1, so a width of 4 becomes 3.2. Negative steps widen
    // the window; f of 0.5 or more leaves no size and is refused below.
    const double f = sensitivity * 0.001 * steps;
    const double w = Width();
    const double h = Height();
    const double hx = ZoomShare(zoomX, left, w);
    const double hy = ZoomShare(zoomY, bottom, h);
    if (!Finite(hx) || !Finite(hy))
        return false;
    // Each edge moves in proportion to its distance from the zoom point. With f = 0.1 and the
    // point 1 in -2 to 2, the edges become -1.4 and 1.8, and the point still lies at 0.75 of the
    // width.
    const SViewWindow zoomed{left + w * f * hx * 2.0, right - w * f * (1.0 - hx) * 2.0, bottom + h * f * hy * 2.0,
                             top - h * f * (1.0 - hy) * 2.0};
    if (!zoomed.IsUsable())
        return false;
    *this = zoomed;
    return true;
}

bool SViewWindow::FitToBox(const DVector3D &minimum, const DVector3D &maximum, const SFitMargins &margins)
{
    const double freeWidth = 1.0 - 2.0 * margins.side;
    const double freeHeight = 1.0 - margins.bottom - margins.top;
    // A minimum of the largest double marks a box that holds nothing.
    if (minimum.x == std::numeric_limits<double>::max() || !IsUsable() || !(margins.side >= 0.0) ||
        !(margins.bottom >= 0.0) || !(margins.top >= 0.0) || !(freeWidth > 0.0) || !(freeHeight > 0.0))
        return false;
    const double ex = (maximum.x - minimum.x) / Width();
    const double ey = (maximum.y - minimum.y) / Height();
    if (!Finite(ex) || !Finite(ey) || ex <= 0.0 || ey <= 0.0)
        return false;
    // The larger ratio decides, so the box fits on both axes. A 2 by 1 box in a 4 by 4 window
    // without margins gives max(0.5, 0.25) = 0.5, hence a 2 by 2 window.
    const double s = std::max(ex / freeWidth, ey / freeHeight);
    const double cx = (minimum.x + maximum.x) / 2.0;
    const double halfWidth = Width() * s / 2.0;
    const double height = Height() * s;
    // The box's middle at the middle of the height the margins leave.
    const double low = (minimum.y + maximum.y) / 2.0 - height * (margins.bottom + freeHeight / 2.0);
    const SViewWindow fitted{cx - halfWidth, cx + halfWidth, low, low + height};
    if (!fitted.IsUsable())
        return false;
    *this = fitted;
    return true;
}

bool SViewWindow::ZoomToRect(const QRect &rect, double viewportWidth, double viewportHeight)
{
    if (std::abs(rect.width()) < kMinimumRectPixels || std::abs(rect.height()) < kMinimumRectPixels)
        return false;
    if (!IsUsable() || !(viewportWidth > 0.0) || !(viewportHeight > 0.0))
        return false;
    const QRectF band(rect);
    const QPointF a = PixelToWindow(band.left(), band.top(), viewportWidth, viewportHeight);
    const QPointF b = PixelToWindow(band.left() + band.width(), band.top() + band.height(), viewportWidth,
                                    viewportHeight);
    // Rows run against y, and a rectangle may have been dragged backwards, so the differences can
    // have either sign.
    const double w = std::abs(b.x() - a.x());
    const double h = std::abs(b.y() - a.y());
    const double cx = (a.x() + b.x()) / 2.0;
    const double cy = (a.y() + b.y()) / 2.0;
    const double aspect = viewportWidth / viewportHeight;
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    // The shorter side is extended, so the whole rectangle stays visible. At aspect 2 a 1 by 1
    // rectangle gives a 2 by 1 window and a 3 by 1 rectangle a 3 by 1.5 one.
    if (w / h > aspect) {
        halfWidth = w / 2.0;
        halfHeight = w / aspect / 2.0;
    } else {
        halfHeight = h / 2.0;
        halfWidth = aspect * h / 2.0;
    }
    const SViewWindow zoomed{cx - halfWidth, cx + halfWidth, cy - halfHeight, cy + halfHeight};
    if (!zoomed.IsUsable())
        return false;
    *this = zoomed;
    return true;
}

bool SViewWindow::FromCamera(const SViewCamera &camera, double widgetWidth, double widgetHeight, int fitMode,
                             SViewWindow &window)
{
    if (!(widgetWidth > 0.0) || !(widgetHeight > 0.0) || !camera.IsApplicable())
        return false;
    const double a = widgetWidth / widgetHeight;
    // A rectangle without height has an unbounded aspect that no widget exceeds.
    const double r = camera.widgetRect.height() > 0
                         ? double(camera.widgetRect.width()) / double(camera.widgetRect.height())
                         : std::numeric_limits<double>::infinity();
    const double w = camera.viewSize.width();
    const double h = camera.viewSize.height();
    double width = 0.0;
    double height = 0.0;
    // Take a recorded 4 by 2 window of aspect 2 and a square widget. kFitWhole keeps the width and
    // gives 4 by 4; fitting by aspect keeps the height and gives 2 by 2, which cuts the sides.
    const bool keepWidth = fitMode == kFitWhole ? a <= r : fitMode == 1 || (fitMode != 2 && a > r);
    if (keepWidth) {
        width = w;
        height = w / a;
    } else {
        height = h;
        width = h * a;
    }
    const double cx = camera.viewCenter.x();
    const double cy = camera.viewCenter.y();
    const SViewWindow adopted{cx - width / 2.0, cx + width / 2.0, cy - height / 2.0, cy + height / 2.0};
    if (!adopted.IsUsable())
        return false;
    window = adopted;
    return true;
}
