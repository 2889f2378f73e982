#pragma once

#include <QString>

// How to reach and log in to one server. The password is held only for the
// log-in and never written anywhere.
struct SSshParameters
{
    enum EAuthentication
    {
        Password, // plain password, else keyboard-interactive with it
        KeyFile
    };

    QString host;
    qint64 port = 0;
    QString user;
    EAuthentication authentication = Password;
    QString password;
    QString keyFile;
    // Seconds a connect or a reply may take.
    long timeoutSeconds = 100;
    // Seconds a running command may stay silent before the server is asked
    // for an answer, and that answer may take: a server that gives none is
    // taken as gone.
    long keepAliveSeconds = 30;
    // The application's store of known host keys.
    QString knownHostsFile;
};
