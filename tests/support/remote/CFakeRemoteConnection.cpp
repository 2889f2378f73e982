/*
 * Answers remote jobs from a local directory. Both kinds of job pass through Start, which refuses
 * them, reports at once or waits for the event loop; Report then sends the entries in batches and
 * ends with one finish. The public fields steer this and record what was asked.
 */
#include "CFakeRemoteConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

CFakeRemoteConnection::CFakeRemoteConnection(const QString &root) : m_Root(root) {}

CFakeRemoteConnection::~CFakeRemoteConnection()
{
    // The flag belongs to the test and has to outlive this object.
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

QString CFakeRemoteConnection::LocalPath(const QString &remotePath) const
{
    // Cleaning folds the doubled slash: root "/tmp/r" with "/a/b" gives "/tmp/r/a/b", the same as
    // with "a/b".
    return QDir::cleanPath(m_Root + QLatin1Char('/') + remotePath);
}

bool CFakeRemoteConnection::ConnectToServer(qint64 serverId)
{
    m_ConnectRequests.append(serverId);
    m_bConnected = m_ReachableServers.contains(serverId);
    return m_bConnected;
}

qint64 CFakeRemoteConnection::UploadText(const QByteArray &bytes, const QString &remotePath)
{
    if (!m_bConnected)
        return -1;
    // A pending job blocks the upload, which is then not recorded either.
    if (IsJobPending())
        return -1;
    m_Uploads.append(remotePath);
    // The data goes to a temporary file that replaces the target on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile file(LocalPath(remotePath));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()
               ? 1
               : 0;
}

bool CFakeRemoteConnection::StartPathInfoJob(qint64 jobId, const QString &path)
{
    return Start(jobId, path, false);
}

bool CFakeRemoteConnection::StartListJob(qint64 jobId, const QString &directory)
{
    return Start(jobId, directory, true);
}

bool CFakeRemoteConnection::Start(qint64 jobId, const QString &path, bool list)
{
    if (m_bRefuseJobs)
        return false;
    ++m_nJobsStarted;
    if (m_bReportAtOnce) {
        Report(jobId, path, list);
        return true;
    }
    // With this object as the context, the call is dropped if the connection is destroyed first.
    QTimer::singleShot(0, this, [this, jobId, path, list] {
        if (m_DuringWait) {
            // The copy stays valid even if the hook replaces or clears m_DuringWait while it runs.
            const std::function<void()> hook = m_DuringWait;
            hook();
        }
        Report(jobId, path, list);
    });
    return true;
}

void CFakeRemoteConnection::Report(qint64 jobId, const QString &path, bool list)
{
    const QFileInfo info(LocalPath(path));
    if (!info.exists()) {
        ReportJobFinished(jobId, false, QStringLiteral("No such file"));
        return;
    }
    QVector<SRemoteEntry> entries;
    if (!list) {
        entries.append(SRemoteEntry{info.fileName(), info.isDir()});
    } else {
        const QFileInfoList listed = QDir(info.filePath())
                                         .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System,
                                                        QDir::Name);
        for (const QFileInfo &entry : listed)
            entries.append(SRemoteEntry{entry.fileName(), entry.isDir()});
    }
    // Five entries at two per report come as 2, 2 and 1; no entries means only the finish. The
    // batch size must be above zero, or the loop would not advance.
    for (int first = 0; first < entries.size(); first += m_nEntriesPerReport)
        ReportEntries(jobId, entries.mid(first, m_nEntriesPerReport));
    ReportJobFinished(jobId, true, QString());
}
