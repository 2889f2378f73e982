#pragma once

#include "analysis/forces/IForceFilterSetup.h"
#include "analysis/forces/TSurfaceIntegralDataFilter.h"
#include "core/items/SForceIntegral.h"

#include <QVector>

// The pressure and viscous forces and moments about a pivot over each
// subject at the bound time or a range of stored times, projected on the
// drag, side and lift directions and divided by the dynamic pressure times
// the reference area; sample i is subject i mod n at time slot i div n.
// Records are cached per subject and exact time; static pressure,
// directions and reference values apply when values are read.
class CForceIntegrationDataFilter : public TSurfaceIntegralDataFilter<SForceIntegral>, public IForceFilterSetup
{
    Q_OBJECT

public:
    static constexpr int kType = 5;
    static constexpr qint64 AreaColumn = -12;

    CForceIntegrationDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter);

    void BuildProperties() override;
    QVector<qint64> ColumnIds() const override;
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    // Pressure, U, V, W, temperature, factor; a change marks every record stale.
    void SetForceVariables(const QVector<qint64> &variables) override { SetVariables(variables); }
    qint64 GetForceFilterType() const override { return kType; }
    void SetProjectDirection(const DVector3D &direction) override;
    void Resample() override;
    // Direction k (0 drag, 1 side, 2 lift), unit length or zero.
    DVector3D ProjectionDirection(int k) const;

    const QVector<qint64> &ForceVariables() const { return m_Variables; }

private:
    struct SReadings
    {
        DVector3D directions[3];
        double staticPressure = 0.0;
        double reference = 1.0;
    };

    SReadings ReadSettings() const;
    double ValueOf(int sample, qint64 id, const SReadings &readings) const;
};
