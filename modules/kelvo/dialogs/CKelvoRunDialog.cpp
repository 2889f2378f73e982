/*
 * Puts the designed form into the shared run dialog and passes the continue choice to a Kelvo
 * simulation, leaving other simulation types untouched.
 */
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"

#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "ui_CKelvoRunDialog.h"

CKelvoRunDialog::CKelvoRunDialog(QWidget *parent)
    : CUnstructuredRunDialog(QStringLiteral("Select Kelvo Solver Path"), parent), m_pForm(new Ui_CKelvoRunDialog)
{
    m_pForm->setupUi(this);
    BindForm();
}

// Defined here because unique_ptr needs the complete form class, which the header only declares.
CKelvoRunDialog::~CKelvoRunDialog() = default;

void CKelvoRunDialog::SetContinueRun(ISimulation &simulation, bool continueRun)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(&simulation))
        kelvo->SetContinueRun(continueRun);
}
