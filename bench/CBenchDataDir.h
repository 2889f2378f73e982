#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The folder the benchmarks write their generated inputs to. When the
// environment variable MORVA_BENCH_DATA names a folder, the inputs are written
// there and kept, so that another program can be timed on the same files;
// otherwise they go to a temporary folder removed at exit.
class CBenchDataDir
{
public:
    CBenchDataDir()
    {
        const QString kept = qEnvironmentVariable("MORVA_BENCH_DATA");
        if (!kept.isEmpty() && QDir().mkpath(kept)) {
            m_Path = QDir(kept).absolutePath();
            return;
        }
        m_pTemporary = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/morva-bench-XXXXXX"));
        m_Path = m_pTemporary->path();
    }

    QString filePath(const QString &name) const { return QDir(m_Path).filePath(name); }
    const QString &path() const { return m_Path; }

private:
    std::unique_ptr<QTemporaryDir> m_pTemporary;
    QString m_Path;
};
