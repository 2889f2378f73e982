#pragma once

#include <QtGlobal>

class CItem;

// A run of zone searches of one simulation at one time on one thread (ISimulation::MakeZoneSearch):
// each Locate answers as the simulation's LocatePointInZones does, with what the searches need (the
// zones' grids) taken once for the run and given back when the run ends.
class IZoneSearchRun
{
public:
    virtual ~IZoneSearchRun() = default;
    virtual CItem *Locate(qint64 window, double x, double y, double z, CItem *currentZone, qint64 &cell) = 0;
};
