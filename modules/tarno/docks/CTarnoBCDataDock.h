#pragma once

#include "modules/kelvo/shared/docks/CUnsBCDataDock.h"

#include <QList>

class CLineEdit;
class Ui_CTarnoBCDataDock;

// The thermal boundary conditions of the faces double-clicked in a view of
// a Tarno simulation: type, wall subtype and the thirteen parameters, of
// which each choice enables only those it uses; the others are emptied and
// cleared from the selected faces.
class CTarnoBCDataDock : public CUnsBCDataDock
{
    Q_OBJECT

public:
    // Wall subtypes; 0 stands for none or mixed.
    enum TarnoBCSubType_e { eNone = 0, eTemperature = 1, eHeatFlux = 2, eConvection = 3, eRobin = 4, eRadiation = 5 };

    explicit CTarnoBCDataDock(QWidget *parent = nullptr);
    ~CTarnoBCDataDock() override;

private slots:
    void on_m_pTypeCB_currentIndexChanged(int index);
    void on_m_pSubTypeCB_currentIndexChanged(int index);
    void enableFieldsInParametersTab(CTarnoBCDataDock::TarnoBCSubType_e eBCSubType);
    void enableFieldsOf2D();
    void disableAll();

private:
    void RefreshAll() override;
    void EnableSelectionControls(bool enable);
    void FillSubTypeCombo(bool applyFirst);
    // Enables the fields given; empties, clears on the selection and
    // disables every other.
    void changeVisibilityOfFields(const QList<CLineEdit *> &fieldsToEnable);
    QList<CLineEdit *> Fields(const QStringList &names) const;

    Ui_CTarnoBCDataDock *m_pForm = nullptr;
};
