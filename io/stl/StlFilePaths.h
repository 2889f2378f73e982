#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The longest existing ancestor of the path in canonical form (links and
// dot steps resolved), joined with the rest of the path as written. An
// empty path stays empty.
QString NormalizeFilePath(const QString &path);

// The file an entry names: the relative path seen from the directory when
// that names an existing file or folder (a moved project), else the
// absolute path; both normalised.
QString ResolveStlGeometryPath(const QString &relativePath, const QString &absolutePath,
                               const QString &directory);

// Per wanted path, the index of the first existing path not yet taken whose
// normalised form is the same text, or -1.
QVector<qint32> MatchFilePaths(const QStringList &wantedPaths, const QStringList &existingPaths);

struct StlFileMatch
{
    QVector<qint32> Matches;
    // Existing indices no wanted path took, ascending (mode 1 only).
    QVector<qint32> Unmatched;
};

StlFileMatch MatchStlGeometryFiles(const QStringList &wantedPaths, const QStringList &existingPaths,
                                   int mode);
