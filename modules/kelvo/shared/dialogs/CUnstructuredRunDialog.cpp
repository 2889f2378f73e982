/*
 * Edits the run settings of one simulation, local or remote, and checks them before the run is
 * accepted. BindForm has to come first, because the other methods use the widget pointers without
 * a test; SetSimulation then loads the stored values, and the slots write each accepted change
 * straight back to the simulation. Start validates the settings, asks whether to continue an
 * earlier run and closes the dialog with accept(). For remote runs the dialog also chooses
 * servers, browses their files and uploads grids.
 */
#include "modules/kelvo/shared/dialogs/CUnstructuredRunDialog.h"

#include "analysis/framework/docks/CCustomDataWidget.h"
#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/remote/IRemoteConnection.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "remote/dialogs/CRemoteBrowser.h"
#include "remote/dialogs/CServerProcessDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

namespace
{
constexpr qint64 kBlockItemType = 0;
const QString kRemoteFileName = QStringLiteral("Grid.RemoteFileName");
const QString kAbsoluteFileName = QStringLiteral("Grid.AbsoluteFileName");

QString WithSlash(const QString &directory)
{
    // "/work" and "/work/" both give "/work/". An empty text would become "/", so callers test for
    // that first.
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}
} // namespace

CUnstructuredRunDialog::CUnstructuredRunDialog(const QString &solverChooserTitle, QWidget *parent)
    : QDialog(parent), m_SolverChooserTitle(solverChooserTitle)
{
}

// The widgets are found by object name, so the form must already be built. findChild returns null
// for a name it does not find, and the spin box is used right away.
void CUnstructuredRunDialog::BindForm()
{
    m_pParallelMethodCB = findChild<QComboBox *>(QStringLiteral("m_pParallelMethodCB"));
    m_pProcessCountT = findChild<QLabel *>(QStringLiteral("m_pProcessCountT"));
    m_pProcessCountE = findChild<QSpinBox *>(QStringLiteral("m_pProcessCountE"));
    m_pThreadT = findChild<QLabel *>(QStringLiteral("m_pThreadT"));
    m_pThreadE = findChild<QSpinBox *>(QStringLiteral("m_pThreadE"));
    m_pPerformanceBalanceCB = findChild<QComboBox *>(QStringLiteral("m_pPerformanceBalanceCB"));
    m_pServerCB = findChild<QComboBox *>(QStringLiteral("m_pServerCB"));
    m_pServerB = findChild<QPushButton *>(QStringLiteral("m_pServerB"));
    m_pWorkingDirectoryE = findChild<QLineEdit *>(QStringLiteral("m_pWorkingDirectoryE"));
    m_pSolverPathE = findChild<QLineEdit *>(QStringLiteral("m_pSolverPathE"));
    m_pLocalRemoteGridTable = findChild<QTableWidget *>(QStringLiteral("m_pLocalRemoteGridTable"));
    // A typed 0 stays shown, marked and unstored, so that Start can refuse it
    // rather than run with the count shown before.
    m_pProcessCountE->setMinimum(0);
}

ISimulation *CUnstructuredRunDialog::FindSimulation() const
{
    // The dialog keeps the id, not the pointer, and looks the simulation up again in each slot;
    // the slots treat null as nothing to do.
    return CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

QVector<CItem *> CUnstructuredRunDialog::BlockItems(const ISimulation &simulation) const
{
    // The position in this list is also the row in the grid table, so both have to be read in the
    // same order.
    return simulation.GetItemList(kBlockItemType);
}

void CUnstructuredRunDialog::Report(const QString &title, const QString &text)
{
    IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Critical, this, title, text, QMessageBox::Ok,
                                           QMessageBox::Ok);
}

void CUnstructuredRunDialog::ApplyRowRules(int method)
{
    // Method 0 hides the threads, 1 hides the process count, and any other index shows both. A
    // remote run hides the process count too, because its processes are counted from the server
    // list.
    const bool processes = method != 1 && m_pServerCB->currentIndex() == 0;
    m_pProcessCountT->setVisible(processes);
    m_pProcessCountE->setVisible(processes);
    m_pThreadT->setVisible(method != 0);
    m_pThreadE->setVisible(method != 0);
}

void CUnstructuredRunDialog::ShowServerChoice(bool remote)
{
    m_pServerB->setEnabled(remote);
    m_pLocalRemoteGridTable->setVisible(remote);
    // ApplyRowRules reads the server combo box, so that box must hold the new choice before this
    // method is called.
    ApplyRowRules(m_pParallelMethodCB->currentIndex());
}

void CUnstructuredRunDialog::SetRemoteProcessLabel(qint64 total)
{
    m_pServerCB->setItemText(1, QStringLiteral("Remote (%1 processes)").arg(total));
}

void CUnstructuredRunDialog::SetSimulation(qint64 simulationId)
{
    // Set before any widget is touched, because the slots find the simulation through this id.
    m_nSimulationId = simulationId;
    ISimulation *simulation = FindSimulation();
    // With an unknown id the dialog closes itself and keeps no id that a later slot could use.
    if (!simulation) {
        m_nSimulationId = -1;
        reject();
        return;
    }
    const int method = int(simulation->GetInt(QStringLiteral("Run.ParallelMethod"), 0));
    m_pParallelMethodCB->setCurrentIndex(method);
    // setCurrentIndex sends no signal when the index is already current, so the slot is called
    // directly to make sure that the row rules are applied.
    on_m_pParallelMethodCB_currentIndexChanged(method);
    m_pProcessCountE->setValue(int(simulation->GetInt(QStringLiteral("Run.ProcessCount"), 1)));
    m_pThreadE->setValue(int(simulation->GetInt(QStringLiteral("Run.ThreadPerRank"), 1)));
    m_pPerformanceBalanceCB->setCurrentIndex(int(simulation->GetInt(QStringLiteral("Run.PerformanceBalance"), 1)));
    // Read before the combo box changes, since its slot writes the same key.
    const bool remote = simulation->GetBool(QStringLiteral("Run.IsRemoteServer"), false);
    m_pServerCB->setCurrentIndex(remote ? 1 : 0);
    // Called directly for the same reason as the method slot: an unchanged index would send no
    // signal and leave the remote widgets in their old state.
    ShowServerChoice(remote);
    simulation->SetBool(QStringLiteral("Run.IsRemoteServer"), remote, false);
    // Only the servers still configured count, as the run counts them.
    SetRemoteProcessLabel(simulation->CountRemoteProcesses(CPreferences::Instance()));
    m_pWorkingDirectoryE->setText(simulation->GetString(QStringLiteral("Run.WorkingDirectory"), QString()));
    m_pSolverPathE->setText(simulation->GetString(QStringLiteral("Run.SolverPath"), QString()));
    FillGridTable(*simulation);
}

void CUnstructuredRunDialog::FillGridTable(const ISimulation &simulation)
{
    const QVector<CItem *> blocks = BlockItems(simulation);
    m_pLocalRemoteGridTable->setRowCount(blocks.size());
    for (int row = 0; row < blocks.size(); ++row) {
        const QString local = blocks[row]->GetString(kAbsoluteFileName, QString());
        auto *localCell = new CCustomDataWidget();
        localCell->AddLineEditWithButton(local, QString(), true, QIcon(QStringLiteral(":/Icons/upload.png")),
                                         QStringLiteral("Upload to working directory"));
        // The id travels back with the button click: x is the row, y the column, where 0 uploads
        // the local grid and 1 browses for a remote one.
        localCell->m_nId = QPoint(row, 0);
        auto *remoteCell = new CCustomDataWidget();
        remoteCell->AddLineEditWithButton(blocks[row]->GetString(kRemoteFileName, QString()), local, false,
                                          QIcon(QStringLiteral(":/Icons/Browse.png")),
                                          QStringLiteral("Browse grid file"));
        remoteCell->m_nId = QPoint(row, 1);
        for (CCustomDataWidget *cell : {localCell, remoteCell})
            connect(cell, &CCustomDataWidget::SignalPushButton_clicked, this,
                    &CUnstructuredRunDialog::SlotCustomPushButtonClicked);
        // The table takes ownership of the cell widgets, so they are not deleted here.
        m_pLocalRemoteGridTable->setCellWidget(row, 0, localCell);
        m_pLocalRemoteGridTable->setCellWidget(row, 1, remoteCell);
    }
    m_pLocalRemoteGridTable->resizeColumnsToContents();
}

void CUnstructuredRunDialog::on_m_pParallelMethodCB_currentIndexChanged(int index)
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    // The index is passed on as received, and without a simulation neither the rows nor the stored
    // method change.
    ApplyRowRules(index);
    simulation->SetInt(QStringLiteral("Run.ParallelMethod"), index, 0);
}

void CUnstructuredRunDialog::on_m_pProcessCountE_valueChanged(int value)
{
    // Starting from the application's palette each time removes an earlier red: typing 0 marks the
    // text, and typing 4 afterwards restores the normal colour and stores 4.
    QPalette palette = QApplication::palette(m_pProcessCountE);
    if (value < 1)
        palette.setColor(QPalette::Text, QColor(Qt::red));
    m_pProcessCountE->setPalette(palette);
    ISimulation *simulation = FindSimulation();
    if (simulation && value >= 1)
        simulation->SetInt(QStringLiteral("Run.ProcessCount"), value, 1);
}

void CUnstructuredRunDialog::on_m_pThreadE_valueChanged(int value)
{
    if (ISimulation *simulation = FindSimulation())
        simulation->SetInt(QStringLiteral("Run.ThreadPerRank"), value, 1);
}

void CUnstructuredRunDialog::on_m_pPerformanceBalanceCB_currentIndexChanged(int index)
{
    // The default of 1 has to agree with the one SetSimulation reads this key with.
    if (ISimulation *simulation = FindSimulation())
        simulation->SetInt(QStringLiteral("Run.PerformanceBalance"), index, 1);
}

void CUnstructuredRunDialog::on_m_pServerCB_currentIndexChanged(int index)
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    ShowServerChoice(index == 1);
    // Start reads this key and not the combo box, so the two have to be kept in step.
    simulation->SetBool(QStringLiteral("Run.IsRemoteServer"), index == 1, false);
}

void CUnstructuredRunDialog::on_m_pServerB_clicked()
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    CServerProcessDialog dialog;
    dialog.setWindowIcon(QIcon(QStringLiteral(":/Icons/computer.png")));
    dialog.setWindowTitle(QStringLiteral("Remote Servers"));
    // Ids and process counts are two separate lists that are handed over and stored together;
    // replacing only one would break the pairing.
    dialog.SetProcessCounts(simulation->GetIntList(QStringLiteral("Run.RemoteServerIdList"), {}),
                            simulation->GetIntList(QStringLiteral("Run.RemoteServerProcessCountList"), {}));
    // Cancelling leaves both stored lists and the label as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    simulation->SetIntList(QStringLiteral("Run.RemoteServerIdList"), dialog.GetServerIds(), {});
    simulation->SetIntList(QStringLiteral("Run.RemoteServerProcessCountList"), dialog.GetProcessCounts(), {});
    // Counts of 8 and 16 make the label read "Remote (24 processes)".
    qint64 total = 0;
    for (const qint64 count : dialog.GetProcessCounts())
        total += count;
    SetRemoteProcessLabel(total);
}

void CUnstructuredRunDialog::on_m_pWorkingDirectoryE_editingFinished()
{
    if (ISimulation *simulation = FindSimulation())
        simulation->SetString(QStringLiteral("Run.WorkingDirectory"), m_pWorkingDirectoryE->text(), QString());
}

void CUnstructuredRunDialog::on_m_pSolverPathE_editingFinished()
{
    if (ISimulation *simulation = FindSimulation())
        simulation->SetString(QStringLiteral("Run.SolverPath"), m_pSolverPathE->text(), QString());
}

qint64 CUnstructuredRunDialog::FirstServerOrReport(const ISimulation &simulation)
{
    // -1 means that no server was found and that the user has been told, so callers just return.
    const qint64 serverId = simulation.GetFirstRemoteServerId(CPreferences::Instance());
    if (serverId == -1)
        Report(QStringLiteral("Remote Server"), QStringLiteral("Please first select the remote server(s)"));
    return serverId;
}

void CUnstructuredRunDialog::on_m_pWorkingDirectoryB_clicked()
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    const QString title = QStringLiteral("Select Working Directory");
    QString chosen;
    // The server combo box decides whose folders are shown; a remote choice needs a server before
    // the browser can open.
    if (m_pServerCB->currentIndex() == 1) {
        const qint64 serverId = FirstServerOrReport(*simulation);
        if (serverId == -1)
            return;
        chosen = CRemoteBrowser::GetRemoteDirectory(serverId, this, title, m_pWorkingDirectoryE->text());
    } else {
        chosen = IPromptService::Instance().GetExistingDirectory(this, title, m_pWorkingDirectoryE->text());
    }
    // An empty answer means that nothing was chosen and keeps the present directory.
    if (chosen.isEmpty())
        return;
    m_pWorkingDirectoryE->setText(chosen);
    // setText does not send editingFinished, so the slot is called by hand; otherwise the new
    // directory would be shown but not stored.
    on_m_pWorkingDirectoryE_editingFinished();
}

void CUnstructuredRunDialog::on_m_pSolverPathB_clicked()
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    QString chosen;
    // Works as the directory choice does, but picks a file, with the title given to the
    // constructor.
    if (m_pServerCB->currentIndex() == 1) {
        const qint64 serverId = FirstServerOrReport(*simulation);
        if (serverId == -1)
            return;
        chosen =
            CRemoteBrowser::GetRemoteFileName(serverId, this, m_SolverChooserTitle, m_pSolverPathE->text(), QString());
    } else {
        chosen =
            IPromptService::Instance().GetOpenFileName(this, m_SolverChooserTitle, m_pSolverPathE->text(), QString());
    }
    if (chosen.isEmpty())
        return;
    m_pSolverPathE->setText(chosen);
    // Stores the path by hand, as setText alone would not.
    on_m_pSolverPathE_editingFinished();
}

void CUnstructuredRunDialog::SlotCustomPushButtonClicked(QPoint point, qint64)
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    // Both buttons need a server, so this is settled before it matters which one was pressed.
    const qint64 serverId = FirstServerOrReport(*simulation);
    if (serverId == -1)
        return;
    const QVector<CItem *> blocks = BlockItems(*simulation);
    const int row = point.x();
    // The blocks are fetched anew on each click while the row comes from the table as it was
    // filled, so the row may no longer exist.
    if (row < 0 || row >= blocks.size())
        return;
    CItem &block = *blocks[row];
    if (point.y() == 1) {
        auto *cell = qobject_cast<CCustomDataWidget *>(m_pLocalRemoteGridTable->cellWidget(row, 1));
        // The edit may be missing. The choice is still stored in the block then, and only the
        // display is skipped.
        QLineEdit *edit = cell && !cell->LineEdits().isEmpty() ? cell->LineEdits().first() : nullptr;
        const QString chosen = CRemoteBrowser::GetRemoteFileName(
            serverId, this, QStringLiteral("Select remote file location"), edit ? edit->text() : QString(), QString());
        if (chosen.isEmpty())
            return;
        block.SetString(kRemoteFileName, chosen, QString());
        if (edit)
            edit->setText(chosen);
    } else if (point.y() == 0) {
        UploadGrid(*simulation, row, block, serverId);
    }
}

// Copies the local grid of a block into the "grids" folder below the working directory and then
// records its new place. Each step depends on the one before, and a failure reports itself and
// returns with the block's remote file name unchanged.
void CUnstructuredRunDialog::UploadGrid(const ISimulation &, int row, CItem &block, qint64 serverId)
{
    QString directory = m_pWorkingDirectoryE->text().trimmed();
    if (directory.isEmpty()) {
        Report(QStringLiteral("Working Directory"), QStringLiteral("Please set the simulation working directory"));
        return;
    }
    directory = WithSlash(directory);
    const std::unique_ptr<IRemoteConnection> connection = MakeRemoteConnection();
    // Reported as Start reports it, so a refused upload never passes in silence.
    if (!connection->ConnectToServer(serverId)) {
        Report(QStringLiteral("Connection"), QStringLiteral("Failed to connect to remote server"));
        return;
    }
    if (!connection->IsDirectory(directory)) {
        Report(QStringLiteral("Working Directory"),
               QStringLiteral("Failed to locate working directory %1").arg(directory));
        return;
    }
    // The directory already ends with a slash here, so "/work/" gives "/work/grids".
    const QString grids = QStringLiteral("%1grids").arg(directory);
    if (!connection->createDirectory(grids, false)) {
        Report(QStringLiteral("Grids Directory"), QStringLiteral("Failed to grids directory in %1").arg(directory));
        return;
    }
    const QString local = block.GetString(kAbsoluteFileName, QString());
    // Only the file name of the local path is kept: "/home/meshes/wing.cgns" goes to
    // "/work/grids/wing.cgns".
    const QString remote = QStringLiteral("%1/%2").arg(grids, QFileInfo(local).fileName());
    // Only a result of exactly 1 counts as success.
    if (connection->uploadFile(local, remote, true) != 1) {
        Report(QStringLiteral("Upload Failed"), QStringLiteral("Failed to upload grid file ") + local);
        return;
    }
    auto *cell = qobject_cast<CCustomDataWidget *>(m_pLocalRemoteGridTable->cellWidget(row, 1));
    if (cell && !cell->LineEdits().isEmpty())
        cell->LineEdits().first()->setText(remote);
    // Start looks for the grid under this name, so it is set only after the upload has succeeded.
    block.SetString(kRemoteFileName, remote, QString());
}

// Looks for saved results of the first block and, if there are some, asks whether to continue from
// them. The return value says whether to go on at all, continueRun how; false comes back only when
// the menu is dismissed. A null connection means that the local disk is searched.
bool CUnstructuredRunDialog::AskContinue(const ISimulation &simulation, IRemoteConnection *connection,
                                         const QString &directory, bool &continueRun)
{
    continueRun = false;
    const QString save = QStringLiteral("%1/save").arg(directory);
    QStringList entries;
    // If there is no "save" folder, the list stays empty and the run starts afresh without a
    // question.
    if (connection) {
        if (connection->pathInfo(save).GetBool(QStringLiteral("IsDirectory"), false))
            entries = connection->listDirectory(save).GetStringList(QStringLiteral("FileList"), {});
    } else if (QFileInfo(save).isDir()) {
        entries = QDir(save).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    const QVector<CItem *> blocks = BlockItems(simulation);
    // Without blocks there is no name to look for, so the run goes on as a new one.
    if (blocks.isEmpty())
        return true;
    const QString name = blocks.first()->GetName(0);
    for (const QString &entry : entries) {
        // Only the beginning has to match, with letter case: for a block "wing" the entry
        // "wing_100.dat" counts, and so does "wing2.dat".
        if (!entry.startsWith(name))
            continue;
        const int chosen = IPromptService::Instance().PopupMenu(
            {QStringLiteral("Continue Simulation"), QStringLiteral("Restart Simulation")});
        if (chosen < 0)
            return false;
        // Index 0 is the first menu entry, "Continue Simulation"; reordering the entries would
        // swap the meaning. One matching entry is enough, so the question comes at most once.
        continueRun = chosen == 0;
        return true;
    }
    return true;
}

// Runs the checks from cheap to costly and stops at the first failure with a message, leaving the
// dialog open so that the user can correct the setting. The server is contacted only once the
// server list and the process count have passed.
void CUnstructuredRunDialog::on_m_pStartB_clicked()
{
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    const CDataPack &preferences = CPreferences::Instance();
    const bool remote = simulation->GetBool(QStringLiteral("Run.IsRemoteServer"), false);
    const QVector<qint64> ids = simulation->GetIntList(QStringLiteral("Run.RemoteServerIdList"), {});
    // Stays null for a local run, so each use below has to be guarded by the remote flag. Nothing
    // is connected yet at this point.
    std::unique_ptr<IRemoteConnection> connection = remote ? MakeRemoteConnection() : nullptr;
    if (remote && ids.isEmpty())
        return Report(QStringLiteral("Invalid Servers"), QStringLiteral("Please set the remote server(s)"));
    // The configured servers only, as the run and the label count them.
    const qint64 total = remote ? simulation->CountRemoteProcesses(preferences) : m_pProcessCountE->value();
    // A local count of 0 gets a message of its own that quotes the field, which leaves the next
    // check to the remote case.
    if (!remote && total <= 0)
        return Report(QStringLiteral("Invalid Process"),
                      QStringLiteral("The field \"Process Count\" holds \"%1\", which must be at least 1")
                          .arg(m_pProcessCountE->text()));
    if (total <= 0)
        return Report(QStringLiteral("Invalid Process"), QStringLiteral("Please set a valid process count"));
    if (remote && !connection->ConnectToServer(simulation->GetFirstRemoteServerId(preferences)))
        return Report(QStringLiteral("Connection"), QStringLiteral("Failed to connect to remote server"));
    QString directory = m_pWorkingDirectoryE->text();
    // An empty directory must stay empty here; with a slash added it would become "/" and slip
    // past the next check.
    if (remote && !directory.isEmpty())
        directory = WithSlash(directory);
    if (directory.isEmpty())
        return Report(QStringLiteral("Working Directory"), QStringLiteral("Please set a valid working directory"));
    // The path is tested on the machine that will run the solver: through the connection when
    // remote, on the local disk otherwise. The solver path below follows the same rule.
    if (!(remote ? connection->IsDirectory(directory) : QFileInfo::exists(directory)))
        return Report(QStringLiteral("Working Directory"),
                      QStringLiteral("The working directory %1 does not exist").arg(directory));
    const QString solver = m_pSolverPathE->text();
    if (solver.isEmpty() || !(remote ? connection->IsFile(solver) : QFileInfo::exists(solver)))
        return Report(QStringLiteral("Solver Path"), QStringLiteral("Please set a valid solver path"));
    // A remote run needs the grid of each block on the server, so one missing file stops the start
    // and is named in the message. A local run skips this test.
    if (remote) {
        for (const CItem *block : BlockItems(*simulation)) {
            const QString grid = block->GetString(kRemoteFileName, QString());
            if (!connection->IsFile(grid))
                return Report(QStringLiteral("Invalid Grid"),
                              QStringLiteral("Failed to locate remote grid file '%1'").arg(grid));
        }
    }
    bool continueRun = false;
    // Asked last, so the user is not troubled with the question when a setting would stop the run
    // anyway. Dismissing the menu returns to the open dialog.
    if (!AskContinue(*simulation, connection.get(), directory, continueRun))
        return;
    // Passed on before accept(), so the choice is already made when the dialog reports acceptance.
    SetContinueRun(*simulation, continueRun);
    accept();
}

void CUnstructuredRunDialog::on_m_pCancelB_clicked()
{
    // This only closes the dialog: settings that the slots have already written to the simulation
    // stay there.
    reject();
}
