#include "modules/kelvo/dialogs/CKelvoRunDialog.h"

#include "modules/kelvo/model/CKelvoSimulation.h"

#include "ui_CKelvoRunDialog.h"

#include <utility>

namespace
{
CKelvoRunDialog::Opener &InstalledOpener()
{
    static CKelvoRunDialog::Opener opener;
    return opener;
}
} // namespace

CKelvoRunDialog::Opener CKelvoRunDialog::SetOpener(Opener opener)
{
    return std::exchange(InstalledOpener(), std::move(opener));
}

bool CKelvoRunDialog::Run(qint64 simulationId)
{
    CKelvoRunDialog dialog;
    dialog.SetSimulation(simulationId);
    if (dialog.GetSimulationId() == -1)
        return false;
    const Opener &opener = InstalledOpener();
    return opener ? opener(dialog) : dialog.exec() == QDialog::Accepted;
}

CKelvoRunDialog::CKelvoRunDialog(QWidget *parent)
    : CUnstructuredRunDialog(QStringLiteral("Select Kelvo Solver Path"), parent), m_pForm(new Ui_CKelvoRunDialog)
{
    m_pForm->setupUi(this);
    BindForm();
}

CKelvoRunDialog::~CKelvoRunDialog() = default;

void CKelvoRunDialog::SetContinueRun(ISimulation &simulation, bool continueRun)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(&simulation))
        kelvo->SetContinueRun(continueRun);
}
