/*
 * Queues texts about fields that could not be loaded and shows them together later. Tell adds to
 * the shared list under the mutex, and the call that finds the list empty posts ShowQueued to the
 * application's thread, which empties the list into one box. A separate atomic count of refusals
 * only grows.
 */
#include "data/task/CFieldLoadNotice.h"

#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace {

QMutex &QueueMutex()
{
    static QMutex mutex;
    return mutex;
}

// Touched only with QueueMutex held.
QStringList &Queued()
{
    static QStringList texts;
    return texts;
}

std::atomic<qint64> g_refusals{0};

} // namespace

void CFieldLoadNotice::Tell(const QString &field, const QString &reason)
{
    const QString text = QStringLiteral("The field '%1' is not available: %2.")
                             .arg(field, reason.isEmpty() ? QStringLiteral("the file cannot be read") : reason);
    // Counted before the duplicate check, so a text already queued still raises RefusalCount.
    g_refusals.fetch_add(1);
    bool first = false;
    {
        QMutexLocker lock(&QueueMutex());
        if (Queued().contains(text))
            return;
        first = Queued().isEmpty();
        Queued().append(text);
    }
    QCoreApplication *application = QCoreApplication::instance();
    // Queued even on the application's thread: the load's locks go first.
    if (first && application != nullptr)
        QMetaObject::invokeMethod(application, &CFieldLoadNotice::ShowQueued, Qt::QueuedConnection);
}

void CFieldLoadNotice::Recall()
{
    g_refusals.fetch_add(1, std::memory_order_relaxed);
}

qint64 CFieldLoadNotice::RefusalCount()
{
    return g_refusals.load();
}

void CFieldLoadNotice::ShowQueued()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
        return;
    QStringList texts;
    {
        // The list is taken out and the lock dropped before the box opens, so a Tell made
        // meanwhile does not wait for it and, finding the list empty, posts a new ShowQueued.
        QMutexLocker lock(&QueueMutex());
        texts.swap(Queued());
    }
    if (!texts.isEmpty())
        IPromptService::Instance().Warning(nullptr, QStringLiteral("Field Not Available"),
                                           ShortenedList(texts, QStringLiteral("\n")));
}
