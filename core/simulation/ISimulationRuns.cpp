#include "core/simulation/ISimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString kRemoteServerIdList = QStringLiteral("Run.RemoteServerIdList");
const QString kRemoteServerProcessCountList = QStringLiteral("Run.RemoteServerProcessCountList");
const QString kWorkingDirectory = QStringLiteral("Run.WorkingDirectory");
const QString kRemoteServers = QStringLiteral("Remote");
const QString kRemoteServerName = QStringLiteral("Remote.%1.Name");
} // namespace

bool ISimulation::HasProcess() const
{
    const ISolverProcess *process = GetProcess();
    return process && (process->GetState() == QProcess::Starting ||
                       process->GetState() == QProcess::Running);
}

ISolverProcess *ISimulation::GetProcess() const
{
    return CSimulationManager::Instance()->GetProcess(m_nSimulationId);
}

bool ISimulation::StopProcess()
{
    if (HasProcess())
        GetProcess()->Kill();
    return true;
}

QString ISimulation::GetWorkingDirectory() const
{
    const QString directory = GetString(kWorkingDirectory, QString());
    if (!directory.isEmpty() && QFileInfo(directory).isDir())
        return directory;
    if (m_FilePath.isEmpty())
        return QString();
    const QDir fileDirectory = QFileInfo(m_FilePath).absoluteDir();
    return fileDirectory.exists() ? fileDirectory.absolutePath() : QString();
}

void ISimulation::SetWorkingDirectory(const QString &folder)
{
    SetString(kWorkingDirectory, folder, QString());
}

// The chosen servers that the preferences still configure, paired with the
// process count at the same position (0 when the count list is shorter).
QVector<ISimulation::SRunServer>
ISimulation::GetConfiguredRunServers(const CDataPack &preferences) const
{
    const QVector<qint64> configured = preferences.GetChildIds(kRemoteServers);
    const QVector<qint64> ids = GetIntList(kRemoteServerIdList, QVector<qint64>());
    const QVector<qint64> counts = GetIntList(kRemoteServerProcessCountList, QVector<qint64>());
    QVector<SRunServer> servers;
    for (int i = 0; i < ids.size(); ++i) {
        if (configured.contains(ids.at(i)))
            servers.append(SRunServer{ids.at(i), counts.value(i, 0)});
    }
    return servers;
}

qint64 ISimulation::GetFirstRemoteServerId(const CDataPack &preferences) const
{
    const QVector<SRunServer> servers = GetConfiguredRunServers(preferences);
    return servers.isEmpty() ? -1 : servers.first().serverId;
}

qint64 ISimulation::CountRemoteProcesses(const CDataPack &preferences) const
{
    // A count below 1 names no process; a negative one must not lower the sum.
    qint64 total = 0;
    for (const SRunServer &server : GetConfiguredRunServers(preferences))
        total += qMax<qint64>(server.processCount, 0);
    return total;
}

QByteArray ISimulation::BuildHostFile(const CDataPack &preferences) const
{
    QString text;
    for (const SRunServer &server : GetConfiguredRunServers(preferences)) {
        if (server.processCount <= 0)
            continue;
        const QString name = preferences.GetString(kRemoteServerName.arg(server.serverId), QString());
        text += QStringLiteral("%1 slots=%2\n").arg(name).arg(server.processCount);
    }
    return text.toLocal8Bit();
}

QString ISimulation::GetRunCloseWarning(bool savable) const
{
    const bool saved = !savable || GetSavedData() == Save();
    const bool running = HasProcess();
    if (saved && running)
        return QStringLiteral("Closing simulation '%1' will terminate its run. Continue?").arg(GetName());
    if (!saved && running)
        return QStringLiteral("Simulation '%1' data is not saved. Closing the simulation will also terminate its "
                              "run. Continue?")
            .arg(GetName());
    if (!saved)
        return QStringLiteral("Simulation '%1' data is not saved. Continue?").arg(GetName());
    return QString();
}
