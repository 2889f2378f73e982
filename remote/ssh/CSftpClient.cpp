#include "remote/ssh/CSftpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <fcntl.h>

namespace
{
constexpr qint64 kChunkSize = 32 * 1024;
// Deeper remote trees are refused rather than followed.
constexpr int kMaxTreeDepth = 64;

QString SftpErrorText(int code)
{
    switch (code) {
    case SSH_FX_EOF:
        return QStringLiteral("End of file");
    case SSH_FX_NO_SUCH_FILE:
    case SSH_FX_NO_SUCH_PATH:
        return QStringLiteral("No such file");
    case SSH_FX_PERMISSION_DENIED:
        return QStringLiteral("Permission denied");
    case SSH_FX_BAD_MESSAGE:
        return QStringLiteral("Bad message");
    case SSH_FX_NO_CONNECTION:
    case SSH_FX_CONNECTION_LOST:
        return QStringLiteral("Connection lost");
    case SSH_FX_OP_UNSUPPORTED:
        return QStringLiteral("Operation unsupported");
    case SSH_FX_FILE_ALREADY_EXISTS:
        return QStringLiteral("File already exists");
    default:
        return QStringLiteral("Failure");
    }
}

QByteArray Remote(const QString &path)
{
    return path.toUtf8();
}

// A name a server reports that stays inside its directory.
bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString LastPart(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QStringLiteral("/") : parts.last();
}

QString Join(const QString &directory, const QString &name)
{
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}
} // namespace

CSftpClient::~CSftpClient()
{
    if (m_pSftp)
        sftp_free(m_pSftp);
}

bool CSftpClient::Open(ssh_session session, QString &error)
{
    m_pSession = session;
    m_pSftp = sftp_new(session);
    if (!m_pSftp || sftp_init(m_pSftp) != SSH_OK) {
        error = QString("The server's file channel could not be opened: %1")
                    .arg(QString::fromUtf8(ssh_get_error(session)));
        return false;
    }
    if (char *home = sftp_canonicalize_path(m_pSftp, ".")) {
        m_Home = QString::fromUtf8(home);
        ssh_string_free_char(home);
    }
    return true;
}

CSftpClient::SResult CSftpClient::Failure(const QString &what, const QString &path) const
{
    SResult result;
    result.success = false;
    const int code = m_pSftp ? sftp_get_error(m_pSftp) : SSH_FX_NO_CONNECTION;
    QString reason = SftpErrorText(code);
    if (code == SSH_FX_OK || code == SSH_FX_NO_CONNECTION || code == SSH_FX_CONNECTION_LOST)
        reason = QString::fromUtf8(ssh_get_error(m_pSession));
    result.error = QString("%1 %2: %3").arg(what, path, reason);
    return result;
}

CSftpClient::SResult CSftpClient::Stat(const QString &path)
{
    sftp_attributes attributes = sftp_stat(m_pSftp, Remote(path).constData());
    if (!attributes)
        return Failure(QStringLiteral("Could not find"), path);
    SResult result;
    result.entries.append({LastPart(path), attributes->type == SSH_FILEXFER_TYPE_DIRECTORY});
    sftp_attributes_free(attributes);
    return result;
}

CSftpClient::SResult CSftpClient::List(const QString &directory)
{
    sftp_dir dir = sftp_opendir(m_pSftp, Remote(directory).constData());
    if (!dir)
        return Failure(QStringLiteral("Could not list"), directory);
    SResult result;
    while (sftp_attributes attributes = sftp_readdir(m_pSftp, dir)) {
        result.entries.append({QString::fromUtf8(attributes->name),
                               attributes->type == SSH_FILEXFER_TYPE_DIRECTORY});
        sftp_attributes_free(attributes);
    }
    if (!sftp_dir_eof(dir))
        result = Failure(QStringLiteral("Could not list"), directory);
    sftp_closedir(dir);
    return result;
}

CSftpClient::SResult CSftpClient::MakeDirectory(const QString &path)
{
    if (sftp_mkdir(m_pSftp, Remote(path).constData(), 0755) != SSH_OK)
        return Failure(QStringLiteral("Could not create the directory"), path);
    return SResult();
}

CSftpClient::SResult CSftpClient::RemoveDirectory(const QString &path)
{
    if (sftp_rmdir(m_pSftp, Remote(path).constData()) != SSH_OK)
        return Failure(QStringLiteral("Could not remove the directory"), path);
    return SResult();
}

CSftpClient::SResult CSftpClient::CreateFile(const QString &path)
{
    return UploadBytes(QByteArray(), path);
}

CSftpClient::SResult CSftpClient::RemoveFile(const QString &path)
{
    if (sftp_unlink(m_pSftp, Remote(path).constData()) != SSH_OK)
        return Failure(QStringLiteral("Could not remove"), path);
    return SResult();
}

CSftpClient::SResult CSftpClient::Rename(const QString &oldPath, const QString &newPath)
{
    if (sftp_rename(m_pSftp, Remote(oldPath).constData(), Remote(newPath).constData()) != SSH_OK)
        return Failure(QStringLiteral("Could not rename"), oldPath);
    return SResult();
}

CSftpClient::SResult CSftpClient::UploadBytes(const QByteArray &bytes, const QString &remotePath)
{
    sftp_file file = sftp_open(m_pSftp, Remote(remotePath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!file)
        return Failure(QStringLiteral("Could not create"), remotePath);
    SResult result;
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 length = std::min(kChunkSize, qint64(bytes.size()) - done);
        const ssize_t written = sftp_write(file, bytes.constData() + done, size_t(length));
        if (written <= 0) {
            result = Failure(QStringLiteral("Could not write"), remotePath);
            break;
        }
        done += written;
    }
    if (sftp_close(file) != SSH_OK && result.success)
        result = Failure(QStringLiteral("Could not write"), remotePath);
    return result;
}

CSftpClient::SResult CSftpClient::Upload(const QString &localPath, const QString &remotePath)
{
    QFile local(localPath);
    if (!local.open(QIODevice::ReadOnly)) {
        SResult result;
        result.success = false;
        result.error = QString("Could not read %1").arg(localPath);
        return result;
    }
    sftp_file file = sftp_open(m_pSftp, Remote(remotePath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!file)
        return Failure(QStringLiteral("Could not create"), remotePath);
    SResult result;
    QByteArray chunk;
    while (!local.atEnd()) {
        chunk = local.read(kChunkSize);
        if (chunk.isEmpty()) {
            result.success = false;
            result.error = QString("Could not read %1").arg(localPath);
            break;
        }
        qint64 done = 0;
        while (done < chunk.size()) {
            const ssize_t written = sftp_write(file, chunk.constData() + done, size_t(chunk.size() - done));
            if (written <= 0)
                break;
            done += written;
        }
        if (done < chunk.size()) {
            result = Failure(QStringLiteral("Could not write"), remotePath);
            break;
        }
    }
    if (sftp_close(file) != SSH_OK && result.success)
        result = Failure(QStringLiteral("Could not write"), remotePath);
    return result;
}

CSftpClient::SResult CSftpClient::Download(const QString &remotePath, const QString &localPath)
{
    sftp_file file = sftp_open(m_pSftp, Remote(remotePath).constData(), O_RDONLY, 0);
    if (!file)
        return Failure(QStringLiteral("Could not open"), remotePath);
    SResult result;
    QSaveFile local(localPath);
    if (!local.open(QIODevice::WriteOnly)) {
        sftp_close(file);
        result.success = false;
        result.error = QString("Could not write %1").arg(localPath);
        return result;
    }
    QByteArray chunk(int(kChunkSize), Qt::Uninitialized);
    for (;;) {
        const ssize_t read = sftp_read(file, chunk.data(), size_t(chunk.size()));
        if (read == 0)
            break;
        if (read < 0) {
            result = Failure(QStringLiteral("Could not read"), remotePath);
            break;
        }
        if (local.write(chunk.constData(), read) != read) {
            result.success = false;
            result.error = QString("Could not write %1").arg(localPath);
            break;
        }
    }
    sftp_close(file);
    if (!result.success) {
        local.cancelWriting();
        return result;
    }
    if (!local.commit()) {
        result.success = false;
        result.error = QString("Could not write %1").arg(localPath);
    }
    return result;
}

bool CSftpClient::MakeDirectoryIfMissing(const QString &path, SResult &result)
{
    sftp_attributes attributes = sftp_stat(m_pSftp, Remote(path).constData());
    if (attributes) {
        const bool isDirectory = attributes->type == SSH_FILEXFER_TYPE_DIRECTORY;
        sftp_attributes_free(attributes);
        if (!isDirectory) {
            result.success = false;
            result.error = QString("%1 is a file, not a directory").arg(path);
        }
        return isDirectory;
    }
    result = MakeDirectory(path);
    return result.success;
}

CSftpClient::SResult CSftpClient::UploadDirectory(const QString &localDirectory, const QString &remoteParent)
{
    SResult result;
    const QFileInfo info(localDirectory);
    if (!info.isDir()) {
        result.success = false;
        result.error = QString("%1 is not a directory").arg(localDirectory);
        return result;
    }
    const QString remoteDirectory = Join(remoteParent, info.fileName());
    if (MakeDirectoryIfMissing(remoteDirectory, result))
        UploadTree(info.absoluteFilePath(), remoteDirectory, result);
    return result;
}

bool CSftpClient::UploadTree(const QString &localDirectory, const QString &remoteDirectory, SResult &result)
{
    // Links are not followed, so a link cannot make the walk endless.
    const QFileInfoList entries =
        QDir(localDirectory).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden |
                                           QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString remotePath = Join(remoteDirectory, entry.fileName());
        if (entry.isDir()) {
            if (!MakeDirectoryIfMissing(remotePath, result) ||
                !UploadTree(entry.absoluteFilePath(), remotePath, result))
                return false;
        } else {
            result = Upload(entry.absoluteFilePath(), remotePath);
            if (!result.success)
                return false;
        }
    }
    return true;
}

CSftpClient::SResult CSftpClient::DownloadDirectory(const QString &remoteDirectory, const QString &localDirectory)
{
    SResult result;
    DownloadTree(remoteDirectory, localDirectory, result, 0);
    return result;
}

bool CSftpClient::DownloadTree(const QString &remoteDirectory, const QString &localDirectory, SResult &result,
                               int depth)
{
    if (depth > kMaxTreeDepth) {
        result.success = false;
        result.error = QString("%1 lies too deep").arg(remoteDirectory);
        return false;
    }
    if (!QDir().mkpath(localDirectory)) {
        result.success = false;
        result.error = QString("Could not create %1").arg(localDirectory);
        return false;
    }
    sftp_dir dir = sftp_opendir(m_pSftp, Remote(remoteDirectory).constData());
    if (!dir) {
        result = Failure(QStringLiteral("Could not list"), remoteDirectory);
        return false;
    }
    QVector<SEntry> entries;
    while (sftp_attributes attributes = sftp_readdir(m_pSftp, dir)) {
        const QString name = QString::fromUtf8(attributes->name);
        // Links and special files are left where they are.
        if (IsPlainName(name) && (attributes->type == SSH_FILEXFER_TYPE_DIRECTORY ||
                                  attributes->type == SSH_FILEXFER_TYPE_REGULAR))
            entries.append({name, attributes->type == SSH_FILEXFER_TYPE_DIRECTORY});
        sftp_attributes_free(attributes);
    }
    const bool complete = sftp_dir_eof(dir);
    sftp_closedir(dir);
    if (!complete) {
        result = Failure(QStringLiteral("Could not list"), remoteDirectory);
        return false;
    }
    for (const SEntry &entry : entries) {
        const QString remotePath = Join(remoteDirectory, entry.name);
        const QString localPath = localDirectory + QLatin1Char('/') + entry.name;
        if (entry.isDirectory) {
            if (!DownloadTree(remotePath, localPath, result, depth + 1))
                return false;
        } else {
            result = Download(remotePath, localPath);
            if (!result.success)
                return false;
        }
    }
    return true;
}
