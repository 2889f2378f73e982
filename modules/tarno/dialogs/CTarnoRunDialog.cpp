/*
 * Sets up the designed form and passes the continue choice on to the Tarno simulation.
 */
#include "modules/tarno/dialogs/CTarnoRunDialog.h"

#include "modules/tarno/model/CTarnoSimulation.h"

#include "ui_CTarnoRunDialog.h"

CTarnoRunDialog::CTarnoRunDialog(QWidget *parent)
    : CUnstructuredRunDialog(QStringLiteral("Select Tarno Solver Path"), parent), m_pForm(new Ui_CTarnoRunDialog)
{
    m_pForm->setupUi(this);
    BindForm();
}

// Defined here because unique_ptr needs the complete form class to delete it, and the header only
// declares that class.
CTarnoRunDialog::~CTarnoRunDialog() = default;

void CTarnoRunDialog::SetContinueRun(ISimulation &simulation, bool continueRun)
{
    if (auto *tarno = dynamic_cast<CTarnoSimulation *>(&simulation))
        tarno->SetContinueRun(continueRun);
}
