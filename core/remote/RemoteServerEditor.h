#pragma once

#include "core/preferences/CPreferences.h"

#include <functional>

class QWidget;

// One server entry as the server editor shows and returns it. The password
// is the clear text only while the editor is open; the caller stores it
// through CPreferences::SetRemotePassword, never in the pack.
struct SRemoteServerEdit
{
    SRemoteServer server;
    QString password;
};

// The editor of one server entry ("Remote Computer"), which the remote
// layer installs when the program loads and tests replace: true with the
// entry as edited when accepted, false (the entry unchanged) when cancelled
// or when no editor is installed.
using RemoteServerEditor = std::function<bool(QWidget *parent, SRemoteServerEdit &entry)>;

bool EditRemoteServer(QWidget *parent, SRemoteServerEdit &entry);
// Makes the editor answer from now on (an empty one removes it) and
// returns the editor installed before.
RemoteServerEditor InstallRemoteServerEditor(RemoteServerEditor editor);
