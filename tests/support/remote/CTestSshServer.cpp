/*
 * Runs a private sshd on the loopback address, with its keys, configuration and log in a directory
 * of its own. Construction makes the keys, then tries ports until a launched daemon listens; when
 * that fails, m_SkipReason says why. Stop, Cut and Freeze find the processes serving connections
 * through /proc and signal them directly. Restart uses the configuration already written, so it
 * relies on Start having succeeded once.
 */
#include "CTestSshServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const char *const kSshd = "/usr/sbin/sshd";
const char *const kKeygen = "/usr/bin/ssh-keygen";

// Tries a real connection, since only that shows that something accepts on the port; the
// connection is closed again at once.
bool Listening(qint64 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}
} // namespace

// Runs in the child before sshd is executed. The kernel then sends it SIGTERM when its parent
// dies, so a crashed test program leaves no daemon behind.
void CTestSshServer::CSshdProcess::setupChildProcess()
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

CTestSshServer::CTestSshServer(EFileChannel fileChannel) : m_eFileChannel(fileChannel)
{
    if (!QFileInfo(kSshd).isExecutable() || !QFileInfo(kKeygen).isExecutable()) {
        m_SkipReason = QStringLiteral("no sshd here: install openssh-server (scripts/packages.txt)");
        return;
    }
    if (!Start())
        m_Server.kill();
}

CTestSshServer::~CTestSshServer()
{
    // Connections still served, frozen ones included, end with the server.
    for (const qint64 pid : SessionProcesses())
        ::kill(pid_t(pid), SIGKILL);
    // The daemon gets five seconds to end by itself before it is killed.
    if (m_Server.state() != QProcess::NotRunning) {
        m_Server.terminate();
        if (!m_Server.waitForFinished(5000)) {
            m_Server.kill();
            m_Server.waitForFinished(5000);
        }
    }
}

QString CTestSshServer::User()
{
    const passwd *entry = getpwuid(getuid());
    // A user id without an entry in the user database, as can happen in a container, gives an
    // empty name.
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back; 0 is
// returned on failure. The port is released on return, so another process can take it before sshd
// does, which is why Start makes several attempts.
qint64 CTestSshServer::FreePort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    qint64 port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

QByteArray CTestSshServer::KnownHostsLine() const
{
    QFile key(Path("host_key.pub"));
    if (!key.open(QIODevice::ReadOnly))
        return QByteArray();
    const QList<QByteArray> parts = key.readAll().trimmed().split(' ');
    // The bracketed form is how known-hosts files name a host with a port of its own. A key file
    // "ssh-ed25519 KEY comment" and port 2222 give "[host]:2222 ssh-ed25519 KEY", without the
    // comment.
    return QString("[%1]:%2 ").arg(Host()).arg(m_nPort).toUtf8() + parts.value(0) + ' ' + parts.value(1) + '\n';
}

bool CTestSshServer::Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait also fails when the program could not be started, and the exit code only means
    // something after a normal exit.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool CTestSshServer::Start()
{
    if (!m_Dir.isValid() || !QDir().mkpath(SftpHome())) {
        m_SkipReason = QStringLiteral("no temporary directory for sshd");
        return false;
    }
    // The directory has to be fresh: the copy does not overwrite an existing authorized_keys and
    // would fail.
    if (!Run(kKeygen, {"-q", "-t", "ed25519", "-N", "", "-f", Path("host_key")}) ||
        !Run(kKeygen, {"-q", "-t", "ed25519", "-N", "", "-f", UserKeyFile()}) ||
        !QFile::copy(UserKeyFile() + ".pub", Path("authorized_keys"))) {
        m_SkipReason = QStringLiteral("ssh-keygen could not make the test keys");
        return false;
    }
    if (geteuid() == 0 && !QDir().mkpath("/run/sshd")) {
        m_SkipReason = QStringLiteral("sshd run as root needs /run/sshd, which could not be made");
        return false;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_nPort = FreePort();
        QFile config(Path("sshd_config"));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_SkipReason = QStringLiteral("could not write sshd_config");
            return false;
        }
        // The first arg call fills %1, the second fills %2 to %5 in one pass. StrictModes is off
        // because sshd would otherwise reject keys below a directory that others can write to.
        // Without the Sftp channel, the subsystem swallows its input and never answers, so a
        // client's file channel opens but stays silent.
        config.write(QString("Port %1\n"
                             "ListenAddress 127.0.0.1\n"
                             "HostKey %2\n"
                             "PidFile %3\n"
                             "AuthorizedKeysFile %4\n"
                             "UsePAM no\n"
                             "StrictModes no\n"
                             "PubkeyAuthentication yes\n"
                             "PasswordAuthentication yes\n"
                             "KbdInteractiveAuthentication no\n"
                             "PermitRootLogin prohibit-password\n"
                             "MaxSessions 50\n"
                             "MaxStartups 50\n"
                             "LogLevel ERROR\n"
                             "Subsystem sftp %5\n")
                         .arg(m_nPort)
                         .arg(Path("host_key"), Path("sshd.pid"), Path("authorized_keys"),
                              m_eFileChannel == EFileChannel::Sftp ? "internal-sftp -d " + SftpHome()
                                                                   : QStringLiteral("/bin/cat >/dev/null"))
                         .toUtf8());
        // Closing flushes the text, so that sshd reads the whole configuration.
        config.close();
        if (Launch())
            return true;
        // Launch sets a reason only when sshd could not be started at all, which another port
        // would not cure. A daemon that started but did not listen leaves it empty, and the next
        // port is tried.
        if (!m_SkipReason.isEmpty())
            return false;
    }
    m_SkipReason = QStringLiteral("sshd did not start listening on a free port");
    return false;
}

bool CTestSshServer::Launch()
{
    m_Server.setStandardErrorFile(Path("sshd.log"), QIODevice::Append);
    // With -D the daemon stays in the foreground, so the process id known here is its own, the one
    // SessionProcesses starts from. With -e its messages go to standard error and so into
    // sshd.log.
    m_Server.start(kSshd, {"-D", "-e", "-f", Path("sshd_config")});
    if (!m_Server.waitForStarted(10000)) {
        m_SkipReason = QStringLiteral("sshd could not be started");
        return false;
    }
    QDeadlineTimer limit(10000);
    // A started process does not listen yet, so the port is polled every 20 ms for up to ten
    // seconds, or until sshd exits.
    while (m_Server.state() == QProcess::Running && !Listening(m_nPort) && !limit.hasExpired())
        QThread::msleep(20);
    // Another process on the same port would accept the connection too, so the daemon must also
    // still be running.
    if (m_Server.state() == QProcess::Running && Listening(m_nPort))
        return true;
    m_Server.kill();
    m_Server.waitForFinished(5000);
    return false;
}

QVector<qint64> CTestSshServer::SessionProcesses() const
{
    const qint64 master = m_Server.processId();
    if (master <= 0)
        return {};
    // Parent of every process, from /proc/<pid>/stat ("pid (name) state ppid ...").
    QHash<qint64, QVector<qint64>> children;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name may itself contain spaces and parentheses, so the fields are counted from the
        // last ")". For "812 (a b) S 700 1" the rest is "S 700 1", and field 1 is the parent, 700.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()].append(pid);
    }
    QVector<qint64> sessions;
    QVector<qint64> open = children.value(master);
    while (!open.isEmpty()) {
        const qint64 pid = open.takeLast();
        // Only processes that run the sshd binary count. A command started by a session is left
        // out together with its descendants, and so is a process that has ended meanwhile, whose
        // path comes back empty.
        if (QFileInfo(QString("/proc/%1/exe").arg(pid)).canonicalFilePath() != QLatin1String(kSshd))
            continue;
        sessions.append(pid);
        open += children.value(pid);
    }
    return sessions;
}

void CTestSshServer::Stop()
{
    // The sessions must be collected while the daemon lives: the search starts from its id, and
    // once it is dead they get another parent.
    const QVector<qint64> sessions = SessionProcesses();
    m_Server.kill();
    m_Server.waitForFinished(5000);
    for (const qint64 pid : sessions)
        ::kill(pid_t(pid), SIGKILL);
}

void CTestSshServer::Cut()
{
    // The daemon itself stays up, so a client that was cut off can connect again.
    for (const qint64 pid : SessionProcesses())
        ::kill(pid_t(pid), SIGKILL);
}

void CTestSshServer::Freeze(bool frozen)
{
    // A stopped process keeps its sockets open, so the client meets silence, not a closed
    // connection. Sessions begun after this call are not affected.
    for (const qint64 pid : SessionProcesses())
        ::kill(pid_t(pid), frozen ? SIGSTOP : SIGCONT);
}

bool CTestSshServer::Restart()
{
    if (!IsRunning())
        return false;
    // A running daemon is left alone. A relaunch keeps the port and host key, so known-hosts lines
    // made earlier still match.
    return m_Server.state() != QProcess::NotRunning || Launch();
}
