/*
 * Collects the numbers of a solver input together with the names to call them by, then looks for
 * the first that breaks its rule. The Append functions only add entries to a shared list and judge
 * nothing, so a caller can fill the list from several sources before one call of
 * StoredValueRefusal checks it. Entries are judged in the order they were appended, which decides
 * what gets reported.
 */
#include "modules/kelvo/shared/model/StoredValueRanges.h"

#include "core/items/BoundaryConditionKeys.h"
#include "foundation/geometry/DVector3D.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include <cmath>

namespace
{
constexpr double kNotSet = CUnsBlock::kNotSet;

// What the value lacks, empty when it is in its range.
QString Fault(double value, EStoredRange range)
{
    // Has to come first: NaN compares false with everything, so it would slip through the
    // Positive, NotNegative and UnitInterval tests below.
    if (!std::isfinite(value))
        return QStringLiteral("be a finite number");
    if (range == EStoredRange::Positive && value <= 0.0)
        return QStringLiteral("be above 0");
    if (range == EStoredRange::NotNegative && value < 0.0)
        return QStringLiteral("not be below 0");
    if (range == EStoredRange::UnitInterval && (value < 0.0 || value > 1.0))
        return QStringLiteral("be from 0 to 1");
    // 2.5 is refused because its floor is 2, and 0 because it is below 1; 3 passes.
    if (range == EStoredRange::Count && (value < 1.0 || value != std::floor(value)))
        return QStringLiteral("be a whole number from 1");
    return QString();
}
} // namespace

QString StoredValueRefusal(const QVector<SStoredValue> &values)
{
    for (const SStoredValue &value : values) {
        // Skipped before the range test, as the marker itself would fail one such as UnitInterval.
        if (value.value == kNotSet)
            continue;
        const QString fault = Fault(value.value, value.range);
        if (!fault.isEmpty())
            return QStringLiteral("the %1 of %2 is %3, which must %4")
                .arg(value.quantity, value.item, QString::number(value.value, 'g', 6), fault);
    }
    return QString();
}

void AppendVectorValues(const QString &item, const QString &quantity, const DVector3D &vector, EStoredRange range,
                        QVector<SStoredValue> &values)
{
    // A vector is left out when all three components are unset. If just one is set, all three are
    // appended and StoredValueRefusal passes over the unset ones.
    if (vector.x == kNotSet && vector.y == kNotSet && vector.z == kNotSet)
        return;
    const double components[] = {vector.x, vector.y, vector.z};
    const char axes[] = {'x', 'y', 'z'};
    for (int n = 0; n < 3; ++n)
        values.append({item, QStringLiteral("%1 %2").arg(quantity).arg(QLatin1Char(axes[n])), components[n], range});
}

void AppendBlockValues(const QVector<CItem *> &items, const QVector<SBCParameterRange> &parameters,
                       QVector<SStoredValue> &values)
{
    for (const CItem *item : items) {
        const auto *block = dynamic_cast<const CUnsBlock *>(item);
        if (!block)
            continue;
        const QString blockItem = QStringLiteral("block \"%1\"").arg(block->GetName(0));
        values.append({blockItem, QStringLiteral("grid scale"), block->GetGridScale(), EStoredRange::Positive});
        for (const qint64 bcId : block->GetBCIds()) {
            const QString bcItem =
                QStringLiteral("%1, boundary condition \"%2\"")
                    .arg(blockItem, block->GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString()));
            for (const SBCParameterRange &parameter : parameters)
                values.append({bcItem, QLatin1String(parameter.quantity),
                               GetBCParameter(*block, bcId, QLatin1String(parameter.name)), parameter.range});
        }
    }
}
