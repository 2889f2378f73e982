#pragma once

#include <QString>

class QLineEdit;

// Keeps the field's tool tip its whole text, read as plain text, however
// narrow the field shows it; while the field is empty the tip says what it
// holds.
void KeepWholeTextToolTip(QLineEdit &field, const QString &whenEmpty);
