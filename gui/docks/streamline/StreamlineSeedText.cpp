/*
 * Converts seeds between text and numbers in both directions. Typed coordinates must parse as a
 * whole, while pasted text is searched line by line and lines that give no point are dropped
 * without an error. The output side has a 17-digit form for the clipboard, which ParsePasted can
 * read back, and a short form for display.
 */
#include "gui/docks/streamline/StreamlineSeedText.h"

#include "foundation/geometry/ParseVector3D.h"

#include <QLocale>
#include <QRegularExpression>

namespace StreamlineSeedText
{
DVector3D ParseCoordinate(const QString &text, QChar separator, bool &ok)
{
    // A seed needs a point: the unset point of an empty text is refused.
    const DVector3D point = ParseVector3D(text, separator, ok);
    ok = ok && !text.trimmed().isEmpty();
    return point;
}

DVector3D ParseCoordinateEither(const QString &text, QChar first, QChar second, bool &ok)
{
    const DVector3D point = ParseCoordinate(text, first, ok);
    // The second attempt overwrites ok, so the caller learns only whether one of the separators
    // worked, not which.
    return ok ? point : ParseCoordinate(text, second, ok);
}

QVector<DVector3D> ParsePasted(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QVector<DVector3D> points;
    // Splitting at either character and skipping empty parts makes a CR LF pair act as one break.
    for (QString line : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        line.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        line.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
        double values[3];
        int found = 0;
        for (const QString &token : line.split(blanks, Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = token.toDouble(&ok);
            if (ok)
                values[found++] = value;
            if (found == 3)
                break;
        }
        if (found == 3)
            points.append(DVector3D::Set(values[0], values[1], values[2]));
    }
    return points;
}

QString ClipboardLine(const DVector3D &point, const IVector3D &ijk)
{
    QString line =
        QStringLiteral("%1 %2 %3").arg(point.x, 0, 'g', 17).arg(point.y, 0, 'g', 17).arg(point.z, 0, 'g', 17);
    if (ijk.i >= 0)
        line += QStringLiteral("\t%1 %2 %3").arg(ijk.i).arg(ijk.j).arg(ijk.k);
    return line;
}

QString Shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString PointText(const DVector3D &point)
{
    return QStringLiteral("(%1, %2, %3)").arg(Shortest(point.x), Shortest(point.y), Shortest(point.z));
}

QString CellText(const IVector3D &ijk)
{
    // Numbers joined rather than arg(): that takes the default locale, shared by every thread.
    if (ijk.i < 0)
        return QStringLiteral("\u2014");
    return QLatin1Char('(') + QString::number(ijk.i) + QStringLiteral(", ") + QString::number(ijk.j) +
           QStringLiteral(", ") + QString::number(ijk.k) + QLatin1Char(')');
}

QString CappedList(const QString &head, const QStringList &lines)
{
    QString text = head;
    // With 23 lines the list shows 20 and then "and 3 more"; with exactly 20 there is no closing
    // line.
    for (int i = 0; i < lines.size() && i < 20; ++i)
        text += lines.at(i) + QLatin1Char('\n');
    if (lines.size() > 20)
        text += QStringLiteral("  \u2026 and %1 more\n").arg(lines.size() - 20);
    return text;
}
} // namespace StreamlineSeedText
