// The view frame grab: one image of the window's panes for screenshots and
// movie frames.
#include "gui/mainwindow/CMainWindow.h"

#include "core/preferences/CPreferences.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "gui/playback/MovieSizing.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QPainter>

namespace
{
// The drawer's picture at the scale that makes the pane the requested width.
QImage GrabPane(COglViewer *viewer, qint64 width, int backgroundMode, bool drawAxes, bool drawAnnotations,
                bool drawScaling)
{
    COpenGLDrawer *drawer = viewer ? viewer->m_pDrawer : nullptr;
    if (!drawer)
        return QImage();
    // The scale relates the requested width to the pane's present one: 1600 for a pane of 800
    // gives 2. A scale that is not positive and finite ends in a null image.
    const double scale = ComputeRatio(width, viewer->width());
    if (!IsPositiveFinite(scale))
        return QImage();
    // The size is checked in device pixels before anything is drawn. A drawer of 800 by 600 at
    // scale 2 and a pixel ratio of 1.5 comes to 1600 by 1200 and then to 2400 by 1800.
    const double ratio = drawer->devicePixelRatioF();
    // Rounded with saturation: a size far too large must be refused, not wrap.
    if (!IsImageSizeValid(RoundHalfUp(RoundHalfUp(drawer->width() * scale) * ratio),
                          RoundHalfUp(RoundHalfUp(drawer->height() * scale) * ratio)))
        return QImage();
    return drawer->GrabImage(scale, backgroundMode, drawAxes, drawAnnotations, drawScaling);
}

// The widget rendered at the factor into a new image of its background
// colour; null when the size is refused.
QImage RenderWidget(QWidget *widget, double factor)
{
    const qint64 width = RoundHalfUp(widget->width() * factor);
    const qint64 height = RoundHalfUp(widget->height() * factor);
    if (!IsImageSizeValid(width, height))
        return QImage();
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(widget->palette().color(widget->backgroundRole()));
    // With the ratio set to the factor the widget still paints in its own units: 400 by 300 at
    // factor 2 fills 800 by 600 pixels, drawn at that resolution and not stretched afterwards.
    image.setDevicePixelRatio(factor);
    widget->render(&image, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}
} // namespace

// An expanded pane is grabbed alone, whatever else was asked for. Next comes the active pane if
// just that is wanted, and otherwise the whole window is composed. The scale follows from the
// width; the height only sets the canvas size of the composed window.
QImage CMainWindow::GrabViewImage(qint64 width, qint64 height, int backgroundMode, bool drawAxes,
                                  bool drawAnnotations, bool drawScaling, bool activeViewOnly)
{
    // The loops walk copies of the lists, so a pane added or removed while images are made cannot
    // upset them.
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        if (viewer->m_bExpanded)
            return GrabPane(viewer, width, backgroundMode, drawAxes, drawAnnotations, drawScaling);
    }
    const double ratio = devicePixelRatioF();
    for (IAnalyzeItemViewer *viewer : QList<IAnalyzeItemViewer *>(m_analyzeViewerList)) {
        QWidget *widget = viewer->m_bExpanded ? viewer->GetItemWidget() : nullptr;
        if (!widget)
            continue;
        const double scale = ComputeRatio(width, widget->width());
        if (!IsPositiveFinite(scale))
            continue;
        QImage image = RenderWidget(widget, scale * ratio);
        if (!image.isNull()) {
            // A ratio of 1.0 makes the image's logical size equal to its pixel count for the
            // caller.
            image.setDevicePixelRatio(1.0);
            return image;
        }
    }
    if (activeViewOnly)
        return GrabPane(GetActiveViewer(), width, backgroundMode, drawAxes, drawAnnotations, drawScaling);

    const double scale = ComputeRatio(width, this->width());
    if (!IsPositiveFinite(scale))
        return QImage();
    const qint64 canvasWidth = RoundHalfUp(double(width) * ratio);
    const qint64 canvasHeight = RoundHalfUp(double(height) * ratio);
    if (!IsImageSizeValid(canvasWidth, canvasHeight))
        return QImage();
    QImage canvas(int(canvasWidth), int(canvasHeight), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(palette().color(QPalette::Window));
    // The painter now counts in requested units: 1920 by 1080 at a ratio of 1.25 is a canvas of
    // 2400 by 1350 pixels.
    canvas.setDevicePixelRatio(ratio);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.save();
    // This scale holds for the window's own render alone. After the restore, the panes multiply
    // their corners and sizes by it themselves.
    painter.scale(scale, scale);
    render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
    // Pane images replace what the window render left beneath them, alpha included, where the
    // default mode would blend the two.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QBrush background = CPreferences::Instance().BackgroundBrush();
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        COpenGLDrawer *drawer = viewer->m_pDrawer;
        if (!drawer)
            continue;
        QImage image = drawer->GrabImage(scale, backgroundMode, drawAxes, drawAnnotations, drawScaling);
        const QPoint corner = drawer->mapTo(this, QPoint(0, 0));
        const double x = corner.x() * scale;
        const double y = corner.y() * scale;
        // The fill reaches one unit past the drawer on each side, which covers seams from
        // rounding: a corner at 10 with scale 1.5 lands on 15 and is filled from 14.
        painter.fillRect(QRectF(x - 1.0, y - 1.0, drawer->width() * scale + 2.0, drawer->height() * scale + 2.0),
                         background);
        image.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(x, y), image);
    }
    for (IAnalyzeItemViewer *viewer : QList<IAnalyzeItemViewer *>(m_analyzeViewerList)) {
        QWidget *widget = viewer->GetItemWidget();
        // mapTo needs an ancestor of the widget, so an item shown outside this window is left out.
        if (!widget || !isAncestorOf(widget))
            continue;
        const QPoint corner = widget->mapTo(this, QPoint(0, 0));
        QImage image = RenderWidget(widget, scale * ratio);
        if (image.isNull())
            continue;
        image.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(corner.x() * scale, corner.y() * scale), image);
    }
    painter.end();
    canvas.setDevicePixelRatio(1.0);
    return canvas;
}
