#pragma once

#include <QString>

// Outcome of one credential store operation. Messages never hold the secret.
struct SCredentialResult
{
    enum EStatus
    {
        Ok,
        NotFound,
        Failed
    };

    EStatus Status = Ok;
    QString Secret;
    QString Error;

    bool IsOk() const { return Status == Ok; }
    static SCredentialResult Success(const QString &secret = QString()) { return {Ok, secret, QString()}; }
    static SCredentialResult Missing() { return {NotFound, QString(), QString()}; }
    static SCredentialResult Failure(const QString &error) { return {Failed, QString(), error}; }
};

// Secrets kept by the operating system, one entry per service and account.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;

    virtual SCredentialResult Write(const QString &service, const QString &account, const QString &secret) = 0;
    // Ok with the secret, NotFound when there is no entry, or Failed.
    virtual SCredentialResult Read(const QString &service, const QString &account) = 0;
    // Removing an entry that does not exist succeeds.
    virtual SCredentialResult Remove(const QString &service, const QString &account) = 0;
};
