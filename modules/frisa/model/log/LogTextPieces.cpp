/*
 * Cuts log text into pieces and words counted from 1, and resets a zone setting that merely
 * repeats the solver-wide one. The cutters rely on value() giving an empty string for a position
 * outside the list.
 */
#include "modules/frisa/model/log/LogTextPieces.h"

#include "foundation/pack/CDataPack.h"

QString LogPiece(const QString &text, const QString &separator, int n)
{
    return text.split(separator, Qt::SkipEmptyParts).value(n - 1);
}

QStringList LogWords(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString LogWord(const QString &text, int n)
{
    const QStringList words = LogWords(text);
    if (n == 0)
        return words.isEmpty() ? QString() : words.last();
    return words.value(n - 1);
}

QString WithoutHashes(QString text)
{
    text.remove(QLatin1Char('#'));
    return text;
}

QString TextAfterMarker(const QString &text, const QString &marker)
{
    QString copy = text;
    // With the marker "cfl=", "a cfl=5" becomes "a #5" and piece 2 is "5". Any "#" already in the
    // text cuts as well.
    copy.replace(marker, QStringLiteral("#"));
    return LogPiece(copy, QStringLiteral("#"), 2);
}

void FollowSolverValue(CDataPack &zone, const QString &name, qint64 zoneDefault, qint64 solverValue)
{
    const QString group = QStringLiteral("1D");
    if (zone.GetGroupInt(group, name, zoneDefault) == solverValue)
        zone.SetGroupInt64(group, name, zoneDefault, zoneDefault);
}
