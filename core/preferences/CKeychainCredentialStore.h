#pragma once

#include "core/preferences/ICredentialStore.h"

// The platform credential store reached through QtKeychain (the Secret
// Service over D-Bus on Linux). The clear-text fallback stays off: without a
// credential store every operation fails. Each call waits for its job in a
// local event loop, so it needs an application object.
class CKeychainCredentialStore : public ICredentialStore
{
public:
    SCredentialResult Write(const QString &service, const QString &account, const QString &secret) override;
    SCredentialResult Read(const QString &service, const QString &account) override;
    SCredentialResult Remove(const QString &service, const QString &account) override;
};
