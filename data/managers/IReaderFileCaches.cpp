/*
 * Keeps the process-wide caches behind an atomic pointer. While it is null, Instance hands out a
 * stateless object that stores and finds nothing, so callers need no null check.
 */
#include "data/managers/IReaderFileCaches.h"

#include <atomic>

namespace {

class CNoReaderFileCaches : public IReaderFileCaches
{
public:
    void ClearGridFiles() override {}
    void ClearGridDimensions() override {}
    void ClearSolutionFiles() override {}
    void ClearSolutionBlocks() override {}
    QString ZoneCountKey(const QString &, qint32, qint32) override { return QString(); }
    void StoreZoneCounts(const QString &, qint32, qint32, qint64, qint64, qint32) override {}
    bool FindZoneCounts(const QString &, qint32, qint32, qint64 &, qint64 &, qint32 &) override { return false; }
};

std::atomic<IReaderFileCaches *> g_installedCaches{nullptr};

} // namespace

IReaderFileCaches &IReaderFileCaches::Instance()
{
    if (IReaderFileCaches *installed = g_installedCaches.load())
        return *installed;
    static CNoReaderFileCaches none;
    return none;
}

void IReaderFileCaches::Install(IReaderFileCaches *caches)
{
    // Only the pointer is kept, so the object must outlive its use through Instance.
    g_installedCaches.store(caches);
}
