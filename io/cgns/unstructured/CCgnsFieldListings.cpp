/*
 * Remembers which flow solution holds each field of a listed zone, in one process-wide table
 * behind a mutex. ReadCgnsFieldInfos hands a finished listing to Keep, and Solution answers from
 * it only while the file's stamp still matches. A stored listing is shared as const, so the lock
 * need cover no more than the table lookup.
 */
#include "io/cgns/unstructured/CCgnsFieldListings.h"

#include "io/cgns/unstructured/CgnsFieldQueries.h"

#include <QMutexLocker>

namespace {

// The zones kept: a listing of 10^5 fields holds about 10 MB.
constexpr int kKept = 8;

QString Key(const QString &path, int base, int zone)
{
    // The line breaks keep the parts apart: base 1, zone 12 and base 11, zone 2 give different
    // keys.
    return QStringLiteral("%1\n%2\n%3").arg(path).arg(base).arg(zone);
}

} // namespace

CCgnsFieldListings &CCgnsFieldListings::Instance()
{
    static CCgnsFieldListings listings;
    return listings;
}

void CCgnsFieldListings::Keep(const QString &path, const SFileStamp &before, int base, int zone,
                              const std::vector<SCgnsFieldInfo> &infos,
                              const std::vector<CCgnsFile::SSolutionNodes> &nodes)
{
    if (!before.Exists() || SFileStamp::Of(path) != before)
        return;
    auto listing = std::make_shared<Listing>();
    listing->solutions.reserve(int(infos.size()));
    for (const SCgnsFieldInfo &info : infos)
        listing->solutions.insert({info.name, info.location}, info.solution);
    listing->nodes = nodes;
    const QString key = Key(path, base, zone);
    QMutexLocker locker(&m_mutex);
    // A ninth zone empties the whole table rather than pushing out one entry; a zone already kept
    // is just replaced.
    if (m_entries.size() >= kKept && !m_entries.contains(key))
        m_entries.clear();
    m_entries.insert(key, Entry{before, std::move(listing)});
}

int CCgnsFieldListings::Solution(const QString &path, int base, int zone, const QString &name, qint32 location,
                                 CCgnsFile::SSolutionNodes *nodes) const
{
    const SFileStamp now = SFileStamp::Of(path);
    if (!now.Exists())
        return 0;
    std::shared_ptr<const Listing> listing;
    {
        QMutexLocker locker(&m_mutex);
        const auto found = m_entries.constFind(Key(path, base, zone));
        if (found == m_entries.constEnd() || found->stamp != now)
            return 0;
        listing = found->listing;
    }
    const int solution = listing->solutions.value({name, location}, 0);
    // Solutions count from 1, so solution 3 is at nodes[2]; an unknown field gives 0 and default
    // nodes.
    if (nodes != nullptr)
        *nodes = solution > 0 && solution <= int(listing->nodes.size()) ? listing->nodes[size_t(solution - 1)]
                                                                         : CCgnsFile::SSolutionNodes();
    return solution;
}

void CCgnsFieldListings::Clear()
{
    QMutexLocker locker(&m_mutex);
    m_entries.clear();
}
