#pragma once

#include "modules/kelvo/shared/dialogs/CUnstructuredRunDialog.h"
#include "modules/kelvo/shared/dialogs/TRunDialogOpener.h"

#include <memory>

class Ui_CTarnoRunDialog;

// The "Start Run" dialog of a Tarno simulation on its designed form; when
// accepted, the module starts the run.
class CTarnoRunDialog : public CUnstructuredRunDialog, public TRunDialogOpener<CTarnoRunDialog>
{
    Q_OBJECT

public:
    explicit CTarnoRunDialog(QWidget *parent = nullptr);
    ~CTarnoRunDialog() override;

protected:
    // The Tarno simulation's continue flag, which its next start reads.
    void SetContinueRun(ISimulation &simulation, bool continueRun) override;

private:
    std::unique_ptr<Ui_CTarnoRunDialog> m_pForm;
};
