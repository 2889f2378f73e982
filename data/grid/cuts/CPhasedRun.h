#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Runs phases of work items one after the other on the calling thread and on
// up to `threads` - 1 threads of the run team, all joining once, so that
// the phases need no round of a pool each. A phase begins when every item
// of the one before is done; its items go to whichever threads are there,
// so the calling thread alone finishes them all when no helper comes. A
// phase's item count is read as it begins: a phase of one item may fix the
// next one's. Run returns once the last item is done, without waiting for
// the helpers to leave. The bodies must not throw.
class CPhasedRun
{
public:
    struct SPhase
    {
        std::function<size_t()> count;
        std::function<void(size_t)> body;
    };

    // `threads` 0 stands for all cores.
    static void Run(const std::vector<SPhase> &phases, int threads);
};
