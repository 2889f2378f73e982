/*
 * Supplies the simulation type and the convergence item type and category to the shared CGNS
 * simulation template, and answers its two folder reads by passing them to the CGNS search
 * functions.
 */
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"

#include "io/cgns/zones/CgnsMetadataCache.h"

CCgnsUnstructSimulation::CCgnsUnstructSimulation()
    : TCgnsSimulation<CKelvoSimulation>(kSimulationType, kConvergenceItemType, kConvergenceCategory)
{
    SetName(QStringLiteral("CGNS"));
}

SCgnsReferenceState CCgnsUnstructSimulation::ReadReferenceState(const QString &folder) const
{
    return FindCgnsReferenceState(folder);
}

QVector<SCgnsConvergenceHistory> CCgnsUnstructSimulation::ReadConvergenceHistories(const QString &folder,
                                                                                  QStringList *refusals) const
{
    // The refusals list is handed on untouched, so filling it is left to the search.
    return FindCgnsConvergenceHistories(folder, refusals);
}
