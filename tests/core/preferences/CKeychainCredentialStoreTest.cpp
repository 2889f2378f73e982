/*
 * Checks the keychain credential store against a real secret service that is started privately for
 * the tests. The tests write, read and remove entries keyed by service and account, and look at
 * the returned status, secret or error. The fixture notes the accounts handed out by Account() and
 * removes them after the test, so that they do not carry over to the next one.
 */
#include "core/preferences/CKeychainCredentialStore.h"

#include "support/core/PrivateSecretService.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString Service = QStringLiteral("MORVA-test/credentials");

class KeychainCredentialStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString failure = StartPrivateSecretService();
        if (!failure.isEmpty())
            GTEST_SKIP() << "No secret service for the test: " << failure.toStdString();
    }

    // GoogleTest calls this even after a skip in SetUp; Used is then empty and the store is not
    // touched.
    void TearDown() override
    {
        for (const QString &account : Used)
            Store.Remove(Service, account);
    }

    QString Account(const QString &name)
    {
        // Noted before the caller writes anything, so a failed assertion later in the test still
        // leads to removal.
        Used << name;
        return name;
    }

    CKeychainCredentialStore Store;
    QStringList Used;
};

TEST_F(KeychainCredentialStoreTest, SecretsRoundTripThroughTheService)
{
    const QString secrets[] = {QStringLiteral("s3cret"), QStringLiteral("pässwörd ✓ with spaces"),
                               QStringLiteral("a;b=c\\n\"quoted\"")};
    for (const QString &secret : secrets) {
        SCOPED_TRACE(secret.toStdString());
        // The same account serves all three passes, so the second and third writes must replace an
        // existing secret.
        const QString account = Account(QStringLiteral("Remote.7"));
        ASSERT_TRUE(Store.Write(Service, account, secret).IsOk());
        const SCredentialResult read = Store.Read(Service, account);
        ASSERT_TRUE(read.IsOk()) << read.Error.toStdString();
        EXPECT_EQ(read.Secret, secret);
    }
}

TEST_F(KeychainCredentialStoreTest, MissingEntryIsNotFoundAndRemovingItSucceeds)
{
    const QString account = Account(QStringLiteral("Remote.404"));
    EXPECT_EQ(Store.Read(Service, account).Status, SCredentialResult::NotFound);
    EXPECT_TRUE(Store.Remove(Service, account).IsOk());
}

TEST_F(KeychainCredentialStoreTest, RemoveDeletesOnlyItsOwnEntry)
{
    const QString first = Account(QStringLiteral("Remote.1"));
    const QString second = Account(QStringLiteral("Remote.2"));
    const QString otherService = QStringLiteral("MORVA-test/other");
    ASSERT_TRUE(Store.Write(Service, first, QStringLiteral("one")).IsOk());
    ASSERT_TRUE(Store.Write(Service, second, QStringLiteral("two")).IsOk());
    ASSERT_TRUE(Store.Write(otherService, first, QStringLiteral("elsewhere")).IsOk());

    ASSERT_TRUE(Store.Remove(Service, first).IsOk());

    EXPECT_EQ(Store.Read(Service, first).Status, SCredentialResult::NotFound);
    EXPECT_EQ(Store.Read(Service, second).Secret, QStringLiteral("two"));
    EXPECT_EQ(Store.Read(otherService, first).Secret, QStringLiteral("elsewhere"));
    // TearDown covers only Service, so the entry under the other service is removed here.
    Store.Remove(otherService, first);
}

} // namespace
