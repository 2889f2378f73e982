/*
 * Keeps two parallel lists in step while bringing the current path to row 0.
 */
#include "foundation/PutCurrentFileFirst.h"

#include <QFileInfo>

int PutCurrentFileFirst(QStringList &paths, QStringList &names, const QString &currentPath)
{
    if (currentPath.isEmpty())
        return -1;
    const int found = paths.indexOf(currentPath);
    if (found > 0) {
        paths.move(found, 0);
        // names may be shorter than paths; it is then left as it is.
        if (found < names.size())
            names.move(found, 0);
    } else if (found < 0) {
        paths.prepend(currentPath);
        names.prepend(QFileInfo(currentPath).fileName());
    }
    return 0;
}
