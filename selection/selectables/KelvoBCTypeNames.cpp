/*
 * Turns a boundary-condition type number into its name through one shared list, built on first
 * use; numbers outside it give an empty text.
 */
#include "selection/selectables/KelvoBCTypeNames.h"

const QStringList &KelvoBCTypeNames()
{
    static const QStringList names{QStringLiteral("Wall"), QStringLiteral("Farfield"), QStringLiteral("Symmetry"),
                                   QStringLiteral("2D"), QString()};
    return names;
}

QString KelvoBCTypeName(qint64 type)
{
    const QStringList &names = KelvoBCTypeNames();
    return type >= 0 && type < names.size() ? names.at(int(type)) : QString();
}
