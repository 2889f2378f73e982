#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The text forms of streamline seeds: typed coordinates, clipboard lines
// and the lists of seeds the dock reports.
namespace StreamlineSeedText
{
// One to three numbers split on the separator (blanks around each ignored),
// missing components 0; ok false for an empty text, a part that is no
// number, or more than three parts.
DVector3D ParseCoordinate(const QString &text, QChar separator, bool &ok);
// ParseCoordinate split on the first separator, else on the second.
DVector3D ParseCoordinateEither(const QString &text, QChar first, QChar second, bool &ok);
// The first three numbers of each line holding at least three, in order;
// parentheses, commas and tabs count as blanks and other words are skipped.
QVector<DVector3D> ParsePasted(const QString &text);
// "x y z" at 17 significant digits, then "\tI J K" when I is not negative.
QString ClipboardLine(const DVector3D &point, const IVector3D &ijk);
// 'g' at the shortest precision that reads back.
QString Shortest(double value);
// "(x, y, z)" in the shortest form.
QString PointText(const DVector3D &point);
// "(I, J, K)", or "\u2014" when I is negative.
QString CellText(const IVector3D &ijk);
// The head, then up to 20 of the lines each with "\n", then
// "  … and %1 more\n" for the rest.
QString CappedList(const QString &head, const QStringList &lines);
} // namespace StreamlineSeedText
