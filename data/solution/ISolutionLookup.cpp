/*
 * Keeps the process-wide lookup in an atomic pointer, with a fallback that finds nothing, so
 * callers of Instance need no null check before an Install or after Install(nullptr).
 */
#include "data/solution/ISolutionLookup.h"

#include <atomic>

namespace {

class CEmptySolutionLookup : public ISolutionLookup
{
public:
    ISolution *GetSolution(qint64, qint64, qint64, double, const IVector3D &, const IVector3D &) override
    {
        return nullptr;
    }
    bool HasSolution(qint64, qint64) override { return false; }
    void DropGradientFields(const QVector<qint64> &) override {}
    IGrid *GetGrid(qint64, qint64, qint64, double) override { return nullptr; }
};

// Not owned: an installed lookup must outlive its use through Instance.
std::atomic<ISolutionLookup *> g_installedLookup{nullptr};

} // namespace

ISolutionLookup &ISolutionLookup::Instance()
{
    if (ISolutionLookup *installed = g_installedLookup.load())
        return *installed;
    static CEmptySolutionLookup empty;
    return empty;
}

void ISolutionLookup::Install(ISolutionLookup *lookup)
{
    g_installedLookup.store(lookup);
}
