/*
 * The constructor reads the stored debug level before overwriting it, and the destructor writes
 * that value back, so nested scopes unwind in order.
 */
#include "support/core/CScopedDebugLevel.h"

#include "core/preferences/CPreferences.h"

CScopedDebugLevel::CScopedDebugLevel(qint64 level)
    : m_previous(CPreferences::Instance().Get(PreferenceKey::DebugLevel))
{
    CPreferences::Instance().Set(PreferenceKey::DebugLevel, level);
}

CScopedDebugLevel::~CScopedDebugLevel()
{
    CPreferences::Instance().Set(PreferenceKey::DebugLevel, m_previous);
}
