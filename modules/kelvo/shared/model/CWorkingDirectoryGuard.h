#pragma once

#include <QDir>
#include <QString>

// Makes the working directory of its making current again when it goes.
class CWorkingDirectoryGuard
{
public:
    CWorkingDirectoryGuard() : m_Saved(QDir::currentPath()) {}
    ~CWorkingDirectoryGuard() { QDir::setCurrent(m_Saved); }
    CWorkingDirectoryGuard(const CWorkingDirectoryGuard &) = delete;
    CWorkingDirectoryGuard &operator=(const CWorkingDirectoryGuard &) = delete;

private:
    QString m_Saved;
};
