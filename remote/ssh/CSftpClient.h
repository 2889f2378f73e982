#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct sftp_session_struct;
struct ssh_session_struct;

// The SFTP file jobs on one logged-in session, used from one thread at a
// time. Each job answers with its outcome; trees are walked by hand, and
// names a server reports that could leave the tree are skipped.
class CSftpClient
{
public:
    struct SEntry
    {
        QString name;
        bool isDirectory = false;
    };
    struct SResult
    {
        bool success = true;
        QString error;
        QVector<SEntry> entries;
    };

    CSftpClient() = default;
    ~CSftpClient();
    CSftpClient(const CSftpClient &) = delete;
    CSftpClient &operator=(const CSftpClient &) = delete;

    bool Open(ssh_session_struct *session, QString &error);
    // The directory relative paths start from, "/" when the server does
    // not say.
    QString HomeDirectory() const { return m_Home; }

    // One entry for the path, named after its last part.
    SResult Stat(const QString &path);
    // The directory's entries as the server reports them.
    SResult List(const QString &directory);
    SResult MakeDirectory(const QString &path);
    SResult RemoveDirectory(const QString &path);
    // An empty file, replacing one that exists.
    SResult CreateFile(const QString &path);
    SResult RemoveFile(const QString &path);
    SResult Rename(const QString &oldPath, const QString &newPath);
    // The local file to the remote path, replacing what is there.
    SResult Upload(const QString &localPath, const QString &remotePath);
    SResult UploadBytes(const QByteArray &bytes, const QString &remotePath);
    // The remote file to the local path; the local file is replaced only
    // when the whole file arrived.
    SResult Download(const QString &remotePath, const QString &localPath);
    // The local directory, made under the remote parent with its own name.
    SResult UploadDirectory(const QString &localDirectory, const QString &remoteParent);
    // The remote directory's tree into the local directory.
    SResult DownloadDirectory(const QString &remoteDirectory, const QString &localDirectory);

private:
    SResult Failure(const QString &what, const QString &path) const;
    bool MakeDirectoryIfMissing(const QString &path, SResult &result);
    bool UploadTree(const QString &localDirectory, const QString &remoteDirectory, SResult &result);
    bool DownloadTree(const QString &remoteDirectory, const QString &localDirectory, SResult &result,
                      int depth);

    ssh_session_struct *m_pSession = nullptr;
    sftp_session_struct *m_pSftp = nullptr;
    QString m_Home = QStringLiteral("/");
};
