/*
 * Sets up a solver run and starts it, on this machine or on a remote server, as the "Run."
 * settings say. StartRun builds the remote command first, then has PrepareRunDirectory make the
 * folders, the input file and, for some remote runs, the machine file, and launches the process
 * last. A step that fails ends the run before the launch. The two methods read the same working
 * directory and remote flag, so the files land where the command looks for them.
 */
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/preferences/CPreferences.h"
#include "core/remote/IRemoteConnection.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "foundation/IPromptService.h"
#include "modules/kelvo/model/solver/KelvoInputText.h"
#include "modules/kelvo/shared/model/InputExported.h"
#include "remote/RemoteShellCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace
{
// The leading space matters: the text is appended straight to "--f inputfile". It points the
// solver at the save folder that PrepareRunDirectory makes in the working folder.
const QString kContinuation = QStringLiteral(" --solve -load.path ./save/");

// The input file a run reads, in its working folder.
QString RunInputPath(const QString &directory)
{
    return QStringLiteral("%1/inputfile").arg(directory);
}

// The result is false in all cases, so that a caller can report and give up in one return
// statement.
bool Fail(const char *title, const QString &text)
{
    IPromptService::Instance().Critical(nullptr, title, text);
    return false;
}
} // namespace

bool CKelvoSimulation::PrepareRunDirectory()
{
    // A refused input file is told once, before anything is made.
    if (RefusesInputFile(true))
        return false;
    const bool remote = GetBool("Run.IsRemoteServer", false);
    const QString directory = GetString("Run.WorkingDirectory", QString());
    const CDataPack &preferences = CPreferences::Instance();
    std::unique_ptr<IRemoteConnection> connection;
    if (remote) {
        connection = MakeRemoteConnection();
        if (!connection || !connection->ConnectToServer(GetFirstRemoteServerId(preferences)))
            return Fail("Connection", QStringLiteral("Failed to connect to remote server"));
    }
    for (const char *folder : {"save", "plot", "log"}) {
        const QString path = QStringLiteral("%1/%2").arg(directory, QLatin1String(folder));
        // QDir::mkdir fails on a folder that is already there, so a local folder is looked for
        // first and a rerun passes. It makes one level only: the working directory itself must
        // exist.
        const bool made =
            remote ? connection->createDirectory(path, false) : QFileInfo(path).isDir() || QDir().mkdir(path);
        if (!made)
            return Fail("Create Directory", QStringLiteral("Failed to create directory %1").arg(path));
    }
    const QString inputPath = RunInputPath(directory);
    bool written = false;
    if (remote) {
        QByteArray bytes;
        QTextStream out(&bytes, QIODevice::WriteOnly);
        written = WriteInputFile(out) && connection->UploadText(bytes, inputPath) == 1;
    } else {
        written = ExportInputFile(inputPath, false);
    }
    if (!written)
        return Fail("Input File", QStringLiteral("Failed to create input file %1").arg(inputPath));
    // A local run needs no machine file, nor does a remote one with Run.ParallelMethod 1. The
    // default 0 goes on to write it.
    if (!remote || GetInt("Run.ParallelMethod", 0) == 1)
        return true;
    const QString machinePath = QStringLiteral("%1/machinefile").arg(directory);
    const QVector<qint64> configured = preferences.GetChildIds(QStringLiteral("Remote"));
    // Names are checked before the host file is built, so that the message can quote the reason.
    // An id in the run's list that is no longer among the configured servers refuses nothing here.
    for (const qint64 serverId : GetIntList("Run.RemoteServerIdList", {})) {
        const QString name = preferences.GetString(QStringLiteral("Remote.%1.Name").arg(serverId), QString());
        const QString refusal = KelvoTokenRefusal(name, KelvoToken_e::Name, QStringLiteral("server name"));
        if (configured.contains(serverId) && !refusal.isEmpty())
            return Fail("Machine File",
                        QStringLiteral("Failed to create machine file %1: %2").arg(machinePath, refusal));
    }
    const QByteArray hosts = BuildHostFile(preferences);
    if (hosts.isEmpty() || connection->UploadText(hosts, machinePath) != 1)
        return Fail("Machine File", QStringLiteral("Failed to create machine file %1").arg(machinePath));
    return true;
}

bool CKelvoSimulation::StartRun()
{
    ISolverProcess *process = GetProcess();
    if (!process)
        return false;
    // A run already under way counts as success: no second process is started and no file of the
    // running one is rewritten.
    if (HasProcess())
        return true;
    const CDataPack &preferences = CPreferences::Instance();
    const bool remote = GetBool("Run.IsRemoteServer", false);
    const QString directory = GetString("Run.WorkingDirectory", QString());
    const QString solver = GetString("Run.SolverPath", QString());
    const QString continuation = IsContinueRun() ? kContinuation : QString();
    const qint64 count = remote ? CountRemoteProcesses(preferences) : GetInt("Run.ProcessCount", 1);
    QByteArray command;
    // Refused before anything is made: the shareable settings must not change the command.
    if (remote && !RemoteShellCommand::BuildInDirectory(
                      directory, solver,
                      {QString::number(count), QStringLiteral("machinefile"), "--f inputfile" + continuation}, command))
        return Fail("Start Run", RemoteShellCommand::RefusalText());
    if (!PrepareRunDirectory())
        return false;
    // The id -1 stands for this machine.
    process->SetServerId(remote ? GetFirstRemoteServerId(preferences) : -1);
    process->SetWorkingDirectory(directory);
    // A continued run adds to the earlier output, a new one starts with an empty log.
    if (!IsContinueRun())
        CSimulationManager::Instance()->ClearProcessOutput(GetSimulationId());
    // The remote side takes one command line, the local side a program and its arguments. A
    // continued local run with 4 processes gets "4" and "--f inputfile --solve -load.path
    // ./save/".
    if (remote)
        process->StartCommand(QString::fromUtf8(command));
    else
        process->Start(solver, {QString::number(count), "--f inputfile" + continuation});
    if (GetItemList(BlockItemType).isEmpty())
        TellRunWithoutBlock(RunInputPath(directory));
    return true;
}

QString CKelvoSimulation::GetCloseWarning() const
{
    return GetRunCloseWarning();
}
