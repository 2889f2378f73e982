/*
 * Puts a path first, so the search for its older duplicate starts at index 1.
 */
#include "gui/mainwindow/RecentFileList.h"

QStringList WithRecentFile(QStringList files, const QString &path, int limit)
{
    files.prepend(path);
    const int duplicate = files.indexOf(path, 1);
    if (duplicate > 0)
        files.removeAt(duplicate);
    if (files.size() > limit)
        files.removeLast();
    return files;
}
