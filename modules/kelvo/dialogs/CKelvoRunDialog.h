#pragma once

#include "modules/kelvo/dialogs/CUnstructuredRunDialog.h"

#include <functional>
#include <memory>

class Ui_CKelvoRunDialog;

// The "Start Run" dialog of a Kelvo simulation on its designed form; when
// accepted, the module starts the run.
class CKelvoRunDialog : public CUnstructuredRunDialog
{
    Q_OBJECT

public:
    // Runs the dialog, set up already; true when it was accepted.
    using Opener = std::function<bool(CKelvoRunDialog &)>;
    // Makes the opener run every run dialog from now on; an empty one brings
    // back the modal run. Returns the opener installed before.
    static Opener SetOpener(Opener opener);
    // A dialog without parent for the simulation, run by the opener or
    // modally; whether it was accepted.
    static bool Run(qint64 simulationId);

    explicit CKelvoRunDialog(QWidget *parent = nullptr);
    ~CKelvoRunDialog() override;

protected:
    void SetContinueRun(ISimulation &simulation, bool continueRun) override;

private:
    std::unique_ptr<Ui_CKelvoRunDialog> m_pForm;
};
