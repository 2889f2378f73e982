#pragma once

#include "core/remote/IRemoteConnection.h"

#include <functional>
#include <memory>

// Where the program gets its connection objects: every user that needs one
// for an operation asks here and owns what it gets. A transport installs its
// maker; without one no connection can be made and the caller reports that
// it could not connect.
using RemoteConnectionMaker = std::function<std::unique_ptr<IRemoteConnection>()>;

// A new connection object that is not connected, or null without a maker.
std::unique_ptr<IRemoteConnection> MakeRemoteConnection();
// Makes the maker answer from now on (an empty one removes it) and returns
// the maker installed before.
RemoteConnectionMaker InstallRemoteConnectionMaker(RemoteConnectionMaker maker);

// Unattended (batch) runs ask the user nothing: a server whose host key is
// not yet known is refused instead of asked about, and connection failures
// go to the error output instead of message boxes.
void SetRemoteConnectionsUnattended(bool unattended);
bool AreRemoteConnectionsUnattended();
// A failure of a remote operation: a critical message box, or a line
// "title: text" on the error output while unattended.
void ReportRemoteFailure(const QString &title, const QString &text);
