#pragma once

#include "core/preferences/ICredentialStore.h"

#include <QMap>
#include <QPair>

#include <memory>
#include <optional>

// Holds the secrets written and removed through it in memory and reads the
// others from the target store; Commit passes the held changes on.
class CPendingCredentialStore : public ICredentialStore
{
public:
    explicit CPendingCredentialStore(std::shared_ptr<ICredentialStore> target) : m_pTarget(std::move(target)) {}

    SCredentialResult Write(const QString &service, const QString &account, const QString &secret) override;
    SCredentialResult Read(const QString &service, const QString &account) override;
    SCredentialResult Remove(const QString &service, const QString &account) override;

    // Writes and removes the held changes in the target; false when one failed.
    bool Commit();

private:
    std::shared_ptr<ICredentialStore> m_pTarget;
    // An empty optional stands for a removal.
    QMap<QPair<QString, QString>, std::optional<QString>> m_Pending;
};
