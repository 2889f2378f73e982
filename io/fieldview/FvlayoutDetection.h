#pragma once

#include <QString>
#include <QtGlobal>

// A FieldView layout by its suffix "fvlayout", in any letter case.
bool IsFvlayoutPath(const QString &path);
// A text file whose first line is exactly "FIELDVIEW LAYOUT 1".
bool HasFvlayoutHeader(const QString &path);

// The grid type code of a layout file: 46 when it lists at least one file
// and every listed file detects as unstructured CGNS, else 0. A layout that
// does not open gives 0 with a debug-log line; nothing is shown, as type
// detection also runs on worker threads.
quint32 DetectFvlayoutGridCode(const QString &layoutPath);
