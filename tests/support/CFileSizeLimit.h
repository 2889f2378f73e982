#pragma once

#include "support/CResourceLimit.h"

#include <csignal>

// Makes every write of this process past the byte limit fail, as a full disk
// does, for as long as it lives (the signal such a write raises is ignored
// meanwhile).
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes) : m_Limit(RLIMIT_FSIZE, bytes) {}

    bool IsActive() const { return m_Limit.IsActive(); }

private:
    // Ignores the signal while it lives.
    struct SIgnoredSignal
    {
        explicit SIgnoredSignal(int number) : number(number), previous(std::signal(number, SIG_IGN)) {}
        ~SIgnoredSignal() { std::signal(number, previous); }
        SIgnoredSignal(const SIgnoredSignal &) = delete;
        SIgnoredSignal &operator=(const SIgnoredSignal &) = delete;
        int number;
        void (*previous)(int);
    };
    // Declared first, gone last: the limit is given back before the signal
    // is heeded again.
    SIgnoredSignal m_Signal{SIGXFSZ};
    CResourceLimit m_Limit;
};
