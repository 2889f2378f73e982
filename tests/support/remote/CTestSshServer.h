#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// A private sshd for the tests on 127.0.0.1 and a free port, as the current
// user: host and user keys made with ssh-keygen, its own configuration, pid
// file and authorised keys in a temporary directory, SFTP through
// internal-sftp starting in a folder of that directory. Nothing of the
// system's configuration is read or changed (as root, sshd needs its
// privilege-separation folder /run/sshd, which is made when missing).
class CTestSshServer
{
    // sshd ends with the test process, also when that is killed.
    class CSshdProcess : public QProcess
    {
    protected:
        void setupChildProcess() override;
    };

public:
    enum class EFileChannel {
        Sftp,
        Mute // takes the client's requests and never answers
    };

    explicit CTestSshServer(EFileChannel fileChannel = EFileChannel::Sftp);
    ~CTestSshServer();
    CTestSshServer(const CTestSshServer &) = delete;
    CTestSshServer &operator=(const CTestSshServer &) = delete;

    // Why the server is not running, empty when it is.
    const QString &SkipReason() const { return m_SkipReason; }
    bool IsRunning() const { return m_SkipReason.isEmpty(); }

    static QString Host() { return QStringLiteral("127.0.0.1"); }
    qint64 Port() const { return m_nPort; }
    static QString User();
    QString UserKeyFile() const { return Path("user_key"); }
    // The folder SFTP starts in, and what relative paths resolve against.
    QString SftpHome() const { return Path("home"); }
    // A known-hosts file of the test's own, empty at the start.
    QString KnownHostsFile() const { return Path("known_hosts"); }
    // The line that makes the server's key known.
    QByteArray KnownHostsLine() const;
    // A port on which nothing listens.
    static qint64 FreePort();
    QString Path(const QString &name) const { return m_Dir.path() + QLatin1Char('/') + name; }

    // Goes down as a server does: sshd ends and the processes serving the
    // open connections are killed, which closes those connections. What
    // the connections ran is left running.
    void Stop();
    // Cuts the open connections as a network that breaks them: the
    // processes serving them are killed while sshd goes on listening.
    void Cut();
    // Holds (or lets go on) the processes serving the open connections, so
    // that they answer nothing while the connections stay open.
    void Freeze(bool frozen);
    // sshd again on the same port, with the same keys; true once it listens.
    bool Restart();

private:
    bool Run(const QString &program, const QStringList &arguments);
    bool Start();
    bool Launch();
    // The sshd processes below the listening one.
    QVector<qint64> SessionProcesses() const;

    QTemporaryDir m_Dir;
    CSshdProcess m_Server;
    EFileChannel m_eFileChannel;
    qint64 m_nPort = 0;
    QString m_SkipReason;
};
