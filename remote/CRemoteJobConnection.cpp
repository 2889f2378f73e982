/*
 * Turns remote listing jobs that answer through callbacks into calls that wait for their result.
 * RunWaitedJob resets the shared state, starts the job and runs an event loop; ReportEntries
 * collects names meanwhile, and ReportJobFinished or FailPendingJob ends the wait through
 * FinishJob, which fills the result pack. Only one job can be pending, because the job id, the
 * collected names and the pack are shared. Other events are handled during the wait, so a call
 * made from one of them is refused.
 */
#include "remote/CRemoteJobConnection.h"

#include <QCoreApplication>

namespace
{
const QString kJobInfo = QStringLiteral("JobInfo");
const QString kSuccess = QStringLiteral("Success");
const QString kError = QStringLiteral("Error");
const QString kDirectoryList = QStringLiteral("DirectoryList");
const QString kFileList = QStringLiteral("FileList");
const QString kIsDirectory = QStringLiteral("IsDirectory");
const QString kIsFile = QStringLiteral("IsFile");
const QString kIsExist = QStringLiteral("IsExist");
} // namespace

CRemoteJobConnection::CRemoteJobConnection() = default;

CDataPack CRemoteJobConnection::pathInfo(const QString &path)
{
    // An empty path starts no job and answers with an empty pack, which the three queries below
    // read as false.
    if (path.isEmpty())
        return CDataPack();
    return RunEntryJob(QStringLiteral("pathInfo"),
                       [this, path](qint64 jobId) { return StartPathInfoJob(jobId, path); });
}

bool CRemoteJobConnection::IsDirectory(const QString &path)
{
    // Each query runs a job of its own, so asking for several properties is cheaper with one
    // pathInfo call.
    return pathInfo(path).GetBool(kIsDirectory, false);
}

bool CRemoteJobConnection::IsFile(const QString &path)
{
    return pathInfo(path).GetBool(kIsFile, false);
}

bool CRemoteJobConnection::IsExist(const QString &path)
{
    return pathInfo(path).GetBool(kIsExist, false);
}

CDataPack CRemoteJobConnection::listDirectory(const QString &directory)
{
    return RunEntryJob(QStringLiteral("listDirectory"),
                       [this, directory](qint64 jobId) { return StartListJob(jobId, directory); });
}

CDataPack CRemoteJobConnection::RunEntryJob(const QString &kind,
                                            const std::function<bool(qint64)> &start)
{
    // Tested here as well as in RunWaitedJob: its refusal leaves m_JobPack untouched, and the
    // result of another job would be returned.
    if (!IsConnected() || IsJobPending())
        return CDataPack();
    RunWaitedJob(kind, start);
    return m_JobPack;
}

bool CRemoteJobConnection::RunWaitedJob(const QString &kind,
                                        const std::function<bool(qint64)> &start)
{
    if (!IsConnected() || IsJobPending())
        return false;
    m_bDone = false;
    m_CollectedDirectories.clear();
    m_CollectedFiles.clear();
    m_JobPack.SetString(kJobInfo, kind, QString());
    // The number is set before the start, so reports that arrive while the job is being started
    // already match it.
    m_nCurrentJobId = TakeJobNumber();
    if (!start(m_nCurrentJobId)) {
        // A refused job leaves no result of an earlier job behind.
        FinishJob(false, QString());
        return false;
    }
    // A job that ended while it was being started is not waited for.
    WaitUntilDone(m_WaitLoop, [this] { return m_bDone; });
    return m_JobPack.GetBool(kSuccess, true);
}

void CRemoteJobConnection::WaitUntilDone(QEventLoop &loop, const std::function<bool()> &done)
{
    // The condition decides, not the loop's return: a loop that ends early is simply entered
    // again.
    while (!done()) {
        // Once the application has been told to exit, a local loop returns at
        // once without running: the events are then processed here.
        if (loop.exec() < 0 && !done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void CRemoteJobConnection::ReportEntries(qint64 jobId, const QVector<SRemoteEntry> &entries)
{
    // Late reports of a finished job carry an old number and are dropped.
    if (!IsJobPending() || jobId != m_nCurrentJobId)
        return;
    for (const SRemoteEntry &entry : entries) {
        if (entry.name == QLatin1String(".."))
            continue;
        (entry.isDirectory ? m_CollectedDirectories : m_CollectedFiles).append(entry.name);
    }
}

void CRemoteJobConnection::ReportJobFinished(qint64 jobId, bool success, const QString &errorText)
{
    if (!IsJobPending() || jobId != m_nCurrentJobId)
        return;
    FinishJob(success, errorText);
}

void CRemoteJobConnection::FailPendingJob(const QString &errorText)
{
    // With no job pending this does nothing, so an earlier result is not overwritten.
    if (IsJobPending())
        FinishJob(false, errorText);
}

void CRemoteJobConnection::FinishJob(bool success, const QString &errorText)
{
    // A failed job drops the names collected so far, so no partial list is handed out.
    const QStringList directories = success ? m_CollectedDirectories : QStringList();
    const QStringList files = success ? m_CollectedFiles : QStringList();
    m_JobPack.SetBool(kSuccess, success, true);
    m_JobPack.SetString(kError, errorText, QString());
    m_JobPack.SetStringList(kDirectoryList, directories, QStringList());
    m_JobPack.SetStringList(kFileList, files, QStringList());
    // These flags fit a path query, where one entry describes the path: one directory and no file
    // means a directory. They are set for listings too, where a folder holding a single file would
    // give IsFile.
    m_JobPack.SetBool(kIsDirectory, directories.size() == 1 && files.isEmpty(), false);
    m_JobPack.SetBool(kIsFile, directories.isEmpty() && files.size() == 1, false);
    m_JobPack.SetBool(kIsExist, directories.size() + files.size() == 1, false);
    // The flag is set before quit, which has no effect on a loop not yet running; WaitUntilDone
    // then sees the flag and never enters the loop.
    m_bDone = true;
    m_nCurrentJobId = -1;
    m_WaitLoop.quit();
}
