/*
 * Collects and checks the settings of a solver run and stores them in the simulation.
 * SetSimulation must come first: it keeps the id by which accept and reject find the simulation
 * again, instead of holding a pointer. Accept runs its checks in order and writes nothing until
 * the last has passed, while reject keeps just the solver path and working directory. The solver
 * is not started here; the caller does that after acceptance.
 */
#include "modules/frisa/dialogs/CStartRunDialog.h"

#include "ui_CStartRunDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <QDir>
#include <QFileInfo>

template class TDialogOpener<CStartRunDialog>;

namespace
{
const QString kSolverPath = QStringLiteral("Run.SolverPath");
const QString kWorkingDirectory = QStringLiteral("Run.WorkingDirectory");
// Serves both as the index in the method combo box and as the crop method stored in the
// simulation, so the order of the combo entries must match.
constexpr int kBySize = 1;

// Gives null for an unknown id and also for a simulation of another type, so callers need a single
// test.
CFrisaSimulation *FindFrisaSimulation(qint64 simulationId)
{
    return dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(simulationId));
}

// Restart data: at least one "*.load" entry in the folder's "restart".
bool HasRestartData(const QString &folder)
{
    const QDir restart(QStringLiteral("%1%2restart").arg(QDir(folder).absolutePath(), QDir::separator()));
    return restart.exists() && !restart.entryList({QStringLiteral("*.%1").arg(QStringLiteral("load"))}).isEmpty();
}
} // namespace

CStartRunDialog::CStartRunDialog(QWidget *parent) : QDialog(parent), m_pUi(new Ui::CStartRunDialog)
{
    m_pUi->setupUi(this);
    m_pSolverPathE = m_pUi->m_pSolverPathE;
    m_pWorkingDirectoryE = m_pUi->m_pWorkingDirectoryE;
    m_pBoardCountE = m_pUi->m_pBoardCountE;
    m_pCoresPerBoardE = m_pUi->m_pCoresPerBoardE;
    m_pCropMethodCB = m_pUi->m_pCropMethodCB;
    m_pCropSizeE = m_pUi->m_pCropSizeE;
    m_pSimPointsE = m_pUi->m_pSimPointsE;
    // The slot is connected by name at the end of setupUi and has not seen the index set in the
    // form, so the first visibility is set here.
    ShowCropSize(m_pCropMethodCB->currentIndex() == kBySize);
}

CStartRunDialog::~CStartRunDialog() = default;

// Shows or hides the size and point-count fields together with their captions, as they matter only
// for the method by size.
void CStartRunDialog::ShowCropSize(bool shown)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pUi->m_pCropSizeT), static_cast<QWidget *>(m_pCropSizeE),
                            static_cast<QWidget *>(m_pUi->m_pSimPointsT), static_cast<QWidget *>(m_pSimPointsE)})
        widget->setVisible(shown);
}

void CStartRunDialog::SetSimulation(qint64 simulationId)
{
    // Kept even if the lookup below fails; accept then finds no simulation and rejects.
    m_nSimulationId = simulationId;
    const CFrisaSimulation *simulation = FindFrisaSimulation(simulationId);
    if (!simulation)
        return;
    m_pSolverPathE->setText(simulation->GetString(kSolverPath, QString()));
    m_pBoardCountE->setValue(int(simulation->GetBoardCount()));
    m_pCoresPerBoardE->setValue(int(simulation->GetCorePerBoardCount()));
    m_pWorkingDirectoryE->setText(simulation->GetString(kWorkingDirectory, QString()));
    m_pCropMethodCB->setCurrentIndex(int(simulation->GetCropMethod()));
    m_pCropSizeE->setValue(int(simulation->GetCropMaximumPoints()));
    // Called directly because setting the combo to the index it already has sends no signal.
    ShowCropSize(simulation->GetCropMethod() == kBySize);
    m_pSimPointsE->setText(QString::number(simulation->GetTotalNodeCount()));
}

void CStartRunDialog::on_m_pCropMethodCB_currentIndexChanged(int index)
{
    // The index is -1 when the combo box has no selection; the visibility then stays as it is.
    if (index >= 0)
        ShowCropSize(index == kBySize);
}

void CStartRunDialog::on_m_pSolverPathB_clicked()
{
    const QString path = IPromptService::Instance().GetOpenFileName(this, QStringLiteral("Select solver path"),
                                                                    QString(), QStringLiteral("All Files (*)"));
    if (!path.isEmpty())
        m_pSolverPathE->setText(path);
}

void CStartRunDialog::on_m_pWorkingDirectoryB_clicked()
{
    const QString folder = IPromptService::Instance().GetExistingDirectory(
        this, QStringLiteral("Select working directory"), m_pWorkingDirectoryE->text());
    if (!folder.isEmpty())
        m_pWorkingDirectoryE->setText(folder);
}

void CStartRunDialog::on_m_pStartB_clicked()
{
    accept();
}

void CStartRunDialog::on_m_pCancelB_clicked()
{
    reject();
}

// Reached by Cancel, Escape and closing the window, and by accept when the simulation is gone. In
// that last case the lookup gives null and nothing is stored.
void CStartRunDialog::reject()
{
    // The solver and the folder chosen are kept for the next start.
    CFrisaSimulation *simulation = FindFrisaSimulation(m_nSimulationId);
    const QString solverPath = m_pSolverPathE->text();
    // Written only if the text differs, so a cancel without edits does not touch the simulation.
    if (simulation && solverPath != simulation->GetString(kSolverPath, QString()))
        simulation->SetString(kSolverPath, solverPath, QString());
    const QString folder = m_pWorkingDirectoryE->text();
    if (simulation && folder != simulation->GetString(kWorkingDirectory, QString()))
        simulation->SetWorkingDirectory(folder);
    QDialog::reject();
}

// An entered folder is never replaced: if it is missing or is a file, the result is empty. Only an
// empty field falls back, so "/runs/a/case.x" gives "/runs/a" if that folder exists.
QString CStartRunDialog::ResolveWorkingDirectory(const QString &simulationFile) const
{
    const QString entered = m_pWorkingDirectoryE->text();
    if (!entered.isEmpty())
        return QFileInfo(entered).isDir() ? QDir(entered).absolutePath() : QString();
    if (simulationFile.isEmpty())
        return QString();
    const QDir fileFolder = QFileInfo(simulationFile).absoluteDir();
    return fileFolder.exists() ? fileFolder.absolutePath() : QString();
}

// Checks simulation, solver path and folder in turn, asks about restart data, then stores the
// settings. The folder is stored as entered, not as resolved, so an empty field stays empty and
// goes on following the simulation file.
void CStartRunDialog::accept()
{
    // The simulation may have closed while the dialog was open.
    CFrisaSimulation *simulation = FindFrisaSimulation(m_nSimulationId);
    if (!simulation) {
        reject();
        return;
    }
    IPromptService &prompts = IPromptService::Instance();
    const QString solverPath = m_pSolverPathE->text();
    if (solverPath.isEmpty() || !QFileInfo::exists(solverPath)) {
        prompts.Critical(this, QStringLiteral("Invalid Solver"),
                         QStringLiteral("Please select the desired solver to run"));
        return;
    }
    // The start refuses such a path after the dialog; say so while it is open.
    if (solverPath.contains(QLatin1Char(' '))) {
        prompts.Critical(this, QStringLiteral("Invalid Path"),
                         QStringLiteral("The entered FRISA solver path should not contain any spaces"));
        return;
    }
    // A folder typed that does not exist is refused, not replaced by the
    // simulation file's folder.
    const QString folder = ResolveWorkingDirectory(simulation->GetFilePath());
    if (folder.isEmpty()) {
        const QString entered = m_pWorkingDirectoryE->text();
        prompts.Critical(this, QStringLiteral("Invalid Directory"),
                         entered.isEmpty()
                             ? QStringLiteral("Please set the working directory")
                             : QStringLiteral("The working directory %1 does not exist").arg(entered));
        return;
    }
    // Stays false when there is no restart data, so the question is skipped and the run starts
    // anew.
    bool continueRun = false;
    if (HasRestartData(folder)) {
        const int choice =
            prompts.PopupMenu({QStringLiteral("Continue Simulation"), QStringLiteral("Restart Simulation")});
        // A menu closed without a choice leaves the dialog open, nothing stored.
        if (choice < 0)
            return;
        // The first menu entry, index 0, continues; index 1 restarts.
        continueRun = choice == 0;
    }
    // The settings, stored only now that the run can start; no undo step.
    simulation->SetWorkingDirectory(m_pWorkingDirectoryE->text());
    simulation->SetCropMethod(m_pCropMethodCB->currentIndex());
    // For other methods the size field is hidden, and the maximum stored before is kept.
    if (m_pCropMethodCB->currentIndex() == kBySize)
        simulation->SetCropMaximumPoints(m_pCropSizeE->value());
    simulation->SetString(kSolverPath, solverPath, QString());
    simulation->SetBoardCount(m_pBoardCountE->value());
    simulation->SetCorePerBoardCount(m_pCoresPerBoardE->value());
    // Written on every accepted start, so a choice to continue does not carry over from an earlier
    // run.
    simulation->SetContinueRun(continueRun);
    // Closes the dialog as accepted, which lets the caller go on to start the solver.
    QDialog::accept();
}
