/*
 * Declares a dialog that edits a private set of preferences through four built-in pages and the
 * pages supplied by modules. The Build methods create the widgets, ConnectDisplayPage and the
 * named slots carry changes into m_Working, and the Fill and Update methods show m_Working again
 * after it changed. Apply is the one way from there to the application preferences. The widget
 * pointers are public, so code outside can reach the controls directly.
 */
#pragma once

#include "core/preferences/CPreferences.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>

#include <memory>

class CModuleRegistry;
class CPendingCredentialStore;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;

// The preferences editor. Every edit goes into a working copy; Apply and OK
// copy it over the application preferences and store them, Cancel drops
// what was edited since the last Apply. Server passwords edited here stay
// in memory until Apply.
class CPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    // The module pages come from the registry (the process-wide one when null).
    explicit CPreferencesDialog(QWidget *parent = nullptr, CModuleRegistry *registry = nullptr);
    ~CPreferencesDialog() override;

    // Refers to the live object, so later edits show through the reference, which is valid as long
    // as the dialog.
    const CPreferences &WorkingCopy() const { return m_Working; }
    // Runs the module pages' checks and, when all pass, applies; false when
    // a page refused its values (that page is then shown).
    bool Apply();

    // The widget pointers are null until BuildForm runs in the constructor; the widgets then
    // belong to the Qt parent tree and are not deleted here.
    QListWidget *m_pListWidget = nullptr;
    QStackedWidget *m_pStack = nullptr;
    QPushButton *m_pApplyB = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
    QComboBox *m_pThemeCB = nullptr;
    QComboBox *m_pDefaultColormapCB = nullptr;
    QPushButton *m_pBGColorB[3] = {};
    QPushButton *m_pHighlightColorB = nullptr;
    QPushButton *m_pSelectColorB = nullptr;
    QPushButton *m_pOutlineColorB = nullptr;
    QPushButton *m_pAxesColorB = nullptr;
    QPushButton *m_pPreviewColorB = nullptr;
    QCheckBox *m_pHighlightSelectInAnalyze = nullptr;
    QCheckBox *m_pHighlightSelectOutline = nullptr;
    QCheckBox *m_pUseOutlineColorCB = nullptr;
    QCheckBox *m_pShowAxesCB = nullptr;
    QCheckBox *m_pShowScaling = nullptr;
    QSpinBox *m_pPointSizeE = nullptr;
    QDoubleSpinBox *m_pLineThicknessE = nullptr;
    QSpinBox *m_pMouseSensitivityE = nullptr;
    QCheckBox *m_pZoomOnMouseCB = nullptr;
    QSpinBox *m_pKeyboardSensitivityE = nullptr;
    QSpinBox *m_pZoomSensitivityE = nullptr;
    QCheckBox *m_pFlipDirectionCB = nullptr;
    QComboBox *m_pPhantomDetailLevelCB = nullptr;
    QSpinBox *m_pFontIncE = nullptr;
    QPushButton *m_pResetColorsB = nullptr;
    QComboBox *m_pAcceleratorKeysE = nullptr;
    QTableWidget *m_pAcceleratorKeysTable = nullptr;
    QSpinBox *m_pMemoryLimitE = nullptr;
    QLabel *m_pMemoryWarn = nullptr;
    QGroupBox *m_pParallelPrepGB = nullptr;
    QSpinBox *m_pParallelThreadsE = nullptr;
    QLineEdit *m_pTotalMemoryE = nullptr;
    QLineEdit *m_pFreeMemoryE = nullptr;
    QLineEdit *m_pUsedMemoryE = nullptr;
    QPushButton *m_pClearMemoryB = nullptr;
    QTableWidget *m_pRemoteComputerTable = nullptr;
    QPushButton *m_pRemoveComputerB = nullptr;
    QPushButton *m_pAddComputerB = nullptr;

private slots:
    // These slots are connected by name: each has to match a widget's object name and one of its
    // signals. A rename on one side still compiles but leaves the slot unconnected.
    void on_m_pListWidget_currentRowChanged(int row);
    void on_m_pApplyB_clicked();
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pResetColorsB_clicked();
    void on_m_pMemoryLimitE_valueChanged(int gigabytes);
    void on_m_pClearMemoryB_clicked();
    void on_m_pAcceleratorKeysE_activated(int preset);
    void on_m_pAddComputerB_clicked();
    void on_m_pRemoveComputerB_clicked();
    void on_m_pRemoteComputerTable_itemActivated(QTableWidgetItem *item);

private:
    void BuildForm();
    QWidget *BuildDisplayPage();
    QWidget *BuildAcceleratorPage();
    QWidget *BuildMemoryPage();
    QWidget *BuildRemotePage();
    void ConnectDisplayPage();
    void InitializeFromPreferences();
    void UpdateDisplayPage();
    void FillAcceleratorKeys();
    void FillRemoteComputerTable();
    void FillMemoryReadouts();
    void ChooseColor(QPushButton *button, const SPreferenceKey<QRgb> &key, QColor SCachedPreferences::*cached);
    void ChooseBackgroundColor(int index);
    qint64 ServerIdOfRow(int row) const;

    // Held by reference, so a registry passed to the constructor must outlive the dialog.
    CModuleRegistry &m_Registry;
    CPreferences m_Working;
    // The same object serves as the credential store of m_Working; the concrete type is kept here
    // so that Apply can call Commit.
    std::shared_ptr<CPendingCredentialStore> m_pPendingSecrets;
    // Runs parallel to m_ModulePages: entry i of both describes the module page at list row 4 + i.
    QList<qint64> m_ModulePageTypes;
    QList<QWidget *> m_ModulePages;
};
