#include "modules/frisa/dialogs/CStartRunDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/CFrisaSimulation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

template class TDialogOpener<CStartRunDialog>;

namespace
{
const QString kSolverPath = QStringLiteral("Run.SolverPath");
const QString kWorkingDirectory = QStringLiteral("Run.WorkingDirectory");

CFrisaSimulation *FindFrisaSimulation(qint64 simulationId)
{
    return dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(simulationId));
}

QSpinBox *CountBox(const QString &name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 1000000);
    return box;
}
} // namespace

CStartRunDialog::CStartRunDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CStartRunDialog"));
    setWindowTitle(QStringLiteral("Start Run"));
    m_pSolverPathE = new QLineEdit(this);
    m_pSolverPathE->setObjectName(QStringLiteral("m_pSolverPathE"));
    m_pWorkingDirectoryE = new QLineEdit(this);
    m_pWorkingDirectoryE->setObjectName(QStringLiteral("m_pWorkingDirectoryE"));
    m_pWorkingDirectoryE->setPlaceholderText(QStringLiteral("The simulation file's folder"));
    m_pBoardCountE = CountBox(QStringLiteral("m_pBoardCountE"), this);
    m_pCorePerBoardCountE = CountBox(QStringLiteral("m_pCorePerBoardCountE"), this);
    m_pContinueCB = new QCheckBox(QStringLiteral("Continue from restart data"), this);
    m_pContinueCB->setObjectName(QStringLiteral("m_pContinueCB"));

    auto *form = new QFormLayout();
    form->addRow(QStringLiteral("Solver"), m_pSolverPathE);
    form->addRow(QStringLiteral("Working Directory"), m_pWorkingDirectoryE);
    form->addRow(QStringLiteral("Boards"), m_pBoardCountE);
    form->addRow(QStringLiteral("Cores per Board"), m_pCorePerBoardCountE);
    form->addRow(m_pContinueCB);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CStartRunDialog::SetSimulation(qint64 simulationId)
{
    m_nSimulationId = simulationId;
    const CFrisaSimulation *simulation = FindFrisaSimulation(simulationId);
    if (!simulation)
        return;
    m_pSolverPathE->setText(simulation->GetString(kSolverPath, QString()));
    m_pWorkingDirectoryE->setText(simulation->GetString(kWorkingDirectory, QString()));
    m_pBoardCountE->setValue(int(simulation->GetBoardCount()));
    m_pCorePerBoardCountE->setValue(int(simulation->GetCorePerBoardCount()));
    m_pContinueCB->setChecked(simulation->IsContinueRun());
}

void CStartRunDialog::accept()
{
    // The simulation may have closed while the dialog was open.
    CFrisaSimulation *simulation = FindFrisaSimulation(m_nSimulationId);
    if (!simulation) {
        reject();
        return;
    }
    simulation->BeginEdit();
    simulation->SetString(kSolverPath, m_pSolverPathE->text(), QString());
    simulation->SetString(kWorkingDirectory, m_pWorkingDirectoryE->text().trimmed(), QString());
    simulation->SetBoardCount(m_pBoardCountE->value());
    simulation->SetCorePerBoardCount(m_pCorePerBoardCountE->value());
    simulation->EndEdit(false);
    simulation->SetContinueRun(m_pContinueCB->isChecked());
    QDialog::accept();
}
