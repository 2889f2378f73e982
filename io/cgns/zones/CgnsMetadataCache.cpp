/*
 * Serves the reference state and convergence histories of CGNS files from one process-wide cache
 * keyed by path and file stamp. GetCgnsMetadata does the look-up, the read on a miss and the
 * store; the single-file getters take their part of its entry, and the folder searches call those
 * getters file by file in ListCgnsFiles order. PrimeCgnsMetadataCache fills the same cache from a
 * file that is already open, which spares a later call the opening.
 */
#include "io/cgns/zones/CgnsMetadataCache.h"

#include "foundation/CDebugLog.h"
#include "foundation/SFileStamp.h"
#include "foundation/TFileStampedCache.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CgnsFileProbe.h"
#include "io/cgns/unstructured/CCgnsFieldListings.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

constexpr int kMaxCachedPaths = 8192;

TFileStampedCache<SCgnsMetadata> &Cache()
{
    // The capacity is set inside the static's initializer, so it holds before the first caller
    // sees the cache, whichever thread comes first.
    static TFileStampedCache<SCgnsMetadata> *cache = [] {
        static TFileStampedCache<SCgnsMetadata> made;
        made.SetCapacity(kMaxCachedPaths);
        return &made;
    }();
    return *cache;
}

SCgnsMetadata EmptyEntry(const SFileStamp &stamp)
{
    SCgnsMetadata entry;
    entry.fileSize = stamp.size;
    entry.modified = stamp.modifiedMs;
    return entry;
}

} // namespace

SCgnsMetadata GetCgnsMetadata(const QString &path, bool withHistories)
{
    const SFileStamp stamp = SFileStamp::Of(path);
    if (std::optional<SCgnsMetadata> cached = Cache().Find(path, stamp)) {
        // An entry read without histories still answers a request for them when the file has none.
        // With hasHistory true and historiesRead false the file is read again, and the fuller
        // entry replaces this one.
        if (!withHistories || cached->historiesRead || !cached->hasHistory)
            return *cached;
    }
    // The block ends the file object's life before the entry goes into the cache.
    SCgnsMetadata entry = EmptyEntry(stamp);
    {
        CCgnsFile file;
        if (!file.Open(path)) {
            DebugLog(QStringLiteral("CGNS: could not open %1 for metadata - %2").arg(path, CCgnsFile::LastError()), 2,
                     false, false);
            return entry;
        }
        entry.referenceState = ReadCgnsReferenceState(file);
        if (withHistories) {
            entry.histories = ReadCgnsConvergenceHistories(file, path, &entry.historyRefusals);
            // Refused histories count as present, otherwise a later request would take the file
            // for one without any and never retry.
            entry.hasHistory = !entry.histories.isEmpty() || !entry.historyRefusals.isEmpty();
        } else {
            entry.hasHistory = HasCgnsConvergenceHistory(file);
        }
    }
    // Histories memory could not hold are read again when next asked for.
    entry.historiesRead = withHistories && entry.historyRefusals.isEmpty();
    Cache().Store(path, stamp, entry);
    return entry;
}

SCgnsReferenceState GetCgnsReferenceState(const QString &path)
{
    return GetCgnsMetadata(path, false).referenceState;
}

QVector<SCgnsConvergenceHistory> GetCgnsConvergenceHistories(const QString &path, QStringList *refusals)
{
    const SCgnsMetadata entry = GetCgnsMetadata(path, true);
    if (refusals)
        refusals->append(entry.historyRefusals);
    return entry.histories;
}

SCgnsReferenceState FindCgnsReferenceState(const QString &folder)
{
    // Files are opened only up to the first one with a value; the rest of the folder is left
    // unread.
    for (const QString &path : ListCgnsFiles(folder)) {
        const SCgnsReferenceState state = GetCgnsReferenceState(path);
        if (state.HasAnyValue())
            return state;
    }
    return SCgnsReferenceState();
}

QVector<SCgnsConvergenceHistory> FindCgnsConvergenceHistories(const QString &folder, QStringList *refusals)
{
    for (const QString &path : ListCgnsFiles(folder)) {
        const QVector<SCgnsConvergenceHistory> histories = GetCgnsConvergenceHistories(path, refusals);
        if (!histories.isEmpty())
            return histories;
    }
    return {};
}

QStringList ListCgnsFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.cgns")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        paths.append(file.absoluteFilePath());
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    // Each level lists its own files before it descends, so a file in the folder itself comes
    // before one in a subfolder, whatever their names.
    for (const QFileInfo &sub : folders)
        paths += ListCgnsFiles(sub.absoluteFilePath());
    return paths;
}

QString FindFirstCgnsFile(const QString &folder)
{
    const QStringList paths = ListCgnsFiles(folder);
    return paths.isEmpty() ? QString() : paths.first();
}

void ClearCgnsMetadataCache()
{
    // Both go together, as field listings are also kept from earlier reads of the files.
    Cache().Clear();
    CCgnsFieldListings::Instance().Clear();
}

bool IsStructuredCgnsFile(const QString &path, bool *found)
{
    const SCgnsFileProbe probe = ProbeCgnsFile(path);
    // An unreadable probe returns false just as an unstructured file does; only *found tells the
    // two apart.
    if (found)
        *found = probe.readable;
    return probe.readable && probe.structured;
}

void PrimeCgnsMetadataCache(const CCgnsFile &file, const QString &path)
{
    const SFileStamp stamp = SFileStamp::Of(path);
    // A current entry may already hold histories, which the one built here would replace with
    // none.
    if (Cache().Find(path, stamp))
        return;
    // The caller holds the CGNS lock; the cache's lock is taken only inside
    // the look-up and the store.
    SCgnsMetadata entry = EmptyEntry(stamp);
    entry.referenceState = ReadCgnsReferenceState(file);
    entry.hasHistory = HasCgnsConvergenceHistory(file);
    Cache().Store(path, stamp, entry);
}
