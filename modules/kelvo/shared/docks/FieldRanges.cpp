/*
 * Gives number fields their allowed ranges, words what is wrong with a text, and keeps marks on
 * fields whose text cannot be stored. RangeOf turns a range into a kind, bounds and wording;
 * SetFieldRange puts the bounds on the field and leaves the range itself in a dynamic property,
 * from which FieldFault later picks its words. TrackFieldMarks runs FieldFault on each text change
 * and sets or clears the field's mark, and TellDroppedFieldValues collects and clears the marks
 * when a dock gives up its texts. SetNumberFieldsFinite overwrites ranges set earlier, so narrower
 * ones have to follow it.
 */
#include "modules/kelvo/shared/docks/FieldRanges.h"

#include "core/simulation/FieldMarks.h"
#include "core/simulation/UnstoredValues.h"
#include "foundation/ValidateNumberText.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldCaption.h"
#include "gui/widgets/FieldInUse.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace
{
// The kinds that SetKind and ValidateNumberText take. RangeOf yields only the first two; the third
// stays with fields that already have it.
constexpr int kIntegerKind = 1;
constexpr int kRealKind = 2;
constexpr int kPointKind = 3;
const char *const kRangeProperty = "fieldRange";
// What a boundary-condition dock shows for values that differ between faces.
const char *const kMixedText = "-Multiple-";

struct SRange {
    int kind;
    double minimum;
    double maximum;
    const char *fault;
    // What the numbers must be, before and after the noun: "whole", "above 0".
    const char *before;
    // Empty rather than null when there is nothing to add, because Numbers looks at the first
    // character.
    const char *after;

    // "a number above 0", "a finite number"; "numbers above 0" when several.
    QString Numbers(bool several) const
    {
        QString numbers = several ? QStringLiteral("numbers") : QStringLiteral("number");
        if (*before)
            numbers.prepend(QStringLiteral("%1 ").arg(QLatin1String(before)));
        if (*after)
            numbers.append(QStringLiteral(" %1").arg(QLatin1String(after)));
        return several ? numbers : QStringLiteral("a %1").arg(numbers);
    }
};

SRange RangeOf(EFieldRange range)
{
    switch (range) {
    case EFieldRange::Positive:
        // The smallest double above 0, so that a lower bound which is itself allowed still shuts
        // out 0.
        return {kRealKind, std::numeric_limits<double>::denorm_min(), DBL_MAX, "must be above 0", "", "above 0"};
    case EFieldRange::NotNegative: return {kRealKind, 0.0, DBL_MAX, "must not be below 0", "", "not below 0"};
    case EFieldRange::AboveOne: return {kRealKind, std::nextafter(1.0, 2.0), DBL_MAX, "must be above 1", "", "above 1"};
    case EFieldRange::UnitInterval: return {kRealKind, 0.0, 1.0, "must be from 0 to 1", "", "from 0 to 1"};
    case EFieldRange::Integer: return {kIntegerKind, double(INT_MIN), double(INT_MAX), "is no whole number", "whole", ""};
    case EFieldRange::Count: return {kIntegerKind, 1.0, double(INT_MAX), "must be at least 1", "whole", "from 1"};
    case EFieldRange::Finite: break;
    }
    // A number cast from the stored property that matches no enumerator ends here too.
    return {kRealKind, -DBL_MAX, DBL_MAX, "is no finite number", "finite", ""};
}

EFieldRange StoredRange(const CLineEdit &field)
{
    // A field that never went through SetFieldRange has no such property; the invalid variant then
    // means Finite.
    const QVariant stored = field.property(kRangeProperty);
    return stored.isValid() ? EFieldRange(stored.toInt()) : EFieldRange::Finite;
}

// "the field "Pressure"", with its owner when given.
QString Named(const CLineEdit &field, const QString &owner)
{
    const QString named = QStringLiteral("the field \"%1\"").arg(FieldCaption(field));
    return owner.isEmpty() ? named : QStringLiteral("%1 of %2").arg(named, owner);
}

// Expects a text the field has already refused, so the tests only sort out why: empty, not three
// finite numbers, or else numbers outside the range. In a Positive field, three finite numbers
// with a 0 among them get the last message.
QString PointFault(const CLineEdit &field, const SRange &bounds, const QString &named)
{
    const QString text = field.text();
    const QString numbers = bounds.Numbers(true);
    if (text.isEmpty())
        return QStringLiteral("%1 is empty, but must hold three %2").arg(named, numbers);
    if (!ValidateNumberText(text, kPointKind, -DBL_MAX, DBL_MAX))
        return QStringLiteral("%1 holds \"%2\", which is not three finite numbers").arg(named, text);
    return QStringLiteral("%1 holds \"%2\", which must be three %3").arg(named, text, numbers);
}
} // namespace

void SetFieldRange(CLineEdit &field, EFieldRange range)
{
    const SRange bounds = RangeOf(range);
    // Must change together with the bounds: the field checks against the bounds, while FieldFault
    // words its message from this property.
    field.setProperty(kRangeProperty, int(range));
    field.m_dMinimum = bounds.minimum;
    field.m_dMaximum = bounds.maximum;
    field.SetKind(field.GetKind() == kPointKind ? kPointKind : bounds.kind);
}

void SetNumberFieldsFinite(QWidget &dock)
{
    for (CLineEdit *field : dock.findChildren<CLineEdit *>()) {
        SetFieldRange(*field, EFieldRange::Finite);
        // Reads the placeholder now, so the form has to set it before this call.
        field->SetEmptyAllowed(!field->placeholderText().isEmpty());
    }
}

QString FieldFault(const CLineEdit &field, const QString &owner)
{
    const QString text = field.text();
    // The text for differing values is no number, yet it is no fault either, so it leaves before
    // any check.
    if (text == QLatin1String(kMixedText) || field.IsValid())
        return QString();
    const SRange bounds = RangeOf(StoredRange(field));
    const QString named = Named(field, owner);
    if (field.GetKind() == kPointKind)
        return PointFault(field, bounds, named);
    if (text.isEmpty())
        return QStringLiteral("%1 is empty, but must hold %2").arg(named, bounds.Numbers(false));
    // The widest range of the same kind tells a text that is no number from one that is merely out
    // of range. For Positive, "abc" fails it and "is no finite number"; "-3" passes it and "must
    // be above 0".
    const SRange any = RangeOf(bounds.kind == kIntegerKind ? EFieldRange::Integer : EFieldRange::Finite);
    const bool number = ValidateNumberText(text, field.GetKind(), any.minimum, any.maximum);
    const char *fault = number ? bounds.fault : any.fault;
    // One arg call fills all markers in a single pass, so a typed "%3" is shown as it stands and
    // not replaced.
    return QStringLiteral("%1 holds \"%2\", which %3").arg(named, text, QLatin1String(fault));
}

bool FieldStorable(const QLineEdit *field)
{
    // The cast also gives null for a null field, which therefore counts as storable.
    const auto *checked = qobject_cast<const CLineEdit *>(field);
    return !checked || FieldFault(*checked).isEmpty();
}

void TrackFieldMarks(QWidget &dock, std::function<qint64()> simulationId, std::function<QString()> owner)
{
    for (CLineEdit *field : dock.findChildren<CLineEdit *>()) {
        // Keeps copies of both functions and asks them at each change, so a renamed owner or
        // another simulation shows up in the next mark. Text already in the field is not looked at
        // until it changes.
        const auto mark = [field, simulationId, owner] {
            const QString ownerName = owner ? owner() : QString();
            const QString fault = FieldFault(*field, ownerName);
            if (fault.isEmpty()) {
                FieldMarks::Clear(field);
                return;
            }
            const SUnstoredValue value{fault, Named(*field, ownerName),
                                       field->GetTextTakenWhileTyping()};
            FieldMarks::Set(simulationId(), field, value, [field] { return IsFieldWritten(*field); });
        };
        QObject::connect(field, &QLineEdit::textChanged, &dock, mark);
        // The mark holds a function that dereferences the field, so it must not outlive it. Only
        // the pointer is used here, as the CLineEdit part is already destroyed.
        QObject::connect(field, &QObject::destroyed, [field] { FieldMarks::Clear(field); });
    }
}

void TellDroppedFieldValues(QWidget &dock, const QString &title)
{
    // A dock hidden by its title bar keeps its marks until it drops them.
    // Every marked text goes, also of a field no input file takes.
    QStringList dropped;
    qint64 simulationId = -1;
    for (const CLineEdit *field : dock.findChildren<CLineEdit *>()) {
        const QString fault = FieldMarks::Of(field, false);
        if (fault.isEmpty())
            continue;
        dropped.append(fault);
        // Read before Clear forgets the mark. With several marked fields the last one's simulation
        // is passed on; with none it stays -1.
        simulationId = FieldMarks::SimulationOf(field);
        FieldMarks::Clear(field);
    }
    TellUnstoredValues(&dock, title, dropped, simulationId);
}
