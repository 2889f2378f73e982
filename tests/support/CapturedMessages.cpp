/*
 * Diverts Qt's messages into two process-wide lists while a CCapturedMessages object exists, then
 * reinstates the handler that was installed before it. The constructor empties the lists before
 * installing Capture, so messages of an earlier object don't show up. One mutex guards both lists,
 * because Qt may call a handler from any thread.
 */
#include "support/CapturedMessages.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex Lock;
QStringList AllMessages;
QStringList WarningMessages;

void Capture(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&Lock);
    AllMessages.append(message);
    // Warnings land in both lists, so AnyContains finds them too; nothing is forwarded to the
    // previous handler.
    if (type == QtWarningMsg)
        WarningMessages.append(message);
}

} // namespace

CCapturedMessages::CCapturedMessages()
{
    QMutexLocker locker(&Lock);
    AllMessages.clear();
    WarningMessages.clear();
    Previous = qInstallMessageHandler(Capture);
}

CCapturedMessages::~CCapturedMessages()
{
    qInstallMessageHandler(Previous);
}

QStringList CCapturedMessages::Warnings() const
{
    QMutexLocker locker(&Lock);
    return WarningMessages;
}

bool CCapturedMessages::AnyContains(const QString &text) const
{
    QMutexLocker locker(&Lock);
    for (const QString &message : AllMessages) {
        if (message.contains(text))
            return true;
    }
    return false;
}
