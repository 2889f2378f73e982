#pragma once

#include "core/startup/OglMouseMode_e.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/geometry/SViewCamera.h"
#include "view/opengl/SCameraOperator.h"
#include "view/panes/IViewer.h"
#include "view/panes/ViewSplit_e.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QWidget>

class COpenGLDrawer;
class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The pane that holds one 3D view in the main window's splitters: a headline
// strip over the view's top-left corner (pane number, split menus, link,
// expand and close buttons, active marker) whose clicks become requests to
// the main window, the relay of the view's signals, camera changes passed on
// while linked, and the saved camera.
class COglViewer : public QWidget, public IViewer
{
    Q_OBJECT

public:
    static const char *const kActiveStyle;
    static const char *const kInactiveStyle;

    COglViewer(qint64 viewId, qint64 viewIndex, qint64 paneNumber, bool active, QWidget *parent = nullptr);
    ~COglViewer() override;

    int GetViewerKind() const override { return 0; }

    void SetViewId(qint64 id);
    void SetPaneNumber(qint64 number);
    void SetActive(bool active);
    SViewCamera GetCamera() const;
    void SetCamera(const SViewCamera &camera, int fitMode);

    // The camera record and the rotation point.
    virtual QByteArray SaveViewState() const;
    // Applies a complete record refitted to this pane; false, and nothing
    // changed, for a short or unusable one.
    virtual bool RestoreViewState(const QByteArray &state);
    QJsonObject CameraToJson() const;
    // "camera" and "rotationPoint" each apply only when complete and finite,
    // the camera with the fit mode (COpenGLDrawer::SetCamera); false when a
    // key present was refused.
    bool CameraFromJson(const QJsonObject &json, int fitMode = -1);

    QAction *GetAnalysisAction(Qt::Orientation orientation, int type) const;
    QAction *FindAction(const QString &name) const;

    // Read directly by the main window.
    qint64 m_nViewId;
    qint64 m_nViewIndex;
    qint64 m_nPaneNumber;
    bool m_bActive;
    bool m_bLinked = true;
    bool m_bExpanded = false;
    COpenGLDrawer *m_pDrawer = nullptr;

signals:
    void SignalSplit(qint64 nViewIndex, Qt::Orientation eOrientation, ViewSplit_e eSplit, qint64 nCat = 0);
    void SignalExpand(qint64 nViewIndex, bool bExpand);
    void SignalActivated(qint64 nViewIndex);
    void SignalClose(qint64 nViewIndex);
    void SignalCameraChangeIn(CameraOperator_e eCameraOperator, SCameraOperator sOperator);
    void SignalCameraChangeOut(qint64 nViewIndex, CameraOperator_e eCameraOperator, SCameraOperator sOperator);
    void SignalModeIn(OglMouseMode_e eMode);
    void SignalModeOut(OglMouseMode_e eMode);
    void SignalPopupMenu();
    void SignalPointSelected(DVector3D dXYZ, IVector3D nIJK);

public slots:
    void SlotCameraChangeOut(CameraOperator_e eCameraOperator, SCameraOperator sOperator);
    void SlotActivated();
    void SlotPlotterSplit();
    void SlotUpdateTimeHistoryEnabled();

private slots:
    void on_m_pLinkViewB_clicked();
    void on_m_pExpandViewB_clicked();
    void on_m_pCloseViewB_clicked();
    void on_actionHEmpty_triggered();
    void on_actionVEmpty_triggered();
    void on_actionHInstance_triggered();
    void on_actionVInstance_triggered();
    void on_actionHCopy_triggered();
    void on_actionVCopy_triggered();

private:
    void BuildForm();
    QMenu *BuildSplitMenu(QToolButton *button, QAction *empty, QAction *instance, QAction *copy,
                          QList<QAction *> &analysisActions);
    void ConnectDrawer();
    void ApplyActiveLook();

    QGridLayout *m_pGridLayout = nullptr;
    QFrame *m_pFrame = nullptr;
    QGridLayout *m_pFrameGridLayout = nullptr;
    QFrame *m_pHeadlineFrame = nullptr;
    QLabel *m_pViewName = nullptr;
    QToolButton *m_pSplitVB = nullptr;
    QToolButton *m_pSplitHB = nullptr;
    QPushButton *m_pLinkViewB = nullptr;
    QPushButton *m_pExpandViewB = nullptr;
    QPushButton *m_pCloseViewB = nullptr;
    QLabel *m_pActiveWindowMarker = nullptr;
    QMenu *m_pHorizontalMenu = nullptr;
    QMenu *m_pVerticalMenu = nullptr;
    QList<QAction *> m_HorizontalAnalysisActions;
    QList<QAction *> m_VerticalAnalysisActions;
};
