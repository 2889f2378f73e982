/*
 * Puts a file made from bases or from raw bytes into the temporary folder and hands back its path;
 * a failed write marks the test as failed but does not stop it, so the path is returned either
 * way.
 */
#include "support/io/CCgnsTestDir.h"

#include <QFile>

#include <gtest/gtest.h>

QString CCgnsTestDir::Write(const QString &name, const std::vector<CCgnsWriter::SBase> &bases) const
{
    const QString path = Path(name);
    EXPECT_TRUE(CCgnsWriter::Write(path, bases)) << path.toStdString();
    return path;
}

QString CCgnsTestDir::WriteBytes(const QString &name, const QByteArray &bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    return path;
}
