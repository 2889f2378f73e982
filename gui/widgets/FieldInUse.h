#pragma once

#include <functional>

class QWidget;

// Whether the field takes part in what its dock or dialog stores: it is
// enabled and neither it nor a widget around it, up to its window, is
// hidden. The pages of a tool box or a tab widget that are not shown at the
// moment count as shown, and so does a dock that is closed.
bool IsFieldInUse(const QWidget &field);

// Gives the field the rule that tells whether its file takes the field's
// value under the settings of the moment, shown or not: a field hidden by
// an "Advanced" switch is still written, a field of another model is not,
// however the form shows it. The rule lives as long as the field.
void SetFieldWrittenRule(QWidget &field, std::function<bool()> written);

// Whether the field's file takes its value now: as its rule says when it has
// one, else while the field is in use.
bool IsFieldWritten(const QWidget &field);
