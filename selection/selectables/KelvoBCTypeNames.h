#pragma once

#include <QString>
#include <QStringList>

// The Kelvo boundary-condition type names, indexed by "BC.%1.BCType":
// "Wall", "Farfield", "Symmetry", "2D" and an empty entry.
const QStringList &KelvoBCTypeNames();
// The name of the type; empty outside the list.
QString KelvoBCTypeName(qint64 type);
