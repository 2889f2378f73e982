#pragma once

#include "io/cgns/TCgnsSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"

#include <QSet>
#include <QString>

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
    QVector<SCgnsConvergenceHistory> ReadConvergenceHistories(const QString &path) const override;

    bool IsMovingGrid() const { return m_bMovingGrid; }
    void SetMovingGrid(bool moving) { m_bMovingGrid = moving; }

    // After a load: hides the iso-surfaces and extreme points that were not
    // among the serials before it and invalidates every selectable's
    // drawables, in every view of the simulation.
    void RefreshSelectablesAfterLoad(const QSet<qint64> &serialsBefore);
    // Gives each block without boundary surfaces those of its zone's
    // boundary conditions in the file; a block that has some keeps them.
    void LoadBoundaryConditions(const QString &path);

private:
    bool m_bMovingGrid = false;
};
