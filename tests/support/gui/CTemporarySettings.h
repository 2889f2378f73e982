#pragma once

#include "core/preferences/CPreferences.h"
#include "support/core/CMemoryCredentialStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// For its lifetime the settings store lies in a temporary folder of its own
// and the application preferences keep their secrets in memory; afterwards
// the store points back at the test home. Unless kept, the preferences are
// the defaults at both ends.
class CTemporarySettings
{
public:
    enum class Preferences_e
    {
        Reset,
        Keep
    };

    explicit CTemporarySettings(Preferences_e preferences = Preferences_e::Reset)
        : m_eMode(preferences), m_pPreviousStore(CPreferences::Instance().GetCredentialStore())
    {
        PointAt(m_Folder.path());
        if (m_eMode == Preferences_e::Reset)
            ResetPreferences();
        CPreferences::Instance().SetCredentialStore(m_pSecrets);
    }
    ~CTemporarySettings()
    {
        if (m_eMode == Preferences_e::Reset)
            ResetPreferences();
        CPreferences::Instance().SetCredentialStore(m_pPreviousStore);
        PointAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    CTemporarySettings(const CTemporarySettings &) = delete;
    CTemporarySettings &operator=(const CTemporarySettings &) = delete;

    // The file the application's store writes.
    QString StoreFile() const
    {
        return m_Folder.filePath(CPreferences::SettingsOrganisation() + "/" + CPreferences::SettingsApplication() +
                                 ".conf");
    }
    static QSettings Store()
    {
        return QSettings(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    }
    CMemoryCredentialStore &Secrets() { return *m_pSecrets; }

    static void ResetPreferences()
    {
        const CPreferences defaults;
        CPreferences::Instance().CopyFrom(defaults);
    }

private:
    static void PointAt(const QString &folder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    const Preferences_e m_eMode;
    QTemporaryDir m_Folder;
    std::shared_ptr<CMemoryCredentialStore> m_pSecrets = std::make_shared<CMemoryCredentialStore>();
    std::shared_ptr<ICredentialStore> m_pPreviousStore;
};
