#pragma once

#include <QString>

#include <functional>

class ISimulation;

// The Save and Open commands on a module's simulation files (CSimulationFile):
// the simulation pack, the display state of a view and the camera.
class CSimulationFileCommands
{
public:
    struct SFormat
    {
        QString moduleName;
        // The kind a refused file is named as not being: "The selected
        // file is not a valid %1 simulation".
        QString kindName = QStringLiteral("Frisa");
        double version = 1.0;
        double subVersion = 1.0;
    };

    enum class OpenResult_e
    {
        Opened,
        // The file could not be read or is not one of the module's; the
        // user was told ("Open Simulation").
        Refused,
        // The pack did not load: the new simulation was discarded again,
        // nothing shown.
        NotLoaded,
        // The display state did not load: the simulation was discarded
        // again, nothing shown.
        DisplayNotLoaded,
    };

    // "The selected file is not a valid %1 simulation" with the format's kind.
    static QString NotASimulationText(const SFormat &format);

    // Writes the pack, the view's display state and the active pane's
    // camera (else the simulation's view state, else the reset camera about
    // the origin). Only once the file is in place do the file path and the
    // saved references change and the file go to the simulation's group;
    // a failure leaves the old file and says so ("Save Simulation"). Texts
    // marked in the docks are not in the file: a save with one says which,
    // once, after the rest was written.
    static bool Save(ISimulation &simulation, const QString &path, const SFormat &format, qint64 viewId);

    // Reads the file into a new simulation from create, added to the view
    // (-1: the active view, which also gets the display state, unless in
    // batch use, and the camera). The simulation id, -1 unless opened.
    static qint64 Open(const QString &path, const SFormat &format, qint64 viewId, qint64 activeViewId,
                       const std::function<ISimulation *()> &create, OpenResult_e *result = nullptr,
                       bool batch = false);
};
