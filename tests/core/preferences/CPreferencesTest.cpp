/*
 * Tests the preferences object from its in-memory value pack out to the settings file, the
 * credential store and Qt widgets. Values set in the pack reach the Cached fields on an update, a
 * copy or a load; saving writes the pack to the settings store, while server passwords go to the
 * credential store. The main fixture swaps in a memory store and points QSettings, whose paths are
 * process-wide, at a temporary directory before each test and back afterwards. Derived fixtures
 * repeat the password move on the platform store and check font changes.
 */
#include "core/preferences/CPreferences.h"

#include "core/preferences/CKeychainCredentialStore.h"
#include "support/CapturedMessages.h"
#include "support/core/CMemoryCredentialStore.h"
#include "support/core/PrivateSecretService.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadialGradient>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

namespace {

const QString Organisation = QStringLiteral("BRELIN");
const QString Application = QStringLiteral("MORVA");
const QString Service = QStringLiteral("BRELIN/MORVA");

// Gives the byte form in which QDataStream writes the characters of a QString, high byte first:
// "pw" becomes 00 70 00 77. The password checks search saved data for this form, because a search
// for the plain 8-bit text would find nothing even if the password were there.
QByteArray Utf16BigEndian(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// Preferences with an in-memory credential store and a settings store in a
// temporary directory of their own.
class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SettingsDir.isValid());
        // QSettings::setPath affects only QSettings objects created later, so the redirection has
        // to come before any load or save of the test.
        PointSettingsAt(SettingsDir.path());
        Prefs.SetCredentialStore(Store);
    }

    void TearDown() override
    {
        // The path is static state of QSettings. Without this reset, later tests in the process
        // would still point at a temporary directory that is deleted together with the fixture.
        PointSettingsAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    static void PointSettingsAt(const QString &dir)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
    }

    // Native settings on Unix are stored as organisation/application.conf below the configured
    // path, which is where this looks.
    QString SettingsFile() const { return SettingsDir.filePath(Organisation + "/" + Application + ".conf"); }

    // The settings file as a new process finds it: copied to a directory that
    // this process has not read yet, so no cached state answers.
    QString FreshCopyOfSettings()
    {
        // QTemporaryDir deletes its directory when destroyed, so the object is moved into Copies
        // and lives as long as the fixture. The caller can then use the returned path for the rest
        // of the test.
        auto copy = std::make_unique<QTemporaryDir>();
        // QFile::copy does not create missing directories, so the organisation directory must
        // exist before the copy.
        QDir(copy->path()).mkpath(Organisation);
        const QString target = copy->filePath(Organisation + "/" + Application + ".conf");
        // An ASSERT would not compile here, because it returns without a value and this helper
        // returns a QString.
        EXPECT_TRUE(QFile::copy(SettingsFile(), target));
        const QString path = copy->path();
        Copies.push_back(std::move(copy));
        return path;
    }

    void WriteStore(const QString &key, const QVariant &value)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application);
        settings.setValue(key, value);
        // sync() writes the value out now and brings status() up to date, so the check below also
        // covers errors of the write itself. A failed ASSERT leaves only this helper, not the
        // calling test.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    QVariant ReadStore(const QString &key)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application);
        return settings.value(key);
    }

    QTemporaryDir SettingsDir;
    std::vector<std::unique_ptr<QTemporaryDir>> Copies;
    // Shared, so that several CPreferences objects in one test can see the same passwords, as a
    // later session would.
    std::shared_ptr<CMemoryCredentialStore> Store = std::make_shared<CMemoryCredentialStore>();
    CPreferences Prefs;
};

TEST_F(PreferencesTest, FreshInstanceHoldsNothingAndCachesTheDefaults)
{
    // An empty pack together with the values below shows that defaults are supplied by the code
    // and are not stored as entries.
    EXPECT_TRUE(Prefs.IsEmpty());
    const SCachedPreferences &c = Prefs.Cached;
    EXPECT_EQ(c.PointSize, 8);
    EXPECT_EQ(c.LineThickness, 2.0f);
    EXPECT_EQ(c.SelectionArea, 4);
    EXPECT_EQ(c.KeyPreset, 0);
    EXPECT_EQ(c.DefaultColormap, 17);
    EXPECT_EQ(c.RotationAxisVisibility, 1);
    EXPECT_EQ(c.MouseSensitivity, 0.06);
    EXPECT_EQ(c.KeyboardSensitivity, 0.1);
    EXPECT_EQ(c.ZoomSensitivity, 50);
    // One false flag fails the first check and one true flag fails the second, so each of the
    // eight flags is pinned to its default.
    EXPECT_TRUE(c.UseDisplayLists && c.UseOutlineColor && c.ZoomOnMouse && c.ShowAxes);
    EXPECT_FALSE(c.FlipZoomDirection || c.HighlightSelectInAnalyze || c.HighlightSelectOutline || c.ShowScaling);
    EXPECT_EQ(c.AxesColor, QColor(255, 0, 0));
    EXPECT_EQ(c.HighlightColor, QColor(255, 255, 255));
    EXPECT_EQ(c.SelectColor, QColor(255, 0, 255));
    EXPECT_EQ(c.OutlineColor, QColor(51, 153, 255));
    EXPECT_EQ(c.PreviewColor, QColor(255, 153, 51));
    EXPECT_EQ(Prefs.RenderScale(), 1.0);
    EXPECT_TRUE(Prefs.CustomVariables().Ids.isEmpty());
    EXPECT_TRUE(Prefs.GetRemoteServerIds().isEmpty());
}

TEST_F(PreferencesTest, BackgroundColorsAndTheirGradient)
{
    // Indices 0 to 2 are the three colours of the gradient; an index on either side of that range,
    // such as 3 or -1, gives white.
    const struct
    {
        int Index;
        QColor Expected;
    } cases[] = {{0, QColor(105, 146, 182)}, {1, QColor(81, 113, 150)}, {2, QColor(16, 56, 121)},
                 {3, QColor(255, 255, 255)}, {4, QColor(255, 255, 255)}, {-1, QColor(255, 255, 255)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(Prefs.GetBackgroundColor(c.Index), c.Expected);
    }

    const QGradient *gradient = Prefs.BackgroundBrush().gradient();
    ASSERT_NE(gradient, nullptr);
    // Must hold before the cast below, since static_cast does not check that the gradient really
    // is a radial one.
    ASSERT_EQ(gradient->type(), QGradient::RadialGradient);
    const auto *radial = static_cast<const QRadialGradient *>(gradient);
    // In this mode the coordinates are fractions of the painted shape, so centre 0.5, 0.5 is its
    // middle at any size.
    EXPECT_EQ(radial->coordinateMode(), QGradient::ObjectBoundingMode);
    EXPECT_EQ(radial->center(), QPointF(0.5, 0.5));
    EXPECT_EQ(radial->focalPoint(), QPointF(0.5, 0.5));
    EXPECT_EQ(radial->radius(), 1.0);
    const QGradientStops expected = {{0.0, QColor(105, 146, 182)}, {0.4, QColor(81, 113, 150)},
                                     {0.8, QColor(16, 56, 121)}};
    EXPECT_EQ(radial->stops(), expected);

    Prefs.SetBackgroundColor(1, QColor(81, 113, 150));
    EXPECT_TRUE(Prefs.IsEmpty()) << "a default colour is not stored";
}

TEST_F(PreferencesTest, CachedValuesFollowThePackAfterAnUpdate)
{
    Prefs.Set(PreferenceKey::PointSize, 3);
    // Stored as a double but cached as a float. The check after the update therefore compares with
    // 1.1f, because the float nearest to 1.1 differs from the double 1.1.
    Prefs.Set(PreferenceKey::LineThickness, 1.1);
    Prefs.Set(PreferenceKey::KeyPreset, 4);
    Prefs.Set(PreferenceKey::SelectColor, QColor(1, 2, 3));
    Prefs.Set(PreferenceKey::ZoomOnMouse, false);
    Prefs.Set(PreferenceKey::DefaultColormap, 3);
    EXPECT_EQ(Prefs.Cached.PointSize, 8) << "the cache changes only on update";

    Prefs.UpdateCachedValues();
    EXPECT_EQ(Prefs.Cached.PointSize, 3);
    EXPECT_EQ(Prefs.Cached.LineThickness, 1.1f);
    EXPECT_EQ(Prefs.Cached.KeyPreset, 4);
    EXPECT_EQ(Prefs.Cached.SelectColor, QColor(1, 2, 3));
    EXPECT_FALSE(Prefs.Cached.ZoomOnMouse);
    EXPECT_EQ(Prefs.Cached.DefaultColormap, 3);
}

TEST_F(PreferencesTest, RotationAxisVisibilityOutsideItsRangeIsCachedAsAlways)
{
    const struct
    {
        qint64 Stored;
        int Cached;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {5, 1}, {-1, 1}, {qint64(1) << 40, 1}};
    // Each value takes two ways into the cache: Set() followed by an explicit update, and the
    // dedicated setter with no update after it. Only 0, 1 and 2 are kept; 3, 5 and -1 end as 1.
    // The value 2^40 has 32 low bits of zero, so cutting it to an int before the range check would
    // give a valid 0 instead of the expected 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Stored);
        Prefs.Set(PreferenceKey::RotationAxisVisibility, c.Stored);
        Prefs.UpdateCachedValues();
        EXPECT_EQ(Prefs.Cached.RotationAxisVisibility, c.Cached);
        Prefs.SetRotationAxisVisibility(c.Stored);
        EXPECT_EQ(Prefs.Cached.RotationAxisVisibility, c.Cached);
    }
}

TEST_F(PreferencesTest, InputBindingFollowsTheClampedKeyPreset)
{
    const int zoomIn = 1;
    const struct
    {
        qint64 Preset;
        QString Text;
    } cases[] = {{0, "+"}, {3, "+"}, {4, "Middle Mouse Button + Drag Up"}, {5, "Middle Mouse Button + Drag Up"},
                 {99, "Middle Mouse Button + Drag Up"}, {-2, "+"}};
    // The one-argument lookup uses the cached preset, which is why each pass updates the cache
    // first. Presets are clamped to 0..4: 99 and 5 act as 4 and show the drag, -2 acts as 0 and
    // shows "+".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Preset);
        Prefs.Set(PreferenceKey::KeyPreset, c.Preset);
        Prefs.UpdateCachedValues();
        EXPECT_EQ(FormatInputBinding(Prefs.GetInputBinding(zoomIn)), c.Text);
    }
    // With the preset passed in, the stored one plays no part; at this point it is still -2 from
    // the last pass.
    EXPECT_EQ(FormatInputBinding(Prefs.GetInputBinding(3, 0)), QStringLiteral("Shift+ Right Mouse Button + Drag"));
    // Actions run from 0 to 29, so 30 is one past the end and -1 one before the start. Both give a
    // binding without keys instead of reading outside the table.
    EXPECT_TRUE(Prefs.GetInputBinding(30, 0).Keys.isEmpty());
    EXPECT_TRUE(Prefs.GetInputBinding(-1, 0).Keys.isEmpty());
}

TEST_F(PreferencesTest, CopyFromTakesPackCacheScaleAndVariables)
{
    CPreferences source;
    source.SetCredentialStore(Store);
    source.SetBackgroundColor(0, QColor(10, 20, 30));
    source.Set(PreferenceKey::PointSize, 12);
    source.SetRenderScale(3.0);
    SCustomVariableLists variables;
    variables.Ids = QStringList{"1"};
    variables.Names = QStringList{"Mach2"};
    variables.Formulas = QStringList{"M*M"};
    variables.Positions = QStringList{"1"};
    variables.UsedVariables = {QStringList{"M"}};
    // The lists are parallel: position i in each of them describes the same variable, and
    // UsedVariables holds one list of names per variable.
    source.SetCustomVariables(variables);

    // Set only in the target. A merge would keep this false; CopyFrom replaces the whole pack, so
    // the later Get() falls back to the default, true.
    Prefs.Set(PreferenceKey::ShowAxes, false);
    Prefs.CopyFrom(source);

    EXPECT_EQ(Prefs.Save(), source.Save());
    EXPECT_TRUE(Prefs.Get(PreferenceKey::ShowAxes)) << "values the source lacks are gone";
    // The test never updates the cache of the source, so this asks that the target's cache agree
    // with the copied pack without a separate update call.
    EXPECT_EQ(Prefs.Cached.PointSize, 12);
    EXPECT_EQ(Prefs.BackgroundBrush().gradient()->stops().at(0).second, QColor(10, 20, 30));
    EXPECT_EQ(Prefs.RenderScale(), 3.0);
    EXPECT_EQ(Prefs.CustomVariables().Names, variables.Names);
    EXPECT_EQ(Prefs.CustomVariables().UsedVariables, variables.UsedVariables);
}

TEST_F(PreferencesTest, SaveThenLoadInAFreshStoreGivesTheSamePack)
{
    Prefs.Set(PreferenceKey::PointSize, 5);
    Prefs.Set(PreferenceKey::AngleLimit, 0.25);
    Prefs.Set(PreferenceKey::SelectColor, QColor(9, 8, 7));
    Prefs.Set(PreferenceKey::RecentDirectory, QStringLiteral("/data/runs/ä"));
    Prefs.SetRecentFiles({"/a.morva", "/b c.morva"});
    Prefs.AddRemoteServer("cluster", "hpc.example", 22, "ann", 1, "secret-1", "/home/ann/.ssh/id");
    SCustomVariableLists variables;
    variables.Ids = QStringList{"1", "2"};
    variables.Names = QStringList{"A", "B"};
    variables.Formulas = QStringList{"P/2", "A+1"};
    variables.Positions = QStringList{"1", "2"};
    variables.UsedVariables = {QStringList{"P"}, QStringList{"A", "P"}};
    Prefs.SetCustomVariables(variables);
    // This overload writes to the settings store, whereas Save() without arguments returns the
    // pack as bytes and is used below to compare the two objects.
    ASSERT_TRUE(Prefs.Save(Organisation, Application));

    PointSettingsAt(FreshCopyOfSettings());
    CPreferences loaded;
    // The password is not part of the saved pack, so the loading object needs the same credential
    // store to find "secret-1" again.
    loaded.SetCredentialStore(Store);
    ASSERT_TRUE(loaded.Load(Organisation, Application));

    EXPECT_EQ(loaded.Save(), Prefs.Save());
    EXPECT_EQ(loaded.Cached.PointSize, 5);
    EXPECT_EQ(loaded.Cached.SelectColor, QColor(9, 8, 7));
    EXPECT_EQ(loaded.GetRemotePassword(1), QStringLiteral("secret-1"));
    EXPECT_EQ(loaded.CustomVariables().Ids, variables.Ids);
    EXPECT_EQ(loaded.CustomVariables().Names, variables.Names);
    EXPECT_EQ(loaded.CustomVariables().Formulas, variables.Formulas);
    EXPECT_EQ(loaded.CustomVariables().Positions, variables.Positions);
    EXPECT_EQ(loaded.CustomVariables().UsedVariables, variables.UsedVariables);
}

TEST_F(PreferencesTest, EmptyStoreLeavesTheDefaults)
{
    // A store with no data counts as a successful load, unlike data that is present but cannot be
    // read.
    ASSERT_TRUE(Prefs.Load(Organisation, Application));
    EXPECT_TRUE(Prefs.IsEmpty());
    EXPECT_EQ(Prefs.Cached.PointSize, 8);
    EXPECT_TRUE(Prefs.CustomVariables().Ids.isEmpty());
    EXPECT_TRUE(Prefs.CustomVariables().UsedVariables.isEmpty());
}

TEST_F(PreferencesTest, UnreadableDataLeavesThePreferencesAndIsLogged)
{
    CPreferences sample;
    sample.Set(PreferenceKey::PointSize, 3);
    const QByteArray good = sample.Save();
    const struct
    {
        const char *Name;
        QVariant Value;
    } cases[] = {
        {"truncated record", good.left(good.size() - 3)},
        {"garbage", QByteArray("\xff\xff\xff\x7f not a pack", 15)},
        {"count far beyond the bytes", QByteArray("\x7f\xff\xff\xff", 4)},
        {"text value", QStringLiteral("hello")},
    };
    // Each pass starts with a fresh object holding one value of its own, ShowScaling. A failed
    // load must keep that value and take nothing from the bad data: the truncated record was cut
    // from a pack with PointSize 3, yet PointSize must still read as the default 8.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteStore("data", c.Value);
        CPreferences prefs;
        prefs.SetCredentialStore(Store);
        prefs.Set(PreferenceKey::ShowScaling, true);
        CCapturedMessages messages;
        EXPECT_FALSE(prefs.Load(Organisation, Application));
        EXPECT_TRUE(prefs.Get(PreferenceKey::ShowScaling));
        EXPECT_EQ(prefs.Get(PreferenceKey::PointSize), 8);
        // Set() alone does not touch the cache, so a true here means that Load() refreshes the
        // cache from the kept pack even when it fails.
        EXPECT_TRUE(prefs.Cached.ShowScaling);
        EXPECT_TRUE(messages.AnyContains(QStringLiteral("cannot be read")));
    }
}

TEST_F(PreferencesTest, SaveReportsAStoreThatCannotBeWritten)
{
    // A regular file stands where the settings directory should be, so nothing can be created
    // below it. Unlike removed write permission, this also stops a process running as root.
    QFile blocker(SettingsDir.filePath("not-a-directory"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PointSettingsAt(blocker.fileName());
    CCapturedMessages messages;
    EXPECT_FALSE(Prefs.Save(Organisation, Application));
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("settings file")));
}

TEST_F(PreferencesTest, UsedVariableListsFollowTheIds)
{
    // The number in a "usedvar" key is the position in the id list, not the id itself. With three
    // ids the load reads 0, 1 and 2: the missing usedvar2 becomes an empty list, and usedvar5 lies
    // beyond the ids and is ignored.
    WriteStore("variable/id", QStringList{"1", "2", "3"});
    WriteStore("variable/usedvar0", QStringList{"P", "T"});
    WriteStore("variable/usedvar1", QStringList{"Rho"});
    WriteStore("variable/usedvar5", QStringList{"old"});
    ASSERT_TRUE(Prefs.Load(Organisation, Application));
    const QList<QStringList> expected = {QStringList{"P", "T"}, QStringList{"Rho"}, QStringList()};
    EXPECT_EQ(Prefs.CustomVariables().UsedVariables, expected);

    SCustomVariableLists variables = Prefs.CustomVariables();
    variables.UsedVariables[2] = QStringList{"X"};
    Prefs.SetCustomVariables(variables);
    // Saving writes the entries that belong to the three ids and does not clear the group, so
    // usedvar5 survives.
    ASSERT_TRUE(Prefs.Save(Organisation, Application));
    EXPECT_EQ(ReadStore("variable/usedvar2").toStringList(), QStringList{"X"});
    EXPECT_EQ(ReadStore("variable/usedvar5").toStringList(), QStringList{"old"}) << "higher entries stay";
}

// A reused id would tie a new server to whatever is still kept under the old one, such as its
// password entry "Remote.<id>". Ids therefore go on rising after removals: 1, 2, then 3 after
// removing 2, and 4 even when the list is empty again.
TEST_F(PreferencesTest, ServerIdsAreNeverGivenTwice)
{
    auto add = [this]() { return Prefs.AddRemoteServer("s", "h", 22, "u", 0, QString(), QString()); };
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    Prefs.RemoveRemoteServer(2);
    EXPECT_EQ(add(), 3) << "the id of a removed server stays used";
    Prefs.RemoveRemoteServer(1);
    Prefs.RemoveRemoteServer(3);
    EXPECT_TRUE(Prefs.GetRemoteServerIds().isEmpty());
    EXPECT_EQ(add(), 4);
    EXPECT_EQ(Prefs.GetRemoteServerIds(), (QVector<qint64>{4}));
}

// The listed servers are entered as bare Host values, without going through AddRemoteServer. The
// new id is one above the highest id, whatever the order: 3, 5, 2 gives 6, not 3. With no server,
// or only id 0, it is 1.
TEST_F(PreferencesTest, NewServerIdLiesAboveEveryListedServer)
{
    const struct
    {
        QVector<qint64> Listed;
        qint64 Expected;
    } cases[] = {{{}, 1}, {{1, 4}, 5}, {{5, 1}, 6}, {{3, 5, 2}, 6}, {{0}, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Listed.size() << " listed");
        CPreferences prefs;
        prefs.SetCredentialStore(Store);
        for (const qint64 id : c.Listed)
            prefs.SetString(QStringLiteral("Remote.%1.Host").arg(id), QStringLiteral("h%1").arg(id), QString());
        EXPECT_EQ(prefs.AddRemoteServer("n", "h", 22, "u", 0, QString(), QString()), c.Expected);
    }
}

TEST_F(PreferencesTest, RemovingTheLastListedServerDoesNotFreeItsIdForAStorePackWithoutCounter)
{
    // A pack written before the counter existed, with servers 1 and 5.
    Prefs.SetString("Remote.1.Host", "a", QString());
    Prefs.SetString("Remote.5.Host", "b", QString());
    // After this only server 1 is listed, and the highest listed id plus one would give 2. The
    // removal itself has to remember that 5 was in use for the next id to be 6.
    Prefs.RemoveRemoteServer(5);
    EXPECT_EQ(Prefs.AddRemoteServer("n", "h", 22, "u", 0, QString(), QString()), 6);
}

TEST_F(PreferencesTest, ServerRecordAndPasswordLiveApart)
{
    const qint64 id = Prefs.AddRemoteServer("cluster", "hpc.example", 2222, "ann", 1, "pw-7", "/k/id_rsa");
    const SRemoteServer server = Prefs.GetRemoteServer(id);
    EXPECT_EQ(server.Name, QStringLiteral("cluster"));
    EXPECT_EQ(server.Host, QStringLiteral("hpc.example"));
    EXPECT_EQ(server.Port, 2222);
    EXPECT_EQ(server.User, QStringLiteral("ann"));
    EXPECT_EQ(server.AuthenticationType, 1);
    EXPECT_EQ(server.KeyFile, QStringLiteral("/k/id_rsa"));
    EXPECT_EQ(Prefs.GetRemotePassword(id), QStringLiteral("pw-7"));
    // Pins the key of a password entry: the organisation and application joined by a slash as the
    // service, and "Remote." plus the id as the account. A change to either would make stored
    // passwords unreachable.
    EXPECT_EQ(Store->Entries.value({Service, "Remote.1"}), QStringLiteral("pw-7"));
    // The pack must not hold the password in any field, which is why the whole byte form is
    // searched and not a single key.
    EXPECT_FALSE(Prefs.Save().contains(Utf16BigEndian("pw-7")));

    Prefs.RemoveRemoteServer(id);
    EXPECT_TRUE(Prefs.GetRemoteServerIds().isEmpty());
    EXPECT_TRUE(Store->Entries.isEmpty());
    EXPECT_TRUE(Prefs.GetRemotePassword(id).isEmpty());
}

TEST_F(PreferencesTest, ServerWithOnlyDefaultsLeavesNoRecord)
{
    // Values equal to their defaults are not stored, so this server leaves no key under "Remote"
    // from which it could be listed. Its id is handed out all the same.
    const qint64 id = Prefs.AddRemoteServer(QString(), QString(), 0, QString(), 0, QString(), QString());
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(Prefs.GetRemoteServerIds().isEmpty());
    EXPECT_TRUE(Prefs.GetChildNames("Remote").isEmpty());
}

TEST_F(PreferencesTest, NewServerClearsAPasswordLeftUnderItsId)
{
    // An entry already lies under the id that the new server will get. Adding a server with an
    // empty password has to remove it, or the new server would log in with a password that belongs
    // to another.
    Store->Entries.insert({Service, "Remote.1"}, "stale");
    const qint64 id = Prefs.AddRemoteServer("n", "h", 22, "u", 0, QString(), QString());
    ASSERT_EQ(id, 1);
    EXPECT_TRUE(Prefs.GetRemotePassword(id).isEmpty());
}

TEST_F(PreferencesTest, RemovingAnUnknownServerChangesNothing)
{
    Prefs.AddRemoteServer("n", "h", 22, "u", 0, "pw", QString());
    const QByteArray before = Prefs.Save();
    Prefs.RemoveRemoteServer(4);
    // Comparing the bytes covers more than the list of servers: the record of used ids must not
    // move either when id 4 was never given out.
    EXPECT_EQ(Prefs.Save(), before);
    EXPECT_EQ(Store->Entries.size(), 1);
}

TEST_F(PreferencesTest, StoredPasswordMovesToTheCredentialStoreAndLeavesTheFileAtOnce)
{
    CPreferences earlier;
    earlier.SetString("Remote.2.Host", "old.example", QString());
    earlier.SetString("Remote.2.Password", "clear-text-pw", QString());
    earlier.SetString("Remote.3.Host", "other.example", QString());
    // Writes the pack directly, bypassing the save of CPreferences, which would take the password
    // out before it reached the file.
    WriteStore("data", earlier.Save());

    CCapturedMessages messages;
    ASSERT_TRUE(Prefs.Load(Organisation, Application));

    EXPECT_TRUE(Prefs.GetString("Remote.2.Password", QString()).isEmpty());
    EXPECT_EQ(Prefs.GetString("Remote.2.Host", QString()), QStringLiteral("old.example"));
    EXPECT_EQ(Prefs.GetRemotePassword(2), QStringLiteral("clear-text-pw"));
    EXPECT_TRUE(Prefs.GetRemotePassword(3).isEmpty());

    // No save: the file on disk has already lost the password.
    PointSettingsAt(FreshCopyOfSettings());
    const QByteArray onDisk = ReadStore("data").toByteArray();
    EXPECT_FALSE(onDisk.contains(Utf16BigEndian("clear-text-pw")));
    CDataPack stored;
    // Reading the rewritten bytes back as a pack shows that the password was taken out as an entry
    // and the rest is still a valid record, with the host intact.
    ASSERT_TRUE(stored.Load(onDisk, -1.0));
    EXPECT_TRUE(stored.GetString("Remote.2.Password", QString()).isEmpty());
    EXPECT_EQ(stored.GetString("Remote.2.Host", QString()), QStringLiteral("old.example"));
    EXPECT_FALSE(messages.AnyContains("clear-text-pw"));
}

TEST_F(PreferencesTest, PasswordRefusedByTheStoreIsKeptForTheSessionOnly)
{
    CPreferences earlier;
    earlier.SetString("Remote.2.Host", "old.example", QString());
    earlier.SetString("Remote.2.Password", "clear-text-pw", QString());
    WriteStore("data", earlier.Save());
    // From here the memory store rejects writes, so the load cannot hand the password over.
    Store->Refusing = true;

    CCapturedMessages messages;
    Prefs.Load(Organisation, Application);

    // Served from memory for this session. The password is dropped from both the pack and the file
    // even though no store has accepted it, so it would be lost if the process ended now.
    EXPECT_EQ(Prefs.GetRemotePassword(2), QStringLiteral("clear-text-pw"));
    EXPECT_TRUE(Prefs.GetString("Remote.2.Password", QString()).isEmpty());
    EXPECT_FALSE(ReadStore("data").toByteArray().contains(Utf16BigEndian("clear-text-pw")));
    EXPECT_TRUE(messages.AnyContains("kept for this session only"));
    EXPECT_FALSE(messages.AnyContains("clear-text-pw"));

    // Once the store works again the next save hands the password over.
    Store->Refusing = false;
    ASSERT_TRUE(Prefs.Save(Organisation, Application));
    EXPECT_EQ(Store->Entries.value({Service, "Remote.2"}), QStringLiteral("clear-text-pw"));
    EXPECT_FALSE(ReadStore("data").toByteArray().contains(Utf16BigEndian("clear-text-pw")));
}

TEST_F(PreferencesTest, SaveNeverWritesAPasswordHeldInThePack)
{
    Prefs.SetString("Remote.4.Host", "h", QString());
    Prefs.SetString("Remote.4.Password", "typed-pw", QString());
    // The middle part is not a number, so this entry belongs to no server id and cannot be moved
    // to an account. It still has to be kept out of the file.
    Prefs.SetString("Remote.name.Password", "stray-pw", QString());
    CCapturedMessages messages;
    ASSERT_TRUE(Prefs.Save(Organisation, Application));

    const QByteArray onDisk = ReadStore("data").toByteArray();
    EXPECT_FALSE(onDisk.contains(Utf16BigEndian("typed-pw")));
    EXPECT_FALSE(onDisk.contains(Utf16BigEndian("stray-pw")));
    // Saving takes the password out of what is written but must not lose it: it stays available
    // under server id 4.
    EXPECT_EQ(Prefs.GetRemotePassword(4), QStringLiteral("typed-pw"));
    EXPECT_FALSE(messages.AnyContains("typed-pw"));
    EXPECT_FALSE(messages.AnyContains("stray-pw"));
}

TEST_F(PreferencesTest, WorkerThreadsSeeTheLevelOfTheLastUpdate)
{
    Prefs.Set(PreferenceKey::DebugLevel, 2);
    Prefs.UpdateCachedValues();
    // A starting value that no step sets, so a worker that failed to store its result would not
    // pass as 2.
    qint64 seen = -100;
    std::thread worker([this, &seen]() { seen = Prefs.DebugLevel(); });
    // Joining first makes the worker's write to seen visible here; reading it earlier would be a
    // data race.
    worker.join();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(Prefs.DebugLevel(), 2);
}

// The same preferences on the platform credential store of a private session.
class PreferencesKeychainTest : public PreferencesTest
{
protected:
    void SetUp() override
    {
        // Checked before the base SetUp because GTEST_SKIP returns at once. TearDown still runs
        // after a skip, but then there are no servers to remove.
        const QString failure = StartPrivateSecretService();
        if (!failure.isEmpty())
            GTEST_SKIP() << "No secret service for the test: " << failure.toStdString();
        PreferencesTest::SetUp();
        Prefs.SetCredentialStore(std::make_shared<CKeychainCredentialStore>());
    }

    void TearDown() override
    {
        // Removing a server also removes its password entry. This clears the platform store of
        // entries left when a test stops early, and has to happen while Prefs still uses that
        // store.
        for (const qint64 id : Prefs.GetRemoteServerIds())
            Prefs.RemoveRemoteServer(id);
        PreferencesTest::TearDown();
    }
};

TEST_F(PreferencesKeychainTest, StoredPasswordMovesIntoThePlatformStore)
{
    CPreferences earlier;
    earlier.SetString("Remote.2.Host", "old.example", QString());
    earlier.SetString("Remote.2.Password", "keyring-pw", QString());
    WriteStore("data", earlier.Save());

    ASSERT_TRUE(Prefs.Load(Organisation, Application));
    EXPECT_FALSE(ReadStore("data").toByteArray().contains(Utf16BigEndian("keyring-pw")));

    // This object is given no credential store, so finding the password through it means that the
    // platform store is the one used by default.
    CPreferences later;
    ASSERT_TRUE(later.Load(Organisation, Application));
    EXPECT_EQ(later.GetRemotePassword(2), QStringLiteral("keyring-pw"));
    // A separate store object asks the service directly, so no state held by either preferences
    // object can supply the answer.
    EXPECT_EQ(CKeychainCredentialStore().Read(Service, "Remote.2").Secret, QStringLiteral("keyring-pw"));

    Prefs.RemoveRemoteServer(2);
    EXPECT_EQ(CKeychainCredentialStore().Read(Service, "Remote.2").Status, SCredentialResult::NotFound);
}

class PreferencesFontTest : public PreferencesTest
{
protected:
    static QFont Sized(int points)
    {
        QFont font;
        font.setPointSize(points);
        return font;
    }
};

TEST_F(PreferencesFontTest, WidgetTreeGetsTheIncreaseOnce)
{
    // Every widget starts at 9 points. An increase of 2 gives 11, while -20 and -9 would give -11
    // and 0 and are held at 1. With the setting unused, or an increase of 0, the size stays 9.
    const struct
    {
        qint64 Increase;
        bool UseSetting;
        int Expected;
    } cases[] = {{2, true, 11}, {-20, true, 1}, {-9, true, 1}, {5, false, 9}, {0, true, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Increase << (c.UseSetting ? " used" : " unused"));
        Prefs.Set(PreferenceKey::FontInc, c.Increase);
        QWidget parent;
        parent.setFont(Sized(9));
        auto *layout = new QVBoxLayout(&parent);
        auto *child = new QLabel("child");
        // The layout makes the label a child of parent, so the label and its own child are deleted
        // with the widget on the stack.
        layout->addWidget(child);
        auto *grandChild = new QLabel("grand child", child);
        // Children inherit the parent's font until they get one of their own. If the increase were
        // added to a font already inherited from a changed parent, the label would end at 9 + 2 +
        // 2 = 13 instead of 11.
        ASSERT_EQ(grandChild->font().pointSize(), 9);

        Prefs.ApplyFontIncrease(&parent, c.UseSetting);

        for (QWidget *w : {&parent, static_cast<QWidget *>(child), static_cast<QWidget *>(grandChild)}) {
            EXPECT_EQ(w->font().pointSize(), c.Expected);
            EXPECT_TRUE(w->testAttribute(Qt::WA_SetFont)) << "the font is set explicitly";
        }
    }
}

TEST_F(PreferencesFontTest, ItemsOfListsTablesAndTrees)
{
    Prefs.Set(PreferenceKey::FontInc, 3);
    QListWidget list;
    list.addItem("a");
    list.addItem("b");
    // The two items get different sizes to show that each is raised from its own font: 20 becomes
    // 23 and 8 becomes 11.
    list.item(1)->setFont(Sized(20));
    list.item(0)->setFont(Sized(8));
    Prefs.ApplyFontIncreaseToList(&list, true);
    EXPECT_EQ(list.item(0)->font().pointSize(), 11);
    EXPECT_EQ(list.item(1)->font().pointSize(), 23);

    QTableWidgetItem cell("c");
    cell.setFont(Sized(10));
    Prefs.ApplyFontIncreaseToTableItem(&cell, true);
    EXPECT_EQ(cell.font().pointSize(), 13);

    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.headerItem()->setFont(0, Sized(10));
    tree.headerItem()->setFont(1, Sized(12));
    auto *top = new QTreeWidgetItem(&tree, QStringList{"top", "x"});
    top->setFont(0, Sized(10));
    top->setFont(1, Sized(10));
    // Has a text in its first column only, and a font is set for that column alone. It sits below
    // top, so the pass over the tree must leave it at 10.
    auto *second = new QTreeWidgetItem(top, QStringList{"second"});
    second->setFont(0, Sized(10));
    Prefs.ApplyFontIncreaseToTree(&tree, true);
    EXPECT_EQ(tree.headerItem()->font(0).pointSize(), 13);
    EXPECT_EQ(tree.headerItem()->font(1).pointSize(), 15);
    EXPECT_EQ(top->font(0).pointSize(), 13);
    EXPECT_EQ(top->font(1).pointSize(), 13);
    EXPECT_EQ(second->font(0).pointSize(), 10) << "second-level items are not visited";

    Prefs.ApplyFontIncreaseToTreeItem(second, true);
    EXPECT_EQ(second->font(0).pointSize(), 13);
    // Column 1 of this item never had a font, so the increase starts from the default application
    // font. It is changed because the tree has two columns, although the item was created with one
    // text.
    EXPECT_EQ(second->font(1).pointSize(), QFont().pointSize() + 3);

    QTreeWidgetItem loose(QStringList{"loose", "y"});
    loose.setFont(0, Sized(7));
    loose.setFont(1, Sized(7));
    Prefs.ApplyFontIncreaseToTreeItem(&loose, true);
    EXPECT_EQ(loose.font(0).pointSize(), 10);
    EXPECT_EQ(loose.font(1).pointSize(), 7) << "outside a tree only the first column";
}

} // namespace
