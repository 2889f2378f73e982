#include "remote/ssh/CSshSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libssh/libssh.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Keyboard-interactive rounds answered before giving up.
constexpr int kMaxInteractiveRounds = 8;

QString KeyHashText(ssh_key key)
{
    unsigned char *hash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return QString();
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    ssh_clean_pubkey_hash(&hash);
    const QString fingerprint = QString::fromLatin1(text);
    ssh_string_free_char(text);
    return fingerprint;
}

// The store is created empty and private before libssh appends to it.
bool PrepareKnownHostsFile(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        error = QString("Could not create the folder of the known hosts file %1").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly)) {
            error = QString("Could not create the known hosts file %1").arg(path);
            return false;
        }
        file.close();
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = QString("Could not protect the known hosts file %1").arg(path);
        return false;
    }
    return true;
}
} // namespace

CSshSession::CSshSession() : m_pSession(ssh_new()) {}

CSshSession::~CSshSession()
{
    if (m_nWatchSocket >= 0)
        ::close(m_nWatchSocket);
    if (!m_pSession)
        return;
    if (ssh_is_connected(m_pSession))
        ssh_disconnect(m_pSession);
    ssh_free(m_pSession);
}

QString CSshSession::LastError() const
{
    return m_pSession ? QString::fromUtf8(ssh_get_error(m_pSession)) : QString("No SSH session");
}

bool CSshSession::IsConnected() const
{
    return m_pSession && ssh_is_connected(m_pSession);
}

bool CSshSession::IsLost() const
{
    return m_pSession &&
           (!ssh_is_connected(m_pSession) || (ssh_get_status(m_pSession) & (SSH_CLOSED | SSH_CLOSED_ERROR)));
}

qint64 CSshSession::QuietMilliseconds() const
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (m_nWatchSocket < 0 || ::getsockopt(m_nWatchSocket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return 0;
    return qint64(info.tcpi_last_data_recv);
}

void CSshSession::Abort()
{
    if (m_nWatchSocket >= 0)
        ::shutdown(m_nWatchSocket, SHUT_RDWR);
}

bool CSshSession::Open(const SSshParameters &parameters, QString &error)
{
    if (!m_pSession) {
        error = QStringLiteral("Could not create an SSH session");
        return false;
    }
    if (parameters.port < 1 || parameters.port > 65535) {
        error = QString("The port %1 is not valid").arg(parameters.port);
        return false;
    }
    const QByteArray host = parameters.host.toUtf8();
    const QByteArray user = parameters.user.toUtf8();
    m_KnownHostsFile = parameters.knownHostsFile;
    const QByteArray knownHosts = QFile::encodeName(m_KnownHostsFile);
    const unsigned int port = unsigned(parameters.port);
    const long timeout = parameters.timeoutSeconds;
    const int processConfig = 0;
    // Only the application's own store and settings count, not ~/.ssh.
    if (ssh_options_set(m_pSession, SSH_OPTIONS_PROCESS_CONFIG, &processConfig) != SSH_OK ||
        ssh_options_set(m_pSession, SSH_OPTIONS_HOST, host.constData()) != SSH_OK ||
        ssh_options_set(m_pSession, SSH_OPTIONS_PORT, &port) != SSH_OK ||
        ssh_options_set(m_pSession, SSH_OPTIONS_USER, user.constData()) != SSH_OK ||
        ssh_options_set(m_pSession, SSH_OPTIONS_TIMEOUT, &timeout) != SSH_OK ||
        ssh_options_set(m_pSession, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData()) != SSH_OK ||
        ssh_options_set(m_pSession, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null") != SSH_OK) {
        error = LastError();
        return false;
    }
    if (ssh_connect(m_pSession) != SSH_OK) {
        error = LastError();
        return false;
    }
    const socket_t socket = ssh_get_fd(m_pSession);
    if (socket != SSH_INVALID_SOCKET)
        m_nWatchSocket = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(m_pSession, &key) != SSH_OK) {
        error = LastError();
        return false;
    }
    m_Fingerprint = KeyHashText(key);
    ssh_key_free(key);
    switch (ssh_session_is_known_server(m_pSession)) {
    case SSH_KNOWN_HOSTS_OK:
        m_eHostKey = EHostKey::Known;
        break;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        m_eHostKey = EHostKey::Unknown;
        break;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        m_eHostKey = EHostKey::Changed;
        break;
    default:
        m_eHostKey = EHostKey::Failed;
        error = LastError();
        return false;
    }
    return true;
}

bool CSshSession::TrustHostKey(QString &error)
{
    if (!PrepareKnownHostsFile(m_KnownHostsFile, error))
        return false;
    if (ssh_session_update_known_hosts(m_pSession) != SSH_OK) {
        error = LastError();
        return false;
    }
    m_eHostKey = EHostKey::Known;
    return true;
}

bool CSshSession::Authenticate(const SSshParameters &parameters, QString &error)
{
    if (m_eHostKey != EHostKey::Known) {
        error = QStringLiteral("The server's host key is not trusted");
        return false;
    }
    return parameters.authentication == SSshParameters::KeyFile
               ? AuthenticateWithKeyFile(parameters.keyFile, error)
               : AuthenticateWithPassword(parameters.password, error);
}

bool CSshSession::AuthenticateWithPassword(const QString &password, QString &error)
{
    // Asking with no credentials first gives the methods the server offers.
    int result = ssh_userauth_none(m_pSession, nullptr);
    if (result == SSH_AUTH_SUCCESS)
        return true;
    if (result == SSH_AUTH_ERROR) {
        error = LastError();
        return false;
    }
    const int methods = ssh_userauth_list(m_pSession, nullptr);
    const QByteArray secret = password.toUtf8();
    if (methods & SSH_AUTH_METHOD_PASSWORD) {
        result = ssh_userauth_password(m_pSession, nullptr, secret.constData());
        if (result == SSH_AUTH_SUCCESS)
            return true;
        if (result == SSH_AUTH_ERROR) {
            error = LastError();
            return false;
        }
    }
    if (methods & SSH_AUTH_METHOD_INTERACTIVE) {
        result = ssh_userauth_kbdint(m_pSession, nullptr, nullptr);
        for (int round = 0; result == SSH_AUTH_INFO && round < kMaxInteractiveRounds; ++round) {
            // Every question the server asks is answered with the password.
            const int prompts = ssh_userauth_kbdint_getnprompts(m_pSession);
            for (int i = 0; i < prompts; ++i)
                ssh_userauth_kbdint_setanswer(m_pSession, unsigned(i), secret.constData());
            result = ssh_userauth_kbdint(m_pSession, nullptr, nullptr);
        }
        if (result == SSH_AUTH_SUCCESS)
            return true;
    }
    if (!(methods & (SSH_AUTH_METHOD_PASSWORD | SSH_AUTH_METHOD_INTERACTIVE)))
        error = QStringLiteral("The server offers no password log-in");
    else
        error = QStringLiteral("The server refused the user name or password");
    return false;
}

bool CSshSession::AuthenticateWithKeyFile(const QString &keyFile, QString &error)
{
    ssh_key key = nullptr;
    if (ssh_pki_import_privkey_file(QFile::encodeName(keyFile).constData(), nullptr, nullptr,
                                    nullptr, &key) != SSH_OK) {
        error = QString("Could not read the key file %1").arg(keyFile);
        return false;
    }
    const int result = ssh_userauth_publickey(m_pSession, nullptr, key);
    ssh_key_free(key);
    if (result == SSH_AUTH_SUCCESS)
        return true;
    error = result == SSH_AUTH_ERROR ? LastError()
                                     : QStringLiteral("The server refused the key file");
    return false;
}
