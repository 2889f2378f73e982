/*
 * Disposal goes to the manager; by default SetValues ignores its input and AllocateValues refuses.
 */
#include "data/solution/ISolution.h"

#include "data/managers/CSolutionManager.h"

void ISolution::Dispose()
{
    CSolutionManager::Instance().DisposeSolution(this);
}

void ISolution::SetValues(const qint32 *, qint64)
{
}

bool ISolution::AllocateValues(qint64)
{
    return false;
}
