#pragma once

class CDockWidget;

// The sixteen data docks of the Frisa module, in the order the module hands
// them to the main window.
enum class FrisaDock_e
{
    BC,
    Body,
    Cylinder,
    Ellipse,
    Ellipsoid,
    Envelope,
    Fan,
    Forcing,
    Formation,
    Integrator,
    Log,
    PossibleForceOverlap,
    Region,
    Vertex,
    Zone,
    Solver,
    Count
};

// Makes one dock without parent.
using FrisaDockMaker = CDockWidget *(*)();

// The maker table: the source of each dock installs its maker when the
// library loads; a dock without one is not made (null).
void InstallFrisaDockMaker(FrisaDock_e dock, FrisaDockMaker maker);
FrisaDockMaker FindFrisaDockMaker(FrisaDock_e dock);

// Installs a maker from a static object in the dock's own source.
struct SFrisaDockInstallation
{
    SFrisaDockInstallation(FrisaDock_e dock, FrisaDockMaker maker) { InstallFrisaDockMaker(dock, maker); }
};
