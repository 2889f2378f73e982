/*
 * Replaces control characters with readable hex escapes: ESC (27) becomes "\x1B", a line feed
 * "\x0A".
 */
#include "foundation/VisibleControls.h"

#include <algorithm>

namespace {

bool IsControl(QChar c)
{
    // The codes of this class end at 0x9F, so two hex digits are enough.
    return c.category() == QChar::Other_Control;
}

} // namespace

QString VisibleControls(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), IsControl))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (IsControl(c))
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}
