/*
 * Loads the application preferences into m_Working, shows them in the widgets and writes changes
 * made in bound widgets back into m_Working. Settings that also live in m_Working.Cached are
 * written twice, to the key and to the cached field, because the pages are refilled from the
 * cache. The constructor installs the pending secret store, builds the form, connects the handlers
 * and only then loads values, so loading already runs change handlers. Apply gathers the module
 * pages, commits the secrets, copies m_Working over the application preferences, saves them and
 * tells the main window.
 */
#include "gui/preferences/CPreferencesDialog.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/remote/RemoteServerEditor.h"
#include "core/startup/CWidgetManager.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/NameLists.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/preferences/CPendingCredentialStore.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>

#include <algorithm>

namespace
{
// Being 64-bit, it keeps products with an int spin box value from overflowing: 100 GB is
// 107374182400 bytes.
constexpr qint64 kGigabyte = qint64(1) << 30;
// The argument is a color name such as #ff8000, the form QColor::name returns.
constexpr const char *kColorStyle = "background-color: %1";

QString MemoryText(qint64 bytes)
{
    // Two significant digits are kept: 1610612736 bytes divided by 2^30 gives "1.5 GB".
    return QString("%1 GB").arg(double(bytes) / double(kGigabyte), 0, 'g', 2);
}

// A sensitivity as the spin box shows it: hundredths, truncated.
int Hundredths(double value)
{
    // The cast cuts the fraction off, so 0.257 becomes 25.7 and then 25.
    return int(value * 100.0);
}
} // namespace

CPreferencesDialog::CPreferencesDialog(QWidget *parent, CModuleRegistry *registry)
    : QDialog(parent), m_Registry(registry ? *registry : GetModuleRegistry()),
      m_pPendingSecrets(std::make_shared<CPendingCredentialStore>(CPreferences::Instance().GetCredentialStore()))
{
    // From here on m_Working reaches secrets through the pending store, so this must happen before
    // a server can be edited.
    m_Working.SetCredentialStore(m_pPendingSecrets);
    BuildForm();
    ConnectDisplayPage();
    // Binds slots named on_NAME_SIGNAL to the child widget with that object name, so the form must
    // be built first. It precedes the loading so that selecting the first list row already
    // switches the stack.
    QMetaObject::connectSlotsByName(this);
    InitializeFromPreferences();
    m_pOKB->setDefault(false);
    // QDialog lets Enter press an auto-default button; with that off, Enter in an edit field does
    // not trigger Apply, OK or Cancel. It runs last so that buttons on the module pages are
    // covered too.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
}

CPreferencesDialog::~CPreferencesDialog() = default;

// Runs once, from the constructor; a second run would append the module pages again.
void CPreferencesDialog::InitializeFromPreferences()
{
    // Comes first because the widgets below and the module pages are filled from m_Working.
    m_Working.CopyFrom(CPreferences::Instance());
    m_pListWidget->setCurrentRow(0);
    // The rows must exist before items can be set in them. Column 1 gets an empty item that
    // FillAcceleratorKeys replaces.
    m_pAcceleratorKeysTable->setRowCount(InputActionCount);
    for (int i = 0; i < InputActionCount; ++i) {
        m_pAcceleratorKeysTable->setItem(i, 0, new QTableWidgetItem(InputActionNames().value(i)));
        m_pAcceleratorKeysTable->setItem(i, 1, new QTableWidgetItem());
    }
    // Setting the index from code does not emit activated, so the key column has to be filled
    // explicitly afterwards.
    m_pAcceleratorKeysE->setCurrentIndex(int(m_Working.Cached.KeyPreset));
    FillAcceleratorKeys();
    UpdateDisplayPage();
    const qint64 limit = m_Working.Get(PreferenceKey::MemoryLimitByte);
    // The division drops the part below a whole gigabyte: 1.5 GB shows as 1, and 1 GB is then
    // stored back.
    m_pMemoryLimitE->setValue(int(limit / kGigabyte));
    // The handler only runs on a change of the shown value.
    m_Working.Set(PreferenceKey::MemoryLimitByte, qint64(m_pMemoryLimitE->value()) * kGigabyte);
    // With no limit the box stays at its initial 0 and emits nothing, so the label has to be
    // hidden here.
    m_pMemoryWarn->setVisible(limit != 0);
    m_pParallelPrepGB->setChecked(m_Working.Get(PreferenceKey::UseParallelSurfacePrep));
    const qint64 threads = m_Working.Get(PreferenceKey::ParallelSurfacePrepThreads);
    // The maximum is raised before the value is set because setValue clamps to the range. With 16
    // hardware threads it becomes 32; a stored count of 48 raises it to 48 and so survives.
    m_pParallelThreadsE->setMaximum(int(std::max<qint64>({8, 2 * QThread::idealThreadCount(), threads})));
    m_pParallelThreadsE->setValue(int(threads));
    FillMemoryReadouts();
    FillRemoteComputerTable();
    // Types without a module or a page are skipped, so a type number is not a page index; the two
    // lists record which type each page belongs to. The list row and the stack page are added
    // together to keep their indexes equal.
    for (qint32 type = 0; type <= 8; ++type) {
        IModuleInterface *module = FindModuleByType(m_Registry, type);
        if (!module || !module->HasPreferencesPage())
            continue;
        QWidget *page = module->CreatePreferencesPage(m_Working);
        if (!page)
            continue;
        m_pListWidget->addItem(new QListWidgetItem(QIcon(":/Icons/preferences.png"), module->GetName()));
        m_pStack->addWidget(page);
        m_ModulePageTypes.append(type);
        m_ModulePages.append(page);
    }
}

// Shows m_Working on the display page, at start and after a color reset. The handlers are
// connected by then, so a spin box bound to valueChanged writes its new value back into m_Working
// as it is set.
void CPreferencesDialog::UpdateDisplayPage()
{
    m_pThemeCB->setCurrentIndex(int(m_Working.Get(PreferenceKey::Theme)));
    {
        // Clearing and refilling the box moves its current index. Without the blocker the handler
        // would store those passing values, such as -1 for the empty box, as the default colormap.
        const QSignalBlocker blocker(m_pDefaultColormapCB);
        m_pDefaultColormapCB->clear();
        m_pDefaultColormapCB->addItems(ColormapNames());
        m_pDefaultColormapCB->setCurrentIndex(int(m_Working.Cached.DefaultColormap));
    }
    for (int i = 0; i < 3; ++i)
        m_pBGColorB[i]->setStyleSheet(QString(kColorStyle).arg(m_Working.GetBackgroundColor(i).name()));
    const SCachedPreferences &cached = m_Working.Cached;
    m_pHighlightColorB->setStyleSheet(QString(kColorStyle).arg(cached.HighlightColor.name()));
    m_pSelectColorB->setStyleSheet(QString(kColorStyle).arg(cached.SelectColor.name()));
    m_pOutlineColorB->setStyleSheet(QString(kColorStyle).arg(cached.OutlineColor.name()));
    m_pAxesColorB->setStyleSheet(QString(kColorStyle).arg(cached.AxesColor.name()));
    m_pPreviewColorB->setStyleSheet(QString(kColorStyle).arg(cached.PreviewColor.name()));
    m_pUseOutlineColorCB->setChecked(cached.UseOutlineColor);
    m_pShowAxesCB->setChecked(cached.ShowAxes);
    m_pShowScaling->setChecked(cached.ShowScaling);
    m_pZoomOnMouseCB->setChecked(cached.ZoomOnMouse);
    m_pHighlightSelectInAnalyze->setChecked(cached.HighlightSelectInAnalyze);
    m_pHighlightSelectOutline->setChecked(cached.HighlightSelectOutline);
    m_pFlipDirectionCB->setChecked(cached.FlipZoomDirection);
    m_pPointSizeE->setValue(int(cached.PointSize));
    m_pLineThicknessE->setValue(cached.LineThickness);
    m_pMouseSensitivityE->setValue(Hundredths(cached.MouseSensitivity));
    m_pKeyboardSensitivityE->setValue(Hundredths(cached.KeyboardSensitivity));
    m_pZoomSensitivityE->setValue(int(cached.ZoomSensitivity));
    m_pPhantomDetailLevelCB->setCurrentIndex(int(m_Working.Get(PreferenceKey::PhantomDetail)));
    m_pFontIncE->setValue(int(m_Working.Get(PreferenceKey::FontInc)));
}

void CPreferencesDialog::ConnectDisplayPage()
{
    // Both names refer to a member of the dialog, so the lambdas that capture them by reference
    // stay valid after this method returns.
    CPreferences &w = m_Working;
    SCachedPreferences &c = m_Working.Cached;
    connect(m_pThemeCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [&w](int index) { w.Set(PreferenceKey::Theme, qint64(index)); });
    connect(m_pDefaultColormapCB, qOverload<int>(&QComboBox::currentIndexChanged), this, [&w, &c](int index) {
        w.Set(PreferenceKey::DefaultColormap, qint64(index));
        c.DefaultColormap = index;
    });
    // Listens to clicked, which setChecked does not emit, so filling the page writes nothing back.
    // The key is captured by reference and has to outlive the connection: pass the PreferenceKey
    // objects, not temporaries.
    const auto bindBool = [this](QCheckBox *box, const SPreferenceKey<bool> &key, bool SCachedPreferences::*field) {
        connect(box, &QCheckBox::clicked, this, [this, &key, field](bool checked) {
            m_Working.Set(key, checked);
            m_Working.Cached.*field = checked;
        });
    };
    bindBool(m_pUseOutlineColorCB, PreferenceKey::UseOutlineColor, &SCachedPreferences::UseOutlineColor);
    bindBool(m_pShowAxesCB, PreferenceKey::ShowAxes, &SCachedPreferences::ShowAxes);
    bindBool(m_pShowScaling, PreferenceKey::ShowScaling, &SCachedPreferences::ShowScaling);
    bindBool(m_pZoomOnMouseCB, PreferenceKey::ZoomOnMouse, &SCachedPreferences::ZoomOnMouse);
    bindBool(m_pFlipDirectionCB, PreferenceKey::FlipZoomDirection, &SCachedPreferences::FlipZoomDirection);
    // The two highlight styles exclude each other.
    const auto bindHighlight = [this](QCheckBox *box, const SPreferenceKey<bool> &key,
                                      bool SCachedPreferences::*field, QCheckBox *other,
                                      const SPreferenceKey<bool> &otherKey, bool SCachedPreferences::*otherField) {
        // Turning one style on while the other is on clears the other's key, cached field and box.
        // With wireframe on, a click on outline leaves only outline; a second click leaves both
        // off. The setChecked call emits no clicked, so the other box's handler does not run in
        // turn.
        connect(box, &QCheckBox::clicked, this, [=, &key, &otherKey](bool checked) {
            m_Working.Set(key, checked);
            m_Working.Cached.*field = checked;
            if (checked && m_Working.Cached.*otherField) {
                m_Working.Set(otherKey, false);
                m_Working.Cached.*otherField = false;
                other->setChecked(false);
            }
        });
    };
    bindHighlight(m_pHighlightSelectInAnalyze, PreferenceKey::HighlightSelectInAnalyze,
                  &SCachedPreferences::HighlightSelectInAnalyze, m_pHighlightSelectOutline,
                  PreferenceKey::HighlightSelectOutline, &SCachedPreferences::HighlightSelectOutline);
    bindHighlight(m_pHighlightSelectOutline, PreferenceKey::HighlightSelectOutline,
                  &SCachedPreferences::HighlightSelectOutline, m_pHighlightSelectInAnalyze,
                  PreferenceKey::HighlightSelectInAnalyze, &SCachedPreferences::HighlightSelectInAnalyze);
    connect(m_pPointSizeE, qOverload<int>(&QSpinBox::valueChanged), this, [&w, &c](int value) {
        w.Set(PreferenceKey::PointSize, qint64(value));
        c.PointSize = value;
    });
    // The views take the width from the preferences when they redraw.
    connect(m_pLineThicknessE, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [&w, &c](double value) {
        w.Set(PreferenceKey::LineThickness, value);
        c.LineThickness = float(value);
    });
    // The box holds hundredths, the preference a factor: 25 is stored as 0.25.
    connect(m_pMouseSensitivityE, qOverload<int>(&QSpinBox::valueChanged), this, [&w, &c](int value) {
        w.Set(PreferenceKey::MouseSensitivity, value * 0.01);
        c.MouseSensitivity = value * 0.01;
    });
    // editingFinished comes from Enter or loss of focus, not from setValue. A stored 0.257
    // therefore shows as 25 and keeps its exact value until the field is left or confirmed.
    connect(m_pKeyboardSensitivityE, &QSpinBox::editingFinished, this, [this]() {
        const double value = m_pKeyboardSensitivityE->value() * 0.01;
        m_Working.Set(PreferenceKey::KeyboardSensitivity, value);
        m_Working.Cached.KeyboardSensitivity = value;
    });
    connect(m_pZoomSensitivityE, qOverload<int>(&QSpinBox::valueChanged), this, [&w, &c](int value) {
        w.Set(PreferenceKey::ZoomSensitivity, qint64(value));
        c.ZoomSensitivity = value;
    });
    connect(m_pFontIncE, qOverload<int>(&QSpinBox::valueChanged), this,
            [&w](int value) { w.Set(PreferenceKey::FontInc, qint64(value)); });
    connect(m_pParallelPrepGB, &QGroupBox::toggled, this,
            [&w](bool on) { w.Set(PreferenceKey::UseParallelSurfacePrep, on); });
    connect(m_pParallelThreadsE, qOverload<int>(&QSpinBox::valueChanged), this,
            [&w](int value) { w.Set(PreferenceKey::ParallelSurfacePrepThreads, qint64(value)); });
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < 3; ++i)
        connect(m_pBGColorB[i], &QPushButton::clicked, this, [this, i]() { ChooseBackgroundColor(i); });
    connect(m_pHighlightColorB, &QPushButton::clicked, this, [this]() {
        ChooseColor(m_pHighlightColorB, PreferenceKey::HighlightColor, &SCachedPreferences::HighlightColor);
    });
    connect(m_pSelectColorB, &QPushButton::clicked, this, [this]() {
        ChooseColor(m_pSelectColorB, PreferenceKey::SelectColor, &SCachedPreferences::SelectColor);
    });
    connect(m_pOutlineColorB, &QPushButton::clicked, this, [this]() {
        ChooseColor(m_pOutlineColorB, PreferenceKey::OutlineColor, &SCachedPreferences::OutlineColor);
    });
    connect(m_pAxesColorB, &QPushButton::clicked, this,
            [this]() { ChooseColor(m_pAxesColorB, PreferenceKey::AxesColor, &SCachedPreferences::AxesColor); });
    connect(m_pPreviewColorB, &QPushButton::clicked, this, [this]() {
        ChooseColor(m_pPreviewColorB, PreferenceKey::PreviewColor, &SCachedPreferences::PreviewColor);
    });
}

// Serves the five single-color buttons. The key and the member pointer must name the same setting,
// since the dialog starts from the cached color and the choice is written to both.
void CPreferencesDialog::ChooseColor(QPushButton *button, const SPreferenceKey<QRgb> &key,
                                     QColor SCachedPreferences::*cached)
{
    const QColor color = QColorDialog::getColor(m_Working.Cached.*cached, nullptr);
    // A cancelled color dialog returns an invalid color; the setting and the button then stay as
    // they are.
    if (!color.isValid())
        return;
    m_Working.Set(key, color);
    m_Working.Cached.*cached = color;
    button->setStyleSheet(QString(kColorStyle).arg(color.name()));
}

// The three background colors are addressed by an index from 0 to 2 through their own accessors,
// so no cached field is written here.
void CPreferencesDialog::ChooseBackgroundColor(int index)
{
    const QColor color = QColorDialog::getColor(m_Working.GetBackgroundColor(index), nullptr);
    if (!color.isValid())
        return;
    m_Working.SetBackgroundColor(index, color);
    m_pBGColorB[index]->setStyleSheet(QString(kColorStyle).arg(color.name()));
}

// Reads the preset from the cache, so callers that change it must update Cached.KeyPreset first.
// The table owns its items, and setItem deletes the one it replaces, so repeated calls do not pile
// up.
void CPreferencesDialog::FillAcceleratorKeys()
{
    const int preset = int(m_Working.Cached.KeyPreset);
    for (int i = 0; i < InputActionCount; ++i)
        m_pAcceleratorKeysTable->setItem(
            i, 1, new QTableWidgetItem(FormatInputBinding(m_Working.GetInputBinding(i, preset))));
}

// activated comes only from a choice by the user; code that sets the index has to refill the table
// itself.
void CPreferencesDialog::on_m_pAcceleratorKeysE_activated(int preset)
{
    m_Working.Set(PreferenceKey::KeyPreset, qint64(preset));
    m_Working.Cached.KeyPreset = preset;
    FillAcceleratorKeys();
}

void CPreferencesDialog::FillMemoryReadouts()
{
    // The vector carries three byte counts: total in i, free in j and used in k.
    const IVector3D status = CMemoryManager::Instance().GetMemoryStatus();
    m_pTotalMemoryE->setText(MemoryText(status.i));
    m_pFreeMemoryE->setText(MemoryText(status.j));
    m_pUsedMemoryE->setText(MemoryText(status.k));
}

void CPreferencesDialog::on_m_pMemoryLimitE_valueChanged(int gigabytes)
{
    // The cast comes before the product, which would overflow an int from 2 GB on; 3 gives
    // 3221225472.
    m_Working.Set(PreferenceKey::MemoryLimitByte, qint64(gigabytes) * kGigabyte);
    m_pMemoryWarn->setVisible(gigabytes != 0);
}

void CPreferencesDialog::on_m_pClearMemoryB_clicked()
{
    CMemoryManager::Instance().ClearMemory();
    // The readouts are a snapshot, so they are read again after the clearing.
    FillMemoryReadouts();
}

// Removes the stored "Color" branch from m_Working, then rebuilds the cache from what is left
// before the page is redrawn from it. The application preferences change only on Apply.
void CPreferencesDialog::on_m_pResetColorsB_clicked()
{
    m_Working.RemoveChild("Color");
    m_Working.UpdateCachedValues();
    UpdateDisplayPage();
}

// Puts the servers in the order of GetRemoteServerIds. ServerIdOfRow depends on that order, so
// this runs after each addition, edit or removal.
void CPreferencesDialog::FillRemoteComputerTable()
{
    const QVector<qint64> ids = m_Working.GetRemoteServerIds();
    m_pRemoteComputerTable->setRowCount(ids.size());
    for (int row = 0; row < ids.size(); ++row) {
        const SRemoteServer server = m_Working.GetRemoteServer(ids.at(row));
        const QStringList cells = {server.Name, server.Host, QString::number(server.Port), server.User,
                                   server.AuthenticationType == 0 ? "Password" : "Key File"};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            // Leaving out the editable flag keeps cells from being changed in place; edits go
            // through the server editor.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            m_pRemoteComputerTable->setItem(row, column, item);
        }
    }
}

// Maps a table row to a server id by position, so the table must not be sorted or filled in
// another order. With ids 4, 7 and 9, row 1 gives 7 and row 3 gives -1.
qint64 CPreferencesDialog::ServerIdOfRow(int row) const
{
    const QVector<qint64> ids = m_Working.GetRemoteServerIds();
    return row >= 0 && row < ids.size() ? ids.at(row) : -1;
}

void CPreferencesDialog::on_m_pAddComputerB_clicked()
{
    SRemoteServerEdit entry;
    // False leaves m_Working and the table untouched.
    if (!EditRemoteServer(nullptr, entry))
        return;
    const SRemoteServer &s = entry.server;
    m_Working.AddRemoteServer(s.Name, s.Host, s.Port, s.User, s.AuthenticationType, entry.password, s.KeyFile);
    FillRemoteComputerTable();
}

// Edits the server of the activated row. Its fields are written under the existing id, so the
// server keeps its identity and its place in the table.
void CPreferencesDialog::on_m_pRemoteComputerTable_itemActivated(QTableWidgetItem *item)
{
    const qint64 id = item ? ServerIdOfRow(item->row()) : -1;
    if (id == -1)
        return;
    SRemoteServerEdit entry;
    entry.server = m_Working.GetRemoteServer(id);
    entry.password = m_Working.GetRemotePassword(id);
    // Kept for the comparison below: an unchanged password is not set again, so no secret is held
    // for Commit without need.
    const QString stored = entry.password;
    if (!EditRemoteServer(nullptr, entry))
        return;
    const SRemoteServer &s = entry.server;
    // For id 7 the keys become "Remote.7.Name", "Remote.7.Host" and so on.
    const QString prefix = QString("Remote.%1.").arg(id);
    m_Working.SetString(prefix + "Name", s.Name, QString());
    m_Working.SetString(prefix + "Host", s.Host, QString());
    m_Working.SetInt(prefix + "Port", s.Port, 0);
    m_Working.SetString(prefix + "User", s.User, QString());
    m_Working.SetInt(prefix + "AuthenticationType", s.AuthenticationType, 0);
    m_Working.SetString(prefix + "KeyFile", s.KeyFile, QString());
    if (entry.password != stored)
        m_Working.SetRemotePassword(id, entry.password);
    FillRemoteComputerTable();
}

void CPreferencesDialog::on_m_pRemoveComputerB_clicked()
{
    // The ids are collected before the first removal because removing shifts the rows: with ids 4,
    // 7 and 9, once 4 is gone row 1 means 9 instead of 7. The selection lists cells, so a fully
    // selected row would give its id five times; duplicates are dropped.
    QList<qint64> ids;
    for (const QTableWidgetItem *item : m_pRemoteComputerTable->selectedItems()) {
        const qint64 id = ServerIdOfRow(item->row());
        if (id != -1 && !ids.contains(id))
            ids.append(id);
    }
    for (qint64 id : ids)
        m_Working.RemoveRemoteServer(id);
    FillRemoteComputerTable();
}

void CPreferencesDialog::on_m_pListWidget_currentRowChanged(int row)
{
    // List rows and stack pages are added in pairs, so the row is the page index.
    m_pStack->setCurrentIndex(row);
}

// Checks and applies the module pages one after another. When a page refuses, the pages before it
// have already written into m_Working, but the application preferences, the credential store and
// the saved settings are still untouched.
bool CPreferencesDialog::Apply()
{
    for (int i = 0; i < m_ModulePages.size(); ++i) {
        IModuleInterface *module = FindModuleByType(m_Registry, m_ModulePageTypes.at(i));
        if (!module)
            continue;
        if (!module->ValidatePreferencesPage(m_ModulePages.at(i))) {
            // The four built-in pages come first, so the second module page (i = 1) is row 5.
            // Selecting the row also switches the stack.
            m_pListWidget->setCurrentRow(4 + i);
            return false;
        }
        module->ApplyPreferencesPage(m_Working, m_ModulePages.at(i));
    }
    CPreferences &preferences = CPreferences::Instance();
    // Commit empties the held changes, so a later Apply passes on only secrets edited since.
    m_pPendingSecrets->Commit();
    preferences.CopyFrom(m_Working);
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    // The main window is optional: if none is found or the cast fails, the settings are still
    // saved and only the refresh is skipped.
    if (auto *window = qobject_cast<CMainWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType)))
        window->SlotUpdatePreferences();
    return true;
}

void CPreferencesDialog::on_m_pApplyB_clicked()
{
    Apply();
}

void CPreferencesDialog::on_m_pOKB_clicked()
{
    // A page that refused its values keeps the dialog open on that page.
    if (Apply())
        accept();
}

void CPreferencesDialog::on_m_pCancelB_clicked()
{
    // Closes without Commit or CopyFrom, so m_Working and the secrets still held are dropped with
    // the dialog.
    reject();
}
