#pragma once

#include "support/io/CCgnsWriter.h"

#include <QString>

#include <functional>
#include <vector>

// A zone written by the library whose one element section is then edited
// at node level so that what the section stores disagrees with its range
// and data size.
struct SHostileCgnsSection
{
    const char *name;
    std::function<CCgnsWriter::SZone()> zone;
    // The edited section and its data size as the library reports it.
    int section;
    qint64 reportedSize;
    std::function<bool(const QString &path)> edit;
};

// Start offsets longer than the range, a 2-D connectivity array, and an
// element range stored as 64-bit integers beyond 32 bits.
std::vector<SHostileCgnsSection> HostileCgnsSections();
