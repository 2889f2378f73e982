#pragma once

#include "CTestSshServer.h"

#include <QString>
#include <QVector>

// The ways the test's server goes away in the middle of a run, with how it
// comes back, for runs whose keep-alive is one second.
struct SServerDrop {
    const char *name;
    void (*drop)(CTestSshServer &server);
    // True once the server serves again.
    bool (*recover)(CTestSshServer &server);
    // The reason a run gives, after LostConnectionText.
    QString reason;
    // A start or a stop before the server is back fails.
    bool refusedMeanwhile;
};

inline QVector<SServerDrop> ServerDrops()
{
    return {
        {"down", [](CTestSshServer &server) { server.Stop(); }, [](CTestSshServer &server) { return server.Restart(); },
         "Socket error", true},
        {"silent", [](CTestSshServer &server) { server.Freeze(true); },
         [](CTestSshServer &server) {
             server.Freeze(false);
             return true;
         },
         "the server did not answer for 2 seconds", false},
        {"cut", [](CTestSshServer &server) { server.Cut(); }, [](CTestSshServer &) { return true; }, "Socket error",
         false},
    };
}

// How a run whose connection to the server broke begins its reason.
inline QString LostConnectionText(const CTestSshServer &server)
{
    return QString("The connection to %1 (port %2) was lost: ").arg(CTestSshServer::Host()).arg(server.Port());
}
