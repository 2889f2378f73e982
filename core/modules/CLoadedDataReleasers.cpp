/*
 * Collects release functions from static objects and runs them on request.
 */
#include "core/modules/CLoadedDataReleasers.h"

#include <vector>

namespace
{
std::vector<CLoadedDataReleasers::Releaser> &Releasers()
{
    // Made on first use, so registrations may come before this source's own statics.
    static std::vector<CLoadedDataReleasers::Releaser> releasers;
    return releasers;
}
} // namespace

CLoadedDataReleasers::Registration::Registration(Releaser release)
{
    Releasers().push_back(release);
}

void CLoadedDataReleasers::ReleaseAll()
{
    for (Releaser release : Releasers())
        release();
}
