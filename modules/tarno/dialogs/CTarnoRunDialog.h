#pragma once

#include "modules/kelvo/dialogs/CUnstructuredRunDialog.h"

#include <functional>
#include <memory>

class Ui_CTarnoRunDialog;

// The "Start Run" dialog of a Tarno simulation on its designed form; when
// accepted, the module starts the run.
class CTarnoRunDialog : public CUnstructuredRunDialog
{
    Q_OBJECT

public:
    // Runs the dialog, set up already; true when it was accepted.
    using Opener = std::function<bool(CTarnoRunDialog &)>;
    // Makes the opener run every Tarno run dialog from now on; an empty one
    // brings back the modal run. Returns the opener installed before.
    static Opener SetOpener(Opener opener);
    // A dialog without parent for the simulation, run by the opener or
    // modally; whether it was accepted.
    static bool Run(qint64 simulationId);

    explicit CTarnoRunDialog(QWidget *parent = nullptr);
    ~CTarnoRunDialog() override;

protected:
    // The Tarno simulation's continue flag, which its next start reads.
    void SetContinueRun(ISimulation &simulation, bool continueRun) override;

private:
    std::unique_ptr<Ui_CTarnoRunDialog> m_pForm;
};
