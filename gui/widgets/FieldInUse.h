#pragma once

class QWidget;

// Whether the field takes part in what its dock or dialog stores: it is
// enabled and neither it nor a widget around it, up to its window, is
// hidden. The pages of a tool box or a tab widget that are not shown at the
// moment count as shown, and so does a dock that is closed.
bool IsFieldInUse(const QWidget &field);
