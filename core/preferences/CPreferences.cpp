/*
 * Holds the program's settings in a keyed pack and serves them through typed reads and writes that
 * carry each key's default. UpdateCachedValues derives the background brush, the drawing copies
 * and the log level from the pack, so it has to follow direct writes that should show. Load and
 * Save exchange the pack and the custom variables with a QSettings store, whose name also names
 * the credential entries. Remote passwords go another way: to the credential store, or into
 * SessionPasswords when it refuses them.
 */
#include "core/preferences/CPreferences.h"

#include "core/preferences/CKeychainCredentialStore.h"
#include "core/startup/CManagerSingletons.h"
#include "foundation/CDebugLog.h"

#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QRadialGradient>
#include <QSettings>
#include <QTableWidgetItem>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

const char *const DataKey = "data";
const char *const VariableIdsKey = "variable/id";
const char *const VariableNamesKey = "variable/name";
const char *const VariableFormulasKey = "variable/formula";
const char *const VariablePositionsKey = "variable/position";
// The number is the position in the list of ids, not the variable's id itself.
const char *const UsedVariablesKey = "variable/usedvar%1";

// GetInputBinding returns references, so its answer for an unknown action needs an object that
// outlives the call.
const SInputBinding EmptyBinding;

// Puts the number into a format's %1: "variable/usedvar%1" with 2 gives "variable/usedvar2".
QString Key(const char *format, qint64 id)
{
    return QString::fromLatin1(format).arg(id);
}

// The account name of a server's password, "Remote.7" for id 7. Writing, reading and removing must
// agree on it, or stored passwords are no longer found.
QString CredentialAccount(qint64 id)
{
    return QStringLiteral("Remote.%1").arg(id);
}

// Hidden 0, always 1, on rotation 2; anything else shows the axis always.
int CachedRotationAxisVisibility(qint64 stored)
{
    // The range is tested on the 64-bit value before narrowing: 4294967296 cast to int first would
    // become 0 and hide the axis, whereas here it gives 1, as do 3 and -1.
    return (stored >= 0 && stored <= 2) ? int(stored) : 1;
}

// Whether the caller may read the pack directly. Without an application object there is no thread
// to compare with, and the answer is true.
bool OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

QFont IncreasedFont(QFont font, int increase)
{
    // Qt reports -1 for the unit a font was not given in, so a font sized in pixels takes the
    // second branch. In both, 9 with an increase of -20 ends at 1, since Qt rejects sizes of zero
    // or less.
    if (font.pointSize() > 0) {
        font.setPointSize(std::max(1, font.pointSize() + increase));
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, font.pixelSize() + increase));
    }
    return font;
}

// Tree items hold one font per column, so each column is increased from its own font.
void IncreaseItemColumns(QTreeWidgetItem *item, int columns, int increase)
{
    for (int column = 0; column < columns; ++column)
        item->setFont(column, IncreasedFont(item->font(column), increase));
}

// An item not yet in a tree has no column count to ask for; only its first column is then treated.
int TreeColumns(const QTreeWidgetItem *item)
{
    return item->treeWidget() != nullptr ? item->treeWidget()->columnCount() : 1;
}

// Whether the settings store can be used; a line in the debug log when not.
bool StoreUsable(const QSettings &settings, const char *action)
{
    // QSettings reports failures through its status, not from the calls themselves; after a write
    // the status tells the outcome only once sync() has run.
    if (settings.status() == QSettings::NoError)
        return true;
    DebugLog(QStringLiteral("Preferences: cannot %1 the settings file %2")
                 .arg(QLatin1String(action), settings.fileName()));
    return false;
}

} // namespace

CPreferences::CPreferences()
    : DefaultBackgroundColors{QColor(105, 146, 182), QColor(81, 113, 150), QColor(16, 56, 121),
                              QColor(255, 255, 255)},
      InputBindings(DefaultInputBindings()), Credentials(std::make_shared<CKeychainCredentialStore>()),
      Organisation(SettingsOrganisation()), Application(SettingsApplication())
{
    // The members above are initialised by now, which the gradient's default colours need. A
    // virtual call in a constructor does not reach an override in a derived class.
    UpdateCachedValues();
}

CPreferences::~CPreferences() = default;

CPreferences &CPreferences::Instance()
{
    // Built on the first call, whichever static initialiser makes it, so the instance does not
    // depend on the initialisation order between source files.
    static CPreferences preferences;
    // The comma expression yields true, so that initialising a static runs the installation
    // exactly once. The source asks DebugLevel anew at each call and thus follows later changes of
    // the preference.
    static const bool levelSourceInstalled =
        (CDebugLog::InstallLevelSource([] { return CPreferences::Instance().DebugLevel(); }), true);
    (void)levelSourceInstalled;
    return preferences;
}

namespace {
// The application instance exists before the program's entry point runs.
const CPreferences &StaticInstance = CPreferences::Instance();
} // namespace

void CPreferences::UpdateCachedValues()
{
    // The coordinates are fractions of the painted object's box. With the centre at 0.5, 0.5 and
    // radius 1 the corners lie at about 0.71, so they show a mix roughly three quarters of the way
    // from the second colour to the third, and the pure third colour is not reached. Background
    // colour 3 takes no part in the gradient.
    QRadialGradient gradient(QPointF(0.5, 0.5), 1.0, QPointF(0.5, 0.5));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, GetBackgroundColor(0));
    gradient.setColorAt(0.4, GetBackgroundColor(1));
    gradient.setColorAt(0.8, GetBackgroundColor(2));
    Background = QBrush(gradient);

    using namespace PreferenceKey;
    // A new field of SCachedPreferences needs a line here, otherwise it keeps its default whatever
    // the pack holds.
    Cached.UseDisplayLists = Get(UseDisplayLists);
    Cached.SelectionArea = Get(SelectionArea);
    Cached.UseOutlineColor = Get(UseOutlineColor);
    Cached.MouseSensitivity = Get(MouseSensitivity);
    Cached.KeyboardSensitivity = Get(KeyboardSensitivity);
    Cached.ZoomSensitivity = Get(ZoomSensitivity);
    Cached.ZoomOnMouse = Get(ZoomOnMouse);
    Cached.FlipZoomDirection = Get(FlipZoomDirection);
    Cached.KeyPreset = Get(KeyPreset);
    Cached.HighlightSelectInAnalyze = Get(HighlightSelectInAnalyze);
    Cached.HighlightSelectOutline = Get(HighlightSelectOutline);
    Cached.PointSize = Get(PointSize);
    Cached.LineThickness = float(Get(LineThickness));
    Cached.ShowAxes = Get(ShowAxes);
    Cached.RotationAxisVisibility = CachedRotationAxisVisibility(Get(RotationAxisVisibility));
    Cached.ShowScaling = Get(ShowScaling);
    Cached.DefaultColormap = Get(DefaultColormap);
    Cached.AxesColor = Get(AxesColor);
    Cached.HighlightColor = Get(HighlightColor);
    Cached.SelectColor = Get(SelectColor);
    Cached.OutlineColor = Get(OutlineColor);
    Cached.PreviewColor = Get(PreviewColor);
    // The qualification is needed: inside the class the plain name finds the member function
    // DebugLevel before the key.
    CachedDebugLevel.store(Get(PreferenceKey::DebugLevel));
}

// Sends the pack through its byte form and copies by hand what lies outside it. Organisation and
// Application are not copied, so this instance goes on naming its credential entries as before.
CPreferences &CPreferences::CopyFrom(const CPreferences &other)
{
    if (&other == this)
        return *this;
    CDataPack::Load(other.CDataPack::Save(), -1.0);
    // The brush and cached values are derived again from the pack just loaded instead of being
    // copied.
    UpdateCachedValues();
    Scale = other.Scale;
    Variables = other.Variables;
    // Without these the copy could not answer for passwords that the credential store refused.
    SessionPasswords = other.SessionPasswords;
    return *this;
}

bool CPreferences::Get(const SPreferenceKey<bool> &key) const
{
    return GetBool(QLatin1String(key.Key), key.Default);
}

qint64 CPreferences::Get(const SPreferenceKey<qint64> &key) const
{
    return GetInt(QLatin1String(key.Key), key.Default);
}

double CPreferences::Get(const SPreferenceKey<double> &key) const
{
    return GetDouble(QLatin1String(key.Key), key.Default);
}

// The default is a QRgb, and QColor's constructor from one ignores its alpha, so default colours
// are opaque.
QColor CPreferences::Get(const SPreferenceKey<QRgb> &key) const
{
    return GetColor(QLatin1String(key.Key), QColor(key.Default));
}

QString CPreferences::Get(const SPreferenceKey<const char *> &key) const
{
    return GetString(QLatin1String(key.Key), QString::fromUtf8(key.Default));
}

// The Set overloads write the pack only. Cached and the brush keep their old values until
// UpdateCachedValues runs or the caller sets the cached field too.
void CPreferences::Set(const SPreferenceKey<bool> &key, bool value)
{
    SetBool(QLatin1String(key.Key), value, key.Default);
}

void CPreferences::Set(const SPreferenceKey<qint64> &key, qint64 value)
{
    SetInt(QLatin1String(key.Key), value, key.Default);
}

void CPreferences::Set(const SPreferenceKey<double> &key, double value)
{
    SetDouble(QLatin1String(key.Key), value, key.Default);
}

void CPreferences::Set(const SPreferenceKey<QRgb> &key, const QColor &value)
{
    SetColor(QLatin1String(key.Key), value, QColor(key.Default));
}

void CPreferences::Set(const SPreferenceKey<const char *> &key, const QString &value)
{
    SetString(QLatin1String(key.Key), value, QString::fromUtf8(key.Default));
}

QColor CPreferences::GetBackgroundColor(int index) const
{
    // Indices 0 to 3 have their own default; any other, such as 4 or -1, falls back to white.
    const QColor fallback = (index >= 0 && index < DefaultBackgroundColors.size())
                                ? DefaultBackgroundColors.at(index)
                                : QColor(255, 255, 255);
    return GetColor(Key(PreferenceKey::BackgroundColorFormat, index), fallback);
}

void CPreferences::SetBackgroundColor(int index, const QColor &color)
{
    // The fallback must be the same as in GetBackgroundColor, so that reading and writing agree on
    // a colour's default. The brush changes only with the next UpdateCachedValues.
    const QColor fallback = (index >= 0 && index < DefaultBackgroundColors.size())
                                ? DefaultBackgroundColors.at(index)
                                : QColor(255, 255, 255);
    SetColor(Key(PreferenceKey::BackgroundColorFormat, index), color, fallback);
}

QString CPreferences::GetRecentDirectory() const
{
    return Get(PreferenceKey::RecentDirectory);
}

void CPreferences::SetRecentDirectory(const QString &directory)
{
    Set(PreferenceKey::RecentDirectory, directory);
}

QStringList CPreferences::GetRecentFiles() const
{
    return GetStringList(QLatin1String(PreferenceKey::RecentFiles), QStringList());
}

void CPreferences::SetRecentFiles(const QStringList &files)
{
    SetStringList(QLatin1String(PreferenceKey::RecentFiles), files, QStringList());
}

void CPreferences::SetRotationAxisVisibility(qint64 visibility)
{
    // The pack keeps the value as given while the cache gets the mapped one: 7 is stored as 7 and
    // cached as 1.
    Set(PreferenceKey::RotationAxisVisibility, visibility);
    Cached.RotationAxisVisibility = CachedRotationAxisVisibility(visibility);
}

qint64 CPreferences::DebugLevel() const
{
    // The pack has no lock here, so other threads get the atomic copy and do not touch the pack
    // while the main thread may be changing it.
    if (!OnMainThread())
        return CachedDebugLevel.load();
    const qint64 level = Get(PreferenceKey::DebugLevel);
    // Each read on the main thread also refreshes the copy, so a level set without
    // UpdateCachedValues reaches the other threads after the next such read.
    CachedDebugLevel.store(level);
    return level;
}

int CPreferences::FontIncrease(bool useSetting) const
{
    if (!useSetting)
        return 0;
    // Bounding before the cast keeps an outsized stored value from wrapping in int, and leaves
    // room to add a font size: 5000000000 becomes 10000.
    return int(qBound<qint64>(-10000, Get(PreferenceKey::FontInc), 10000));
}

void CPreferences::ApplyFontIncrease(QWidget *widget, bool useSetting) const
{
    if (widget == nullptr)
        return;
    // Every font is taken before any is set: a child that inherits its
    // parent's font must not receive the increase twice.
    QList<QWidget *> widgets{widget};
    // findChildren descends recursively, so widgets at any depth are included.
    widgets += widget->findChildren<QWidget *>();
    QVector<QFont> fonts;
    fonts.reserve(widgets.size());
    for (const QWidget *w : widgets)
        fonts.append(w->font());
    // With an increase of 2, a 10-point parent and its inheriting child both become 12; reading
    // the child only after setting the parent would give it 14.
    const int increase = FontIncrease(useSetting);
    for (int i = 0; i < widgets.size(); ++i)
        widgets[i]->setFont(IncreasedFont(fonts.at(i), increase));
}

void CPreferences::ApplyFontIncreaseToList(QListWidget *list, bool useSetting) const
{
    if (list == nullptr)
        return;
    // The setting is read once for the whole list, so the rows share one increase.
    const int increase = FontIncrease(useSetting);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setFont(IncreasedFont(list->item(row)->font(), increase));
}

void CPreferences::ApplyFontIncreaseToTableItem(QTableWidgetItem *item, bool useSetting) const
{
    if (item != nullptr)
        item->setFont(IncreasedFont(item->font(), FontIncrease(useSetting)));
}

void CPreferences::ApplyFontIncreaseToTreeItem(QTreeWidgetItem *item, bool useSetting) const
{
    if (item != nullptr)
        IncreaseItemColumns(item, TreeColumns(item), FontIncrease(useSetting));
}

void CPreferences::ApplyFontIncreaseToTreeHeader(QTreeWidget *tree, bool useSetting) const
{
    if (tree != nullptr && tree->headerItem() != nullptr)
        IncreaseItemColumns(tree->headerItem(), tree->columnCount(), FontIncrease(useSetting));
}

void CPreferences::ApplyFontIncreaseToTree(QTreeWidget *tree, bool useSetting) const
{
    if (tree == nullptr)
        return;
    ApplyFontIncreaseToTreeHeader(tree, useSetting);
    const int increase = FontIncrease(useSetting);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        IncreaseItemColumns(tree->topLevelItem(i), tree->columnCount(), increase);
}

// Reads the pack first, then the custom variables. A refused pack makes the result false but does
// not stop the rest, so the variables are loaded even then. Only a store that cannot be opened
// ends the call early.
bool CPreferences::Load(const QString &organisation, const QString &application)
{
    const std::unique_ptr<QSettings> store = OpenStore(organisation, application, "read");
    if (!store)
        return false;
    QSettings &settings = *store;

    bool ok = true;
    // A store without the value, as on a first start, is no failure: the current preferences stay.
    if (settings.contains(QLatin1String(DataKey))) {
        const QByteArray bytes = settings.value(QLatin1String(DataKey)).toByteArray();
        // A refused record changes nothing.
        if (!CDataPack::Load(bytes, -1.0)) {
            DebugLog(QStringLiteral("Preferences: the stored preferences of %1 cannot be read; the current "
                                    "preferences stay in effect")
                         .arg(settings.fileName()));
            ok = false;
        }
    }
    // Runs after a refused or missing record too, which brings the cached values in line with
    // whatever the pack holds.
    UpdateCachedValues();

    // The pack is written back at once because the settings file would otherwise keep the plain
    // passwords until the next Save.
    if (MoveStoredPasswords()) {
        settings.setValue(QLatin1String(DataKey), CDataPack::Save());
        settings.sync();
        // StoreUsable stands first so that a failed write is logged even when ok is already false.
        ok = StoreUsable(settings, "write") && ok;
    }

    // The current list serves as default, so a key absent from the store leaves that list
    // unchanged.
    Variables.Ids = settings.value(QLatin1String(VariableIdsKey), Variables.Ids).toStringList();
    Variables.Names = settings.value(QLatin1String(VariableNamesKey), Variables.Names).toStringList();
    Variables.Formulas = settings.value(QLatin1String(VariableFormulasKey), Variables.Formulas).toStringList();
    Variables.Positions = settings.value(QLatin1String(VariablePositionsKey), Variables.Positions).toStringList();
    QList<QStringList> used;
    // Runs after the ids are loaded, since their number decides how many lists are read. With
    // three ids and two current lists, the third falls back to an empty list.
    for (int i = 0; i < Variables.Ids.size(); ++i) {
        const QStringList current = i < Variables.UsedVariables.size() ? Variables.UsedVariables.at(i) : QStringList();
        used.append(settings.value(Key(UsedVariablesKey, i), current).toStringList());
    }
    Variables.UsedVariables = used;
    return ok;
}

// Writes the pack and the custom variables. Passwords are dealt with first, under the service name
// that OpenStore has just set.
bool CPreferences::Save(const QString &organisation, const QString &application)
{
    const std::unique_ptr<QSettings> store = OpenStore(organisation, application, "open");
    if (!store)
        return false;
    QSettings &settings = *store;

    // Has to come before the pack is serialised, or passwords still in it would be written to the
    // settings file.
    MoveStoredPasswords();
    // Gives the credential store another chance to take refused passwords, which would otherwise
    // be lost when the program ends.
    RetrySessionPasswords();
    settings.setValue(QLatin1String(DataKey), CDataPack::Save());
    settings.setValue(QLatin1String(VariableIdsKey), Variables.Ids);
    settings.setValue(QLatin1String(VariableNamesKey), Variables.Names);
    settings.setValue(QLatin1String(VariableFormulasKey), Variables.Formulas);
    settings.setValue(QLatin1String(VariablePositionsKey), Variables.Positions);
    // Writes one list per id, an empty one where none exists, so the lists match the ids as Load
    // expects.
    for (int i = 0; i < Variables.Ids.size(); ++i) {
        const QStringList used = i < Variables.UsedVariables.size() ? Variables.UsedVariables.at(i) : QStringList();
        settings.setValue(Key(UsedVariablesKey, i), used);
    }
    // Forces the write now, so that the status tested next covers it.
    settings.sync();
    return StoreUsable(settings, "write");
}

std::unique_ptr<QSettings> CPreferences::OpenStore(const QString &organisation, const QString &application,
                                                   const char *action)
{
    // The credential entries are named after the same organisation and application.
    Organisation = organisation;
    // Both names are set even when the store then proves unusable, and later credential calls use
    // them. Loading or saving under another name therefore also changes where passwords are looked
    // up.
    Application = application;
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                                application);
    if (!StoreUsable(*settings, action))
        return nullptr;
    return settings;
}

QString CPreferences::CredentialService() const
{
    return Organisation + QLatin1Char('/') + Application;
}

// Goes through the entries below the remote key and empties each password found. A password leaves
// the pack even if the credential store refuses it, because SetRemotePassword then keeps it in
// SessionPasswords.
bool CPreferences::MoveStoredPasswords()
{
    bool removed = false;
    // The names are taken before the loop starts changing entries.
    const QStringList names = GetChildNames(QLatin1String(PreferenceKey::RemoteServers));
    for (const QString &name : names) {
        const QString key = QString::fromLatin1(PreferenceKey::LegacyRemotePassword).arg(name);
        const QString password = GetString(key, QString());
        if (password.isEmpty())
            continue;
        bool isId = false;
        // Server ids stay within 32 bits, the limit AddRemoteServer keeps; a name that is no such
        // number cannot belong to a server.
        const qint64 id = name.toInt(&isId);
        if (isId)
            SetRemotePassword(id, password);
        else
            DebugLog(QStringLiteral("Preferences: dropped the stored password of remote entry %1, which is no server")
                         .arg(name));
        SetString(key, QString(), QString());
        removed = true;
    }
    return removed;
}

void CPreferences::RetrySessionPasswords()
{
    // A copy of the keys, because the loop removes entries from the hash.
    const QList<qint64> ids = SessionPasswords.keys();
    for (const qint64 id : ids) {
        // Writes directly instead of through SetRemotePassword, so a repeated refusal leaves the
        // entry in place without another log line at each save.
        const SCredentialResult result = Credentials->Write(CredentialService(), CredentialAccount(id),
                                                            SessionPasswords.value(id));
        if (result.IsOk())
            SessionPasswords.remove(id);
    }
}

QVector<qint64> CPreferences::GetRemoteServerIds() const
{
    return GetChildIds(QLatin1String(PreferenceKey::RemoteServers));
}

// One above the largest of the recorded last id and the ids present: a record of 5 with servers 2
// and 7 gives 8. A negative record counts as 0, so the first id is 1.
qint64 CPreferences::NextRemoteServerId() const
{
    qint64 last = std::max<qint64>(0, Get(PreferenceKey::LastRemoteServerId));
    for (const qint64 id : GetRemoteServerIds())
        last = std::max(last, id);
    return last + 1;
}

// Records the id and stores the values under it. The id is returned even when the credential store
// refuses the password, which then lasts for the session; -1 means that nothing was added.
qint64 CPreferences::AddRemoteServer(const QString &name, const QString &host, qint64 port, const QString &user,
                                     qint64 authenticationType, const QString &password, const QString &keyFile)
{
    const qint64 id = NextRemoteServerId();
    if (id > std::numeric_limits<qint32>::max()) {
        DebugLog(QStringLiteral("Preferences: no remote server id is left"));
        return -1;
    }
    // Recorded at once, so the id stays used up even if the server's entry disappears later.
    Set(PreferenceKey::LastRemoteServerId, id);
    SetString(Key(PreferenceKey::RemoteName, id), name, QString());
    SetString(Key(PreferenceKey::RemoteHost, id), host, QString());
    SetInt(Key(PreferenceKey::RemotePort, id), port, 0);
    SetString(Key(PreferenceKey::RemoteUser, id), user, QString());
    SetInt(Key(PreferenceKey::RemoteAuthenticationType, id), authenticationType, RemoteAuthenticationPassword);
    SetString(Key(PreferenceKey::RemoteKeyFile, id), keyFile, QString());
    // Also clears an entry that a server of an earlier version left under this id.
    SetRemotePassword(id, password);
    return id;
}

// An unknown id gives no error but the defaults: empty texts, port 0 and password authentication.
// The password is not included and comes from GetRemotePassword.
SRemoteServer CPreferences::GetRemoteServer(qint64 id) const
{
    SRemoteServer server;
    server.Name = GetString(Key(PreferenceKey::RemoteName, id), QString());
    server.Host = GetString(Key(PreferenceKey::RemoteHost, id), QString());
    server.Port = GetInt(Key(PreferenceKey::RemotePort, id), 0);
    server.User = GetString(Key(PreferenceKey::RemoteUser, id), QString());
    server.AuthenticationType =
        GetInt(Key(PreferenceKey::RemoteAuthenticationType, id), RemoteAuthenticationPassword);
    server.KeyFile = GetString(Key(PreferenceKey::RemoteKeyFile, id), QString());
    return server;
}

void CPreferences::RemoveRemoteServer(qint64 id)
{
    // An unknown id ends here, before the id record or the credential store is touched.
    if (!GetRemoteServerIds().contains(id))
        return;
    // Must precede the removal, while the server still counts. With servers 1 to 3 this records 3,
    // so the next id is 4 even after server 3 is gone.
    Set(PreferenceKey::LastRemoteServerId, NextRemoteServerId() - 1);
    RemoveChild(QStringLiteral("%1.%2").arg(QLatin1String(PreferenceKey::RemoteServers)).arg(id));
    SetRemotePassword(id, QString());
}

// Keeps the credential store and SessionPasswords in step: a password is held in memory only after
// the store has refused it.
bool CPreferences::SetRemotePassword(qint64 id, const QString &password)
{
    const QString account = CredentialAccount(id);
    if (password.isEmpty()) {
        // Dropped before the store is asked, so GetRemotePassword cannot return the old session
        // copy even if the removal fails.
        SessionPasswords.remove(id);
        const SCredentialResult result = Credentials->Remove(CredentialService(), account);
        if (result.IsOk())
            return true;
        DebugLog(QStringLiteral("Preferences: the credential store did not remove the password of remote server "
                                "%1: %2")
                     .arg(id)
                     .arg(result.Error));
        return false;
    }
    const SCredentialResult result = Credentials->Write(CredentialService(), account, password);
    if (result.IsOk()) {
        // GetRemotePassword looks at the session copy first, so one left from an earlier refusal
        // would hide the password just stored.
        SessionPasswords.remove(id);
        return true;
    }
    SessionPasswords.insert(id, password);
    DebugLog(QStringLiteral("Preferences: the credential store did not take the password of remote server %1 "
                            "(%2); it is kept for this session only")
                 .arg(id)
                 .arg(result.Error));
    return false;
}

QString CPreferences::GetRemotePassword(qint64 id) const
{
    // The session copy comes first because the store may still hold an older password than the one
    // it refused.
    const auto session = SessionPasswords.constFind(id);
    if (session != SessionPasswords.constEnd())
        return session.value();
    const SCredentialResult result = Credentials->Read(CredentialService(), CredentialAccount(id));
    if (result.IsOk())
        return result.Secret;
    // A missing entry is normal for a server without a password and is not logged; the caller gets
    // an empty string in both cases.
    if (result.Status == SCredentialResult::Failed)
        DebugLog(QStringLiteral("Preferences: the credential store did not give the password of remote server "
                                "%1: %2")
                     .arg(id)
                     .arg(result.Error));
    return QString();
}

void CPreferences::SetCredentialStore(std::shared_ptr<ICredentialStore> store)
{
    // Null is ignored, since Credentials is used without a check elsewhere. Passwords are not
    // carried over from the previous store.
    if (store)
        Credentials = std::move(store);
}

const SInputBinding &CPreferences::GetInputBinding(int action) const
{
    // The preset is bounded before the cast to int, so a stored preset of 9 uses the last one and
    // -3 the first. It comes from the cache, so a newly written preset counts only once the cache
    // is refreshed.
    return GetInputBinding(action, int(qBound<qint64>(0, Cached.KeyPreset, InputPresetCount - 1)));
}

const SInputBinding &CPreferences::GetInputBinding(int action, int preset) const
{
    // Checked before the index is computed, because the position in the flat table is derived from
    // the action.
    if (action < 0 || action >= InputActionCount)
        return EmptyBinding;
    return InputBindings.at(InputBindingIndex(action, preset));
}

namespace
{
// The registered function only has to touch Instance; StaticInstance above has already had it
// built, as objects at namespace scope in one file are initialised in order.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Preferences,
                                                            [] { CPreferences::Instance(); });
} // namespace
