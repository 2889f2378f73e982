/*
 * Keeps secrets in a map keyed by service and account together, so one account name may hold a
 * different secret per service. Each operation looks at Refusing first and leaves Entries
 * untouched when it is set. A test can switch it between calls: stored entries survive and are
 * readable again once it is cleared.
 */
#pragma once

#include "core/preferences/ICredentialStore.h"

#include <QMap>
#include <QPair>

// Credential store in memory. With Refusing set every operation fails, as a
// locked or missing platform store does.
class CMemoryCredentialStore : public ICredentialStore
{
public:
    SCredentialResult Write(const QString &service, const QString &account, const QString &secret) override
    {
        if (Refusing)
            return SCredentialResult::Failure(QStringLiteral("store refused"));
        // Replaces the secret already stored for the same pair.
        Entries.insert({service, account}, secret);
        return SCredentialResult::Success();
    }

    SCredentialResult Read(const QString &service, const QString &account) override
    {
        if (Refusing)
            return SCredentialResult::Failure(QStringLiteral("store refused"));
        const auto it = Entries.constFind({service, account});
        // An absent entry is reported as Missing, apart from a refusal; a stored empty secret
        // still counts as a success.
        if (it == Entries.constEnd())
            return SCredentialResult::Missing();
        return SCredentialResult::Success(it.value());
    }

    SCredentialResult Remove(const QString &service, const QString &account) override
    {
        if (Refusing)
            return SCredentialResult::Failure(QStringLiteral("store refused"));
        // Removing an absent entry changes nothing and succeeds as well.
        Entries.remove({service, account});
        return SCredentialResult::Success();
    }

    bool Refusing = false;
    QMap<QPair<QString, QString>, QString> Entries;
};
