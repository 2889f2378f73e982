/*
 * Keeps credential changes in a map keyed by service and account, where a later change to the same
 * key replaces the earlier one, and replays them into the target on Commit. Reads look in the map
 * first and turn to the target only for keys without a held change.
 */
#include "gui/preferences/CPendingCredentialStore.h"

SCredentialResult CPendingCredentialStore::Write(const QString &service, const QString &account,
                                                 const QString &secret)
{
    m_Pending.insert({service, account}, secret);
    return SCredentialResult::Success();
}

SCredentialResult CPendingCredentialStore::Read(const QString &service, const QString &account)
{
    const auto held = m_Pending.constFind({service, account});
    // A held removal answers Missing without asking the target, so a secret removed here does not
    // reappear before Commit.
    if (held != m_Pending.constEnd())
        return held->has_value() ? SCredentialResult::Success(**held) : SCredentialResult::Missing();
    return m_pTarget ? m_pTarget->Read(service, account) : SCredentialResult::Missing();
}

SCredentialResult CPendingCredentialStore::Remove(const QString &service, const QString &account)
{
    m_Pending.insert({service, account}, std::nullopt);
    return SCredentialResult::Success();
}

bool CPendingCredentialStore::Commit()
{
    bool ok = true;
    for (auto entry = m_Pending.constBegin(); entry != m_Pending.constEnd(); ++entry) {
        if (!m_pTarget)
            break;
        const SCredentialResult result = entry.value().has_value()
                                             ? m_pTarget->Write(entry.key().first, entry.key().second, **entry)
                                             : m_pTarget->Remove(entry.key().first, entry.key().second);
        // One failed entry makes the result false, but the entries after it are still passed on.
        ok = ok && result.IsOk();
    }
    m_Pending.clear();
    return ok;
}
