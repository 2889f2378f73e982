/*
 * Keeps the process-wide detector in an atomic pointer and falls back to a static one that reports
 * Unknown. The pointer is not owned, so a detector has to stay alive while installed.
 */
#include "data/grid/IGridFileDetector.h"

#include <atomic>

namespace {

class CUnknownGridFiles : public IGridFileDetector
{
public:
    SGridFileType DetectGridFile(const QString &, bool) override { return SGridFileType{}; }
};

std::atomic<IGridFileDetector *> g_installedDetector{nullptr};

} // namespace

IGridFileDetector &IGridFileDetector::Instance()
{
    if (IGridFileDetector *installed = g_installedDetector.load())
        return *installed;
    static CUnknownGridFiles unknown;
    return unknown;
}

void IGridFileDetector::Install(IGridFileDetector *detector)
{
    g_installedDetector.store(detector);
}
