#pragma once

#include <sys/resource.h>

// Lowers the soft limit of a resource of this process (RLIMIT_AS,
// RLIMIT_FSIZE, ...) for as long as it lives, then gives back the one it
// had; the hard limit stays, so that the soft one can be raised again.
class CResourceLimit
{
public:
    CResourceLimit(int resource, rlim_t soft) : m_nResource(resource)
    {
        if (getrlimit(resource, &m_Previous) != 0)
            return;
        rlimit limit = m_Previous;
        const bool below = m_Previous.rlim_max == RLIM_INFINITY || soft < m_Previous.rlim_max;
        limit.rlim_cur = below ? soft : m_Previous.rlim_max;
        m_bActive = setrlimit(resource, &limit) == 0;
    }
    ~CResourceLimit()
    {
        if (m_bActive)
            setrlimit(m_nResource, &m_Previous);
    }
    CResourceLimit(const CResourceLimit &) = delete;
    CResourceLimit &operator=(const CResourceLimit &) = delete;

    bool IsActive() const { return m_bActive; }

private:
    int m_nResource;
    rlimit m_Previous{};
    bool m_bActive = false;
};
