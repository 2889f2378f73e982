#include "core/remote/RemoteConnectionFactory.h"

#include <utility>

namespace
{
RemoteConnectionMaker &InstalledMaker()
{
    static RemoteConnectionMaker maker;
    return maker;
}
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
