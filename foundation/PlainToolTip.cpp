/*
 * Escapes the text before wrapping it, so only the paragraph's own tags act as markup.
 */
#include "foundation/PlainToolTip.h"

QString PlainToolTip(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
