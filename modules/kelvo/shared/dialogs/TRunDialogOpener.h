#pragma once

#include <QDialog>

#include <functional>
#include <utility>

// How a solver's run dialog is run: modally, or by an installed opener
// (a test's user). Dialog is the run dialog class, with SetSimulation and
// GetSimulationId.
template <class Dialog> class TRunDialogOpener
{
public:
    // Runs the dialog, set up already; true when it was accepted.
    using Opener = std::function<bool(Dialog &)>;
    // Makes the opener run every such dialog from now on; an empty one
    // brings back the modal run. Returns the opener installed before.
    static Opener SetOpener(Opener opener) { return std::exchange(Installed(), std::move(opener)); }
    // A dialog without parent for the simulation, run by the opener or
    // modally; whether it was accepted.
    static bool Run(qint64 simulationId)
    {
        Dialog dialog;
        dialog.SetSimulation(simulationId);
        if (dialog.GetSimulationId() == -1)
            return false;
        const Opener &opener = Installed();
        return opener ? opener(dialog) : dialog.exec() == QDialog::Accepted;
    }

private:
    static Opener &Installed()
    {
        static Opener opener;
        return opener;
    }
};
