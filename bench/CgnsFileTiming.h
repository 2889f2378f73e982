#pragma once

#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"

#include <QElapsedTimer>
#include <QStringList>

// Forgets what a load of CGNS files left cached, so the next one reads again.
inline void ForgetCgnsCaches()
{
    ClearCgnsMetadataCache();
    CGridManager::Instance().Clear();
    CSolutionManager::Instance().Clear();
}

// Seconds to open and close each file once, the floor of any reader of
// them; -1 when one does not open.
inline double OpenAndCloseEachFile(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : files) {
        CCgnsFile file;
        if (!file.Open(path) || !file.Close())
            return -1.0;
    }
    return timer.nsecsElapsed() * 1e-9;
}
