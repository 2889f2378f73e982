/*
 * Runs QtKeychain's asynchronous jobs as blocking calls and translates their error codes into
 * SCredentialResult. Write, Read and Remove each build a job on the stack, pass it to RunJob, then
 * let Outcome interpret it. No state is kept between calls.
 */
#include "core/preferences/CKeychainCredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <qt5keychain/keychain.h>

namespace {

// Runs a prepared job to its end. Returns false with a message when there is
// no application object to run the job's events.
bool RunJob(QKeychain::Job &job, const QString &account, QString *error)
{
    if (QCoreApplication::instance() == nullptr) {
        *error = QStringLiteral("The credential store needs an application object");
        return false;
    }
    // The job lives on the caller's stack and is read after it finishes, so it must not delete
    // itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(account);
    // A job may finish inside start(); quitting a loop that is not yet running has no effect, so
    // without this flag exec() would then wait forever.
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&finished, &loop]() {
        finished = true;
        loop.quit();
    });
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // True only says that the job ran; whether it succeeded is in job.error().
    return true;
}

SCredentialResult Outcome(const QKeychain::Job &job, const QString &secret = QString())
{
    switch (job.error()) {
    case QKeychain::NoError:
        return SCredentialResult::Success(secret);
    case QKeychain::EntryNotFound:
        return SCredentialResult::Missing();
    default:
        return SCredentialResult::Failure(job.errorString());
    }
}

} // namespace

SCredentialResult CKeychainCredentialStore::Write(const QString &service, const QString &account,
                                                  const QString &secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setTextData(secret);
    QString error;
    if (!RunJob(job, account, &error))
        return SCredentialResult::Failure(error);
    // The secret is left out, so a successful write returns none.
    const SCredentialResult result = Outcome(job);
    // A write that reports a missing entry did not store anything.
    if (result.Status == SCredentialResult::NotFound)
        return SCredentialResult::Failure(job.errorString());
    return result;
}

SCredentialResult CKeychainCredentialStore::Read(const QString &service, const QString &account)
{
    QKeychain::ReadPasswordJob job(service);
    QString error;
    if (!RunJob(job, account, &error))
        return SCredentialResult::Failure(error);
    // The text is taken only from a job that succeeded.
    return Outcome(job, job.error() == QKeychain::NoError ? job.textData() : QString());
}

SCredentialResult CKeychainCredentialStore::Remove(const QString &service, const QString &account)
{
    QKeychain::DeletePasswordJob job(service);
    QString error;
    if (!RunJob(job, account, &error))
        return SCredentialResult::Failure(error);
    const SCredentialResult result = Outcome(job);
    // Removing an absent entry counts as success, so callers can clear an account without first
    // checking it.
    if (result.Status == SCredentialResult::NotFound)
        return SCredentialResult::Success();
    return result;
}
