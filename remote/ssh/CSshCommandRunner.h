#pragma once

#include "remote/ssh/CSshWorker.h"
#include "remote/ssh/SSshParameters.h"

#include <QByteArray>
#include <QObject>

#include <memory>

// One remote command on an SSH connection of its own, run on a worker
// thread. The server's shell runs it as the leader of a process group whose
// id the runner learns first, so that Kill ends the command and everything
// it started. Destroying the runner closes its channel without ending the
// command. A script of DetachedRunCommand tells the id of the run it
// launches or follows, with the run's folder, itself: Kill then ends that
// run and removes its folder.
class CSshCommandRunner : public QObject
{
    Q_OBJECT

public:
    explicit CSshCommandRunner(QObject *parent = nullptr);
    ~CSshCommandRunner() override;

    // Connects with the parameters (the host key must already be known),
    // then starts the command, in a pseudo-terminal ("vt100", 80 by 24)
    // when asked.
    void Start(const SSshParameters &parameters, const QByteArray &command, bool terminal);
    // Runs a launch or follow script of DetachedRunCommand.
    void StartDetached(const SSshParameters &parameters, const QByteArray &script);
    // Ends the remote process group, waiting at most the time given for
    // the server to confirm; true when it did. Afterwards nothing more is
    // reported.
    bool Kill(int waitMilliseconds);

    // What the runner has received; read on the runner's thread only.
    QByteArray ReadAllStandardOutput();
    QByteArray ReadAllStandardError();

signals:
    void SignalConnectionError(const QString &errorText);
    void SignalStarted();
    // The process group and, for a detached run, its folder on the server.
    void SignalProcessKnown(qint64 nGroupId, const QString &folder);
    void SignalReadyReadStandardOutput();
    void SignalReadyReadStandardError();
    // The command's exit code, -1 when it ended by a signal or the server
    // did not tell.
    void SignalClosed(int nExitStatus);

private:
    void Run(const SSshParameters &parameters, const QByteArray &command, bool terminal, bool detached);

    struct SControl;
    std::shared_ptr<SControl> m_pControl;
    QByteArray m_StandardOutput;
    QByteArray m_StandardError;
    CSshWorker m_Worker;
};
