#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include "core/simulation/FieldMarks.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldCaption.h"
#include "gui/widgets/FieldInUse.h"

#include <QVariant>

namespace
{
const char *const kCaption = "frisaCaption";
const char *const kRule = "frisaRule";

// "the field Pressure [Pa]", with its owner when given.
QString FieldName(const CLineEdit &field, const QString &owner)
{
    QString caption = field.property(kCaption).toString();
    if (caption.isEmpty())
        caption = FieldCaption(field);
    if (!owner.isEmpty())
        caption = QStringLiteral("%1 of %2").arg(caption, owner);
    return QStringLiteral("the field %1").arg(caption);
}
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
    QString name = FieldName(field, owner);
    name[0] = name.at(0).toUpper();
    const QString rule = field.property(kRule).toString();
    const bool triple = field.GetKind() == 3;
    if (field.text().isEmpty())
        return QStringLiteral("%1 is empty, but must hold %2%3.")
            .arg(name, QLatin1String(triple ? "three numbers" : "a number"),
                 rule.isEmpty() ? QString()
                                : QString::fromLatin1(triple ? " that are %1" : " that is %1").arg(rule));
    return QStringLiteral("%1 reads \"%2\", which %3%4.")
        .arg(name, field.text(), QLatin1String(triple ? "is not three numbers" : "is no number"),
             rule.isEmpty() ? QString() : QString::fromLatin1(triple ? " that are %1" : " that is %1").arg(rule));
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
