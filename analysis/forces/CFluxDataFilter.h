#pragma once

#include "analysis/framework/filters/CDataFilter.h"
#include "analysis/forces/ISubjectFilter.h"
#include "analysis/forces/TSubjectCache.h"
#include "core/items/SFluxResult.h"

#include <QVector>

// Integrates a flux over its subject selectables at the bound time or a
// range of stored times: sample i is subject i mod n at time slot i div n.
// Each subject keeps its integrals per exact time; a re-sampling integrates
// only the times not cached or marked stale. A subject whose selectable is
// missing has no values and caches nothing.
class CFluxDataFilter : public CDataFilter, public ISubjectFilter
{
    Q_OBJECT

public:
    static constexpr int kType = 3;
    static constexpr qint64 FluxColumn = -11;
    static constexpr qint64 AreaColumn = -12;
    static constexpr qint64 NormalXColumn = -13;
    static constexpr qint64 NormalYColumn = -14;
    static constexpr qint64 NormalZColumn = -15;
    static constexpr qint64 TimeIndexColumn = -8;
    static constexpr qint64 TimeStepColumn = -9;
    static constexpr qint64 PhysicalTimeColumn = -10;

    CFluxDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter);

    void BuildProperties() override;
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QVector<qint64> ColumnIds() const override;
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    QByteArray EncodeDataId(qint64 id) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;
    // The base record, the variables by signature, the range columns and
    // references to the subjects.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    void AddSubject(qint64 serial) override;
    void RemoveSubject(qint64 serial);
    // Keeps present subjects in place, appends new ones, drops the others
    // and re-samples; the same set in any order changes nothing.
    void SetSubjects(const QVector<qint64> &serials);
    // Scalar, U, V, W; a change marks every cached integral stale.
    void SetFluxVariables(const QVector<qint64> &variables);
    void Resample() override;

    const QVector<qint64> &Subjects() const { return m_Cache.Subjects(); }
    const QVector<double> &SampleTimes() const { return m_SampleTimes; }
    const QVector<qint64> &FluxVariables() const { return m_FluxVariables; }

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable);
    void SlotSelectableUpdated(ISelectable *pSelectable);
    void SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SlotSimulationNameChanged(qint64 nSimulationId);

private:
    bool IsOwnSubject(const ISelectable *selectable) const;

    QVector<double> m_SampleTimes;
    TSubjectCache<SFluxResult> m_Cache;
    QVector<qint64> m_FluxVariables;
};
