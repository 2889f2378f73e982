/*
 * Links the live collectors of a thread into a stack through m_pOuter, whose top keeps the first
 * non-empty reason noted.
 */
#include "io/cgns/zones/CCgnsReadRefusal.h"

namespace {

thread_local CCgnsReadRefusal *t_pCollecting = nullptr;

} // namespace

CCgnsReadRefusal::CCgnsReadRefusal() : m_pOuter(t_pCollecting)
{
    t_pCollecting = this;
}

CCgnsReadRefusal::~CCgnsReadRefusal()
{
    t_pCollecting = m_pOuter;
}

void CCgnsReadRefusal::Note(const QString &reason)
{
    if (t_pCollecting != nullptr && t_pCollecting->m_Reason.isEmpty())
        t_pCollecting->m_Reason = reason;
}
