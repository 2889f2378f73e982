#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A temporary folder in which reader tests write small text fixtures.
class CTextTestDir
{
public:
    QString Root() const { return m_dir.path(); }
    QString Path(const QString &relative) const { return m_dir.filePath(relative); }
    // Writes the bytes to the relative path, creating its folders; returns
    // the absolute path, or an empty one when writing failed.
    QString Write(const QString &relative, const QByteArray &bytes) const;
    // Creates the relative folder and returns its absolute path.
    QString MakeFolder(const QString &relative) const;
    static bool SetModified(const QString &path, const QDateTime &when);
    // The bytes of the file; empty when it cannot be read.
    static QByteArray Read(const QString &path);

private:
    QTemporaryDir m_dir;
};
