#pragma once

#include "analysis/framework/filters/CDataFilter.h"
#include "foundation/geometry/DVector3D.h"

#include <QVector>

class CPlaneIntersector;
class ISelectable;

// Data filter type 1: cuts its subjects (surfaces of one view) with a plane,
// its own or that of a followed coordinate surface, once per time slot, and
// makes every cut point a sample. Samples run slot by slot, within a slot
// subject by subject in the intersector's order, then along the cut.
//
// The filter keeps its own subject list, so that an empty time range, which
// leaves no intersector, loses neither them nor the saved record.
class CPlaneIntersectDataFilter : public CDataFilter
{
    Q_OBJECT

public:
    static constexpr int FilterType = 1;

    // Makes the saved analysis state and drops of selectables create these
    // filters; done when the program loads.
    static void InstallCreators();

    // With no subjects the simulation's extra selectables of the view are cut.
    CPlaneIntersectDataFilter(qint64 simulationId, qint64 viewId, QVector<qint64> subjects, bool registerFilter);
    ~CPlaneIntersectDataFilter() override;

    // Follows the coordinate surface from now on; false when it is not one
    // with a plane.
    bool SetCoordinateSurface(qint64 serial);
    bool FollowsCoordinateSurface() const { return RelatedSerial != -1; }
    QVector<qint64> Subjects() const;
    void SetSubjects(const QVector<qint64> &serials);
    void Resample();
    // The cut points of the visible samples, (999999, 999999, 999999) for a
    // point outside its cut.
    QVector<DVector3D> GetSamplePositions() const;
    const QVector<CPlaneIntersector *> &Intersectors() const { return m_Intersectors; }
    const QVector<double> &SlotTimes() const { return m_SlotTimes; }
    qint64 PointCloudSerial() const { return m_nPointCloud; }

    void BuildProperties() override;
    bool ShowsInView() const override { return true; }
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QVector<qint64> ColumnIds() const override;
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    QByteArray EncodeDataId(qint64 columnId) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable);
    void SlotSelectableUpdated(ISelectable *pSelectable);
    void SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SlotSimulationNameChanged(qint64 nSimulationId);

protected:
    void RemoveFilterSpecific(QVector<qint64> &remaining) override;
    void RefreshDisplay() override;

private:
    // The subjects without a cut or a new plane value.
    void ApplySubjects(const QVector<qint64> &serials);
    bool SyncFromCoordinateSurface();
    void CentrePlaneValue();
    // The plane the properties describe; a zero or unreadable normal of the
    // filter's own plane is refused in favour of the last one cut.
    DVector3D PlaneNormal() const;
    bool IsUsableNormal(const DVector3D &normal) const;
    // Writes the last normal cut back into the normal fields.
    void RestoreNormalFields();
    DVector3D SamplePoint(int sample) const;
    const QVector<double> &ArcLengths() const;
    void CreatePointCloud();
    void RefreshPointCloud();
    void SetRowVisible(const QString &name, bool visible);

    bool m_bBusy = false;
    qint64 m_nPointCloud = -1;
    QVector<double> m_SlotTimes;
    QVector<CPlaneIntersector *> m_Intersectors;
    QVector<qint64> m_SampleSlot;
    QVector<qint64> m_SampleSubject;
    QVector<qint64> m_SamplePoint;
    mutable QVector<double> m_ArcLengths;
    QVector<qint64> m_Subjects;
    DVector3D m_LastNormal{1.0, 0.0, 0.0};
};
