/*
 * Gives each outermost scope on a thread a fresh number, which nested scopes share, and runs the
 * callback that the innermost living CLooks set on that thread.
 */
#include "core/simulation/CStateSaveScope.h"

#include <atomic>
#include <utility>

namespace
{
std::atomic<quint64> g_LastSave{0};
thread_local int t_Depth = 0;
thread_local quint64 t_Save = 0;
thread_local const std::function<void()> *t_pLook = nullptr;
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

void CStateSaveScope::Look()
{
    if (t_pLook)
        (*t_pLook)();
}

CStateSaveScope::CLooks::CLooks(std::function<void()> look) : m_Look(std::move(look)), m_pBefore(t_pLook)
{
    t_pLook = &m_Look;
}

CStateSaveScope::CLooks::~CLooks()
{
    // Relies on CLooks objects ending in reverse order of creation.
    t_pLook = m_pBefore;
}
