/*
 * Ties a number field to the quantity it reads, tells whether its text may be stored, and words
 * the fault when it may not. SetFrisaNumberField puts range and kind on the field for its own
 * validity test, and keeps caption and quantity as properties. FrisaFieldFault reads these back to
 * build its sentence, and MarkedFrisaFields collects the sentences of the fields below a widget.
 * An empty fault means there is nothing to report.
 */
#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include "core/simulation/FieldMarks.h"
#include "foundation/ValidateNumberText.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldCaption.h"
#include "gui/widgets/FieldInUse.h"

#include <QVariant>

#include <cfloat>

namespace
{
// Names of dynamic properties: the setter and the readers below must use the same ones, since a
// misspelt name simply reads as an invalid QVariant.
const char *const kCaption = "frisaCaption";
const char *const kQuantity = "frisaQuantity";

// "the field "Pressure [Pa]"", with its owner when given.
QString FieldName(const CLineEdit &field, const QString &owner)
{
    QString caption = field.property(kCaption).toString();
    // Covers fields without the property as well as those set up with an empty caption.
    if (caption.isEmpty())
        caption = FieldCaption(field);
    const QString named = QStringLiteral("the field \"%1\"").arg(caption);
    // The two-argument arg fills both markers in one pass, so a "%1" within a caption or an
    // owner's name stays as it is.
    return owner.isEmpty() ? named : QStringLiteral("%1 of %2").arg(named, owner);
}

// What the quantity's numbers must be besides finite: "above 0"; empty for any finite one.
QString Bound(FrisaQuantity_e quantity)
{
    switch (quantity) {
    case FrisaQuantity_e::NotNegative: return QStringLiteral("not below 0");
    case FrisaQuantity_e::Positive: return QStringLiteral("above 0");
    case FrisaQuantity_e::AboveOne: return QStringLiteral("above 1");
    case FrisaQuantity_e::UnitInterval: return QStringLiteral("from 0 to 1");
    case FrisaQuantity_e::Finite: break;
    }
    return QString();
}

// "a number above 0", "three finite numbers".
QString Numbers(FrisaQuantity_e quantity, bool three)
{
    const QString bound = Bound(quantity);
    const QLatin1String noun(three ? "numbers" : "number");
    // "finite" stands before the noun, the other bounds after it. Positive with one number gives
    // "number above 0" and then "a number above 0"; Finite with three gives "three finite
    // numbers".
    const QString numbers =
        bound.isEmpty() ? QStringLiteral("finite %1").arg(noun) : QStringLiteral("%1 %2").arg(noun, bound);
    return QStringLiteral("%1 %2").arg(QLatin1String(three ? "three" : "a"), numbers);
}
} // namespace

void SetFrisaNumberField(CLineEdit *field, FrisaQuantity_e quantity, const QString &caption, int kind)
{
    field->m_dMinimum = FrisaQuantityMinimum(quantity);
    field->m_dMaximum = FrisaQuantityMaximum(quantity);
    field->setProperty(kCaption, caption);
    field->setProperty(kQuantity, int(quantity));
    // The placeholder is read once, now, so the form must have set it before this call.
    field->SetEmptyAllowed(!field->placeholderText().isEmpty());
    field->SetKind(kind);
}

bool IsStorableFieldText(const QLineEdit &field)
{
    const auto *checked = qobject_cast<const CLineEdit *>(&field);
    // A plain QLineEdit fails the cast and counts as storable.
    return !checked || checked->IsValid();
}

QString FrisaFieldFault(const CLineEdit &field, const QString &owner)
{
    // What the boundary-condition dock shows for values that differ: nothing to store.
    const QString text = field.text();
    if (field.IsValid() || text == QLatin1String("-Multiple-"))
        return QString();
    QString name = FieldName(field, owner);
    // FieldName begins with "the field", so there is always a first letter to raise at the start
    // of the sentence.
    name[0] = name.at(0).toUpper();
    const auto quantity = FrisaQuantity_e(field.property(kQuantity).toInt());
    const bool triple = field.GetKind() == 3;
    if (text.isEmpty())
        return QStringLiteral("%1 is empty, but must hold %2.").arg(name, Numbers(quantity, triple));
    // The full range of double tests the form of the text alone. For a Positive field "abc" stops
    // here, while "0" passes and gets the sentence about its bound further down.
    if (!ValidateNumberText(text, field.GetKind(), -DBL_MAX, DBL_MAX))
        return QStringLiteral("%1 holds \"%2\", which %3.")
            .arg(name, text, QLatin1String(triple ? "is not three finite numbers" : "is no finite number"));
    if (triple)
        return QStringLiteral("%1 holds \"%2\", which must be %3.").arg(name, text, Numbers(quantity, true));
    const QString bound = Bound(quantity);
    // Worded apart because Bound gives "not below 0", which would read "must be not below 0" in
    // the general sentence.
    if (quantity == FrisaQuantity_e::NotNegative)
        return QStringLiteral("%1 holds \"%2\", which must not be below 0.").arg(name, text);
    return QStringLiteral("%1 holds \"%2\", which must be %3.").arg(name, text, bound);
}

QVector<SUnstoredValue> MarkedFrisaFields(const QWidget &root, const QString &owner, bool whileTaken)
{
    QVector<SUnstoredValue> marked;
    for (const CLineEdit *field : root.findChildren<CLineEdit *>()) {
        const QString fault = !whileTaken || IsFieldWritten(*field) ? FrisaFieldFault(*field, owner) : QString();
        if (!fault.isEmpty())
            marked.append({fault, FieldName(*field, owner),
                           field->GetTextTakenWhileTyping()});
    }
    return marked;
}
