#pragma once

#include "modules/kelvo/shared/docks/CUnsBCDataDock.h"

class Ui_CKelvoBCDataDock;

// The boundary conditions of the faces double-clicked in a view of a Kelvo
// or unstructured CGNS simulation: type, subtype, wall distance, flow
// entry and parameters, each edit one undo step over every selected face
// (and the blocks linked to its block); the faces' transparency and
// colormap. One selection is kept per simulation.
class CKelvoBCDataDock : public CUnsBCDataDock
{
    Q_OBJECT

public:
    explicit CKelvoBCDataDock(QWidget *parent = nullptr);
    ~CKelvoBCDataDock() override;

    // The wall distance the selected faces share, -1 when they differ.
    int GetSelectedIsDistance() const;

private slots:
    void on_m_pTypeCB_currentIndexChanged(int row);
    void on_m_pSubTypeCB_currentIndexChanged(int row);
    void on_m_pIsDistanceCB_currentIndexChanged(int row);
    void on_m_pFlowEntryCB_currentIndexChanged(int row);

private:
    void RefreshAll() override;
    void EnableFields(bool enable);
    void FillSubTypeCombo(bool applyFirst);
    void UpdateFlowEntryFields();

    Ui_CKelvoBCDataDock *m_pForm = nullptr;
};
