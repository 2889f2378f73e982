#pragma once

#include "core/preferences/ICredentialStore.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/SInputBinding.h"
#include "foundation/pack/CDataPack.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

class QListWidget;
class QSettings;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Copies of pack values that the drawing code reads on every frame, refreshed
// by CPreferences::UpdateCachedValues. A command that writes one of their keys
// without refreshing sets the field as well.
struct SCachedPreferences
{
    bool UseDisplayLists = PreferenceKey::UseDisplayLists.Default;
    qint64 SelectionArea = PreferenceKey::SelectionArea.Default;
    bool UseOutlineColor = PreferenceKey::UseOutlineColor.Default;
    double MouseSensitivity = PreferenceKey::MouseSensitivity.Default;
    double KeyboardSensitivity = PreferenceKey::KeyboardSensitivity.Default;
    qint64 ZoomSensitivity = PreferenceKey::ZoomSensitivity.Default;
    bool ZoomOnMouse = PreferenceKey::ZoomOnMouse.Default;
    bool FlipZoomDirection = PreferenceKey::FlipZoomDirection.Default;
    qint64 KeyPreset = PreferenceKey::KeyPreset.Default;
    bool HighlightSelectInAnalyze = PreferenceKey::HighlightSelectInAnalyze.Default;
    bool HighlightSelectOutline = PreferenceKey::HighlightSelectOutline.Default;
    qint64 PointSize = PreferenceKey::PointSize.Default;
    float LineThickness = float(PreferenceKey::LineThickness.Default);
    bool ShowAxes = PreferenceKey::ShowAxes.Default;
    int RotationAxisVisibility = int(PreferenceKey::RotationAxisVisibility.Default); // 0 to 2
    bool ShowScaling = PreferenceKey::ShowScaling.Default;
    qint64 DefaultColormap = PreferenceKey::DefaultColormap.Default;
    QColor AxesColor = QColor(PreferenceKey::AxesColor.Default);
    QColor HighlightColor = QColor(PreferenceKey::HighlightColor.Default);
    QColor SelectColor = QColor(PreferenceKey::SelectColor.Default);
    QColor OutlineColor = QColor(PreferenceKey::OutlineColor.Default);
    QColor PreviewColor = QColor(PreferenceKey::PreviewColor.Default);
};

// The custom variables kept beside the pack in the settings store; there are
// as many used-variable lists as ids.
struct SCustomVariableLists
{
    QStringList Ids;
    QStringList Positions;
    QStringList Names;
    QStringList Formulas;
    QList<QStringList> UsedVariables;
};

// Values of a remote server as AddRemoteServer takes them.
struct SRemoteServer
{
    QString Name;
    QString Host;
    qint64 Port = 0;
    QString User;
    qint64 AuthenticationType = RemoteAuthenticationPassword;
    QString KeyFile;
};

// The application-wide preferences: a pack whose keys begin with "Basic.",
// "Display.", "Color.", "Data.", "IO.", "GUI.", "Remote.", "Frisa." and
// "FRISA.", with cached copies for drawing, the input bindings, the custom
// variables and the remote servers. Server passwords live only in the
// credential store.
class CPreferences : public CDataPack
{
public:
    CPreferences();
    ~CPreferences() override;
    CPreferences(const CPreferences &) = delete;
    CPreferences &operator=(const CPreferences &) = delete;

    static CPreferences &Instance();

    // Rebuilds the background brush and every cached value from the pack.
    virtual void UpdateCachedValues();

    // Makes this instance equal to the other through the pack's stream form.
    // The input bindings and the credential store stay this instance's own.
    CPreferences &CopyFrom(const CPreferences &other);

    // Typed reads and writes of a key with its own default.
    bool Get(const SPreferenceKey<bool> &key) const;
    qint64 Get(const SPreferenceKey<qint64> &key) const;
    double Get(const SPreferenceKey<double> &key) const;
    QColor Get(const SPreferenceKey<QRgb> &key) const;
    QString Get(const SPreferenceKey<const char *> &key) const;
    void Set(const SPreferenceKey<bool> &key, bool value);
    void Set(const SPreferenceKey<qint64> &key, qint64 value);
    void Set(const SPreferenceKey<double> &key, double value);
    void Set(const SPreferenceKey<QRgb> &key, const QColor &value);
    void Set(const SPreferenceKey<const char *> &key, const QString &value);

    // "Color.BG.%1"; white beyond the four default colours.
    QColor GetBackgroundColor(int index) const;
    void SetBackgroundColor(int index, const QColor &color);
    QString GetRecentDirectory() const;
    void SetRecentDirectory(const QString &directory);
    QStringList GetRecentFiles() const;
    void SetRecentFiles(const QStringList &files);
    // Writes the key and its cached value together.
    void SetRotationAxisVisibility(qint64 visibility);

    // The log level, read from the pack on the main thread; other threads see
    // the value of the last read there or of the last UpdateCachedValues.
    qint64 DebugLevel() const;

    // Font point size plus "Data.FontInc" when useSetting is true (else plus
    // 0), at least 1; the font is set explicitly in every case.
    void ApplyFontIncrease(QWidget *widget, bool useSetting) const;
    void ApplyFontIncreaseToList(QListWidget *list, bool useSetting) const;
    void ApplyFontIncreaseToTableItem(QTableWidgetItem *item, bool useSetting) const;
    void ApplyFontIncreaseToTreeItem(QTreeWidgetItem *item, bool useSetting) const;
    void ApplyFontIncreaseToTreeHeader(QTreeWidget *tree, bool useSetting) const;
    // The header, then every top-level item; their children are not visited.
    void ApplyFontIncreaseToTree(QTreeWidget *tree, bool useSetting) const;

    // The settings store of the user's scope. A missing or unreadable "data"
    // value leaves the preferences as they were, with a line in the debug log.
    // Passwords found in a stored pack move to the credential store and the
    // store is rewritten at once without them.
    using CDataPack::Load;
    using CDataPack::Save;
    // The settings store the application reads and writes.
    static QString SettingsOrganisation() { return QStringLiteral("BRELIN"); }
    static QString SettingsApplication() { return QStringLiteral("MORVA"); }
    bool Load(const QString &organisation, const QString &application);
    bool Save(const QString &organisation, const QString &application);

    // Remote servers under "Remote.%1". A new server gets an id above every
    // id handed out before, so a deleted server's id is never reused.
    QVector<qint64> GetRemoteServerIds() const;
    qint64 AddRemoteServer(const QString &name, const QString &host, qint64 port, const QString &user,
                           qint64 authenticationType, const QString &password, const QString &keyFile);
    SRemoteServer GetRemoteServer(qint64 id) const;
    void RemoveRemoteServer(qint64 id);
    // An empty password removes the entry. When the credential store refuses
    // the password it is kept for this session only and the call returns false.
    bool SetRemotePassword(qint64 id, const QString &password);
    QString GetRemotePassword(qint64 id) const;
    void SetCredentialStore(std::shared_ptr<ICredentialStore> store);
    std::shared_ptr<ICredentialStore> GetCredentialStore() const { return Credentials; }

    // Binding of an action in the cached key preset, or in the given preset;
    // presets outside 0..4 are clamped, an unknown action gives an empty binding.
    const SInputBinding &GetInputBinding(int action) const;
    const SInputBinding &GetInputBinding(int action, int preset) const;

    const SCustomVariableLists &CustomVariables() const { return Variables; }
    void SetCustomVariables(const SCustomVariableLists &variables) { Variables = variables; }

    const QBrush &BackgroundBrush() const { return Background; }
    double RenderScale() const { return Scale; }
    void SetRenderScale(double scale) { Scale = scale; }

    SCachedPreferences Cached;

private:
    std::unique_ptr<QSettings> OpenStore(const QString &organisation, const QString &application, const char *action);
    QString CredentialService() const;
    // Moves every "Remote.%1.Password" of the pack into the credential store;
    // true when one was removed from the pack.
    bool MoveStoredPasswords();
    void RetrySessionPasswords();
    qint64 NextRemoteServerId() const;
    int FontIncrease(bool useSetting) const;

    QVector<QColor> DefaultBackgroundColors;
    QBrush Background;
    double Scale = 1.0;
    QVector<SInputBinding> InputBindings;
    SCustomVariableLists Variables;
    std::shared_ptr<ICredentialStore> Credentials;
    QString Organisation;
    QString Application;
    // Passwords the credential store refused, held in memory only.
    QHash<qint64, QString> SessionPasswords;
    mutable std::atomic<qint64> CachedDebugLevel{PreferenceKey::DebugLevel.Default};
};
