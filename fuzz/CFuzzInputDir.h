#pragma once

#include <QByteArray>
#include <QString>

// A fresh folder for one input, below the run's private temporary folder,
// removed with everything in it (and forgotten by the readers' caches) when
// the object goes. Each input gets a new folder name, so no cache keyed by
// path sees an earlier input's file.
class CFuzzInputDir
{
public:
    CFuzzInputDir();
    ~CFuzzInputDir();
    CFuzzInputDir(const CFuzzInputDir &) = delete;
    CFuzzInputDir &operator=(const CFuzzInputDir &) = delete;

    QString Path(const QString &name) const;
    // Writes the bytes to the named file of the folder; returns its path.
    QString Write(const QString &name, const QByteArray &bytes) const;

private:
    QString m_path;
};
