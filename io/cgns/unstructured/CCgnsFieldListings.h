#pragma once

#include "foundation/SFileStamp.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

struct SCgnsFieldInfo;

// The flow solution of each field a whole listing of a zone of an
// unstructured CGNS file found (ReadCgnsFieldInfos), kept while the file
// keeps the stamp it had before and after that listing, so that a field's
// read finds its solution without listing and checking the zone again.
// A few zones are kept; safe to use from several threads.
class CCgnsFieldListings
{
public:
    static CCgnsFieldListings &Instance();

    // Keeps the listing of the zone when the file had the same stamp before
    // and after it.
    void Keep(const QString &path, const SFileStamp &before, int base, int zone,
              const std::vector<SCgnsFieldInfo> &infos);
    // The solution (from 1) the kept listing of the zone gives the field at
    // the location; 0 when none is kept for the file as it is now or the
    // listing did not hold the field.
    int Solution(const QString &path, int base, int zone, const QString &name, qint32 location) const;

    void Clear();

private:
    CCgnsFieldListings() = default;

    using Solutions = QHash<QPair<QString, qint32>, int>;
    struct Entry
    {
        SFileStamp stamp;
        std::shared_ptr<const Solutions> solutions;
    };

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};
