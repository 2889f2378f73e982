#pragma once

#include "analysis/forces/IForceFilterSetup.h"
#include "analysis/forces/TSurfaceIntegralDataFilter.h"
#include "core/items/SForceIntegral.h"

#include <QVector>

#include <memory>
#include <vector>

class CPlaneIntersector;

// The forces and moments of the slabs ("segments") that planes normal to a
// direction cut from the subjects, per segment and time, summed over the
// subjects or per subject, projected on one direction and optionally per
// unit area, with each segment's centroid and area. The segment bounds
// default to the subjects' box; the boundary planes' cut lines are drawn
// in the view. Segment 0 lies next to the segment end.
class CForceDistributionDataFilter : public TSurfaceIntegralDataFilter<QVector<SForceIntegral>>,
                                     public IForceFilterSetup
{
    Q_OBJECT

public:
    static constexpr int kType = 4;
    static constexpr qint64 SegmentColumn = 1;
    static constexpr qint64 AreaColumn = -12;

    CForceDistributionDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter);
    ~CForceDistributionDataFilter() override;

    void BuildProperties() override;
    bool ShowsInView() const override { return true; }
    QVector<qint64> ColumnIds() const override;
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    // The force filters' record, then the stored segment start and end.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    // The boundary planes cut the new subjects.
    void SetSubjects(const QVector<qint64> &serials) override;
    // A change marks every cached segment list stale.
    void SetForceVariables(const QVector<qint64> &variables) override { SetVariables(variables); }
    qint64 GetForceFilterType() const override { return kType; }
    void SetProjectDirection(const DVector3D &direction) override;
    void Resample() override;
    // Start and end with the unset components (999999) taken from the
    // subjects' box; false when that box is empty or both points coincide.
    bool ResolveSegmentRange();
    DVector3D ProjectionDirection() const;
    // The cut points of the boundary planes with the subjects.
    QVector<DVector3D> BoundaryPoints();
    void UpdateBoundaryDisplay();

    const QVector<qint64> &ForceVariables() const { return m_Variables; }
    int BoundaryCutterCount() const { return int(m_Cutters.size()); }
    qint64 BoundaryDisplaySerial() const { return m_nDisplaySerial; }
    const DVector3D &WorkingStart() const { return m_WorkingStart; }
    const DVector3D &WorkingEnd() const { return m_WorkingEnd; }

private:
    qint64 SegmentCount() const;
    bool EvaluatesIndividually() const;
    qint64 RecordsPerTime() const;
    const SForceIntegral *RecordOf(int sample) const;
    double ValueOf(int sample, qint64 id, const DVector3D &direction, double staticPressure, bool normalize,
                   bool positiveAreaOnly) const;
    bool IsKnownColumn(qint64 id) const;
    void Aggregate();
    void CreateBoundaryDisplay();
    // Changes of the segment bounds and direction; false when the stored
    // points stay as they are.
    bool ApplySegmentPoint(const QString &name);
    bool ApplyAxisBound(const QString &name);
    bool ApplyDirection();
    void StoreSegmentPoints(const DVector3D &start, const DVector3D &end);

    DVector3D m_StoredStart;
    DVector3D m_StoredEnd;
    DVector3D m_WorkingStart;
    DVector3D m_WorkingEnd;
    bool m_bRangeValid = false;
    // The resolved range the cached segments were integrated over.
    DVector3D m_CachedStart;
    DVector3D m_CachedEnd;
    QVector<QVector<SForceIntegral>> m_Aggregated;
    std::vector<std::unique_ptr<CPlaneIntersector>> m_Cutters;
    qint64 m_nDisplaySerial = -1;
};
