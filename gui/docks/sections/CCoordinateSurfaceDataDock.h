#pragma once

#include "gui/docks/sections/TSectionDataDock.h"
#include "gui/playback/CCoordinateSurfaceSweepTarget.h"

#include <QList>
#include <QVector>

#include <utility>

class CLineEdit;
class CPlaneIntersector;
class CPointCloudDrawable;
class CSingleSlider;
class CTableWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidgetItem;

// Edits one coordinate surface: its plane (a normal and a distance, a normal
// and a point, or three points, picked points included), its subjects
// (dropped, checked in a list, removed with Delete in one edit step), the
// cut's display settings, and the section sweep between two plane values
// with its transport buttons and movie recording. One timer drives every
// animating coordinate surface.
class CCoordinateSurfaceDataDock : public TSectionDataDock<CCoordinateSurfaceSelectable>
{
    Q_OBJECT

public:
    explicit CCoordinateSurfaceDataDock(QWidget *parent = nullptr);
    ~CCoordinateSurfaceDataDock() override;

    // The bound surface when it still exists with a plane intersector.
    CCoordinateSurfaceSelectable *FindSurface() const override;

    // Hides the point markers too.
    void Close() override;
    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    QTabWidget *m_pDefinitionTabs = nullptr;
    QPushButton *m_pAxisB[3] = {};
    CLineEdit *m_pNormalE[3] = {};
    CSingleSlider *m_pPlaneSlider = nullptr;
    CLineEdit *m_pPlaneMinE = nullptr;
    CLineEdit *m_pPlaneCurE = nullptr;
    CLineEdit *m_pPlaneMaxE = nullptr;
    QPushButton *m_pTab2AxisB[3] = {};
    CLineEdit *m_pNormal2E[3] = {};
    CLineEdit *m_pPointE[3] = {};
    QPushButton *m_pPickPointB = nullptr;
    QPushButton *m_pTab2ShowPointsB = nullptr;
    QPushButton *m_pTab3ShowPointsB = nullptr;
    // Marker 0 shows the point in the plane, marker 1 the three points.
    CPointCloudDrawable *m_pPointMarker[2] = {};
    CLineEdit *m_pThreePointE[3][3] = {};
    QPushButton *m_pPointPickB[3] = {};
    QLineEdit *m_pComputedNormalE[3] = {};
    QLineEdit *m_pComputedValueE = nullptr;
    CLineEdit *m_pAnimMinE = nullptr;
    CLineEdit *m_pAnimMaxE = nullptr;
    CTableWidget *m_pItemList = nullptr;
    QLabel *m_pNoIntersectionWarningLabel = nullptr;

public slots:
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    void SlotSelectableChanged(ISelectable *pSelectable) override;
    void SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshRelativeLists();
    void SlotMouseRelease(Qt::MouseButton, qint64) {}

protected:
    void Refresh() override;
    bool ListsSubject(qint64 serial) const override { return m_RowSerials.contains(serial); }
    void SubjectsChanged() override;
    bool AddSubject(ISelectable *bound, ISelectable *subject) override;
    bool ClosesWhenBoundDeleted() const override { return true; }
    void CancelPick() override;
    void closeEvent(QCloseEvent *event) override;
    // The point markers move to the new binding's view before the line
    // thickness shows.
    void BindingChanged() override;
    // Moves the surfaces' planes and shows the bound one's value.
    void Advance(const QVector<CCoordinateSurfaceSelectable *> &surfaces, qint64 steps) override;
    void ShowBoundPosition() override { ShowPlaneValue(); }
    // A bound surface without a plane records too, to be told it has none.
    bool HasRecordingBound() const override { return FindBound() != nullptr; }

private:
    void BuildForm();
    void ConnectForm();
    void ConnectAnimation();
    void ClearForm();
    void ClearThreePointEdits();
    CPlaneIntersector *FindIntersector() const;
    // The value within the range; a range without extent (minimum above
    // maximum) limits nothing.
    static double Limit(double value, const std::pair<double, double> &range);
    bool ApplyPlane(const DVector3D &normal, double value, bool keepUserPoint);
    void SetPlane(CPlaneIntersector *intersector, const DVector3D &normal, double value);
    void ShowRange(const std::pair<double, double> &range, double value);
    void ShowPlane(const DVector3D &normal, double value);
    // Shows the plane's range over the subjects and its value; with store,
    // as the subjects change, the value kept within the range and the range
    // are stored too. A dock that only opens stores nothing.
    void RefreshPlaneRange(bool store);
    // The surface's animation range limited into the plane's range.
    static void FitAnimationRange(CCoordinateSurfaceSelectable &surface, const std::pair<double, double> &range);
    void UpdateIntersectionWarning();
    void ApplyNormalEdits();
    void ApplyAxis(int axis, bool normalAndPoint);
    void ApplyNormalAndPoint();
    void ApplyThreePoints();
    void PlaneValueEdited();
    void PlaneSliderMoved(double value);
    void PlaneSliderReleased();
    void RequestPoint(int threePointRow);
    void CreatePointMarkers();
    // The markers move to the pair's view and simulation (none for -1).
    void AttachPointMarkers(qint64 viewId, qint64 simulationId);
    void RefreshPointMarkers();
    void ModifyItems();

    void ShowAnimationRange();
    void ShowPlaneValue();
    void AnimationRangeEdited(bool maximum);

    QVector<qint64> m_RowSerials;
    QVector<QTableWidgetItem *> m_RowItems;
    int m_nThreePointPick = -1;
    bool m_bPointPick = false;
    bool m_bUserPoint = false;
    bool m_bOwnPlaneChange = false;
    bool m_bPlaneValuePending = false;
    double m_dPendingPlaneValue = 0.0;
};
