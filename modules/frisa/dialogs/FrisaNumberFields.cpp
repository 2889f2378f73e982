#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include "gui/widgets/CLineEdit.h"

#include <QVariant>

namespace
{
const char *const kCaption = "frisaCaption";
const char *const kRule = "frisaRule";
} // namespace

void SetFrisaNumberField(CLineEdit *field, FrisaQuantity_e quantity, const QString &caption)
{
    field->m_dMinimum = FrisaQuantityMinimum(quantity);
    field->m_dMaximum = FrisaQuantityMaximum(quantity);
    field->setProperty(kCaption, caption);
    field->setProperty(kRule, FrisaQuantityRule(quantity));
    field->SetKind(2);
}

bool IsStorableFieldText(const QLineEdit &field)
{
    const auto *checked = qobject_cast<const CLineEdit *>(&field);
    return !checked || checked->IsValid();
}

QString MarkedFrisaField(const QWidget &root)
{
    for (const CLineEdit *field : root.findChildren<CLineEdit *>()) {
        if (field->isHidden() || !field->isEnabled() || field->IsValid())
            continue;
        const QString caption = field->property(kCaption).toString();
        const QString rule = field->property(kRule).toString();
        return QStringLiteral("The field %1 reads \"%2\", which is no number%3.")
            .arg(caption.isEmpty() ? field->objectName() : caption, field->text(),
                 rule.isEmpty() ? QString() : QStringLiteral(" that is %1").arg(rule));
    }
    return QString();
}
