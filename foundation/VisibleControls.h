#pragma once

#include <QString>

// A text from a file as a message shows it: each control character (ESC,
// BEL, a line break, NUL and the other characters of Unicode's Cc class)
// written as a visible escape "\xHH" of its code, so that what a file
// stores in a name neither steers a terminal nor breaks the lines of a
// message. Other characters are kept as they are.
QString VisibleControls(const QString &text);
