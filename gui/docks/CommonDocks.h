#pragma once

class CDockWidget;
class QWidget;

// The thirteen docks every main window holds, in the order it creates them.
enum class CommonDock_e
{
    Translate,
    Rotate,
    Scale,
    Mirror,
    Time,
    AnalyzeItemProperty,
    Surface,
    CoordinateSurface,
    Streamline,
    Extreme,
    ISOSurface,
    Terminal,
    Geometry,
    Count
};

// Makes one dock with the main window as parent.
using CommonDockConstructor = CDockWidget *(*)(QWidget *mainWindow);

// The constructor table: the folder of each dock installs its constructor
// when the library loads; a dock without one stays absent (null).
void InstallCommonDockConstructor(CommonDock_e dock, CommonDockConstructor constructor);
CommonDockConstructor FindCommonDockConstructor(CommonDock_e dock);

// Installs a constructor from a static object in the dock's own source.
struct SCommonDockInstallation
{
    SCommonDockInstallation(CommonDock_e dock, CommonDockConstructor constructor)
    {
        InstallCommonDockConstructor(dock, constructor);
    }
};
