#pragma once

#include "io/cgns/history/TCgnsSimulation.h"
#include "io/cgns/structured/StructuredCgnsBoundaryConditions.h"
#include "modules/structured/model/CPlot3DSimulation.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// A structured CGNS file (or a time series of them) shown as a multi-block
// data set.
class CCgnsStructSimulation : public TCgnsSimulation<CPlot3DSimulation>
{
public:
    static constexpr qint64 kSimulationType = 7;
    static constexpr qint64 kConvergenceItemType = 1000;
    static constexpr qint64 kConvergenceCategory = 256;
    // Category bits of the selectables a load makes that start hidden.
    static constexpr qint64 kIsoSurfaceMask = 4;
    static constexpr qint64 kExtremePointMask = 32;

    CCgnsStructSimulation();

    // The data set is reloaded only by choosing its file again.
    bool ReloadData() override { return false; }

    SCgnsReferenceState ReadReferenceState(const QString &path) const override;
    QVector<SCgnsConvergenceHistory> ReadConvergenceHistories(const QString &path,
                                                              QStringList *refusals) const override;

    // Scans "GridFile" again (asking for a CGNS file when it is gone) and
    // loads it with the moving-grid flag the simulation has.
    bool ModifyDataFiles() override;
    // Its data set is read from its CGNS file, not from PLOT3D file sets.
    bool UndoReloadsDataSet() const override { return false; }
    // The fields of the first file's blocks as vertex variables ("Density"
    // as "R", the momenta as "RU", "RV", "RW", "EnergyStagnationDensity" as
    // "RE"), each block's solutions registered for every file at its code.
    // The solutions an earlier call registered of fields the file no longer
    // gives a block (gone, or refused for their storage) are removed.
    void RegisterCgnsSolutions(const QStringList &files, const QVector<qint64> &codes,
                               const QVector<IVector3D> &blockDims);

    bool IsMovingGrid() const { return m_bMovingGrid; }
    void SetMovingGrid(bool moving) { m_bMovingGrid = moving; }

    // After a load: hides the iso-surfaces and extreme points that were not
    // among the serials before it and invalidates every selectable's
    // drawables, in every view of the simulation.
    void RefreshSelectablesAfterLoad(const QSet<qint64> &serialsBefore);
    // Gives each block without boundary surfaces those of its zone's
    // boundary conditions, read from the file at the path; a block that
    // has some keeps them. Conditions that lie on none of the zone's faces
    // are told in the simulation's output, one line per zone.
    void LoadBoundaryConditions(const QString &path, const SStructuredCgnsConditions &conditions);

private:
    // Removes the field solutions registered before and not in `kept`.
    void RemoveFieldSolutionsBut(const QSet<QPair<qint64, qint64>> &kept);

    bool m_bMovingGrid = false;
    // The (block, variable) pairs whose field solutions the last
    // registration made.
    QSet<QPair<qint64, qint64>> m_FieldSolutions;
};
