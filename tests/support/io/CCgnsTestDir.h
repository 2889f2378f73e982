#pragma once

#include "support/io/CCgnsWriter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder in which reader tests write their CGNS files.
class CCgnsTestDir
{
public:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the bases and returns the path; the test fails when the file
    // cannot be written.
    QString Write(const QString &name, const std::vector<CCgnsWriter::SBase> &bases) const;
    QString WriteBytes(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};
