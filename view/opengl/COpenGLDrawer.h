#pragma once

#include "core/startup/OglMouseMode_e.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/geometry/SViewCamera.h"
#include "view/annotations/CViewLegendLayout.h"
#include "view/annotations/LegendLayout.h"
#include "view/opengl/CDrawablePreparer.h"
#include "view/opengl/SCameraOperator.h"
#include "view/opengl/SViewWindow.h"

#include <QBrush>
#include <QGenericMatrix>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QMatrix4x4>
#include <QMutex>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <map>
#include <memory>

class CAnnotation;
class CAnnotationColormap;
class CLineDrawable;
class CSurfaceShaderProgram;
class IDrawable;
class ISelectable;
class QOpenGLFramebufferObject;
class QOpenGLTexture;
class QFocusEvent;
class QFontMetrics;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTimer;
class QWheelEvent;

// The 3D view of one viewer pane: draws the drawables the drawable manager
// keeps for its view id and each simulation shown in it, once per display
// transform, with the shared shader programs, and paints its overlays with
// a painter on top. Drawables are prepared before the scene is drawn, on the
// GUI thread or partly on the view's own pool.
class COpenGLDrawer : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    // Display types in the order the colour passes draw them.
    static const QVector<int> &DisplayTypeOrder();

    explicit COpenGLDrawer(QWidget *parent = nullptr);
    ~COpenGLDrawer() override;

    // Full redraw (kind 2): repaints at once when immediate, else schedules it.
    void RefreshView(bool immediate);
    // Readies the next full paint in pieces of drawables, `proceed` asked
    // before each (false stops it): the piece prepared and its colour
    // passes run where they leave no pixel (a 1×1 scissor, colour and depth
    // writes masked), so that the paint does not pay the first run of the
    // lists compiled for new values, most of such a paint under llvmpipe.
    // False when stopped; true at once without a shown context.
    bool PrepareNextPaint(const std::function<bool()> &proceed);
    // The OpenGL strings of the view's context under "System Info:"; empty
    // strings without a usable context.
    QString GetSystemInfo();
    // Widens the box by every visible drawable of the selectables, once per
    // transform; true when a drawable took part.
    bool AccumulateSelectableBounds(const QVector<ISelectable *> &selectables, const QVector<QMatrix4x4> &transforms,
                                    DVector3D &minimum, DVector3D &maximum) const;
    // Whether input action k (of the cached key preset) matches the buttons,
    // drag and keys held now.
    bool IsActionActive(int action) const;
    bool IsRubberBandActive() const;
    // The pixel the world point shows at; (-1, -1) for an empty window.
    QPoint ProjectToWidget(const DVector3D &point) const;

    // Camera. Operations with degenerate input (a rectangle under 4 pixels,
    // a flat or empty box, a window or record without a finite positive
    // size) change nothing.
    SViewCamera GetCamera() const;
    // Fit mode 1 keeps the recorded width, 2 the height, any other fits by
    // aspect; without a widget size the record waits for the first resize.
    void SetCamera(const SViewCamera &camera, int fitMode);
    SViewWindow GetWindow() const { return {m_dLeft, m_dRight, m_dBottom, m_dTop}; }
    void Pan(double dx, double dy);
    void Zoom(int steps, double zoomX, double zoomY);
    void ZoomToRect(const QRect &rect);
    // The fits to content leave a margin around it, below what covers the
    // view's top, and make its centre the rotation point.
    void ZoomToFit();
    void ZoomToSelection();
    void ZoomToSelectables(const QVector<ISelectable *> &selectables);
    void ZoomToSimulation(qint64 simulationId, qint64 mask);
    // To the selectables of the item, when the view shows the simulation.
    void ZoomToItem(qint64 simulationId, qint64 itemId);
    // Box in eye coordinates, fitted exactly.
    void FitToBox(const DVector3D &minimum, const DVector3D &maximum);
    // The pixels along the view's top that its pane covers (the headline).
    void SetCoveredTop(int pixels) { m_nCoveredTop = std::max(pixels, 0); }
    void RotateAboutPoint(const DVector3D &centre, const DVector3D &axis, double angle);
    // Axis 0 screen x, 1 screen y, 2 out of the screen.
    void RotateAroundScreenAxis(int axis, double angle);
    void SetRotationPoint(const DVector3D &point);
    // The centre of the selection's, else of all content's, scene box.
    void FocusRotationPoint();
    // Renders the view at the scale into an image of that many times the
    // widget's size (times the device pixel ratio); background kind 0 the
    // preferences' gradient, 1 background colour 3, 2 transparent. Null
    // without a usable context.
    QImage GrabImage(double scale, int backgroundKind, bool showAxes, bool showAnnotations, bool showScaleBar);

    // Input.
    bool IsHoverState() const;
    bool IsProbeState() const;
    bool CanTakeDockClick() const;
    void SetClickTaken(bool taken) { m_bClickTaken = taken; }
    void UpdateCursor();
    // The drawable id of the shown colour legend at the point, -1 when none;
    // the legend becomes the pressed legend.
    qint64 FindAnnotationAt(const QPoint &point);
    // Counts a change of the display of every simulation the view shows.
    void NoteDisplayChangedOfView() const;
    // The legends the last frame showed.
    const QSet<const CAnnotation *> &GetShownLegends() const { return m_ShownLegends; }
    // A legend as the last frame painted it in this pane: the panes of one
    // view share the legend, each shows it at a place of its own.
    struct SPaintedLegend
    {
        const CAnnotation *legend = nullptr;
        SLegendLayout layout;
    };
    const QVector<SPaintedLegend> &GetPaintedLegends() const { return m_PaintedLegends; }
    // Axes as a frame painted them: the rectangle their arms and labels
    // took and each label's, X, Y, Z; empty when none were painted.
    struct SPaintedAxes
    {
        QRect whole;
        QVector<QRect> labels;
    };
    // The corner axes of the last frame.
    const SPaintedAxes &GetPaintedCornerAxes() const { return m_PaintedCornerAxes; }
    const QVector<ISelectable *> &GetHoverCandidates() const { return m_HoverCandidates; }
    qint64 GetHoverIndex() const { return m_nHoverIndex; }

    // Picking. Rectangles are in widget pixels, both corners included.
    QRect SelectionBoxAtPointer() const;
    // The selectable parts of every visible drawable of the shown simulation
    // with a primitive of its display type's kinds in the rectangle.
    QVector<ISelectable *> SelectablesInRect(const QRect &rect) const;
    void UpdateHover();
    void NextHoverCandidate();
    // Drops candidates the registry no longer knows; the index stays.
    void PruneHoverCandidates();
    // Control held (by the last mouse event) toggles or adds instead of
    // replacing the selection.
    void SelectAtCursor();
    void SelectInBox();
    void SelectOnBox();
    // The first point primitive in the rectangle, the selection's drawables
    // first, simulation by simulation.
    void ProbeRect(const QRect &rect);
    void ProbeAtCursor();
    // The probe described; statusBar puts five spaces before the name.
    QString ProbeText(bool statusBar) const;
    bool IsProbeFound() const { return m_bProbeFound; }
    const DVector3D &GetProbePosition() const { return m_ProbePosition; }
    const IVector3D &GetProbeIndex() const { return m_ProbeIndex; }
    void SetRotationPointAtCursor();
    // Measuring: a press takes the probed point as the next end point, a
    // move lets the end point taken last follow the pointer.
    void TakeMeasuringPoint();
    void PreviewMeasuring();
    const CLineDrawable *GetMeasuringLine() const { return m_pMeasuringLine.get(); }
    qint64 GetMeasuringIndex() const { return m_nMeasuringIndex; }
    // The last text the view gave the status bar.
    const QString &GetStatusText() const { return m_StatusText; }
    const SCameraOperator &GetOwnOperator() const { return m_Operator; }

    void prepareDrawableArrays(const QVector<IDrawable *> &drawables) { m_Preparer.Prepare(drawables); }
    void PrepareSerially(const QVector<IDrawable *> &drawables) { m_Preparer.PrepareSerially(drawables); }
    CDrawablePreparer &GetPreparer() { return m_Preparer; }

    // Read and written directly by the pane and the main window.
    bool m_bActive = false;
    qint64 m_nViewId = -1;
    int m_nDemotionMode = 0; // 0 none, 1 wireframe, 2 bounding boxes while the camera moves
    int m_nRedrawKind = 0;   // 0 plain, 1 camera only, 2 full

    // The orthographic window in eye coordinates and its matrices.
    double m_dLeft = -2.0;
    double m_dRight = 2.0;
    double m_dTop = 2.0;
    double m_dBottom = -2.0;
    double m_dNear = -2000.0;
    double m_dFar = 2000.0;
    QMatrix4x4 m_ProjectionMatrix;
    QMatrix4x4 m_ViewMatrix;
    QMatrix3x3 m_NormalMatrix;
    DVector3D m_RotationPoint;
    qint64 GetViewportWidth() const { return m_nViewportWidth; }
    qint64 GetViewportHeight() const { return m_nViewportHeight; }
    bool IsDemoted() const { return m_bDemoted; }

    // Input state, filled by the input handling.
    bool m_bLeftDown = false;
    bool m_bMiddleDown = false;
    bool m_bRightDown = false;
    QVector<qint32> m_PressedKeys;
    double m_PanStep[2] = {0.0, 0.0};
    OglMouseMode_e m_eMouseMode = OglMouseModeNone;
    QRect m_RubberBand;
    qint64 m_nLastWheelTime = 0;
    qint64 m_nRotationPointTime = 0;

signals:
    void SignalMode(OglMouseMode_e eMode);
    void SignalActivated();
    void SignalPopupMenu();
    void SignalPointSelected(DVector3D dXYZ, IVector3D nIJK);
    void SignalCameraChange(CameraOperator_e eCameraOperator, SCameraOperator sOperator);

public slots:
    // Applies an operation of a linked view without emitting it again.
    void SlotCameraChange(CameraOperator_e eCameraOperator, SCameraOperator sOperator);
    void SlotMode(OglMouseMode_e eMode);
    void SlotTimerUpdate();
    void SlotSelectableDeleted(ISelectable *pSelectable);
    void SlotSelectableCreated(ISelectable *pSelectable);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Buttons and keys released elsewhere would never reach the view.
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    // A simulation of the view with its candidates' matrices, per transform.
    struct SPassSimulation
    {
        qint64 simulationId = -1;
        QVector<IDrawable *> drawables;
        QVector<QMatrix4x4> modelView;
        QVector<QMatrix3x3> normals;
    };

    void ReportFatal(const QString &text, const QString &line);
    // Whether the context exists and is valid; says once in the debug log
    // when it is not.
    bool HasUsableContext();
    void UpdateProjection();
    // Adopts the window, rebuilds the projection and asks for a camera redraw.
    void SetWindow(const SViewWindow &window);
    void RequestCameraRedraw();
    void AdoptCamera(const SViewCamera &camera, int fitMode);
    // FitToBox with a margin on every side, clear of the covered top, then
    // the box's centre becomes the rotation point; nothing when the box
    // cannot be fitted.
    void FitToContent(const DVector3D &minimum, const DVector3D &maximum);
    // Boxes of visible drawables, through the view matrix when eyeSpace.
    bool AccumulateSimulationBounds(qint64 simulationId, const QVector<ISelectable *> &selectables, bool eyeSpace,
                                    DVector3D &minimum, DVector3D &maximum) const;
    void EmitCameraChange(CameraOperator_e kind, const SCameraOperator &record);
    void ZoomStep(double steps, double zoomX, double zoomY, bool emitChange);
    void KeyboardPan();
    void KeyboardRotate();
    bool RotateScreenByKey(int axis);
    void UpdateDragRotation(double dx, double dy);
    void TakeButtons(Qt::MouseButtons buttons);
    void ClearInputState();
    ISelectable *CurrentHoverCandidate() const;
    bool OfferToHovered(const std::function<bool(ISelectable *)> &hook) const;
    void UpdateMeasuringVisibility();
    void ShowStatus(const QString &text);
    void SetMeasuringLineVisible(bool visible);
    QString DistanceText() const;
    void DrawMeasuringLine();
    // The pick box of a widget rectangle in eye coordinates.
    void PickBox(const QRect &rect, QPointF &minimum, QPointF &maximum) const;
    // s, the list of the view's selectables for it, and whether to go on.
    bool SelectionScope(qint64 &simulationId, QVector<ISelectable *> &list) const;
    // What the rubber band touches, or with `inside` what it encloses as
    // far as the viewport shows it.
    QSet<const ISelectable *> SelectablesOfBand(bool inside) const;
    // Selects what the band finds; the rest of the view's selectables are
    // deselected unless Ctrl is held.
    void SelectWithBand(bool inside);
    void FinishSelection(qint64 simulationId);
    bool IsMoving() const;
    void ApplyDemotion(bool moving);
    QVector<SPassSimulation> CollectPassSimulations() const;
    static void SetPassMatrices(CSurfaceShaderProgram *program, const QMatrix4x4 &modelView,
                                const QMatrix3x3 &normal);

    void RenderScene(bool moving);
    // Whether the paint prepares the drawable before it draws.
    static bool MustPrepare(const IDrawable &drawable);
    void DrawBoundingBoxes();
    // The passes' drawables drawn by the program; the view's all when null.
    void DrawColorPass(int programId, bool drawMeasuringLine, const QVector<SPassSimulation> *only = nullptr);
    void DrawSilhouettes();

    void PaintLegends(QPainter &painter);
    // The view's last frame of that size in device pixels with its alpha,
    // premultiplied; null when it cannot be read.
    QImage ReadFrameWithAlpha(const QSize &size);
    // A legend the view shows, the drawable it belongs to (null for a
    // simulation's own legend and its colour bars) and the legend a double
    // click edits.
    struct SViewLegend
    {
        CAnnotation *legend;
        IDrawable *drawable;
        CAnnotation *edited;
    };
    // The legends the view shows, in painting order: one per variable, range
    // and simulation, however many of the simulation's shown drawables show
    // it; none for hidden drawables.
    QVector<SViewLegend> ViewLegends() const;
    // The simulation's own legend as one colour bar per variable and range
    // its shown drawables tell and no legend told before: the legend itself
    // for the bar of its drawable (else of the first), copies of it for the
    // others.
    void AppendSimulationBars(CAnnotationColormap &legend, qint64 simulationId, const QVector<IDrawable *> &shown,
                              QSet<QString> &told, QVector<SViewLegend> &legends) const;
    // The length of the axis triads' arms and the scale bar's height above
    // the bottom edge, in widget pixels.
    int AxisTriadLength() const { return std::min(width(), height()) / 15; }
    // How far the labels of a triad of that arm length reach from its
    // centre along x and y, whichever way its axes point.
    static QSize AxisTriadReach(int length, double scale, const QFontMetrics &labels);
    // The centre of the corner axes: arms and labels inside the view's
    // bottom left corner, whichever way they point.
    QPoint CornerAxesCentre(const QFontMetrics &labels) const;
    // The band along the bottom that the corner axes and the scale bar keep.
    int BottomOverlayBand() const;
    void PaintCornerAxes(QPainter &painter);
    void PaintRotationAxes(QPainter &painter);
    // Arms and labels in the painter's font.
    SPaintedAxes PaintAxisTriad(QPainter &painter, const QPoint &point, int length, double scale, bool withDot);
    void PaintScaleBar(QPainter &painter);
    void PaintExtremePoints(QPainter &painter);

    bool m_bClickTaken = false;
    bool m_bNoContextReported = false;
    QMutex m_PaintLock;
    QTimer *m_pInputTimer = nullptr;
    bool m_bDemoted = false;
    QHash<IDrawable *, int> m_SavedDisplayTypes;
    qint64 m_nViewportWidth = -1;
    qint64 m_nViewportHeight = -1;
    int m_nCoveredTop = 0;
    qint64 m_nPressedLegendId = -1;
    CAnnotation *m_pPressedLegend = nullptr;
    // The pressed legend was dragged: its release changes the view's display.
    bool m_bPressedLegendMoved = false;
    // The legends the last paint showed, and where they go.
    QSet<const CAnnotation *> m_ShownLegends;
    QVector<SPaintedLegend> m_PaintedLegends;
    SPaintedAxes m_PaintedCornerAxes;
    CViewLegendLayout m_LegendLayout;
    // The copies of simulations' legends showing their further colour bars,
    // by simulation, variable and rank among that variable's bars.
    mutable std::map<QString, std::shared_ptr<CAnnotationColormap>> m_SimulationBars;
    std::unique_ptr<QOpenGLTexture> m_pColorMapTexture;
    std::unique_ptr<QOpenGLFramebufferObject> m_pSilhouetteBuffer;
    bool m_bCapturing = false;
    QBrush m_CaptureBackground;
    bool m_bCaptureAxes = true;
    bool m_bCaptureLegends = true;
    bool m_bCaptureScaleBar = true;
    bool m_bViewHasSimulations = false;
    bool m_bContentChanged = true;
    CDrawablePreparer m_Preparer;

    SCameraOperator m_Operator;
    bool m_bPendingCamera = false;
    SViewCamera m_PendingCamera;
    int m_nPendingFitMode = -1;
    DVector3D m_RotationAxis{0.0, 1.0, 0.0};
    double m_dRotationAngle = 0.0;
    double m_dScreenAngle = 0.0;
    QPoint m_PointerPos;
    QPoint m_GlobalPointerPos;
    QPoint m_PressPoint;
    bool m_bPointerInside = false;
    QVector<ISelectable *> m_HoverCandidates;
    qint64 m_nHoverIndex = -1;
    bool m_bProbeFound = false;
    DVector3D m_ProbePosition;
    IVector3D m_ProbeIndex;
    QString m_ProbePrefix;
    QString m_ProbeVariable;
    double m_dProbeValue = DBL_MAX;
    QString m_ProbeValueText;
    QString m_StatusText;
    Qt::KeyboardModifiers m_Modifiers;
    bool m_bMeasuringLineVisible = false;
    std::unique_ptr<CLineDrawable> m_pMeasuringLine;
    qint64 m_nMeasuringIndex = -1;
};
