#pragma once

#include "support/io/CPlot3DWriter.h"

#include <QTemporaryDir>

// A temporary folder in which reader tests write their PLOT3D files.
class CPlot3DTestDir
{
public:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the file and returns its path; an empty path when writing failed.
    QString Write(const QString &name, const CPlot3DWriter::SOptions &options,
                  const std::vector<SPlot3DTestBlock> &blocks) const;
    QString WriteBytes(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};
