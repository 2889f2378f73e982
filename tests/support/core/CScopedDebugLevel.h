#pragma once

#include <QtGlobal>

// Sets "Data.DebugLevel" of the application preferences while it lives and
// puts the previous value back afterwards.
class CScopedDebugLevel
{
public:
    explicit CScopedDebugLevel(qint64 level);
    ~CScopedDebugLevel();
    CScopedDebugLevel(const CScopedDebugLevel &) = delete;
    CScopedDebugLevel &operator=(const CScopedDebugLevel &) = delete;

private:
    qint64 m_previous = 0;
};
