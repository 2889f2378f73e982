#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldCaption.h"
#include "gui/widgets/FieldInUse.h"

#include <QVariant>

namespace
{
const char *const kCaption = "frisaCaption";
const char *const kRule = "frisaRule";
} // namespace

void SetFrisaNumberField(CLineEdit *field, FrisaQuantity_e quantity, const QString &caption, int kind)
{
    field->m_dMinimum = FrisaQuantityMinimum(quantity);
    field->m_dMaximum = FrisaQuantityMaximum(quantity);
    field->setProperty(kCaption, caption);
    field->setProperty(kRule, FrisaQuantityRule(quantity));
    field->SetEmptyAllowed(!field->placeholderText().isEmpty());
    field->SetKind(kind);
}

bool IsStorableFieldText(const QLineEdit &field)
{
    const auto *checked = qobject_cast<const CLineEdit *>(&field);
    return !checked || checked->IsValid();
}

QString FrisaFieldFault(const CLineEdit &field, const QString &owner)
{
    // What the boundary-condition dock shows for values that differ: nothing to store.
    if (field.IsValid() || field.text() == QLatin1String("-Multiple-"))
        return QString();
    QString caption = field.property(kCaption).toString();
    if (caption.isEmpty())
        caption = FieldCaption(field);
    if (!owner.isEmpty())
        caption = QStringLiteral("%1 of %2").arg(caption, owner);
    const QString rule = field.property(kRule).toString();
    const bool triple = field.GetKind() == 3;
    if (field.text().isEmpty())
        return QStringLiteral("The field %1 is empty, but must hold %2%3.")
            .arg(caption, QLatin1String(triple ? "three numbers" : "a number"),
                 rule.isEmpty() ? QString()
                                : QString::fromLatin1(triple ? " that are %1" : " that is %1").arg(rule));
    return QStringLiteral("The field %1 reads \"%2\", which %3%4.")
        .arg(caption, field.text(), QLatin1String(triple ? "is not three numbers" : "is no number"),
             rule.isEmpty() ? QString() : QString::fromLatin1(triple ? " that are %1" : " that is %1").arg(rule));
}

QStringList MarkedFrisaFields(const QWidget &root, const QString &owner)
{
    QStringList faults;
    for (const CLineEdit *field : root.findChildren<CLineEdit *>()) {
        const QString fault = IsFieldWritten(*field) ? FrisaFieldFault(*field, owner) : QString();
        if (!fault.isEmpty())
            faults.append(fault);
    }
    return faults;
}
