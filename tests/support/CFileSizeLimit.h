#pragma once

#include <csignal>
#include <sys/resource.h>

// Makes every write of this process past the byte limit fail, as a full disk
// does, for as long as it lives (the signal such a write raises is ignored
// meanwhile).
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Previous);
        m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Previous;
        limit.rlim_cur = bytes;
        m_bActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Previous);
        std::signal(SIGXFSZ, m_PreviousHandler);
    }
    CFileSizeLimit(const CFileSizeLimit &) = delete;
    CFileSizeLimit &operator=(const CFileSizeLimit &) = delete;

    bool IsActive() const { return m_bActive; }

private:
    rlimit m_Previous{};
    void (*m_PreviousHandler)(int) = nullptr;
    bool m_bActive = false;
};
