#include "modules/kelvo/dialogs/CKelvoRunDialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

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
    const Opener &opener = InstalledOpener();
    return opener ? opener(dialog) : dialog.exec() == QDialog::Accepted;
}

CKelvoRunDialog::CKelvoRunDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KelvoRunDialog"));
    setWindowTitle(QStringLiteral("Start Run"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}

void CKelvoRunDialog::SetSimulation(qint64 simulationId)
{
    m_nSimulationId = simulationId;
}
