/*
 * Creates, reads and redates files for reader tests. Write and MakeFolder resolve their path
 * against the temporary folder, while Read and SetModified take the path as it is given.
 */
#include "support/io/CTextTestDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString CTextTestDir::Write(const QString &relative, const QByteArray &bytes) const
{
    const QString path = Path(relative);
    // QFile creates no folders, so they must exist before the file is opened.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return QFileInfo(path).absoluteFilePath();
}

QByteArray CTextTestDir::Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString CTextTestDir::MakeFolder(const QString &relative) const
{
    const QString path = Path(relative);
    return QDir().mkpath(path) ? QFileInfo(path).absoluteFilePath() : QString();
}

bool CTextTestDir::SetModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    // ReadWrite keeps the contents, where WriteOnly would empty the file; a missing file is
    // created.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}
