#pragma once

#include <QString>

// The caption a menu shows for an action: "&&" is one ampersand, a lone '&'
// underlines the character after it and is not shown.
inline QString ShownCaption(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text.at(i);
    }
    return shown;
}
