/*
 * Keeps the refusal state in dynamic properties of the field, so no object has to track it. A
 * refusal marks the field and records its text; the first one also connects a handler that clears
 * both once the text differs.
 */
#include "gui/widgets/FieldRefusal.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>

namespace
{
// The text the field was refused last, while it shows it.
const char *const kRefusedText = "refusedText";
const char *const kWatched = "refusedTextWatched";
} // namespace

void MarkFieldText(QLineEdit &field, const QString &reason)
{
    if (reason.isEmpty()) {
        // An invalid variant removes the property, so the same text can be refused and told again.
        field.setProperty(kRefusedText, QVariant());
        field.setPalette(QApplication::palette(&field));
    } else {
        QPalette red = QApplication::palette(&field);
        red.setColor(QPalette::Text, QColor(Qt::red));
        field.setPalette(red);
    }
    field.setToolTip(reason);
}

bool RefuseFieldText(QLineEdit &field, const QString &reason)
{
    if (ShowsRefusedText(field))
        return false;
    MarkFieldText(field, reason);
    // Set after the marking, since marking with an empty reason removes this property.
    field.setProperty(kRefusedText, field.text());
    // Connected once per field, or repeated refusals would pile up handlers. The handler leaves
    // alone a mark set without a recorded text.
    if (!field.property(kWatched).toBool()) {
        field.setProperty(kWatched, true);
        // A text typed or shown anew is no longer the refused one.
        QObject::connect(&field, &QLineEdit::textChanged, &field, [&field](const QString &text) {
            const QVariant kept = field.property(kRefusedText);
            if (kept.isValid() && kept.toString() != text)
                MarkFieldText(field, QString());
        });
    }
    return true;
}

bool ShowsRefusedText(const QLineEdit &field)
{
    const QVariant refused = field.property(kRefusedText);
    return refused.isValid() && refused.toString() == field.text();
}
