/*
 * Joins the leading names and appends a count of those left out.
 */
#include "foundation/ShortenedList.h"

#include <QLocale>

#include <algorithm>

QString ShortenedList(const QStringList &names, const QString &separator, int shown)
{
    // A negative shown counts as 0: three names then give "… and 3 more", with no separator before
    // it.
    const int named = std::min(std::max(shown, 0), int(names.size()));
    QString text = QStringList(names.mid(0, named)).join(separator);
    if (named < names.size()) {
        if (named > 0)
            text += separator;
        text += QStringLiteral("\u2026 and %1 more")
                    .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(names.size() - named)));
    }
    return text;
}
