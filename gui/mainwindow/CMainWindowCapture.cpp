#include "gui/mainwindow/CMainWindow.h"

#include "core/preferences/CPreferences.h"
#include "gui/playback/CScreenshotDialog.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QImage>
#include <QPainter>

#include <climits>
#include <cmath>

namespace
{
// The drawer's rendering at width / its width; null without a visible view.
QImage GrabDrawer(COpenGLDrawer *drawer, int width, int backgroundMode, bool axes, bool annotations, bool scaling)
{
    if (!drawer || drawer->width() <= 0)
        return QImage();
    const double scale = double(width) / double(drawer->width());
    if (!std::isfinite(scale) || scale <= 0.0)
        return QImage();
    return drawer->GrabImage(scale, backgroundMode, axes, annotations, scaling);
}
} // namespace

int CMainWindow::GetExpandedPaneKind() const
{
    for (const COglViewer *viewer : m_oglViewerList)
        if (viewer->m_bExpanded && viewer->isVisible())
            return ExpandedPaneView;
    return ExpandedPaneNone;
}

QImage CMainWindow::GrabViewImage(int width, int height, int backgroundMode, bool drawAxes, bool drawAnnotations,
                                  bool drawScaling, bool activeViewOnly)
{
    if (width <= 0 || height <= 0 || qint64(width) * height * 4 > qint64(INT_MAX))
        return QImage();
    for (COglViewer *viewer : m_oglViewerList)
        if (viewer->m_bExpanded && viewer->isVisible())
            return GrabDrawer(viewer->m_pDrawer, width, backgroundMode, drawAxes, drawAnnotations, drawScaling);
    if (activeViewOnly) {
        COglViewer *viewer = GetActiveViewer();
        return viewer ? GrabDrawer(viewer->m_pDrawer, width, backgroundMode, drawAxes, drawAnnotations, drawScaling)
                      : QImage();
    }
    const double scale = double(width) / double(qMax(1, this->width()));
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(palette().window().color());
    QPainter painter(&canvas);
    painter.scale(scale, scale);
    render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    for (COglViewer *viewer : m_oglViewerList) {
        COpenGLDrawer *drawer = viewer->m_pDrawer;
        if (!drawer || !drawer->isVisible())
            continue;
        const QRectF area(QPointF(drawer->mapTo(this, QPoint(0, 0))), QSizeF(drawer->size()));
        painter.fillRect(area, CPreferences::Instance().BackgroundBrush());
        const QImage view = drawer->GrabImage(scale, backgroundMode, drawAxes, drawAnnotations, drawScaling);
        if (!view.isNull())
            painter.drawImage(area, view);
    }
    painter.end();
    return canvas;
}

void CMainWindow::SlotExportScreenshot()
{
    const COglViewer *viewer = GetActiveViewer();
    CScreenshotDialog dialog;
    dialog.SetReferenceSizes(size(), viewer ? viewer->size() : QSize());
    dialog.exec();
}
