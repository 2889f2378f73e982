#pragma once

#include "core/remote/IRemoteConnection.h"

#include <QEventLoop>
#include <QStringList>
#include <QVector>

#include <functional>

// The part of a remote connection that does not depend on its transport:
// the waited file job with its job pack, the entries a job collects, and the
// path queries and directory listings built on them. A transport starts
// each job on its file channel and reports the entries and the end of the
// job back; the caller waits in a local event loop meanwhile, and a second
// job asked for from within that wait is refused at once.
class CRemoteJobConnection : public IRemoteConnection
{
    Q_OBJECT

public:
    CRemoteJobConnection();

    CDataPack pathInfo(const QString &path) override;
    bool IsDirectory(const QString &path) override;
    bool IsFile(const QString &path) override;
    bool IsExist(const QString &path) override;
    CDataPack listDirectory(const QString &directory) override;

    bool IsJobPending() const { return m_nCurrentJobId != -1; }

protected:
    // One entry a job reports: its name and whether it is a directory
    // (links and every other kind count as files).
    struct SRemoteEntry
    {
        QString name;
        bool isDirectory = false;
    };

    // The transport's channel operations: hand the job with its number (1
    // upward per connection object) to the channel; false when the channel
    // refuses it. The transport then calls ReportEntries and
    // ReportJobFinished with that number, at once or later from the event
    // loop.
    virtual bool StartPathInfoJob(qint64 jobId, const QString &path) = 0;
    virtual bool StartListJob(qint64 jobId, const QString &directory) = 0;

    // Entries of the pending job; ".." is skipped, every other name kept in
    // the order reported. Reports for another job number are ignored.
    void ReportEntries(qint64 jobId, const QVector<SRemoteEntry> &entries);
    // Ends the pending job: its result goes to the job pack and the wait
    // ends. After an error both lists and all three flags are empty.
    void ReportJobFinished(qint64 jobId, bool success, const QString &errorText);
    // Ends a pending job as failed, for a channel or connection that broke.
    void FailPendingJob(const QString &errorText);

    // Runs a waited job of the kind: false when refused or when it failed.
    // The result is in the job pack.
    bool RunWaitedJob(const QString &kind, const std::function<bool(qint64)> &start);
    const CDataPack &JobPack() const { return m_JobPack; }
    // Runs the loop until done, also after the application was told to
    // exit (when a loop's exec returns at once); the loop's quit wakes it.
    static void WaitUntilDone(QEventLoop &loop, const std::function<bool()> &done);
    // A job number for a job that is not waited for, from the same count.
    qint64 TakeJobNumber() { return ++m_nLastJobId; }

private:
    void FinishJob(bool success, const QString &errorText);
    // The job pack after a job that collects entries, or an empty pack when
    // the job is refused before it starts.
    CDataPack RunEntryJob(const QString &kind, const std::function<bool(qint64)> &start);

    qint64 m_nLastJobId = 0;
    qint64 m_nCurrentJobId = -1;
    bool m_bDone = false;
    CDataPack m_JobPack;
    QStringList m_CollectedDirectories;
    QStringList m_CollectedFiles;
    QEventLoop m_WaitLoop;
};
