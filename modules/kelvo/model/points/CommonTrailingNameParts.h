#pragma once

#include <QString>
#include <QStringList>

// The trailing parts two names share, split at "-", "_" and "." (empty
// parts dropped) and compared without regard to letter case, as the first
// name writes them: STRUCT_Wing_L and cfd-wing-l share Wing and L.
QStringList CommonTrailingNameParts(const QString &first, const QString &second);
