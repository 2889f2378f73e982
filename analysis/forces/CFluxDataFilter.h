#pragma once

#include "analysis/forces/TSurfaceIntegralDataFilter.h"
#include "core/items/SFluxResult.h"

#include <QVector>

// Integrates a flux over its subject selectables at the bound time or a
// range of stored times: sample i is subject i mod n at time slot i div n.
// Each subject keeps its integrals per exact time; a re-sampling integrates
// only the times not cached or marked stale. A subject whose selectable is
// missing has no values and caches nothing.
class CFluxDataFilter : public TSurfaceIntegralDataFilter<SFluxResult>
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
    QVector<qint64> ColumnIds() const override;
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;

    // Scalar, U, V, W; a change marks every cached integral stale.
    void SetFluxVariables(const QVector<qint64> &variables) { SetVariables(variables); }
    void Resample() override;

    const QVector<qint64> &FluxVariables() const { return m_Variables; }
};
