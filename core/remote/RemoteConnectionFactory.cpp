#include "core/remote/RemoteConnectionFactory.h"

#include "foundation/IPromptService.h"

#include <atomic>
#include <cstdio>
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

void ReportRemoteFailure(const QString &title, const QString &text)
{
    if (AreRemoteConnectionsUnattended())
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    else
        IPromptService::Instance().Critical(nullptr, title, text);
}
