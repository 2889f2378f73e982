#pragma once

#include <QString>

class QLineEdit;

// Shows the field's text red, the reason as its tool tip, as a text its
// owner cannot store; an empty reason takes the mark away.
void MarkFieldText(QLineEdit &field, const QString &reason);

// Marks the field's text refused until the field's text changes; whether
// the refusal is to be told: not while the field still shows the text it
// was last refused, so that leaving such a field again tells nothing new.
bool RefuseFieldText(QLineEdit &field, const QString &reason);

// Whether the field still shows the text it was last refused.
bool ShowsRefusedText(const QLineEdit &field);
