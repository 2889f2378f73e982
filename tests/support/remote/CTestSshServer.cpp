#include "CTestSshServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void CTestSshServer::CSshdProcess::setupChildProcess()
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

CTestSshServer::CTestSshServer()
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
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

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
    return QString("[%1]:%2 ").arg(Host()).arg(m_nPort).toUtf8() + parts.value(0) + ' ' + parts.value(1) + '\n';
}

bool CTestSshServer::Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool CTestSshServer::Start()
{
    if (!m_Dir.isValid() || !QDir().mkpath(SftpHome())) {
        m_SkipReason = QStringLiteral("no temporary directory for sshd");
        return false;
    }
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
                             "Subsystem sftp internal-sftp -d %5\n")
                         .arg(m_nPort)
                         .arg(Path("host_key"), Path("sshd.pid"), Path("authorized_keys"), SftpHome())
                         .toUtf8());
        config.close();
        m_Server.setStandardErrorFile(Path("sshd.log"));
        m_Server.start(kSshd, {"-D", "-e", "-f", Path("sshd_config")});
        if (!m_Server.waitForStarted(10000)) {
            m_SkipReason = QStringLiteral("sshd could not be started");
            return false;
        }
        QDeadlineTimer limit(10000);
        while (m_Server.state() == QProcess::Running && !Listening(m_nPort) && !limit.hasExpired())
            QThread::msleep(20);
        if (m_Server.state() == QProcess::Running && Listening(m_nPort))
            return true;
        m_Server.kill();
        m_Server.waitForFinished(5000);
    }
    m_SkipReason = QStringLiteral("sshd did not start listening on a free port");
    return false;
}
