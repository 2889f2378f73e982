/*
 * Keeps the process-wide readers in an atomic pointer and falls back to readers that fail each
 * load, so Instance has an object to return.
 */
#include "data/solution/ISolutionReaders.h"

#include "data/memory/IMemoryItem.h"

#include <atomic>

namespace {

class CFailingSolutionReaders : public ISolutionReaders
{
public:
    qint32 ReadStructuredSolution(CSolution &) override { return LoadStateFailed; }
    qint32 LoadCgnsField(CSolutionCGNS &) override { return LoadStateFailed; }
    qint32 GetSolutionFilePrecision(const QString &) override { return 0; }
};

std::atomic<ISolutionReaders *> g_installedReaders{nullptr};

} // namespace

ISolutionReaders &ISolutionReaders::Instance()
{
    // One load into a local, so an Install in between cannot turn the tested pointer null.
    if (ISolutionReaders *installed = g_installedReaders.load())
        return *installed;
    static CFailingSolutionReaders failing;
    return failing;
}

void ISolutionReaders::Install(ISolutionReaders *readers)
{
    g_installedReaders.store(readers);
}
