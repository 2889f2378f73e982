#pragma once

#include <QWidget>

#include <memory>

class CDataPack;

namespace Ui
{
class CFrisaPreferencesWidget;
}

// The Frisa page of the preferences dialog: the default solver executable,
// whether the input file is split into a solver and a geometry file, and
// the path-prefix pairs between the solver's machine and this one. Nothing
// reaches the pack before SavePreferences.
class CFrisaPreferencesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CFrisaPreferencesWidget(QWidget *parent = nullptr);
    ~CFrisaPreferencesWidget() override;

    // Null: the application preferences.
    void LoadPreferences(const CDataPack *preferences);
    // The executable as typed; of the prefix rows only those whose two
    // trimmed prefixes are both set and differ.
    void SavePreferences(CDataPack *preferences) const;

private slots:
    void on_m_pAddPrefixB_clicked();
    void on_m_pRemovePrefixB_clicked();
    void on_m_pFrisaB_clicked();

private:
    std::unique_ptr<Ui::CFrisaPreferencesWidget> m_pUi;
};
