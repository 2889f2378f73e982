// The camera operations of COpenGLDrawer: pan, zoom, fit, turn, the camera
// record, operations of linked views and rendering into an image.
#include "view/opengl/COpenGLDrawer.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "view/drawables/IDrawable.h"

#include <QDateTime>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_0>

#include <cmath>
#include <limits>

namespace
{
// Keeps the later conversion to int in range: casting a double beyond int's limits is undefined,
// and a million steps fits easily.
constexpr double kLargestSteps = 1.0e6;
// The depth range of a new view either side of the eye, kept as the least
// a fit gives; a fit widens it by this share of its content's size.
constexpr double kDepthReach = 2000.0;
constexpr double kDepthMargin = 0.05;
// The share of the view left free on either side of fitted content, so that
// its outermost lines stand clear of the view's border, and the most a fit
// leaves above it in a view whose top is largely covered.
constexpr double kFitMargin = 0.05;
constexpr double kMostFitTop = 0.5;

// Makes the box inside out, with every minimum above its maximum, so that the first point merged
// in sets both ends. A box nothing widened stays inverted, which is how an empty result can be
// told.
void SeedBox(DVector3D &minimum, DVector3D &maximum)
{
    const double big = std::numeric_limits<double>::max();
    minimum = DVector3D{big, big, big};
    // lowest() is the most negative double; min() would be the smallest positive one and would
    // break boxes lying wholly below zero.
    const double low = std::numeric_limits<double>::lowest();
    maximum = DVector3D{low, low, low};
}

// True for a matrix of finite elements that can be inverted. The view matrix must stay so, because
// the normal matrix and the way back from eye to scene coordinates both need its inverse.
bool MatrixUsable(const QMatrix4x4 &matrix)
{
    for (int n = 0; n < 16; ++n) {
        if (!std::isfinite(matrix.constData()[n]))
            return false;
    }
    const double determinant = matrix.determinant();
    return std::isfinite(determinant) && determinant != 0.0;
}

// The first three elements of a row. For a row of the view matrix this is a screen axis as a
// direction in the scene: 0 points right, 1 up, 2 out of the screen. The fourth element, the
// translation, plays no part in a direction.
DVector3D Row(const QMatrix4x4 &matrix, int row)
{
    const QVector4D r = matrix.row(row);
    return DVector3D{r.x(), r.y(), r.z()};
}

int Rounded(double value)
{
    return int(std::lround(value));
}
} // namespace

void COpenGLDrawer::RequestCameraRedraw()
{
    // A pending full redraw (2) is kept, since lowering it to a camera redraw would lose the
    // fuller work another caller asked for.
    if (m_nRedrawKind != 2)
        m_nRedrawKind = 1;
    update();
}

// The body stores the four borders and rebuilds the projection; callers follow it with
// RequestCameraRedraw() or update(). Whatever else the projection depends on has to be set before
// the call.
void COpenGLDrawer::SetWindow(const SViewWindow &window)
{
    m_dLeft = window.left;
    m_dRight = window.right;
    m_dBottom = window.bottom;
    m_dTop = window.top;
    UpdateProjection();
}

// Centre and size are derived from the window's borders: the initial window from -2 to 2 gives
// centre (0, 0) and size 4 by 4. The rotation point is not part of the record, so taking a camera
// over leaves it as it was.
SViewCamera COpenGLDrawer::GetCamera() const
{
    SViewCamera camera;
    camera.projectionMatrix = m_ProjectionMatrix;
    camera.viewMatrix = m_ViewMatrix;
    camera.widgetRect = QRect(0, 0, width(), height());
    camera.viewCenter = QPointF((m_dLeft + m_dRight) / 2.0, (m_dBottom + m_dTop) / 2.0);
    camera.viewSize = QSizeF(m_dRight - m_dLeft, m_dTop - m_dBottom);
    return camera;
}

void COpenGLDrawer::SetCamera(const SViewCamera &camera, int fitMode)
{
    if (!camera.IsApplicable())
        return;
    // Until the first resize the widget's size is not the one it will show.
    if (width() <= 0 || height() <= 0 || m_nViewportWidth <= 0 || m_nViewportHeight <= 0) {
        // A later call overwrites the waiting record, so the last camera set before the view has
        // its size wins.
        m_bPendingCamera = true;
        m_PendingCamera = camera;
        m_nPendingFitMode = fitMode;
        return;
    }
    AdoptCamera(camera, fitMode);
}

void COpenGLDrawer::AdoptCamera(const SViewCamera &camera, int fitMode)
{
    SViewWindow window;
    // Works out the window for this widget's present size, which may differ from the recorded one.
    // The view matrix is assigned only after this succeeds, so a refused record leaves window and
    // orientation matching each other.
    if (!SViewWindow::FromCamera(camera, width(), height(), fitMode, window))
        return;
    SetWindow(window);
    m_ViewMatrix = camera.viewMatrix;
    m_NormalMatrix = m_ViewMatrix.normalMatrix();
    RequestCameraRedraw();
}

// The offsets are in window units, not pixels; a drag is multiplied by the window's width or
// height beforehand. The change is tried on a copy, so a refused pan leaves the borders alone.
void COpenGLDrawer::Pan(double dx, double dy)
{
    SViewWindow window = GetWindow();
    if (!window.Pan(dx, dy))
        return;
    SetWindow(window);
    RequestCameraRedraw();
}

void COpenGLDrawer::Zoom(int steps, double zoomX, double zoomY)
{
    SViewWindow window = GetWindow();
    if (!window.Zoom(steps, zoomX, zoomY, double(CPreferences::Instance().Cached.ZoomSensitivity)))
        return;
    SetWindow(window);
    RequestCameraRedraw();
}

void COpenGLDrawer::ZoomToRect(const QRect &rect)
{
    // The mode signal and the cursor come before the rectangle is judged, so they are also renewed
    // when it is too small to zoom to.
    emit SignalMode(m_eMouseMode);
    UpdateCursor();
    SViewWindow window = GetWindow();
    if (!window.ZoomToRect(rect, double(m_nViewportWidth), double(m_nViewportHeight)))
        return;
    SetWindow(window);
    update();
}

// Changes only the window: unlike FitToContent() it adds no margin and leaves the depth range and
// the rotation point as they are.
void COpenGLDrawer::FitToBox(const DVector3D &minimum, const DVector3D &maximum)
{
    SViewWindow window = GetWindow();
    if (!window.FitToBox(minimum, maximum))
        return;
    SetWindow(window);
    RequestCameraRedraw();
}

void COpenGLDrawer::FitToContent(const DVector3D &minimum, const DVector3D &maximum)
{
    SFitMargins margins{kFitMargin, kFitMargin, kFitMargin};
    // The covered pixels become a share of the height: 80 of 800 give 0.05 + 0.1 = 0.15, while 600
    // of 800 would give 0.8 and are held at 0.5. Before the first resize the height is -1, and the
    // plain margin stays.
    if (m_nViewportHeight > 0)
        margins.top = std::min(kFitMargin + double(m_nCoveredTop) / double(m_nViewportHeight), kMostFitTop);
    SViewWindow window = GetWindow();
    // Also the stop for a box that no drawable widened: ZoomToFit() and ZoomToSelectables() pass
    // it on without looking at the accumulation's result.
    if (!window.FitToBox(minimum, maximum, margins))
        return;
    // The depth range holds the content's bounding sphere, so that neither
    // end of it is clipped, also once it turns about its centre.
    const DVector3D extent = maximum - minimum;
    // Half the box's diagonal: extents of 6, 8 and 0 give a radius of 5.
    const double radius = 0.5 * std::sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z);
    // The eye looks along negative z, so depth is z with its sign turned. A box from z -3000 to
    // -1000 has centre depth 2000; with a radius of 1000 the reach is 1050, so far becomes 3050
    // and near stays at -2000.
    const double centreDepth = -0.5 * (minimum.z + maximum.z);
    const double reach = radius * (1.0 + kDepthMargin);
    // Starting from the constants rather than the present range lets a later fit to small content
    // narrow it again. If the size overflows, the former range stays.
    if (std::isfinite(radius) && std::isfinite(centreDepth)) {
        m_dNear = std::min(-kDepthReach, centreDepth - reach);
        m_dFar = std::max(kDepthReach, centreDepth + reach);
    }
    SetWindow(window);
    RequestCameraRedraw();
    // The content turns in place, wherever it lies in the scene.
    bool invertible = false;
    // The box is in eye coordinates but the rotation point is kept in scene coordinates, so the
    // centre goes back through the inverse view matrix. Without an inverse the fit stands and the
    // old rotation point remains.
    const QMatrix4x4 sceneOfEye = m_ViewMatrix.inverted(&invertible);
    if (!invertible)
        return;
    const QVector3D centre = sceneOfEye.map(QVector3D(float((minimum.x + maximum.x) / 2.0),
                                                      float((minimum.y + maximum.y) / 2.0),
                                                      float((minimum.z + maximum.z) / 2.0)));
    // The double coordinates were narrowed to float and may have become infinite; such a centre is
    // not taken.
    if (std::isfinite(centre.x()) && std::isfinite(centre.y()) && std::isfinite(centre.z()))
        SetRotationPoint(DVector3D{centre.x(), centre.y(), centre.z()});
}

bool COpenGLDrawer::AccumulateSimulationBounds(qint64 simulationId, const QVector<ISelectable *> &selectables,
                                               bool eyeSpace, DVector3D &minimum, DVector3D &maximum) const
{
    QVector<QMatrix4x4> transforms = CSimulationManager::Instance()->GetTransforms(m_nViewId, simulationId);
    if (eyeSpace) {
        // The view matrix stands on the left because the simulation's transform applies first.
        // Measuring in eye space gives a box aligned with the screen, as the fit needs. The list
        // is a copy, so the manager's transforms stay unchanged.
        for (QMatrix4x4 &transform : transforms)
            transform = m_ViewMatrix * transform;
    }
    return AccumulateSelectableBounds(selectables, transforms, minimum, maximum);
}

// The boxes of all the view's simulations are merged before a single fit, so that they are framed
// together. The mask -1 has every bit set.
void COpenGLDrawer::ZoomToFit()
{
    DVector3D minimum;
    DVector3D maximum;
    SeedBox(minimum, maximum);
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    for (qint64 simulationId : CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId)) {
        const QVector<ISelectable *> selectables = registry->GetSelectablesByMask(m_nViewId, simulationId, -1, false);
        AccumulateSimulationBounds(simulationId, selectables, true, minimum, maximum);
    }
    FitToContent(minimum, maximum);
}

// The selectables must belong to one simulation, since the first one's id picks the transforms for
// the whole list. An empty list leaves the camera alone.
void COpenGLDrawer::ZoomToSelectables(const QVector<ISelectable *> &selectables)
{
    if (selectables.isEmpty())
        return;
    DVector3D minimum;
    DVector3D maximum;
    SeedBox(minimum, maximum);
    AccumulateSimulationBounds(selectables.first()->GetSimulationId(), selectables, true, minimum, maximum);
    FitToContent(minimum, maximum);
}

// Covers the one simulation FindViewSimulation() returns, not all of the view's as ZoomToFit()
// does. With nothing selected the camera stays put.
void COpenGLDrawer::ZoomToSelection()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
    if (!simulation)
        return;
    QVector<ISelectable *> selected;
    for (ISelectable *selectable :
         ISelectableRegistry::Instance()->GetSelectablesByMask(m_nViewId, simulation->GetSimulationId(), -1, false)) {
        if (selectable->IsSelected())
            selected.append(selectable);
    }
    ZoomToSelectables(selected);
}

void COpenGLDrawer::ZoomToSimulation(qint64 simulationId, qint64 mask)
{
    // An id the view does not show ends here, so a request meant for another view does not move
    // this camera.
    if (!CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).contains(simulationId))
        return;
    ZoomToSelectables(ISelectableRegistry::Instance()->GetSelectablesByMask(m_nViewId, simulationId, mask, false));
}

void COpenGLDrawer::ZoomToItem(qint64 simulationId, qint64 itemId)
{
    if (!CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).contains(simulationId))
        return;
    ZoomToSelectables(ISelectableRegistry::Instance()->GetItemSelectables(m_nViewId, simulationId, itemId, -1));
}

// Centre and axis are in scene coordinates, the angle in degrees, as QMatrix4x4::rotate() takes
// it. The axis need not have unit length, but a zero one is refused.
void COpenGLDrawer::RotateAboutPoint(const DVector3D &centre, const DVector3D &axis, double angle)
{
    const QVector3D c(float(centre.x), float(centre.y), float(centre.z));
    const QVector3D v(float(axis.x), float(axis.y), float(axis.z));
    // Tested after the narrowing to float, which can turn a large finite double into infinity.
    if (!std::isfinite(angle) || v.isNull() || !std::isfinite(v.lengthSquared()) ||
        !std::isfinite(c.lengthSquared()))
        return;
    // The calls read in reverse for a point: move the centre to the origin, turn, move back. With
    // centre (1, 0, 0) and 90 degrees about z, the point (2, 0, 0) becomes (1, 0, 0), then (0, 1,
    // 0), then (1, 1, 0), while the centre itself stays put.
    QMatrix4x4 turn;
    turn.translate(c);
    turn.rotate(float(angle), v);
    turn.translate(-c);
    // Multiplied on the right, the turn acts on the scene before the view matrix does, which is
    // why centre and axis are scene values.
    const QMatrix4x4 turned = m_ViewMatrix * turn;
    if (!MatrixUsable(turned))
        return;
    m_ViewMatrix = turned;
    m_NormalMatrix = m_ViewMatrix.normalMatrix();
    RequestCameraRedraw();
}

void COpenGLDrawer::RotateAroundScreenAxis(int axis, double angle)
{
    if (axis < 0 || axis > 2)
        return;
    // The axis is read from the present view matrix, so the turn follows the screen however the
    // scene is already oriented.
    RotateAboutPoint(m_RotationPoint, Row(m_ViewMatrix, axis), angle);
}

// Takes the point unchecked; FitToContent() and FocusRotationPoint() make sure it is finite first.
// The operator record gets the same centre, so that a turn sent with it goes about this point.
void COpenGLDrawer::SetRotationPoint(const DVector3D &point)
{
    m_RotationPoint = point;
    m_Operator.centre = point;
    m_nRotationPointTime = QDateTime::currentMSecsSinceEpoch();
    update();
}

void COpenGLDrawer::FocusRotationPoint()
{
    DVector3D minimum;
    DVector3D maximum;
    SeedBox(minimum, maximum);
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    bool accumulated = false;
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId)) {
        const qint64 simulationId = simulation->GetSimulationId();
        QVector<ISelectable *> selected;
        for (ISelectable *selectable : registry->GetSelectablesByMask(m_nViewId, simulationId, -1, false)) {
            if (selectable->IsSelected())
                selected.append(selectable);
        }
        // Measured without the view matrix, so the centre comes out in scene coordinates and needs
        // no inverse, unlike in FitToContent().
        accumulated = AccumulateSimulationBounds(simulationId, selected, false, minimum, maximum);
    }
    if (!accumulated) {
        for (qint64 simulationId : CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId)) {
            const QVector<ISelectable *> all = registry->GetSelectablesByMask(m_nViewId, simulationId, -1, false);
            // The |= runs the call for each simulation. Writing accumulated || ... would stop
            // measuring after the first one that had content.
            accumulated |= AccumulateSimulationBounds(simulationId, all, false, minimum, maximum);
        }
    }
    if (!accumulated || minimum.x > maximum.x)
        return;
    const DVector3D centre{(minimum.x + maximum.x) / 2.0, (minimum.y + maximum.y) / 2.0,
                           (minimum.z + maximum.z) / 2.0};
    if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z))
        SetRotationPoint(centre);
}

void COpenGLDrawer::EmitCameraChange(CameraOperator_e kind, const SCameraOperator &record)
{
    emit SignalCameraChange(kind, record);
}

void COpenGLDrawer::SlotCameraChange(CameraOperator_e eCameraOperator, SCameraOperator sOperator)
{
    const double mouse = CPreferences::Instance().Cached.MouseSensitivity * 0.1;
    switch (eCameraOperator) {
    case CameraOperatorSetViewMatrix:
        if (MatrixUsable(sOperator.viewMatrix)) {
            m_ViewMatrix = sOperator.viewMatrix;
            m_NormalMatrix = m_ViewMatrix.normalMatrix();
            RequestCameraRedraw();
        }
        break;
    case CameraOperatorPan:
        // The drag is scaled by this view's own window, so linked views at different zooms shift
        // by the same share of their width. A drag of 0.5 at sensitivity 1 in a window 4 wide
        // moves it by 0.5 * 0.1 * 4 = 0.2.
        Pan(sOperator.horizontalDrag * mouse * (m_dRight - m_dLeft),
            sOperator.verticalDrag * mouse * (m_dTop - m_dBottom));
        break;
    case CameraOperatorRotateByDrag: {
        // A horizontal drag turns about the screen's y axis and a vertical one about its x axis; a
        // slanted drag mixes the two in proportion. No drag at all gives a zero axis, which
        // RotateAboutPoint() refuses.
        const DVector3D axis =
            Row(m_ViewMatrix, 1) * sOperator.horizontalDrag + Row(m_ViewMatrix, 0) * sOperator.verticalDrag;
        RotateAboutPoint(sOperator.centre, axis, sOperator.angle);
        break;
    }
    case CameraOperatorRotateAtPoint:
        if (sOperator.axisRow >= 0 && sOperator.axisRow <= 2)
            RotateAboutPoint(sOperator.centre, Row(m_ViewMatrix, sOperator.axisRow), sOperator.angle);
        break;
    case CameraOperatorZoom: {
        // Drops the fraction towards zero, so 2.7 gives 2 and -2.7 gives -2. NaN, infinite or huge
        // counts are skipped before the cast to int.
        const double steps = std::trunc(sOperator.zoomSteps);
        if (std::isfinite(steps) && std::abs(steps) <= kLargestSteps)
            Zoom(int(steps), sOperator.zoomPointX, sOperator.zoomPointY);
        break;
    }
    case CameraOperatorZoomToFit:
        ZoomToFit();
        break;
    case CameraOperatorZoomToSelection:
        ZoomToSelection();
        break;
    case CameraOperatorZoomToRect:
        ZoomToRect(sOperator.rectangle);
        break;
    case CameraOperatorRotateAroundScreenAxis:
        // Turns about this view's own rotation point, whereas the drag and point turns above use
        // the centre in the record.
        RotateAroundScreenAxis(sOperator.screenAxis, sOperator.screenAngle);
        break;
    }
}

QImage COpenGLDrawer::ReadFrameWithAlpha(const QSize &size)
{
    makeCurrent();
    QOpenGLFramebufferObject frame(size, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D, GL_RGBA8);
    if (!frame.isValid())
        return QImage();
    // Copied out of the view's own (perhaps multisampled) buffer first.
    QOpenGLExtraFunctions *functions = context()->extraFunctions();
    functions->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
    functions->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.handle());
    // A multisampled buffer cannot be read directly; the blit resolves it into the plain one. Such
    // a blit needs source and target rectangles of equal size.
    functions->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                                 GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Puts both the read and the draw binding back to the view's buffer, which the two separate
    // bindings above had changed.
    functions->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    // OpenGL stores rows from the bottom up, so the image is flipped to run from the top down.
    return frame.toImage(true);
}

// Uses the widget itself as the canvas: it is enlarged, painted once with the capture settings and
// shrunk back. From the change of the render scale on there must be no early return, or the view
// would keep its enlarged size and the capture state.
QImage COpenGLDrawer::GrabImage(double scale, int backgroundKind, bool showAxes, bool showAnnotations,
                                bool showScaleBar)
{
    CPreferences &preferences = CPreferences::Instance();
    if (!std::isfinite(scale) || scale <= 0.0 || width() <= 0 || height() <= 0 || !HasUsableContext())
        return QImage();
    makeCurrent();
    m_CaptureBackground = preferences.BackgroundBrush();
    QColor fill = preferences.GetBackgroundColor(0);
    if (backgroundKind == 1) {
        fill = preferences.GetBackgroundColor(3);
        m_CaptureBackground = QBrush(fill);
    } else if (backgroundKind == 2) {
        fill = QColor(0, 0, 0, 0);
        m_CaptureBackground = QBrush(fill);
    }
    m_bCaptureAxes = showAxes;
    m_bCaptureLegends = showAnnotations;
    m_bCaptureScaleBar = showScaleBar;

    const int ratio = devicePixelRatio();
    // A widget of 800 by 600 at scale 2 is resized to 1600 by 1200; with a device pixel ratio of 2
    // the frame then has 3200 by 2400 pixels. A tiny scale can round to zero, which ends in a null
    // image.
    const int scaledWidth = Rounded(width() * scale);
    const int scaledHeight = Rounded(height() * scale);
    if (scaledWidth <= 0 || scaledHeight <= 0)
        return QImage();
    // Recorded before the resize, while the window still fits the widget, and applied twice: to
    // the enlarged widget and again once the old size is back.
    const SViewCamera camera = GetCamera();

    // Null where the context does not offer the OpenGL 2.0 functions, such as in a core profile,
    // hence the tests before each use.
    QOpenGLFunctions_2_0 *legacy = context()->versionFunctions<QOpenGLFunctions_2_0>();
    preferences.SetRenderScale(scale);
    glLineWidth(GLfloat(scale * 0.1));
    if (legacy)
        legacy->glPointSize(GLfloat(double(preferences.Cached.PointSize) * scale));
    // Set before the resize, so that a paint it sets off already uses the capture settings.
    m_bCapturing = true;

    const QSize noted = size();
    resize(scaledWidth, scaledHeight);
    AdoptCamera(camera, -1);
    const qint64 notedViewportWidth = m_nViewportWidth;
    const qint64 notedViewportHeight = m_nViewportHeight;
    // Set by hand because Qt holds back the resize event of a hidden widget until it is shown.
    m_nViewportWidth = scaledWidth;
    m_nViewportHeight = scaledHeight;

    // The frame painted as on screen: the scene first, then the legends and
    // overlays over it.
    QImage image = grabFramebuffer();
    // A see-through background keeps the frame's alpha, which the grab
    // drops where the view's format has none.
    if (backgroundKind == 2)
        image = ReadFrameWithAlpha(QSize(scaledWidth * ratio, scaledHeight * ratio));
    // Both ways of reading the frame end in one format. A null image from a failed read passes
    // through and is returned as null.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    m_nViewportWidth = notedViewportWidth;
    m_nViewportHeight = notedViewportHeight;
    m_bCapturing = false;
    preferences.SetRenderScale(1.0);
    resize(noted);
    AdoptCamera(camera, -1);
    // The OpenGL calls below act on whichever context is current, so the view's own is made
    // current again after the painting and resizing.
    makeCurrent();
    glViewport(0, 0, Rounded(width() * double(ratio)), Rounded(height() * double(ratio)));
    glLineWidth(preferences.Cached.LineThickness);
    if (legacy)
        legacy->glPointSize(GLfloat(preferences.Cached.PointSize));
    // With a ratio of 1 the image's size counts its real pixels, so whoever draws it does not
    // shrink it on a high resolution display.
    image.setDevicePixelRatio(1.0);
    return image;
}
