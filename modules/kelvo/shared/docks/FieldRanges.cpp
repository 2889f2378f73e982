#include "modules/kelvo/shared/docks/FieldRanges.h"

#include "core/simulation/FieldMarks.h"
#include "foundation/ValidateNumberText.h"
#include "gui/widgets/CDVectorLineEdit.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldCaption.h"


#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace
{
constexpr int kIntegerKind = 1;
constexpr int kRealKind = 2;
const char *const kRangeProperty = "fieldRange";
// What a boundary-condition dock shows for values that differ between faces.
const char *const kMixedText = "-Multiple-";

struct SRange {
    int kind;
    double minimum;
    double maximum;
    const char *fault;
};

SRange RangeOf(EFieldRange range)
{
    switch (range) {
    case EFieldRange::Positive: return {kRealKind, std::numeric_limits<double>::denorm_min(), DBL_MAX, "must be above 0"};
    case EFieldRange::NotNegative: return {kRealKind, 0.0, DBL_MAX, "must not be below 0"};
    case EFieldRange::AboveOne: return {kRealKind, std::nextafter(1.0, 2.0), DBL_MAX, "must be above 1"};
    case EFieldRange::UnitInterval: return {kRealKind, 0.0, 1.0, "must be from 0 to 1"};
    case EFieldRange::Integer: return {kIntegerKind, double(INT_MIN), double(INT_MAX), "is no whole number"};
    case EFieldRange::Finite: break;
    }
    return {kRealKind, -DBL_MAX, DBL_MAX, "is no finite number"};
}

} // namespace

void SetFieldRange(CLineEdit &field, EFieldRange range)
{
    const SRange bounds = RangeOf(range);
    field.setProperty(kRangeProperty, int(range));
    field.m_dMinimum = bounds.minimum;
    field.m_dMaximum = bounds.maximum;
    field.SetKind(bounds.kind);
}

void SetNumberFieldsFinite(QWidget &dock)
{
    for (CLineEdit *field : dock.findChildren<CLineEdit *>()) {
        if (!qobject_cast<CDVectorLineEdit *>(field))
            SetFieldRange(*field, EFieldRange::Finite);
    }
}

QString FieldFault(const CLineEdit &field, const QString &owner)
{
    const QString text = field.text();
    if (text.isEmpty() || text == QLatin1String(kMixedText) || field.IsValid())
        return QString();
    const QVariant stored = field.property(kRangeProperty);
    const SRange bounds = RangeOf(stored.isValid() ? EFieldRange(stored.toInt()) : EFieldRange::Finite);
    const SRange any = RangeOf(bounds.kind == kIntegerKind ? EFieldRange::Integer : EFieldRange::Finite);
    const bool number = ValidateNumberText(text, field.GetKind(), any.minimum, any.maximum);
    const char *fault = number ? bounds.fault : any.fault;
    const QString named = QStringLiteral("the field \"%1\"").arg(FieldCaption(field));
    return QStringLiteral("%1 holds \"%2\", which %3")
        .arg(owner.isEmpty() ? named : QStringLiteral("%1 of %2").arg(named, owner), text, QLatin1String(fault));
}

bool FieldStorable(const QLineEdit *field)
{
    const auto *checked = qobject_cast<const CLineEdit *>(field);
    return !checked || FieldFault(*checked).isEmpty();
}

void TrackFieldMarks(QWidget &dock, std::function<qint64()> simulationId, std::function<QString()> owner)
{
    for (CLineEdit *field : dock.findChildren<CLineEdit *>()) {
        // A point field reads what it can of its text itself.
        if (qobject_cast<CDVectorLineEdit *>(field))
            continue;
        QObject::connect(field, &QLineEdit::textChanged, &dock, [field, simulationId, owner] {
            const QString fault = FieldFault(*field, owner ? owner() : QString());
            if (fault.isEmpty())
                FieldMarks::Clear(field);
            else
                FieldMarks::Set(simulationId(), field, fault);
        });
        QObject::connect(field, &QObject::destroyed, [field] { FieldMarks::Clear(field); });
    }
}
