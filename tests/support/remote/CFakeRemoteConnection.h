#pragma once

#include "remote/CRemoteJobConnection.h"

#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>

// A remote server for the tests whose file system is a local directory: the
// remote path "/a/b" is "<root>/a/b". File-information and listing jobs
// report from that directory, on the next turn of the event loop unless
// asked to report at once; uploads of text write the mapped file.
class CFakeRemoteConnection : public CRemoteJobConnection
{
    Q_OBJECT

public:
    explicit CFakeRemoteConnection(const QString &root);
    ~CFakeRemoteConnection() override;

    QString LocalPath(const QString &remotePath) const;

    bool ConnectToServer(qint64 serverId) override;
    bool ConnectWithPassword(const QString &, qint64, const QString &, const QString &) override
    {
        return false;
    }
    bool ConnectWithKeyFile(const QString &, qint64, const QString &, const QString &) override
    {
        return false;
    }
    void Disconnect() override { m_bConnected = false; }
    bool IsConnected() const override { return m_bConnected; }

    bool createDirectory(const QString &, bool) override { return false; }
    bool removeDirectory(const QString &) override { return false; }
    qint64 uploadDirectory(const QString &, const QString &, bool) override { return -1; }
    qint64 downloadDirectory(const QString &, const QString &, bool) override { return -1; }
    bool createFile(const QString &) override { return false; }
    bool removeFile(const QString &) override { return false; }
    qint64 uploadFile(const QString &, const QString &, bool) override { return -1; }
    // Writes the mapped file; 0 when it cannot, -1 when not connected.
    qint64 UploadText(const QByteArray &bytes, const QString &remotePath) override;
    qint64 downloadFile(const QString &, const QString &, bool) override { return -1; }
    bool RenamePath(const QString &, const QString &) override { return false; }
    qint64 RunCommand(const QByteArray &, bool) override { return -1; }
    QByteArray TakeStandardOutput(qint64) override { return QByteArray(); }
    QByteArray TakeStandardError(qint64) override { return QByteArray(); }
    bool TerminateRun(qint64) override { return true; }
    qint64 RunDetachedCommand(const QByteArray &) override { return -1; }
    bool ResumeRun(qint64) override { return false; }
    qint64 GetRunProcessId(qint64) const override { return -1; }

    // The servers a connect reaches, and every server a connect was asked for.
    QSet<qint64> m_ReachableServers;
    QVector<qint64> m_ConnectRequests;
    bool m_bConnected = false;
    // Jobs report while they are started instead of from the event loop.
    bool m_bReportAtOnce = false;
    // The channel refuses every job.
    bool m_bRefuseJobs = false;
    // Each job's entries come in reports of this many entries.
    int m_nEntriesPerReport = 1000;
    // Runs while a job waits, before it reports.
    std::function<void()> m_DuringWait;
    // The number of jobs handed to the channel and the remote paths uploaded.
    int m_nJobsStarted = 0;
    QStringList m_Uploads;
    // Set when the object is destroyed.
    bool *m_pDestroyed = nullptr;

    // Reports a job's end with the given number, as a channel would for a
    // job that is not (or no longer) the pending one.
    void ReportStrayFinish(qint64 jobId) { ReportJobFinished(jobId, true, QString()); }

protected:
    bool StartPathInfoJob(qint64 jobId, const QString &path) override;
    bool StartListJob(qint64 jobId, const QString &directory) override;

private:
    bool Start(qint64 jobId, const QString &path, bool list);
    void Report(qint64 jobId, const QString &path, bool list);

    QString m_Root;
};
