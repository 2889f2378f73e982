#include "remote/ssh/CSshCommandRunner.h"

#include "remote/DetachedRunCommand.h"
#include "remote/ssh/CSshSession.h"

#include <QDeadlineTimer>

#include <libssh/libssh.h>

#include <condition_variable>
#include <mutex>

namespace
{
constexpr int kReadSliceMilliseconds = 40;
constexpr int kKillReplyMilliseconds = 5000;
// The first line the shell writes is its process id, which is the id of
// the process group the command runs in.
const QByteArray kGroupIdLine = QByteArrayLiteral("printf '%s\\n' \"$$\"\n");

int ReadSome(ssh_channel channel, QByteArray &buffer, bool standardError, int timeoutMilliseconds)
{
    char chunk[16384];
    const int read = timeoutMilliseconds > 0
                         ? ssh_channel_read_timeout(channel, chunk, sizeof chunk, standardError, timeoutMilliseconds)
                         : ssh_channel_read_nonblocking(channel, chunk, sizeof chunk, standardError);
    // SSH_EOF only says that this stream has ended: the other one may still
    // hold data that came in with the end, so it is not a failed read.
    if (read == SSH_AGAIN || read == SSH_EOF)
        return 0;
    if (read > 0)
        buffer.append(chunk, read);
    return read;
}

// Ends the process group on a channel of the same session; a detached run
// with its folder.
bool KillGroup(ssh_session session, qint64 groupId, const QString &folder)
{
    ssh_channel channel = ssh_channel_new(session);
    if (!channel)
        return false;
    bool killed = false;
    const QByteArray command = !folder.isEmpty() ? DetachedRunCommand::Stop(groupId, folder)
                                                 : QByteArray("kill -KILL -- -") + QByteArray::number(groupId) +
                                                       " 2>/dev/null || kill -KILL " + QByteArray::number(groupId);
    if (ssh_channel_open_session(channel) == SSH_OK &&
        ssh_channel_request_exec(channel, command.constData()) == SSH_OK) {
        QDeadlineTimer limit(kKillReplyMilliseconds);
        QByteArray ignored;
        while (!ssh_channel_is_eof(channel) && !limit.hasExpired()) {
            if (ReadSome(channel, ignored, false, kReadSliceMilliseconds) < 0)
                break;
        }
        killed = ssh_channel_is_eof(channel);
    }
    ssh_channel_close(channel);
    ssh_channel_free(channel);
    return killed;
}

// Whether the server answers a request on the channel within the time
// given. The request sets a variable, which the channel of a running
// command refuses: a refusal is an answer too.
bool ServerAnswers(ssh_session session, ssh_channel channel, long waitSeconds, long timeoutSeconds)
{
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &waitSeconds);
    const int result = ssh_channel_request_env(channel, "MORVA_KEEPALIVE", "1");
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeoutSeconds);
    return result == SSH_OK || (result == SSH_ERROR && ssh_get_error_code(session) == SSH_REQUEST_DENIED);
}

QString LostText(const SSshParameters &parameters, const QString &reason)
{
    return QString("The connection to %1 (port %2) was lost: %3").arg(parameters.host).arg(parameters.port).arg(reason);
}
} // namespace

struct CSshCommandRunner::SControl
{
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool killRequested = false;
    // Whether the server confirmed the kill.
    bool killed = false;

    bool KillRequested()
    {
        std::lock_guard<std::mutex> locker(mutex);
        return killRequested;
    }
    // The task's end, which a kill waits for.
    void Finish()
    {
        {
            std::lock_guard<std::mutex> locker(mutex);
            running = false;
        }
        changed.notify_all();
    }
};

CSshCommandRunner::CSshCommandRunner(QObject *parent)
    : QObject(parent), m_pControl(std::make_shared<SControl>()), m_Worker(this)
{
}

CSshCommandRunner::~CSshCommandRunner() = default;

QByteArray CSshCommandRunner::ReadAllStandardOutput()
{
    QByteArray bytes;
    bytes.swap(m_StandardOutput);
    return bytes;
}

QByteArray CSshCommandRunner::ReadAllStandardError()
{
    QByteArray bytes;
    bytes.swap(m_StandardError);
    return bytes;
}

void CSshCommandRunner::Start(const SSshParameters &parameters, const QByteArray &command, bool terminal)
{
    Run(parameters, kGroupIdLine + command, terminal, false);
}

void CSshCommandRunner::StartDetached(const SSshParameters &parameters, const QByteArray &script)
{
    Run(parameters, script, false, true);
}

void CSshCommandRunner::Run(const SSshParameters &parameters, const QByteArray &wrapped, bool terminal,
                            bool detached)
{
    {
        std::lock_guard<std::mutex> locker(m_pControl->mutex);
        m_pControl->running = true;
    }
    CSshCommandRunner *self = this;
    std::shared_ptr<SControl> control = m_pControl;
    m_Worker.Post([self, control, parameters, wrapped, terminal, detached](CSshWorker::CContext &context) {
        const auto failed = [&](const QString &error) {
            context.Deliver([self, error] { emit self->SignalConnectionError(error); });
            control->Finish();
        };
        CSshSession session;
        QString error;
        if (!session.Open(parameters, error) || !session.Authenticate(parameters, error))
            return failed(error);
        if (control->KillRequested() || context.IsAbandoned())
            return control->Finish();
        ssh_channel channel = ssh_channel_new(session.Handle());
        if (!channel || ssh_channel_open_session(channel) != SSH_OK ||
            (terminal && ssh_channel_request_pty_size(channel, "vt100", 80, 24) != SSH_OK) ||
            ssh_channel_request_exec(channel, wrapped.constData()) != SSH_OK) {
            error = session.LastError();
            if (channel)
                ssh_channel_free(channel);
            return failed(error);
        }
        context.Deliver([self] { emit self->SignalStarted(); });

        QByteArray groupLine;
        bool groupLineRead = false;
        qint64 groupId = 0;
        QString folder;
        bool lost = false;
        QString lostReason;
        bool stopped = false;
        QDeadlineTimer quiet(parameters.keepAliveSeconds * 1000);
        for (;;) {
            if (context.IsAbandoned())
                break;
            const bool eof = ssh_channel_is_eof(channel);
            if (control->KillRequested() && (groupLineRead || eof)) {
                const bool killed = groupId > 0 && KillGroup(session.Handle(), groupId, folder);
                {
                    std::lock_guard<std::mutex> locker(control->mutex);
                    control->killed = killed;
                }
                stopped = true;
                break;
            }
            QByteArray output;
            QByteArray errors;
            const int outRead = ReadSome(channel, groupLineRead ? output : groupLine, false, kReadSliceMilliseconds);
            const int errRead = ReadSome(channel, errors, true, 0);
            if (!groupLineRead) {
                const int end = groupLine.indexOf('\n');
                if (end >= 0) {
                    groupLineRead = true;
                    const QByteArray header = groupLine.left(end).trimmed();
                    const int blank = header.indexOf(' ');
                    groupId = header.left(blank < 0 ? header.size() : blank).toLongLong();
                    if (detached && blank > 0)
                        folder = QString::fromUtf8(header.mid(blank + 1));
                    output = groupLine.mid(end + 1);
                    groupLine.clear();
                    if (groupId > 0)
                        context.Deliver([self, groupId, folder] { emit self->SignalProcessKnown(groupId, folder); });
                }
            }
            if (!output.isEmpty())
                context.Deliver([self, output] {
                    self->m_StandardOutput.append(output);
                    emit self->SignalReadyReadStandardOutput();
                });
            if (!errors.isEmpty())
                context.Deliver([self, errors] {
                    self->m_StandardError.append(errors);
                    emit self->SignalReadyReadStandardError();
                });
            // A read fails once the server has closed the channel: that is its end.
            const bool ended = ssh_channel_is_eof(channel) || ssh_channel_is_closed(channel);
            if (outRead < 0 || errRead < 0) {
                lost = !ended;
                break;
            }
            if (eof && outRead == 0 && errRead == 0)
                break;
            if (outRead > 0 || errRead > 0) {
                quiet.setRemainingTime(parameters.keepAliveSeconds * 1000);
            } else if (quiet.hasExpired() && !ended) {
                // A server that has gone without closing the connection
                // sends nothing, however long one reads.
                if (!ServerAnswers(session.Handle(), channel, parameters.keepAliveSeconds, parameters.timeoutSeconds) &&
                    !ssh_channel_is_eof(channel) && !session.IsLost()) {
                    lost = true;
                    lostReason =
                        QString("the server did not answer for %1 seconds").arg(2 * parameters.keepAliveSeconds);
                    break;
                }
                quiet.setRemainingTime(parameters.keepAliveSeconds * 1000);
            }
        }
        // A stopped or abandoned run is not waited for: its exit status may never come.
        if (lost || stopped || context.IsAbandoned()) {
            ssh_channel_close(channel);
            ssh_channel_free(channel);
            if (lost)
                return failed(LostText(parameters, lostReason.isEmpty() ? session.LastError() : lostReason));
            return control->Finish();
        }
        const int status = ssh_channel_get_exit_status(channel);
        // A connection that broke ends the channel as well, without the
        // command's exit: that is no end of the command.
        if (status == -1 && session.IsLost()) {
            const QString reason = session.LastError();
            ssh_channel_free(channel);
            return failed(LostText(parameters, reason));
        }
        ssh_channel_close(channel);
        ssh_channel_free(channel);
        context.Deliver([self, status] { emit self->SignalClosed(status); });
        control->Finish();
    });
}

bool CSshCommandRunner::Kill(int waitMilliseconds)
{
    std::unique_lock<std::mutex> locker(m_pControl->mutex);
    m_pControl->killRequested = true;
    m_pControl->changed.wait_for(locker, std::chrono::milliseconds(waitMilliseconds),
                                 [this] { return !m_pControl->running; });
    // Whatever the worker still delivers is of no interest now.
    disconnect();
    return !m_pControl->running && m_pControl->killed;
}
