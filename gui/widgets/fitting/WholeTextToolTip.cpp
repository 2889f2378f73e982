/*
 * Runs the update once at the start, as the signal reports only later changes; the text for an
 * empty field is used as given.
 */
#include "gui/widgets/fitting/WholeTextToolTip.h"

#include "foundation/PlainToolTip.h"

#include <QLineEdit>

void KeepWholeTextToolTip(QLineEdit &field, const QString &whenEmpty)
{
    const auto update = [&field, whenEmpty](const QString &text) {
        field.setToolTip(text.isEmpty() ? whenEmpty : PlainToolTip(text));
    };
    QObject::connect(&field, &QLineEdit::textChanged, &field, update);
    update(field.text());
}
