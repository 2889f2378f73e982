#pragma once

#include "analysis/framework/filters/CDataFilter.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QVector>

class IGrid;

// Filter type 0: samples one structured block at grid indices, along one
// index direction between two indices ("Line") or at one point ("Point"),
// at the view's current time or over a range of stored times. The samples
// run time by time, then I outermost, J, and K fastest; they are also shown
// in the view as a point cloud.
class CCoordinateLineDataFilter : public CDataFilter
{
    Q_OBJECT

public:
    // Restored filters.
    CCoordinateLineDataFilter(qint64 viewId, qint64 simulationId, qint64 itemId, bool registerFilter);
    // A line across a picked block surface; other selectables keep the
    // page's defaults.
    CCoordinateLineDataFilter(qint64 selectableSerial, bool registerFilter);
    ~CCoordinateLineDataFilter() override;

    void BuildProperties() override;
    bool ShowsInView() const override { return true; }
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QVector<qint64> ColumnIds() const override;
    bool IsDataColumn(qint64 id) const override { return id != TypeColumn; }
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    // The column id and, for a variable, its signature; fixed columns decode
    // to themselves, a variable that is gone to -1.
    QByteArray EncodeDataId(qint64 columnId) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;
    // The base state and the encoded column of every range row. Load
    // changes nothing when it refuses the bytes; rows of variables that are
    // gone are dropped.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    void UpdateSamples();
    // R of every sample: the polyline length within its time.
    const QVector<double> &GetArcLengths() const;
    // Positions of the remaining samples in sample order.
    QVector<DVector3D> GetSamplePositions() const;
    void CreatePointCloud();
    qint64 PointCloudSerial() const { return m_nPointCloudSerial; }

    const QVector<double> &SampleTimes() const { return m_SampleTimes; }
    const QVector<IVector3D> &SampleIndices() const { return m_SampleIndices; }

public slots:
    void SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SlotSimulationNameChanged(qint64 nSimulationId);

protected:
    void RemoveFilterSpecific(QVector<qint64> &remaining) override;
    void RefreshDisplay() override;

private:
    // A name the filter took from its source follows the line: the item and
    // the fixed indices ("Block 2 J=1 K=6").
    void RenameAfterLine();
    void Connect();
    void ApplySurfaceDefaults(qint64 selectableSerial);
    void UpdateVisibilities();
    bool OnNodes() const;
    // One grid per sample time (null where there is none); the caller
    // disposes them with ReleaseGrids.
    QVector<IGrid *> GridsPerTime() const;
    static void ReleaseGrids(const QVector<IGrid *> &grids);
    DVector3D PositionIn(IGrid *grid, const IVector3D &index) const;

    bool m_bSuspended = false;
    qint64 m_nPointCloudSerial = -1;
    QVector<double> m_SampleTimes;
    QVector<IVector3D> m_SampleIndices;
    QVector<double> m_SampleTimeOf;
    mutable QVector<double> m_ArcLengths;
};
