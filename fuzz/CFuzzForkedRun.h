#pragma once

#include <functional>

// Runs one input's work in a child process, so that no state a library
// keeps across calls (the ADF layer's file table after a failed open)
// carries over to the next input. The coverage counters the child reached
// (libFuzzer's inline counters, in each loaded object's __sancov_cntrs
// section) are merged into this process's, so the fuzzer still sees what
// the input covered. In a sanitized build the child runs LeakSanitizer's
// check before it exits. A child that ends on a signal, with a failure code
// (a sanitizer's report) or with a leak stops this process as a crash of
// the input.
class CFuzzForkedRun
{
public:
    static void Run(const std::function<void()> &work);
};
