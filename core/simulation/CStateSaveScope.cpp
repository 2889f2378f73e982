#include "core/simulation/CStateSaveScope.h"

#include <atomic>

namespace
{
std::atomic<quint64> g_LastSave{0};
thread_local int t_Depth = 0;
thread_local quint64 t_Save = 0;
} // namespace

CStateSaveScope::CStateSaveScope()
{
    if (t_Depth++ == 0)
        t_Save = ++g_LastSave;
}

CStateSaveScope::~CStateSaveScope()
{
    if (--t_Depth == 0)
        t_Save = 0;
}

quint64 CStateSaveScope::Current()
{
    return t_Save;
}
