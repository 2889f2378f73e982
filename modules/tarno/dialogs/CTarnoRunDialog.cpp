#include "modules/tarno/dialogs/CTarnoRunDialog.h"

#include "modules/tarno/model/CTarnoSimulation.h"

#include "ui_CTarnoRunDialog.h"

#include <utility>

namespace
{
CTarnoRunDialog::Opener &InstalledOpener()
{
    static CTarnoRunDialog::Opener opener;
    return opener;
}
} // namespace

CTarnoRunDialog::Opener CTarnoRunDialog::SetOpener(Opener opener)
{
    return std::exchange(InstalledOpener(), std::move(opener));
}

bool CTarnoRunDialog::Run(qint64 simulationId)
{
    CTarnoRunDialog dialog;
    dialog.SetSimulation(simulationId);
    if (dialog.GetSimulationId() == -1)
        return false;
    const Opener &opener = InstalledOpener();
    return opener ? opener(dialog) : dialog.exec() == QDialog::Accepted;
}

CTarnoRunDialog::CTarnoRunDialog(QWidget *parent)
    : CUnstructuredRunDialog(QStringLiteral("Select Tarno Solver Path"), parent), m_pForm(new Ui_CTarnoRunDialog)
{
    m_pForm->setupUi(this);
    BindForm();
}

CTarnoRunDialog::~CTarnoRunDialog() = default;

void CTarnoRunDialog::SetContinueRun(ISimulation &simulation, bool continueRun)
{
    if (auto *tarno = dynamic_cast<CTarnoSimulation *>(&simulation))
        tarno->SetContinueRun(continueRun);
}
