/*
 * Draws one view's scene with its painted overlays, and holds the orthographic window, input state
 * and OpenGL resources this needs. initializeGL sets up the context and links the shaders,
 * resizeGL fits the window to the widget, and paintEvent builds a frame: background, native scene,
 * then the overlays through QPainter. RenderScene first prepares the drawables that need it,
 * unless the redraw kind is 1. Movement, judged from the input state, can lower the display for a
 * while and holds back some overlays.
 */
#include "view/opengl/COpenGLDrawer.h"

#include "view/drawables/CLineDrawable.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/CDebugLog.h"
#include "foundation/IPromptService.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/IDrawable.h"
#include "view/shaders/CShaderManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_0>
#include <QOpenGLTexture>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int kInputTimerMs = 100;
constexpr qint64 kWheelMovingMs = 200;

QString GlString(QOpenGLFunctions *functions, GLenum name)
{
    if (!functions)
        return QString();
    // glGetString may return null, for instance on an error. That becomes an empty string, which
    // initializeGL treats as fatal for the two version strings.
    const auto *text = reinterpret_cast<const char *>(functions->glGetString(name));
    return text ? QString::asprintf("%s", text) : QString();
}
} // namespace

const QVector<int> &COpenGLDrawer::DisplayTypeOrder()
{
    static const QVector<int> order{5, 6, 0, 1, 4, 3, 2};
    return order;
}

COpenGLDrawer::COpenGLDrawer(QWidget *parent) : QOpenGLWidget(parent, Qt::WindowFlags())
{
    m_pMeasuringLine = std::make_unique<CLineDrawable>(-1, -1, -1);
    m_pMeasuringLine->SetVisible(false);
    m_pMeasuringLine->SetWireframeColor(Qt::black);
    m_pMeasuringLine->SetLineThickness(double(CPreferences::Instance().Cached.LineThickness));
    // Both matrices are derived from other members, so they are computed once here to match the
    // initial window bounds and view matrix.
    UpdateProjection();
    m_NormalMatrix = m_ViewMatrix.normalMatrix();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_pInputTimer = new QTimer(this);
    connect(m_pInputTimer, &QTimer::timeout, this, &COpenGLDrawer::SlotTimerUpdate);
    m_pInputTimer->start(kInputTimerMs);
    // The selection layer sits above the view: its registry is reached as an object.
    if (auto *registry = dynamic_cast<QObject *>(ISelectableRegistry::Instance())) {
        // The registry is known here only as a QObject, which does not declare these signals, so
        // the connection is made by name at run time. A changed signature would not be noticed by
        // the compiler.
        connect(registry, SIGNAL(SignalSelectableDeleted(ISelectable *)), this,
                SLOT(SlotSelectableDeleted(ISelectable *)));
        connect(registry, SIGNAL(SignalSelectableCreated(ISelectable *)), this,
                SLOT(SlotSelectableCreated(ISelectable *)));
    }
}

COpenGLDrawer::~COpenGLDrawer()
{
    m_pInputTimer->stop();
    m_pInputTimer->deleteLater();
    // The OpenGL objects go with the view's context current.
    const bool current = context() && context()->isValid();
    if (current)
        makeCurrent();
    m_pSilhouetteBuffer.reset();
    if (m_pColorMapTexture) {
        // The id has to be read before destroy(), which resets it.
        ForgetColormapTexture(m_pColorMapTexture->textureId());
        m_pColorMapTexture->destroy();
    }
    m_pColorMapTexture.reset();
    if (current)
        doneCurrent();
}

void COpenGLDrawer::UpdateProjection()
{
    // The matrix does not follow the bounds by itself, so code that changes one of them has to
    // call this method before the next draw.
    m_ProjectionMatrix.setToIdentity();
    m_ProjectionMatrix.ortho(float(m_dLeft), float(m_dRight), float(m_dBottom), float(m_dTop), float(m_dNear),
                             float(m_dFar));
}

void COpenGLDrawer::RefreshView(bool immediate)
{
    // RenderScene skips preparation only for kind 1 and resets the kind to 0, so this value makes
    // the next frame look for drawables to prepare.
    m_nRedrawKind = 2;
    if (!immediate) {
        update();
        return;
    }
    // A render-to-texture widget repaints through its window's update request.
    repaint();
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

QString COpenGLDrawer::GetSystemInfo()
{
    makeCurrent();
    // Without a context every string is empty.
    QOpenGLFunctions *functions = isValid() ? context()->functions() : nullptr;
    return QString("System Info:\nOpenGL Vendor: %1\nOpenGL Renderer: %2\nOpenGL Version: %3\n"
                   "OpenGL Shader Version: %4\nExtensions: %5")
        .arg(GlString(functions, GL_VENDOR), GlString(functions, GL_RENDERER), GlString(functions, GL_VERSION),
             GlString(functions, GL_SHADING_LANGUAGE_VERSION), GlString(functions, GL_EXTENSIONS));
}

void COpenGLDrawer::ReportFatal(const QString &text, const QString &line)
{
    IPromptService::Instance().Critical(nullptr, "Error!", text);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputs((GetSystemInfo() + "\n").toLocal8Bit().constData(), stdout);
    // _Exit need not flush open streams, so they are all flushed here; otherwise the report could
    // be lost.
    std::fflush(nullptr);
    // A view without its programs cannot go on; the destructors would run
    // with a half-initialised context.
    std::_Exit(EXIT_FAILURE);
}

void COpenGLDrawer::initializeGL()
{
    initializeOpenGLFunctions();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    m_pColorMapTexture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target1D);
    m_pColorMapTexture->create();
    // OpenGL may hand out the name of a deleted texture again, so the new id can equal one that
    // was in use before.
    ForgetColormapTexture(m_pColorMapTexture->textureId());
    m_pColorMapTexture->setMinificationFilter(QOpenGLTexture::Nearest);
    m_pColorMapTexture->setMagnificationFilter(QOpenGLTexture::Linear);
    m_pColorMapTexture->setWrapMode(QOpenGLTexture::ClampToEdge);

    makeCurrent();
    const QString version = GlString(this, GL_VERSION);
    const QString shaderVersion = GlString(this, GL_SHADING_LANGUAGE_VERSION);
    if (version.isEmpty())
        ReportFatal("Invalid OpenGL Version", QString("Invalid OpenGL Version %1\n").arg(version));
    if (shaderVersion.isEmpty())
        ReportFatal("Invalid OpenGL Shader Version", QString("Invalid GLSL Version: %1\n").arg(shaderVersion));
    if (!CShaderManager::Instance()->LinkAll())
        ReportFatal("Failed to link shaders", "Failed to link shaders\n");
    CShaderManager::Instance()->ApplyPreferences();

    const SCachedPreferences &cached = CPreferences::Instance().Cached;
    glEnable(GL_DEPTH_TEST);
    glLineWidth(cached.LineThickness);
    // The result is null where the context does not offer the 2.0 functions, as in a core profile,
    // so this fixed-function state is set only where it exists.
    if (auto *legacy = context()->versionFunctions<QOpenGLFunctions_2_0>()) {
        legacy->initializeOpenGLFunctions();
        legacy->glShadeModel(GL_FLAT);
        legacy->glEnable(GL_POINT_SMOOTH);
        legacy->glPointSize(GLfloat(cached.PointSize));
        legacy->glEdgeFlag(GL_FALSE);
    }
}

void COpenGLDrawer::resizeGL(int w, int h)
{
    // A zero side would give a scale factor of 0 and collapse the window to a line, and no later
    // resize could scale it up again.
    if (w == 0 || h == 0)
        return;
    glViewport(0, 0, w, h);
    // A pending camera is tried once. The flag is cleared first, so a camera that yields no window
    // for this size is dropped and the ordinary scaling below takes over. The new size is stored
    // before AdoptCamera runs.
    if (m_bPendingCamera) {
        m_bPendingCamera = false;
        SViewWindow window;
        if (SViewWindow::FromCamera(m_PendingCamera, w, h, int(m_nPendingFitMode), window)) {
            m_nViewportWidth = w;
            m_nViewportHeight = h;
            AdoptCamera(m_PendingCamera, m_nPendingFitMode);
            return;
        }
    }
    double sx = 1.0;
    double sy = 1.0;
    // A height of -1 means that no size has been stored yet. The longer side then keeps its extent
    // and the other shrinks: 800 x 400 gives the factors 1 and 0.5. Later resizes scale by the
    // ratio of new to old size, so a pixel keeps its size in the scene: going from 400 to 600
    // pixels wide turns a window of -1 to 1 into -1.5 to 1.5, about an unchanged centre.
    if (m_nViewportHeight == -1) {
        const double largest = std::max(w, h);
        sx = w / largest;
        sy = h / largest;
    } else {
        sx = double(w) / double(m_nViewportWidth);
        sy = double(h) / double(m_nViewportHeight);
    }
    m_nViewportWidth = w;
    m_nViewportHeight = h;
    const double cx = (m_dLeft + m_dRight) / 2.0;
    const double halfWidth = (m_dRight - m_dLeft) * sx / 2.0;
    m_dLeft = cx - halfWidth;
    m_dRight = cx + halfWidth;
    const double cy = (m_dTop + m_dBottom) / 2.0;
    const double halfHeight = (m_dTop - m_dBottom) * sy / 2.0;
    m_dTop = cy + halfHeight;
    m_dBottom = cy - halfHeight;
    UpdateProjection();
    update();
}

void COpenGLDrawer::paintGL()
{
    // The event argument is not used there, so null will do, and both routes into painting share
    // one implementation.
    paintEvent(nullptr);
}

// Matches the action's binding against the held buttons, keys, modifiers and the last pan step.
// The vertical part of the step wins: (3, -1) counts as a drag up, (3, 0) as a drag without
// direction and (0, 0) as no drag.
bool COpenGLDrawer::IsActionActive(int action) const
{
    const SInputBinding &binding = CPreferences::Instance().GetInputBinding(action);
    // Up and down from the vertical step; a drag along the horizontal alone
    // still is a drag for the bindings that take either direction.
    qint32 drag = m_PanStep[1] > 0.0 ? InputGestureDragDown : (m_PanStep[1] < 0.0 ? InputGestureDragUp : 0);
    if (drag == 0 && m_PanStep[0] != 0.0)
        drag = InputGestureDrag;
    return binding.Matches(m_bLeftDown, m_bMiddleDown, m_bRightDown, drag, m_PressedKeys,
                           QGuiApplication::keyboardModifiers());
}

bool COpenGLDrawer::IsRubberBandActive() const
{
    return (m_eMouseMode == OglMouseModeZoomBox && m_bLeftDown) || IsActionActive(8) || IsActionActive(9) ||
           IsActionActive(7) || IsActionActive(6);
}

// Wheel turns have no release that could end the movement, so they count for 200 ms: after a turn
// at 1000 the view is moving up to 1199. The answer therefore changes with time alone, without new
// input.
bool COpenGLDrawer::IsMoving() const
{
    return IsActionActive(3) || IsActionActive(4) || IsActionActive(16) ||
           QDateTime::currentMSecsSinceEpoch() - m_nLastWheelTime < kWheelMovingMs;
}

// Uses only the first two rows of the view matrix, since an orthographic view needs neither depth
// nor a perspective division. Widget y runs downwards: with top 1, bottom -1 and a height of 400,
// a y of 0.5 lands at 100. A window without extent returns (-1, -1) to avoid dividing by zero.
QPoint COpenGLDrawer::ProjectToWidget(const DVector3D &point) const
{
    if (m_dRight == m_dLeft || m_dTop == m_dBottom)
        return QPoint(-1, -1);
    const QVector4D p(float(point.x), float(point.y), float(point.z), 1.0f);
    const float x = QVector4D::dotProduct(m_ViewMatrix.row(0), p);
    const float y = QVector4D::dotProduct(m_ViewMatrix.row(1), p);
    return QPoint(int((x - m_dLeft) / (m_dRight - m_dLeft) * double(m_nViewportWidth)),
                  int((m_dTop - y) / (m_dTop - m_dBottom) * double(m_nViewportHeight)));
}

// Merges the bounds of the visible drawables, once per transform, into the values the caller
// passes in, so these must be initialised beforehand. False means that nothing was merged and they
// are unchanged, which is also the result for an empty list of transforms.
bool COpenGLDrawer::AccumulateSelectableBounds(const QVector<ISelectable *> &selectables,
                                               const QVector<QMatrix4x4> &transforms, DVector3D &minimum,
                                               DVector3D &maximum) const
{
    bool accumulated = false;
    for (const ISelectable *selectable : selectables) {
        for (const IDrawable *drawable : selectable->GetDrawables(false)) {
            if (!drawable->IsVisible())
                continue;
            for (const QMatrix4x4 &transform : transforms) {
                drawable->AccumulateBounds(minimum, maximum, transform);
                accumulated = true;
            }
        }
    }
    return accumulated;
}

void COpenGLDrawer::SlotSelectableDeleted(ISelectable *pSelectable)
{
    // Makes the next paint outside a capture work out again whether the view has simulations.
    m_bContentChanged = true;
    update();
    // The candidates are plain pointers, so a deleted object has to leave the list.
    const int index = m_HoverCandidates.indexOf(pSelectable);
    if (index < 0)
        return;
    m_HoverCandidates.remove(index);
    if (index == m_nHoverIndex)
        --m_nHoverIndex;
}

void COpenGLDrawer::SlotSelectableCreated(ISelectable *)
{
    m_bContentChanged = true;
    update();
}

// In mode 1, switches drawables to display type 1 when movement starts, and back when it ends or
// the mode changes. m_bDemoted lets each switch happen once; without it, the second moving frame
// would save the lowered types over the original ones.
void COpenGLDrawer::ApplyDemotion(bool moving)
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    CDrawableManager *drawables = CDrawableManager::Instance();
    const QVector<qint64> simulationIds = simulations->GetSimulationIdsOfView(m_nViewId);
    if (m_nDemotionMode == 1 && moving && !m_bDemoted) {
        m_SavedDisplayTypes.clear();
        for (qint64 simulationId : simulationIds) {
            for (IDrawable *drawable : drawables->GetDrawables(m_nViewId, simulationId)) {
                if (!drawable->IsVisible() || !drawable->SupportsFastDisplay())
                    continue;
                const int type = drawable->GetDisplayType();
                if (type == 4 || type == 5 || type == 6)
                    continue;
                // A drawable of type 3 is saved and switched to 1, while one of type 0 is saved
                // but left as it is.
                m_SavedDisplayTypes.insert(drawable, type);
                if (type > 1)
                    drawable->ApplyDisplayType(1);
            }
        }
        m_bDemoted = true;
    } else if (m_bDemoted && (m_nDemotionMode != 1 || !moving)) {
        // Restoring goes through the view's current drawables and looks each one up, so a saved
        // pointer whose drawable has gone in the meantime is never followed.
        for (qint64 simulationId : simulationIds) {
            for (IDrawable *drawable : drawables->GetDrawables(m_nViewId, simulationId)) {
                const auto saved = m_SavedDisplayTypes.constFind(drawable);
                if (saved != m_SavedDisplayTypes.constEnd())
                    drawable->ApplyDisplayType(saved.value());
            }
        }
        m_SavedDisplayTypes.clear();
        m_bDemoted = false;
    }
}

bool COpenGLDrawer::HasUsableContext()
{
    if (isValid())
        return true;
    // Painting is attempted again and again, so the message is logged only once per view.
    if (!m_bNoContextReported) {
        m_bNoContextReported = true;
        DebugLog(QString("COpenGLDrawer: view %1 has no usable OpenGL context (none could be made, or the view was "
                         "never shown); it draws nothing")
                     .arg(m_nViewId));
    }
    return false;
}

void COpenGLDrawer::paintEvent(QPaintEvent *)
{
    // The painter and the scene both draw through the view's context.
    if (!HasUsableContext())
        return;
    QMutexLocker paintLock(&m_PaintLock);
    const CPreferences &preferences = CPreferences::Instance();
    const SCachedPreferences &cached = preferences.Cached;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_bCapturing ? m_CaptureBackground : preferences.BackgroundBrush());
    // The background replaces what the buffer held, a see-through one too.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawRect(rect());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Read once per frame because the answer depends on the clock: demotion, scene and overlays
    // must agree on it.
    const bool moving = IsMoving();
    ApplyDemotion(moving);

    // QPainter keeps OpenGL state of its own. This pair of calls lets the scene change the state
    // directly and restores what the painter relies on afterwards.
    painter.beginNativePainting();
    RenderScene(moving);
    painter.endNativePainting();
    // RenderScene turned depth testing on, and the overlays must not be hidden by the depth the
    // scene left behind.
    glDisable(GL_DEPTH_TEST);
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);

    if (!m_bCapturing || m_bCaptureLegends)
        PaintLegends(painter);
    // Cleared before each paint on screen, so that no old record remains when the axes are
    // switched off. A capture leaves the record alone.
    if (!m_bCapturing)
        m_PaintedCornerAxes = {};
    if (m_bCapturing ? m_bCaptureAxes : cached.ShowAxes)
        PaintCornerAxes(painter);
    if (!m_bCapturing) {
        // The list of simulations is looked through only after a change, not on every frame.
        if (m_bContentChanged) {
            const QVector<qint64> ids = CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId);
            m_bViewHasSimulations = std::any_of(ids.begin(), ids.end(), [](qint64 id) { return id >= 0; });
            m_bContentChanged = false;
        }
        bool draw = false;
        if (m_bViewHasSimulations) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (cached.RotationAxisVisibility == 1) {
                draw = true;
            } else if (cached.RotationAxisVisibility == 2 && moving) {
                m_nRotationPointTime = now;
                draw = true;
            } else if (cached.RotationAxisVisibility == 2) {
                // With visibility 2, the axes stay for 350 ms after the last moving frame. No
                // input may follow to cause a repaint, so a timer asks for one just past the
                // limit: at 100 ms elapsed it fires 266 ms later, and that frame leaves them out.
                const qint64 elapsed = now - m_nRotationPointTime;
                if (m_nRotationPointTime > 0 && elapsed < 350) {
                    QTimer::singleShot(int(366 - elapsed), this, QOverload<>::of(&QWidget::update));
                    draw = true;
                }
            }
        }
        if (draw) {
            painter.setPen(QPen(cached.AxesColor, preferences.RenderScale()));
            painter.setBrush(cached.AxesColor);
            PaintRotationAxes(painter);
        }
    }
    // The scale bar and the extreme points are left out while the view moves, in a capture too.
    if (!moving) {
        if (m_bCapturing ? m_bCaptureScaleBar : cached.ShowScaling)
            PaintScaleBar(painter);
        PaintExtremePoints(painter);
    }
    if (IsRubberBandActive()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_RubberBand);
    }
}

bool COpenGLDrawer::MustPrepare(const IDrawable &drawable)
{
    // The first condition stands alone: such a drawable is prepared whether or not it is visible
    // or reports a need.
    return drawable.MustPrepareWhenHidden() || (drawable.IsVisible() && drawable.NeedsPrepare());
}

void COpenGLDrawer::RenderScene(bool moving)
{
    makeCurrent();
    // glClear obeys the depth mask, so depth writing has to be on before the buffer is cleared.
    // The colour buffer is not cleared because it already holds the painted background.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Taken and reset before the preparation, so a kind set while drawables are being prepared
    // survives for the next frame.
    const int kind = m_nRedrawKind;
    m_nRedrawKind = 0;
    if (kind != 1) {
        QVector<IDrawable *> dirty;
        for (qint64 simulationId : CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId)) {
            for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(m_nViewId, simulationId)) {
                if (MustPrepare(*drawable))
                    dirty.append(drawable);
            }
        }
        prepareDrawableArrays(dirty);
    }
    // Demotion mode 2 leaves the display types alone and draws bounding boxes in place of the
    // colour passes and silhouettes for as long as the movement lasts.
    if (moving && m_nDemotionMode == 2) {
        DrawBoundingBoxes();
    } else {
        DrawColorPass(2, true);
        DrawColorPass(1, false);
        DrawSilhouettes();
    }
}
