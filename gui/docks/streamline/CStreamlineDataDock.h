#pragma once

#include "foundation/geometry/IVector3D.h"
#include "gui/docks/CDockWidget.h"
#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <QPointer>
#include <QVector>

#include <functional>

class CCoordinateSurfaceSelectable;
class CCurveDrawable;
class CItem;
class CMultiLineDrawable;
class COpenGLDrawer;
class CPlaneIntersector;
class CRangeSlider;
class CSingleSlider;
class CStreamlineSelectable;
class CSurfaceSelectable;
class ISimulation;
class IZoneSearchRun;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTimer;

// The dock that edits one streamline of a view: its seeds (table, clipboard,
// picking in the view, six seeding methods with previews), the integration,
// the drawing and the particle animation with its recording. Seeds live in
// the streamline's pack; the dock keeps only its binding and the pages'
// ranges. Main thread.
class CStreamlineDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CStreamlineDataDock(QWidget *parent);
    ~CStreamlineDataDock() override;

    // The selectable mask of the zones of a module type: 128 Frisa, 16
    // PLOT3D and structured CGNS, 1 unstructured, -1 any other.
    static qint64 SeedZoneMask(qint64 moduleType);
    // Module types 0, 1 and 7, whose seeds lie in a zone's cell.
    static bool IsStructuredModule(qint64 moduleType);

    qint64 GetViewId() const { return m_nViewId; }
    qint64 GetSimulationId() const { return m_nSimulationId; }
    qint64 GetSerial() const { return m_nSerial; }
    // The bound streamline, looked up again; null when it has gone.
    CStreamlineSelectable *FindStreamline() const;
    ISimulation *FindSimulation() const;

    void Close() override;
    void ReceivePoint(DVector3D point, IVector3D ijk) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Rebuilds the seed table and the zone combo, locating seeds without a cell.
    void RefreshSeedTable();
    // Refreshes the whole dock from the bound streamline.
    void RefreshFromStreamline();
    void RefreshLineThickness();
    // Whether the point lies in a flow cell of the bound structured
    // simulation; always for other simulations.
    bool IsPointInFlowCell(const DVector3D &point) const;
    // Asks about an (I,J,K) outside the zone or off the flow; on success the
    // cell centre in point and the indices possibly moved into range.
    bool ValidateSeedIJK(qint64 zoneId, qint64 &i, qint64 &j, qint64 &k, DVector3D &point);
    // The item id of the combo's index-th zone (a negative index counts as 0), or -1.
    qint64 ZoneItemIdAt(int index) const;
    // Turns a picked point into a seed position; false, maybe with a message, when it cannot hold one.
    bool SnapPickedPoint(const DVector3D &picked, DVector3D &point, qint64 *zoneId, QString *message) const;
    void ClearSeedHighlight();
    // Selects, toggles or adds the row as a click on its line does.
    void ToggleSeedRowSelection(int row, bool additive);
    // Binds and selects the line nearest to the widget position within the
    // tolerance in pixels; false when no line of a seed row is hit.
    bool PickStreamlineRow(const QPoint &position, double tolerance, bool additive);
    void ParkAnimateCombo();
    // The outline of the Segment, Tube and Rectangle pages.
    const CCurveDrawable *GetOutline() const { return m_pOutline; }
    bool IsAnimationTimerActive() const;

    // The form, built by SetupUi.
    QCheckBox *m_pShowSeedingSurfaceCB = nullptr;
    QCheckBox *m_pShowSeedsCB = nullptr;
    QPushButton *m_pIntegrateB = nullptr;
    QComboBox *m_pSeedMethodCB = nullptr;
    QComboBox *m_pColorVariableCB = nullptr;
    QPushButton *m_pColormapB = nullptr;
    QComboBox *m_pIntegrationDirectionCB = nullptr;
    QSpinBox *m_pMaxStepsSB = nullptr;
    QSpinBox *m_pStepsPerCellSB = nullptr;
    QComboBox *m_pLineStyleStreamLinesCB = nullptr;
    QDoubleSpinBox *m_pLineThicknessStreamLinesE = nullptr;
    QComboBox *m_pAnimDisplayTypeCB = nullptr;
    QSpinBox *m_pAnimDivSB = nullptr;
    QSpinBox *m_pAnimGapSB = nullptr;
    QComboBox *m_pAnimateCB = nullptr;
    QSpinBox *m_pAnimSpeedSB = nullptr;
    QDoubleSpinBox *m_pAnimSphereSizeSB = nullptr;
    QCheckBox *m_pKeepAnimOnCloseCB = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QLineEdit *m_pXStartE = nullptr;
    QLineEdit *m_pYStartE = nullptr;
    QLineEdit *m_pZStartE = nullptr;
    QLineEdit *m_pXEndE = nullptr;
    QLineEdit *m_pYEndE = nullptr;
    QLineEdit *m_pZEndE = nullptr;
    QLineEdit *m_pSegment_SeedingCountE = nullptr;
    QPushButton *m_pSegmentAddSeeds = nullptr;
    QLineEdit *m_pTubePlaneNormalE = nullptr;
    QLineEdit *m_pTubeRadiusE = nullptr;
    QLineEdit *m_pTubeCenterPointE = nullptr;
    QLineEdit *m_pSeedsPerTubeE = nullptr;
    QLineEdit *m_pTubeSubTubesE = nullptr;
    QPushButton *m_pTubeAddSeedsB = nullptr;
    QComboBox *m_pChoosePlaneCB = nullptr;
    QLabel *m_pMDirectionT_2 = nullptr;
    QLabel *m_pNDirectionT_2 = nullptr;
    QLabel *m_pRectConstantT = nullptr;
    QLineEdit *m_pMDirectionStartE_2 = nullptr;
    QLineEdit *m_pMDirectionEndE_2 = nullptr;
    QLineEdit *m_pNDirectionStartE_2 = nullptr;
    QLineEdit *m_pNDirectionEndE_2 = nullptr;
    QLineEdit *m_pConstantDirE = nullptr;
    QLineEdit *m_pConstDirectionStartE = nullptr;
    QLineEdit *m_pConstDirectionEndE = nullptr;
    CRangeSlider *m_pMDirectionRSlider = nullptr;
    CRangeSlider *m_pNDirectionRSlider = nullptr;
    CSingleSlider *m_pRectConstRSlider = nullptr;
    QLineEdit *m_pRectangleNRowsE = nullptr;
    QLineEdit *m_pRectangleNColsE = nullptr;
    QPushButton *m_pRectangeAddSeedsB = nullptr;
    QComboBox *m_pCPZoneCB = nullptr;
    QComboBox *m_pCPConstantDirectionCB = nullptr;
    QSpinBox *m_pCPConstantValueSB = nullptr;
    QSlider *m_pCPConstantValueS = nullptr;
    QLabel *m_pCPLimitOneT = nullptr;
    QLabel *m_pCPLimitTwoT = nullptr;
    QLabel *m_pCPIncrementOneT = nullptr;
    QLabel *m_pCPIncrementTwoT = nullptr;
    QSpinBox *m_pCPLimitOneLowerSB = nullptr;
    QSpinBox *m_pCPLimitOneUpperSB = nullptr;
    QSpinBox *m_pCPLimitTwoLowerSB = nullptr;
    QSpinBox *m_pCPLimitTwoUpperSB = nullptr;
    CRangeSlider *m_pCPLimitOneRS = nullptr;
    CRangeSlider *m_pCPLimitTwoRS = nullptr;
    QSpinBox *m_pCPIncrementOneSB = nullptr;
    QSpinBox *m_pCPIncrementTwoSB = nullptr;
    QPushButton *m_pCPAddSeedB = nullptr;
    QComboBox *m_pSSPlaneCB = nullptr;
    QLineEdit *m_pSSPlaneMinE = nullptr;
    QLineEdit *m_pSSPlaneCurE = nullptr;
    QLineEdit *m_pSSPlaneMaxE = nullptr;
    CSingleSlider *m_pSSPlaneSlider = nullptr;
    QLineEdit *m_pSSRowsE = nullptr;
    QLineEdit *m_pSSColsE = nullptr;
    QPushButton *m_pSSAddSeedsB = nullptr;
    QDoubleSpinBox *m_pSeedSizeSB = nullptr;
    QTableWidget *m_pSeedTable = nullptr;
    QLabel *m_pAddPointT = nullptr;
    QLineEdit *m_pAddPointE = nullptr;
    QLabel *m_pAddPointIJK_T = nullptr;
    QLineEdit *m_pAddPointIJK_E = nullptr;
    QLabel *m_pAddPointZone_T = nullptr;
    QComboBox *m_pAddPointZoneCB = nullptr;
    QCheckBox *m_pPickStreamlineB = nullptr;
    QCheckBox *m_pChoosePointsB = nullptr;
    QPushButton *m_pAddSeedB = nullptr;
    QPushButton *m_pRemoveSeedB = nullptr;
    QPushButton *m_pAnimBackB = nullptr;
    QPushButton *m_pAnimPauseB = nullptr;
    QPushButton *m_pAnimRecordB = nullptr;
    QPushButton *m_pAnimPlayB = nullptr;
    QPushButton *m_pAnimForwardB = nullptr;
    QSpinBox *m_pAnimRecSkipSB = nullptr;
    QLabel *m_pAnimRecFramesT = nullptr;
    QSpinBox *m_pAnimRecFramesSB = nullptr;
    QComboBox *m_pAnimRecScopeCB = nullptr;
    QCheckBox *m_pAnimRecLoopCB = nullptr;
    QPushButton *m_pCloseB = nullptr;

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotSelectableChanged(ISelectable *pSelectable) override;
    // After an undo or redo: the values the streamline keeps shown again.
    void SlotRefreshAll() override;
    void SlotSelectionChanged(qint64 viewId, qint64 simulationId);
    void copySelectedSeeds();
    void cutSelectedSeeds();
    void pasteSeedsFromClipboard();
    void onSeedTableCellChanged(int row, int column);
    void onSeedTableSelectionChanged();
    void switchWidget();
    void SlotAnimTimerUpdate();

    void on_m_pCloseB_clicked();
    void on_m_pSeedMethodCB_currentIndexChanged(int index);
    void on_m_pAddSeedB_clicked();
    void on_m_pSegmentAddSeeds_clicked();
    void on_m_pTubeAddSeedsB_clicked();
    void on_m_pRectangeAddSeedsB_clicked();
    void on_m_pCPAddSeedB_clicked();
    void on_m_pSSAddSeedsB_clicked();
    void on_m_pRemoveSeedB_clicked();
    void on_m_pCPZoneCB_currentIndexChanged(int index);
    void on_m_pCPConstantDirectionCB_currentIndexChanged(int index);
    void on_m_pCPConstantValueSB_valueChanged(int value);
    void on_m_pCPConstantValueS_valueChanged(int value);
    void on_m_pCPLimitOneLowerSB_valueChanged(int value);
    void on_m_pCPLimitOneUpperSB_valueChanged(int value);
    void on_m_pCPLimitTwoLowerSB_valueChanged(int value);
    void on_m_pCPLimitTwoUpperSB_valueChanged(int value);
    void on_m_pSSPlaneCB_currentIndexChanged(int index);
    void on_m_pSSPlaneCurE_editingFinished();
    void on_m_pMDirectionStartE_2_editingFinished();
    void on_m_pMDirectionEndE_2_editingFinished();
    void on_m_pNDirectionStartE_2_editingFinished();
    void on_m_pNDirectionEndE_2_editingFinished();
    void on_m_pConstantDirE_editingFinished();
    void on_m_pXStartE_editingFinished();
    void on_m_pYStartE_editingFinished();
    void on_m_pZStartE_editingFinished();
    void on_m_pXEndE_editingFinished();
    void on_m_pYEndE_editingFinished();
    void on_m_pZEndE_editingFinished();
    void on_m_pTubePlaneNormalE_editingFinished();
    void on_m_pTubeCenterPointE_editingFinished();
    void on_m_pTubeRadiusE_editingFinished();
    void on_m_pTubeSubTubesE_editingFinished();
    void on_m_pSeedsPerTubeE_editingFinished();
    void on_m_pChoosePointsB_stateChanged(int state);
    void on_m_pShowSeedingSurfaceCB_toggled(bool checked);
    void on_m_pSeedSizeSB_valueChanged(double value);

    void on_m_pIntegrateB_clicked();
    void on_m_pIntegrationDirectionCB_currentIndexChanged(int index);
    void on_m_pMaxStepsSB_valueChanged(int value);
    void on_m_pStepsPerCellSB_valueChanged(int value);
    void on_m_pLineStyleStreamLinesCB_currentIndexChanged(int index);
    void on_m_pLineThicknessStreamLinesE_valueChanged(double value);
    void on_m_pColorVariableCB_currentIndexChanged(int index);
    void on_m_pColormapB_clicked();
    void on_m_pShowSeedsCB_toggled(bool checked);
    void on_m_pPickStreamlineB_stateChanged(int state);
    void on_m_pAnimDisplayTypeCB_currentIndexChanged(int index);
    void on_m_pAnimDivSB_valueChanged(int value);
    void on_m_pAnimGapSB_valueChanged(int value);
    void on_m_pAnimSpeedSB_valueChanged(int value);
    void on_m_pAnimSphereSizeSB_valueChanged(double value);
    void on_m_pAnimateCB_currentIndexChanged(int index);
    void on_m_pAnimPlayB_clicked();
    void on_m_pAnimPauseB_clicked();
    void on_m_pAnimBackB_clicked();
    void on_m_pAnimForwardB_clicked();
    void on_m_pAnimRecLoopCB_toggled(bool checked);
    void on_m_pAnimRecordB_clicked();

    void SlotMMinChanged(double value);
    void SlotMMaxChanged(double value);
    void SlotNMinChanged(double value);
    void SlotNMaxChanged(double value);
    void SlotValueChanged(double value);
    void SlotOneMinLimitChanged(double value);
    void SlotOneMaxLimitChanged(double value);
    void SlotTwoMinLimitChanged(double value);
    void SlotTwoMaxLimitChanged(double value);
    void SlotSSPlaneSliderChanged(double value);

private:
    // Form (CStreamlineDataDockForm.cpp).
    void SetupUi();
    void RetranslateUi();
    void ConnectFormSignals();
    void FitStackedHeight();

    // The change as one undo step of the bound simulation.
    void AsEditStep(const std::function<void()> &change);
    // Binding and seed table (CStreamlineDataDock.cpp, CStreamlineSeedTable.cpp).
    void SetReceiving(bool receiving);
    void ShowNotSelected();
    // Empties the seed table's rows, quietly.
    void ClearSeedRows();
    // What rebuilding rows that show the seeds already would change: the selection and the view.
    void KeepSeedRows();
    void SetSeedingControlsEnabled(bool enabled);
    void ReportSeedsOutsideZones();
    void RemoveSelectedSeeds();
    QVector<int> SelectedRows() const;
    // The zone holding the point at the view's time, with its cell (in: the
    // hint zone's cell to search around first), or null.
    CItem *LocateSeed(const DVector3D &point, CItem *hint, qint64 &cell) const;
    // The same through a search run of the simulation (null: LocatePointInZones at the view's time).
    CItem *LocateSeedIn(IZoneSearchRun *search, const DVector3D &point, CItem *hint, qint64 &cell) const;
    // The zone selectables of the bound view and simulation.
    QVector<ISelectable *> ZoneSelectables() const;
    // Column text 0, a blank and column text 1 of a zone selectable.
    static QString ZoneText(const ISelectable *zone);
    static QString ColumnText(const ISelectable *selectable, qint64 column);
    COpenGLDrawer *FindBoundView() const;
    void RedrawSimulation() const;
    void UpdateViews() const;

    // Seeding pages and previews (CStreamlineDataDockSeeding.cpp, CStreamlineDataDockPreviews.cpp).
    void AddSeedPoints(const QVector<DVector3D> &points);
    void PreparePage(int method);
    void UpdateSegmentPreview();
    void UpdateTubePreview();
    void UpdateRectanglePreview();
    void SetOutline(const QVector<DVector3D> &points);
    void InitRectanglePage();
    void UpdateRectangleAxisLabels(int plane);
    void ClampRectangleEdit(QLineEdit *edit, double minimum, double maximum, int decimals);
    void FillComputationalPlaneZones();
    void SetupComputationalPlaneRanges(const QString &letter, const IVector3D &maximum, const IVector3D &minimum);
    void UpdateComputationalPlaneRange();
    void UpdateComputationalPlanePreview();
    void LimitChanged(QSpinBox *box, bool lower, QSpinBox *other, CRangeSlider *slider, int value);
    bool EnsureSeedingSurface();
    void SetPlaneIntersectorSubjects(CPlaneIntersector *intersector) const;
    void InitSeedingSurfacePage();
    void UpdateSeedingSurfacePlane();
    void UpdateSeedingSurfaceVisibility();
    void DeleteSeedingPreviews();
    // The extents of the zones along (M, N, C) of the rectangle plane.
    void GetPlaneExtents(double extents[3][2]);

    // Integration and animation (CStreamlineDataDockAnimation.cpp).
    void FillColorScalarCombo();
    void StopTimerWhenIdle();
    void StartTimer();
    void PrepareSingleStep();
    void StepAnimation(qint64 ticks);
    void RedrawAnimatingViews() const;
    void SetAnimationType(CMultiLineDrawable *drawable, int type);

    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
    qint64 m_nSerial = -1;
    ISelectable *m_pBound = nullptr;
    qint64 m_nCheckedSerial = -1;
    qint64 m_nReceiverState = -1;
    bool m_bUpdating = false;
    // The points and cells the seed table's rows show, while m_bSeedRowsCurrent.
    QVector<DVector3D> m_ShownSeedPoints;
    QVector<IVector3D> m_ShownSeedCells;
    bool m_bSeedRowsCurrent = false;
    // An add has just rebuilt the rows, with nothing done since; the page change after it keeps them.
    bool m_bSeedRowsJustAdded = false;
    bool m_bKeepSeedRows = false;
    bool m_bPressArmed = false;
    QPoint m_PressPosition;
    bool m_bAutoType = false;
    int m_nLastAnimateDirection = 1;
    QTimer *m_pAnimTimer = nullptr;

    CCurveDrawable *m_pOutline = nullptr;
    CCoordinateSurfaceSelectable *m_pSeedingSurface = nullptr;
    CSurfaceSelectable *m_pPlanePreview = nullptr;
    qint64 m_nPlanePreviewZone = -1;
    qint64 m_nSeedingSurfaceSerial = -1;
    double m_RectangleExtents[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    IVector3D m_PlaneStart{1, 1, 1};
    IVector3D m_PlaneEnd{1, 1, 1};
    DVector3D m_SurfaceMinimum{};
    DVector3D m_SurfaceMaximum{};
};
