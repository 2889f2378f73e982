/*
 * Counts equal parts from the ends of both names up to the first mismatch, then cuts that many off
 * the first name's list; no match gives an empty list.
 */
#include "modules/kelvo/model/points/CommonTrailingNameParts.h"

#include <QRegularExpression>

QStringList CommonTrailingNameParts(const QString &first, const QString &second)
{
    static const QRegularExpression separators(QStringLiteral("[-_.]"));
    const QStringList a = first.split(separators, Qt::SkipEmptyParts);
    const QStringList b = second.split(separators, Qt::SkipEmptyParts);
    int shared = 0;
    const int steps = qMin(a.size(), b.size());
    while (shared < steps &&
           a[a.size() - 1 - shared].compare(b[b.size() - 1 - shared], Qt::CaseInsensitive) == 0)
        ++shared;
    return a.mid(a.size() - shared);
}
