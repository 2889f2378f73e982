#include "core/remote/RemoteConnectionFactory.h"

#include <atomic>
#include <utility>

namespace
{
RemoteConnectionMaker &InstalledMaker()
{
    static RemoteConnectionMaker maker;
    return maker;
}

std::atomic<bool> g_bUnattended{false};
} // namespace

std::unique_ptr<IRemoteConnection> MakeRemoteConnection()
{
    const RemoteConnectionMaker &maker = InstalledMaker();
    return maker ? maker() : nullptr;
}

RemoteConnectionMaker InstallRemoteConnectionMaker(RemoteConnectionMaker maker)
{
    return std::exchange(InstalledMaker(), std::move(maker));
}

void SetRemoteConnectionsUnattended(bool unattended)
{
    g_bUnattended = unattended;
}

bool AreRemoteConnectionsUnattended()
{
    return g_bUnattended;
}
