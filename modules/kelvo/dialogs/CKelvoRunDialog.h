#pragma once

#include "modules/kelvo/shared/dialogs/CUnstructuredRunDialog.h"
#include "modules/kelvo/shared/dialogs/TRunDialogOpener.h"

#include <memory>

class Ui_CKelvoRunDialog;

// The "Start Run" dialog of a Kelvo simulation on its designed form; when
// accepted, the module starts the run.
class CKelvoRunDialog : public CUnstructuredRunDialog, public TRunDialogOpener<CKelvoRunDialog>
{
    Q_OBJECT

public:
    explicit CKelvoRunDialog(QWidget *parent = nullptr);
    ~CKelvoRunDialog() override;

protected:
    void SetContinueRun(ISimulation &simulation, bool continueRun) override;

private:
    std::unique_ptr<Ui_CKelvoRunDialog> m_pForm;
};
