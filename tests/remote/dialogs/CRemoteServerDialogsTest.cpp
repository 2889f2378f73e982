/*
 * Drives the remote computer dialog and the server process dialog through their child widgets and
 * checks the servers held by the preferences. Each test starts with an in-memory credential store,
 * no servers and the id counter at its default, so ids and table rows are predictable. Widgets are
 * looked up by object name, so renaming one in a dialog breaks these tests when they run, not when
 * they are built. Boxes and file pickers are answered by a scripted prompt service created before
 * the click that opens them.
 */
#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteServerEditor.h"
#include "remote/dialogs/CRemoteComputerDialog.h"
#include "remote/dialogs/CServerProcessDialog.h"

#include "support/core/CMemoryCredentialStore.h"
#include "support/gui/CScriptedPromptService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// A miss is recorded as a failure that names the widget, but the test goes on with the null
// pointer, so callers rely on the name and the widget type both being right.
template <typename Widget>
Widget *Field(QWidget &dialog, const char *name)
{
    Widget *widget = dialog.findChild<Widget *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Servers added by a test, removed after it.
class RemoteServerDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store is swapped first, so the removals below already work against the one in
        // memory.
        CPreferences::Instance().SetCredentialStore(std::make_shared<CMemoryCredentialStore>());
        for (const qint64 id : CPreferences::Instance().GetRemoteServerIds())
            CPreferences::Instance().RemoveRemoteServer(id);
        // Ids handed out by earlier tests of the process are forgotten.
        CPreferences::Instance().Set(PreferenceKey::LastRemoteServerId, PreferenceKey::LastRemoteServerId.Default);
    }
    void TearDown() override
    {
        for (const qint64 id : CPreferences::Instance().GetRemoteServerIds())
            CPreferences::Instance().RemoveRemoteServer(id);
    }

    // Adds a server of connection type 1, the type that needs a key file, and returns the id the
    // preferences gave it. Only the name differs between servers.
    static qint64 Add(const QString &name)
    {
        return CPreferences::Instance().AddRemoteServer(name, "h", 22, "u", 1, QString(), "/k");
    }
};
} // namespace

TEST_F(RemoteServerDialogsTest, OKChecksTheFieldsInOrderAndReportsOnlyTheFirstProblem)
{
    struct Case
    {
        QString name, host, user;
        int type;
        QString password, keyFile;
        QString problem; // empty: accepted
    };
    // The first three rows stop at name, host and user in turn. Type 0 then asks for a password
    // and type 1 for a key file: row four has only a key file and row five only a password, so the
    // field of the other type does not count. The last row expects the spaces around its values to
    // be kept, as the getters are compared with the text as typed.
    const Case cases[] = {
        {"", "", "", 0, "", "", "Please enter valid computer name"},
        {"n", "", "", 0, "", "", "Please enter valid host"},
        {"n", "h", "", 0, "", "", "Please enter valid user name"},
        {"n", "h", "u", 0, "", "/k", "Please enter valid password"},
        {"n", "h", "u", 1, "secret", "", "Please select valid key file"},
        {"n", "h", "u", 1, "", "/k", ""},
        {"n", "h", "u", 0, "pw", "", ""},
        {" n ", " h", "u ", 0, "pw", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.problem.toStdString());
        CScriptedPromptService prompts;
        CRemoteComputerDialog dialog;
        QTest::keyClicks(Field<QLineEdit>(dialog, "m_pComputerNameE"), c.name);
        QTest::keyClicks(Field<QLineEdit>(dialog, "m_pHostE"), c.host);
        QTest::keyClicks(Field<QLineEdit>(dialog, "m_pUserE"), c.user);
        Field<QComboBox>(dialog, "m_pConnectionTypeCB")->setCurrentIndex(c.type);
        // Setting the text directly fills the field even when the chosen type does not use it.
        Field<QLineEdit>(dialog, "m_pPasswordE")->setText(c.password);
        Field<QLineEdit>(dialog, "m_pKeyFileE")->setText(c.keyFile);
        QTest::mouseClick(Field<QPushButton>(dialog, "m_pOKB"), Qt::LeftButton);
        if (c.problem.isEmpty()) {
            EXPECT_TRUE(prompts.Prompts().isEmpty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.GetServerName(), c.name);
            EXPECT_EQ(dialog.GetHost(), c.host);
            EXPECT_EQ(dialog.GetUser(), c.user);
            EXPECT_EQ(dialog.GetConnectionType(), c.type);
        } else {
            ASSERT_EQ(prompts.Titles(), QStringList{"Invalid Data"});
            EXPECT_EQ(prompts.Prompts().first().text, c.problem);
            // Rejected is also the result of a QDialog that nobody has closed, so this only shows
            // that OK did not accept.
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
    }
}

TEST_F(RemoteServerDialogsTest, TheConnectionTypeShowsItsOwnFieldsAndThePasswordIsMasked)
{
    CRemoteComputerDialog dialog;
    // isVisible() is true only for widgets whose window is shown, so the visibility checks below
    // depend on this call.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Remote Computer");
    EXPECT_FALSE(dialog.windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(Field<QLineEdit>(dialog, "m_pPasswordE")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Field<QLineEdit>(dialog, "m_pHostE")->placeholderText(), "Not Set");
    EXPECT_EQ(Field<QSpinBox>(dialog, "m_pPortE")->maximum(), 100000);
    EXPECT_TRUE(Field<QLineEdit>(dialog, "m_pPasswordE")->isVisible());
    EXPECT_FALSE(Field<QLineEdit>(dialog, "m_pKeyFileE")->isVisible());
    dialog.SetComputer("n", "h", 2222, "u", 1, QString(), "/key");
    EXPECT_FALSE(Field<QLineEdit>(dialog, "m_pPasswordE")->isVisible());
    EXPECT_TRUE(Field<QLineEdit>(dialog, "m_pKeyFileE")->isVisible());
    EXPECT_EQ(Field<QSpinBox>(dialog, "m_pPortE")->value(), 2222);

    CScriptedPromptService prompts;
    // The answer has to be queued before the click. The picker is expected to open at the present
    // key file, "/key", and the chosen path to replace it in the field.
    prompts.Answer(QStringList{"/chosen/key"});
    QTest::mouseClick(dialog.findChild<QWidget *>("m_pKeyFileB"), Qt::LeftButton);
    EXPECT_EQ(prompts.Titles(), QStringList{"Browse Key File"});
    EXPECT_EQ(prompts.Prompts().first().directory, "/key");
    EXPECT_EQ(Field<QLineEdit>(dialog, "m_pKeyFileE")->text(), "/chosen/key");
}

TEST_F(RemoteServerDialogsTest, TheServerEditorSeamRunsTheDialogOnTheEntry)
{
    SRemoteServerEdit entry;
    entry.server.Name = "old";
    entry.server.Host = "h";
    entry.server.Port = 22;
    entry.server.User = "u";
    entry.password = "pw";
    // EditRemoteServer does not return until the modal dialog closes, so the edit is queued
    // beforehand and runs inside the dialog's event loop. The click on OK is what lets the call
    // return.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<CRemoteComputerDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLineEdit *>("m_pPasswordE")->text(), "pw");
        dialog->findChild<QLineEdit *>("m_pComputerNameE")->setText("new");
        QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
    });
    ASSERT_TRUE(EditRemoteServer(nullptr, entry));
    EXPECT_EQ(entry.server.Name, "new");
    EXPECT_EQ(entry.password, "pw");
}

TEST_F(RemoteServerDialogsTest, ANewServerGetsTheIdAfterTheLastConfigured)
{
    CPreferences &preferences = CPreferences::Instance();
    // Writes only the names, without AddRemoteServer, so the id counter reset in SetUp does not
    // know these servers. The new id must follow the highest one configured: after 1, 2 and 5
    // comes 6, and the gap at 3 and 4 stays open.
    for (const int id : {1, 2, 5})
        preferences.SetString(QString("Remote.%1.Name").arg(id), QString("s%1").arg(id), QString());
    EXPECT_EQ(Add("next"), 6);
    EXPECT_EQ(preferences.GetRemoteServerIds(), (QVector<qint64>{1, 2, 5, 6}));
}

TEST_F(RemoteServerDialogsTest, TheProcessDialogChoosesServersWithACount)
{
    const qint64 one = Add("one");
    const qint64 two = Add("two");
    const qint64 three = Add("three");
    CServerProcessDialog dialog;
    auto *table = Field<QTableWidget>(dialog, "m_pServerTable");
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), "one");
    EXPECT_EQ(table->item(2, 0)->text(), "three");
    auto *box = qobject_cast<QSpinBox *>(table->cellWidget(1, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Not Used");

    // With no count set, OK leaves out all three servers.
    QTest::mouseClick(Field<QPushButton>(dialog, "m_pOKB"), Qt::LeftButton);
    EXPECT_TRUE(dialog.GetServerIds().isEmpty());
    EXPECT_TRUE(dialog.GetProcessCounts().isEmpty());

    // Ids and counts are matched by position: two gets 4, the 9 belongs to an id no server has and
    // is dropped, and one has no count left for it, so it stays unused.
    dialog.SetProcessCounts({two, three + 7, one}, {4, 9});
    QTest::mouseClick(Field<QPushButton>(dialog, "m_pOKB"), Qt::LeftButton);
    EXPECT_EQ(dialog.GetServerIds(), QVector<qint64>{two});
    EXPECT_EQ(dialog.GetProcessCounts(), QVector<qint64>{4});
}
