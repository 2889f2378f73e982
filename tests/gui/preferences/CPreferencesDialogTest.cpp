#include "gui/preferences/CPreferencesDialog.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteServerEditor.h"

#include "support/gui/CShellTestModule.h"
#include "support/gui/CTemporarySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
constexpr qint64 kGigabyte = qint64(1) << 30;
constexpr const char *kSecret = "s3cret-pass";

IModuleInterface *MakePageModule()
{
    auto *module = new CShellTestModule(0, "Frisa", true, false);
    module->m_bHasPage = true;
    return module;
}

// Answers the server editor with a scripted edit while it lives.
class CScriptedServerEditor
{
public:
    explicit CScriptedServerEditor(std::function<bool(SRemoteServerEdit &)> answer)
        : m_Previous(InstallRemoteServerEditor([answer](QWidget *, SRemoteServerEdit &entry) {
              return answer(entry);
          }))
    {
    }
    ~CScriptedServerEditor() { InstallRemoteServerEditor(m_Previous); }

private:
    RemoteServerEditor m_Previous;
};

bool AddWorkstation(SRemoteServerEdit &entry)
{
    entry.server.Name = "workstation";
    entry.server.Host = "127.0.0.1";
    entry.server.Port = 2222;
    entry.server.User = "solver";
    entry.server.AuthenticationType = 0;
    entry.password = kSecret;
    return true;
}

class PreferencesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterModules(m_Registry, {&MakePageModule}); }

    std::unique_ptr<CPreferencesDialog> Open()
    {
        return std::make_unique<CPreferencesDialog>(nullptr, &m_Registry);
    }
    static void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    CShellTestModule *PageModule() { return dynamic_cast<CShellTestModule *>(FindModuleByType(m_Registry, 0)); }
    static bool BytesHold(const QByteArray &bytes, const QString &text)
    {
        QByteArray utf16;
        for (QChar c : text)
            utf16.append('\0').append(char(c.unicode()));
        return bytes.contains(text.toLatin1()) || bytes.contains(utf16);
    }
    // Whether the text appears in the settings file or in any stored value.
    bool StoreHolds(const QString &text) const
    {
        QFile file(m_Settings.StoreFile());
        if (file.open(QIODevice::ReadOnly) && BytesHold(file.readAll(), text))
            return true;
        QSettings store = CTemporarySettings::Store();
        for (const QString &key : store.allKeys()) {
            if (BytesHold(store.value(key).toByteArray(), text))
                return true;
        }
        return false;
    }
    static bool PackHolds(const CPreferences &preferences, const QString &text)
    {
        return BytesHold(preferences.CDataPack::Save(), text);
    }

    CTemporarySettings m_Settings;
    CModuleRegistry m_Registry;
};
} // namespace

TEST_F(PreferencesDialogTest, TheMemoryLimitIsStoredInBytesAndZeroMeansUnlimited)
{
    auto dialog = Open();
    const struct
    {
        int shown;
        qint64 stored; // -1: no entry
        bool warned;
    } cases[] = {{4, 4294967296LL, true}, {100, 107374182400LL, true}, {0, -1, false}};
    for (const auto &c : cases) {
        dialog->m_pMemoryLimitE->setValue(c.shown);
        EXPECT_EQ(dialog->WorkingCopy().GetInt("Data.MemoryLimitByte", -1), c.stored) << c.shown;
        EXPECT_EQ(!dialog->m_pMemoryWarn->isHidden(), c.warned) << c.shown;
    }
    EXPECT_EQ(dialog->m_pMemoryLimitE->text(), "Unlimited");
}

TEST_F(PreferencesDialogTest, AStoredLimitOfOneAndAHalfGigabytesShowsOne)
{
    CPreferences::Instance().Set(PreferenceKey::MemoryLimitByte, kGigabyte + kGigabyte / 2);
    auto dialog = Open();
    EXPECT_EQ(dialog->m_pMemoryLimitE->value(), 1);
    EXPECT_EQ(dialog->WorkingCopy().Get(PreferenceKey::MemoryLimitByte), kGigabyte);
    EXPECT_FALSE(dialog->m_pMemoryWarn->isHidden());
}

TEST_F(PreferencesDialogTest, ResetReturnsTheEightColoursAndLeavesTheRest)
{
    CPreferences &preferences = CPreferences::Instance();
    for (int i = 0; i < 3; ++i)
        preferences.SetBackgroundColor(i, QColor(1, 2, 3 + i));
    for (const auto *key : {&PreferenceKey::HighlightColor, &PreferenceKey::SelectColor, &PreferenceKey::OutlineColor,
                            &PreferenceKey::AxesColor, &PreferenceKey::PreviewColor})
        preferences.Set(*key, QColor(9, 9, 9));
    preferences.Set(PreferenceKey::PointSize, qint64(12));
    preferences.UpdateCachedValues();
    auto dialog = Open();
    EXPECT_EQ(dialog->m_pBGColorB[0]->styleSheet(), "background-color: #010203");
    EXPECT_EQ(dialog->m_pAxesColorB->styleSheet(), "background-color: #090909");

    Click(dialog->m_pResetColorsB);
    const struct
    {
        QPushButton *button;
        const char *colour;
    } buttons[] = {{dialog->m_pBGColorB[0], "#6992b6"}, {dialog->m_pBGColorB[1], "#517196"},
                   {dialog->m_pBGColorB[2], "#103879"}, {dialog->m_pHighlightColorB, "#ffffff"},
                   {dialog->m_pSelectColorB, "#ff00ff"}, {dialog->m_pOutlineColorB, "#3399ff"},
                   {dialog->m_pAxesColorB, "#ff0000"},  {dialog->m_pPreviewColorB, "#ff9933"}};
    for (const auto &b : buttons)
        EXPECT_EQ(b.button->styleSheet(), QString("background-color: %1").arg(b.colour))
            << qPrintable(b.button->objectName());
    EXPECT_EQ(dialog->WorkingCopy().GetColor("Color.AxesColor", QColor()), QColor());
    EXPECT_EQ(dialog->WorkingCopy().Get(PreferenceKey::PointSize), 12);
    EXPECT_EQ(dialog->m_pPointSizeE->value(), 12);
    // The application keeps its colours until Apply.
    EXPECT_EQ(preferences.Get(PreferenceKey::AxesColor), QColor(9, 9, 9));
}

TEST_F(PreferencesDialogTest, TheFirstServerGetsIdOneAndItsPasswordReachesOnlyTheCredentialStoreAtApply)
{
    CScriptedServerEditor editor(&AddWorkstation);
    auto dialog = Open();
    Click(dialog->m_pAddComputerB);
    EXPECT_EQ(dialog->WorkingCopy().GetRemoteServerIds(), QVector<qint64>{1});
    ASSERT_EQ(dialog->m_pRemoteComputerTable->rowCount(), 1);
    const QStringList cells = {"workstation", "127.0.0.1", "2222", "solver", "Password"};
    for (int column = 0; column < cells.size(); ++column)
        EXPECT_EQ(dialog->m_pRemoteComputerTable->item(0, column)->text(), cells.at(column));
    EXPECT_TRUE(m_Settings.Secrets().Entries.isEmpty());

    Click(dialog->m_pApplyB);
    EXPECT_EQ(CPreferences::Instance().GetRemoteServerIds(), QVector<qint64>{1});
    EXPECT_EQ(CPreferences::Instance().GetRemotePassword(1), kSecret);
    EXPECT_EQ(m_Settings.Secrets().Entries.size(), 1);
    EXPECT_FALSE(PackHolds(CPreferences::Instance(), kSecret));
    EXPECT_FALSE(StoreHolds(kSecret));
    EXPECT_TRUE(StoreHolds("workstation"));
}

TEST_F(PreferencesDialogTest, CancelDropsEditedPasswordsAndARemovedServerLosesItsSecretOnlyAtApply)
{
    {
        CScriptedServerEditor editor(&AddWorkstation);
        auto dialog = Open();
        Click(dialog->m_pAddComputerB);
        Click(dialog->m_pCancelB);
    }
    EXPECT_TRUE(m_Settings.Secrets().Entries.isEmpty());
    EXPECT_TRUE(CPreferences::Instance().GetRemoteServerIds().isEmpty());

    const qint64 id = CPreferences::Instance().AddRemoteServer("kept", "host", 22, "me", 0, kSecret, QString());
    ASSERT_EQ(m_Settings.Secrets().Entries.size(), 1);
    {
        // An edit that leaves the password field alone keeps the secret.
        CScriptedServerEditor editor([](SRemoteServerEdit &entry) {
            EXPECT_EQ(entry.password, kSecret);
            entry.server.Host = "other-host";
            return true;
        });
        auto dialog = Open();
        dialog->m_pRemoteComputerTable->itemActivated(dialog->m_pRemoteComputerTable->item(0, 0));
        EXPECT_EQ(dialog->m_pRemoteComputerTable->item(0, 1)->text(), "other-host");
        Click(dialog->m_pOKB);
    }
    EXPECT_EQ(CPreferences::Instance().GetRemoteServer(id).Host, "other-host");
    EXPECT_EQ(CPreferences::Instance().GetRemotePassword(id), kSecret);

    auto dialog = Open();
    dialog->m_pRemoteComputerTable->item(0, 0)->setSelected(true);
    dialog->m_pRemoteComputerTable->item(0, 2)->setSelected(true);
    Click(dialog->m_pRemoveComputerB);
    EXPECT_EQ(dialog->m_pRemoteComputerTable->rowCount(), 0);
    EXPECT_EQ(m_Settings.Secrets().Entries.size(), 1);
    Click(dialog->m_pApplyB);
    EXPECT_TRUE(m_Settings.Secrets().Entries.isEmpty());
    EXPECT_TRUE(CPreferences::Instance().GetRemoteServerIds().isEmpty());
}

TEST_F(PreferencesDialogTest, AnInvalidModulePageStopsApplyAndKeepsOkOnThatPage)
{
    PageModule()->m_bPageValid = false;
    auto dialog = Open();
    ASSERT_EQ(dialog->m_pListWidget->count(), 5);
    EXPECT_EQ(dialog->m_pListWidget->item(4)->text(), "Frisa");
    dialog->m_pPointSizeE->setValue(14);
    Click(dialog->m_pApplyB);
    EXPECT_EQ(CPreferences::Instance().Get(PreferenceKey::PointSize), PreferenceKey::PointSize.Default);
    EXPECT_FALSE(QFile::exists(m_Settings.StoreFile()) && CTemporarySettings::Store().contains("data"));

    dialog->show();
    dialog->m_pListWidget->setCurrentRow(0);
    Click(dialog->m_pOKB);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->m_pListWidget->currentRow(), 4);
    EXPECT_EQ(PageModule()->m_nPageApplied, 0);

    PageModule()->m_bPageValid = true;
    Click(dialog->m_pOKB);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(CPreferences::Instance().Get(PreferenceKey::PointSize), 14);
    EXPECT_EQ(CPreferences::Instance().GetString(CShellTestModule::kPageKey, QString()), "applied");
}

TEST_F(PreferencesDialogTest, ApplyThenCancelKeepsWhatWasApplied)
{
    auto dialog = Open();
    dialog->m_pPointSizeE->setValue(12);
    dialog->m_pThemeCB->setCurrentIndex(2);
    Click(dialog->m_pApplyB);
    dialog->m_pPointSizeE->setValue(15);
    Click(dialog->m_pCancelB);
    EXPECT_EQ(CPreferences::Instance().Get(PreferenceKey::PointSize), 12);
    EXPECT_EQ(CPreferences::Instance().Get(PreferenceKey::Theme), 2);
    CPreferences stored;
    stored.SetCredentialStore(std::make_shared<CMemoryCredentialStore>());
    ASSERT_TRUE(stored.Load(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication()));
    EXPECT_EQ(stored.Get(PreferenceKey::PointSize), 12);
}

TEST_F(PreferencesDialogTest, TheDialogShowsItsPagesAndTheStoredSensitivities)
{
    CPreferences::Instance().Set(PreferenceKey::KeyboardSensitivity, 0.1);
    CPreferences::Instance().Set(PreferenceKey::MouseSensitivity, 0.06);
    CPreferences::Instance().UpdateCachedValues();
    auto dialog = Open();
    QStringList rows;
    for (int i = 0; i < dialog->m_pListWidget->count(); ++i)
        rows.append(dialog->m_pListWidget->item(i)->text());
    EXPECT_EQ(rows, QStringList({"Display", "Accelerator", "Memory", "Remote Servers", "Frisa"}));
    EXPECT_EQ(dialog->m_pKeyboardSensitivityE->value(), 10);
    EXPECT_EQ(dialog->m_pMouseSensitivityE->value(), 6);
    EXPECT_EQ(dialog->m_pAcceleratorKeysTable->rowCount(), 30);
    EXPECT_EQ(dialog->m_pAcceleratorKeysTable->item(0, 0)->text(), "Toggle Hover");
    EXPECT_FALSE(dialog->m_pAcceleratorKeysTable->item(1, 1)->text().isEmpty());
    EXPECT_FALSE(dialog->m_pOKB->isDefault());
    EXPECT_FALSE(dialog->m_pApplyB->autoDefault());
}

TEST_F(PreferencesDialogTest, TheThreadCountGoesUpToTheLargestOfEightTwiceTheCoresAndTheStoredValue)
{
    const int cores = QThread::idealThreadCount();
    const struct
    {
        qint64 stored;
        int maximum;
    } cases[] = {{0, std::max(8, 2 * cores)}, {40, std::max(40, 2 * cores)}};
    for (const auto &c : cases) {
        CPreferences::Instance().Set(PreferenceKey::ParallelSurfacePrepThreads, c.stored);
        auto dialog = Open();
        EXPECT_EQ(dialog->m_pParallelThreadsE->maximum(), c.maximum) << c.stored;
        EXPECT_EQ(dialog->m_pParallelThreadsE->value(), c.stored) << c.stored;
    }
    auto dialog = Open();
    dialog->m_pParallelThreadsE->setValue(0);
    EXPECT_EQ(dialog->m_pParallelThreadsE->text(), "Automatic");
}

TEST_F(PreferencesDialogTest, TheTwoHighlightStylesExcludeEachOther)
{
    auto dialog = Open();
    dialog->show();
    dialog->m_pListWidget->setCurrentRow(0);
    QTest::mouseClick(dialog->m_pHighlightSelectInAnalyze, Qt::LeftButton);
    EXPECT_TRUE(dialog->WorkingCopy().Get(PreferenceKey::HighlightSelectInAnalyze));
    QTest::mouseClick(dialog->m_pHighlightSelectOutline, Qt::LeftButton);
    EXPECT_TRUE(dialog->WorkingCopy().Get(PreferenceKey::HighlightSelectOutline));
    EXPECT_FALSE(dialog->WorkingCopy().Get(PreferenceKey::HighlightSelectInAnalyze));
    EXPECT_FALSE(dialog->WorkingCopy().Cached.HighlightSelectInAnalyze);
    EXPECT_FALSE(dialog->m_pHighlightSelectInAnalyze->isChecked());
    // Unchecking one leaves the other off as well.
    QTest::mouseClick(dialog->m_pHighlightSelectOutline, Qt::LeftButton);
    EXPECT_FALSE(dialog->WorkingCopy().Get(PreferenceKey::HighlightSelectOutline));
    EXPECT_FALSE(dialog->m_pHighlightSelectInAnalyze->isChecked());
}
