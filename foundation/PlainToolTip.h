#pragma once

#include <QString>

// The tool-tip form of a text from a file or the user. Qt reads a tool tip
// as markup whenever Qt::mightBeRichText says it may be: this form is always
// markup, of the text's characters escaped, so that the tip shows the text
// as it is, its line breaks and runs of spaces kept and long lines wrapped.
// An empty text gives no tip.
QString PlainToolTip(const QString &text);
