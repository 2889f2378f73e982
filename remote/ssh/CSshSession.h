#pragma once

#include "remote/ssh/SSshParameters.h"

#include <QString>

#include <atomic>

struct ssh_session_struct;

// One SSH session, used from one thread at a time: connects, checks the
// server's host key against the known-hosts store, logs in and opens
// command channels. Every call blocks for at most the time-out.
class CSshSession
{
public:
    enum class EHostKey
    {
        Known,
        Unknown, // never met: ask before trusting
        Changed, // differs from the stored key (or its type does): refuse
        Failed
    };

    CSshSession();
    ~CSshSession();
    CSshSession(const CSshSession &) = delete;
    CSshSession &operator=(const CSshSession &) = delete;

    // Connects and checks the host key; false with the reason on failure.
    bool Open(const SSshParameters &parameters, QString &error);
    EHostKey HostKeyState() const { return m_eHostKey; }
    // "SHA256:..." of the server's host key, after Open.
    QString Fingerprint() const { return m_Fingerprint; }
    // Adds the server's key to the known-hosts store, created readable by
    // the user only.
    bool TrustHostKey(QString &error);
    bool Authenticate(const SSshParameters &parameters, QString &error);
    bool IsConnected() const;
    // Nothing more can pass: the connection was closed or broke.
    bool IsLost() const;
    // These two may be called from any thread, also while another waits
    // on the session. Milliseconds since the server last sent data, 0 when
    // that cannot be told.
    qint64 QuietMilliseconds() const;
    // Shuts the connection down under whatever waits on it, which then
    // returns with an error.
    void Abort();
    QString LastError() const;

    ssh_session_struct *Handle() const { return m_pSession; }

private:
    bool AuthenticateWithPassword(const QString &password, QString &error);
    bool AuthenticateWithKeyFile(const QString &keyFile, QString &error);

    ssh_session_struct *m_pSession = nullptr;
    // A descriptor of the session's socket of its own, kept open until the
    // session goes, for the calls from other threads.
    std::atomic<int> m_nWatchSocket{-1};
    EHostKey m_eHostKey = EHostKey::Failed;
    QString m_Fingerprint;
    QString m_KnownHostsFile;
};
