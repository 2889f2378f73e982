/*
 * Gives each input its own numbered folder inside one temporary folder that the whole process
 * shares. The destructor deletes the numbered folder with its contents and then clears the file
 * caches.
 */
#include "CFuzzInputDir.h"

#include "FuzzEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir &RunFolder()
{
    // Removed when the run ends normally.
    static QTemporaryDir folder;
    return folder;
}

} // namespace

CFuzzInputDir::CFuzzInputDir()
{
    // Counts up for the whole process and is never reset: the first folder is input1, the next
    // input2.
    static qint64 serial = 0;
    m_path = RunFolder().filePath(QStringLiteral("input%1").arg(++serial));
    FuzzCheck(QDir().mkpath(m_path), "cannot create the input folder");
}

CFuzzInputDir::~CFuzzInputDir()
{
    QDir(m_path).removeRecursively();
    ForgetCachedFiles();
}

QString CFuzzInputDir::Path(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

QString CFuzzInputDir::Write(const QString &name, const QByteArray &bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    FuzzCheck(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "cannot write the input file");
    return path;
}
