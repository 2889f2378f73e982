#include "core/simulation/IZoneCellSearch.h"

#include <atomic>

namespace
{
std::atomic<IZoneCellSearch *> g_Installed{nullptr};
} // namespace

IZoneCellSearch::~IZoneCellSearch()
{
    IZoneCellSearch *self = this;
    g_Installed.compare_exchange_strong(self, nullptr);
}

IZoneCellSearch *IZoneCellSearch::Current()
{
    return g_Installed.load();
}

IZoneCellSearch *IZoneCellSearch::Install(IZoneCellSearch *search)
{
    return g_Installed.exchange(search);
}
