/*
 * Keeps one counter for each simulation address in a shared hash; a simulation not noted yet
 * counts as 0, and forgetting one starts it at 0 again.
 */
#include "core/simulation/CDisplayRevision.h"

#include <QHash>

namespace
{
QHash<const ISimulation *, qint64> &Revisions()
{
    static QHash<const ISimulation *, qint64> revisions;
    return revisions;
}
} // namespace

qint64 CDisplayRevision::Of(const ISimulation &simulation)
{
    return Revisions().value(&simulation, 0);
}

void CDisplayRevision::NoteChanged(const ISimulation &simulation)
{
    ++Revisions()[&simulation];
}

void CDisplayRevision::Forget(const ISimulation &simulation)
{
    Revisions().remove(&simulation);
}
