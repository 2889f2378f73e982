#pragma once

#include "io/cgns/history/SCgnsConvergenceHistory.h"
#include "io/cgns/history/SCgnsReferenceState.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class CCgnsFile;

// What a CGNS file carries besides grids and solutions, cached per path
// (as passed, letter case significant) while the file keeps its stamp
// (SFileStamp). The cache's own lock is never held across a CGNS
// call; only PrimeCgnsMetadataCache takes it while its caller holds the
// CGNS lock, always in that order.
struct SCgnsMetadata
{
    SCgnsReferenceState referenceState;
    QVector<SCgnsConvergenceHistory> histories;
    // Why histories were left out (ReadCgnsConvergenceHistories).
    QStringList historyRefusals;
    // The histories were read into this entry.
    bool historiesRead = false;
    // The file has at least one ConvergenceHistory_t.
    bool hasHistory = false;
    qint64 fileSize = 0;
    // Milliseconds since the epoch.
    qint64 modified = 0;
};

// The entry of the file, read (and cached) when the cached one is stale or,
// with histories asked for, lacks histories the file has. A file that does
// not open gives an empty entry, not cached.
SCgnsMetadata GetCgnsMetadata(const QString &path, bool withHistories);
SCgnsReferenceState GetCgnsReferenceState(const QString &path);
// With `refusals`, why histories of the file were left out is added there.
QVector<SCgnsConvergenceHistory> GetCgnsConvergenceHistories(const QString &path, QStringList *refusals = nullptr);
// Over ListCgnsFiles of the folder in order: the first reference state with
// a present value, the first non-empty history list (the refusals of the
// files up to it added to `refusals`).
SCgnsReferenceState FindCgnsReferenceState(const QString &folder);
QVector<SCgnsConvergenceHistory> FindCgnsConvergenceHistories(const QString &folder, QStringList *refusals = nullptr);
// Absolute paths of the folder's "*.cgns" files (letter case ignored),
// sorted by name, then those of each subfolder in name order, depth first;
// symbolic links to folders are not followed.
QStringList ListCgnsFiles(const QString &folder);
QString FindFirstCgnsFile(const QString &folder);
// Forgets what was read of every file, the zones' field listings too.
void ClearCgnsMetadataCache();
// Whether the first structured or unstructured zone of the file is
// structured; *found tells whether there is such a zone.
bool IsStructuredCgnsFile(const QString &path, bool *found = nullptr);
// Caches the reference state of the file the caller holds open, unless a
// current entry is cached.
void PrimeCgnsMetadataCache(const CCgnsFile &file, const QString &path);
