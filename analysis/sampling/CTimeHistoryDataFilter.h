#pragma once

#include "analysis/framework/filters/CDataFilter.h"
#include "analysis/sampling/SPointLocation.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <vector>

class CPointCloudDrawable;
class CSurfaceDrawable;
class IGrid;
class ISelectable;

// Follows solution values at points picked on one selectable through every
// stored time of its simulation: sample s stands for time s of the list.
// Plot mode 0 has one value column per point for the selected scalar, plot
// mode 1 one per chosen scalar (at most two) at the first point. Values are
// sampled when asked for; nothing is tabulated.
class CTimeHistoryDataFilter : public CDataFilter
{
    Q_OBJECT

public:
    static constexpr int kType = 8;
    static constexpr qint64 TimeColumn = -100;
    static constexpr qint64 PointIndexColumn = -101;
    static constexpr qint64 SeriesIndexColumn = -102;
    static constexpr qint64 FirstDataColumn = -10000;

    // For a restored record; Load follows.
    CTimeHistoryDataFilter(qint64 simulationId, qint64 viewId);
    CTimeHistoryDataFilter(qint64 selectableSerial, bool registerFilter);
    ~CTimeHistoryDataFilter() override;

    void BuildProperties() override;
    void UpdateVariableProperties() override;
    bool ShowsInView() const override { return true; }
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QVector<qint64> ColumnIds() const override;
    bool IsDataColumn(qint64) const override { return true; }
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    QByteArray EncodeDataId(qint64 id) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;

    // The base record, points, plot mode, scalars, time variable and a
    // reference to the sampled selectable, which Load resolves in the
    // filter's view and simulation (older records end earlier).
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;
    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    // The sample's x value by the time variable; 999999 out of range.
    double TimeAxisValue(int sample) const;
    // One sample per time, all visible, none selected, none excluded.
    void ResetSamples();

    // Editing, as the time-history widget calls it.
    void AddPoint(const DVector3D &point);
    void RemovePoint(int index);
    void ClearPoints();
    void AddScalar(qint64 variableId);
    void RemoveScalar(qint64 variableId);
    void SetPlotMode(int mode);
    void SetSelectedScalar(qint64 variableId);
    void SetTimeVariable(int kind);

    // The chart's series.
    qint64 SeriesCount() const;
    QString SeriesName(qint64 index) const;
    static QColor SeriesColor(qint64 index);
    qint64 GetSeries(qint64 index, QVector<double> &x, QVector<double> &y) const;
    QString TimeAxisTitle() const;

    // Candidate indices and inverse-distance weights of the nearest
    // candidates (one with weight 1 when the point lies on it).
    void FindNearestCandidates(const DVector3D &point, QVector<qint64> &neighbours, QVector<double> &weights) const;
    // 999999 when there is no value.
    double SampleValue(int point, qint64 variableId, double time) const;
    // Candidates and points from the geometry at the view's current time.
    void RefreshCandidates();
    void RelocatePoints();

    const QVector<DVector3D> &Points() const { return m_Points; }
    const QVector<SPointLocation> &Locations() const { return m_Locations; }
    const QVector<DVector3D> &CandidatePoints() const { return m_CandidatePoints; }
    const QVector<qint64> &CandidateNodeIds() const { return m_CandidateNodeIds; }
    const QVector<double> &TimeList() const { return m_TimeList; }
    const QVector<qint64> &ScalarList() const { return m_ScalarList; }
    qint64 SelectableSerial() const { return m_nSelectableSerial; }
    qint64 SelectedScalar() const { return m_nSelectedScalar; }
    int PlotMode() const { return m_nPlotMode; }
    int TimeVariable() const { return m_nTimeVariable; }
    bool IsPickPending() const { return m_bPickPending; }
    bool IsCoordinateSurfaceMode() const { return m_bCoordinateSurfaceMode; }
    bool IsStructuredSurfaceMode() const { return m_bStructuredSurfaceMode; }
    CPointCloudDrawable *PointMarkers() const { return m_pPointMarkers; }

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable);
    void SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SlotSimulationNameChanged(qint64 nSimulationId);

private:
    void ConnectSignals();
    void FillTimeList();
    QString TimeInfoText() const;
    QString SourceDescription() const;
    QVector<qint64> SimulationVariables() const;
    QString VariableName(qint64 id) const;
    // Takes the ids and the candidates of the selectable of that serial.
    void BindSelectable(qint64 serial);
    const ISelectable *Selectable() const;
    void GatherCandidates();
    // The valid face nodes of the surface on the grid, as candidates.
    void EnumerateSurfaceCandidates(CSurfaceDrawable &surface, IGrid *grid);
    SPointLocation LocatePoint(const DVector3D &point) const;
    // The candidate triangle nearest the point, the first of those that
    // tie; -1 without triangles.
    qint64 NearestCandidateTriangle(const DVector3D &point) const;
    // The volume cell of each candidate triangle, asked of the patch once
    // per gathering; empty outside a boundary patch of an unstructured zone.
    const std::vector<qint64> &CandidateTriangleCells() const;
    // Node (u, v) of the structured face, in grid indices.
    IVector3D FaceNodeIJK(qint64 facePosition) const;
    void CreatePointMarkers();
    void UpdatePointMarkers();
    void EndPick();

    qint64 m_nSelectableSerial = -1;
    QVector<DVector3D> m_Points;
    QVector<SPointLocation> m_Locations;
    QVector<DVector3D> m_CandidatePoints;
    QVector<qint64> m_CandidateNodeIds;
    // A boundary patch's fan triangles over the candidates, three each.
    QVector<quint32> m_CandidateTriangles;
    mutable std::vector<qint64> m_TriangleCells;
    mutable bool m_bTriangleCellsAsked = false;
    bool m_bCoordinateSurfaceMode = false;
    bool m_bStructuredSurfaceMode = false;
    IVector3D m_FaceStart;
    IVector3D m_FaceEnd;
    qint32 m_nConstAxis = 0;
    qint64 m_nConstIndex = 1;
    qint64 m_nSelectedScalar = -1;
    QVector<qint64> m_ScalarList;
    QVector<double> m_TimeList;
    int m_nPlotMode = 0;
    int m_nTimeVariable = 2;
    bool m_bPickPending = false;
    CPointCloudDrawable *m_pPointMarkers = nullptr;
    qint64 m_nNeighbourCount = 4;
};
