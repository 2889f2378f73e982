#pragma once

#include "foundation/SFileStamp.h"
#include "io/cgns/file/CCgnsFile.h"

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
// read finds its solution without listing and checking the zone again, and
// the one child it reads without listing the solution's others (the
// listing checked them all and found them sound).
// A few zones are kept; safe to use from several threads.
class CCgnsFieldListings
{
public:
    static CCgnsFieldListings &Instance();

    // Keeps the listing of the zone when the file had the same stamp before
    // and after it, with what it found of each solution's nodes (solution
    // s at s - 1).
    void Keep(const QString &path, const SFileStamp &before, int base, int zone,
              const std::vector<SCgnsFieldInfo> &infos, const std::vector<CCgnsFile::SSolutionNodes> &nodes);
    // The solution (from 1) the kept listing of the zone gives the field at
    // the location, what it found of that solution's nodes into `nodes`; 0
    // when none is kept for the file as it is now or the listing did not
    // hold the field.
    int Solution(const QString &path, int base, int zone, const QString &name, qint32 location,
                 CCgnsFile::SSolutionNodes *nodes = nullptr) const;

    void Clear();

private:
    CCgnsFieldListings() = default;

    struct Listing
    {
        QHash<QPair<QString, qint32>, int> solutions;
        std::vector<CCgnsFile::SSolutionNodes> nodes;
    };
    struct Entry
    {
        SFileStamp stamp;
        std::shared_ptr<const Listing> listing;
    };

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};
