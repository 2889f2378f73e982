#pragma once

#include <QDialog>

class COutputDataTypeDialogForm;

// Asks which part of an item an output data entry covers: the entire grid
// or the boundary faces of one boundary-condition type. The results hold
// after the dialog was accepted; the BC type index is returned either way.
class COutputDataTypeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit COutputDataTypeDialog(QWidget *parent = nullptr);
    ~COutputDataTypeDialog() override;

    bool IsBoundary() const { return m_bBoundary; }
    int GetBCType() const { return m_nBCType; }

private slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    COutputDataTypeDialogForm *m_pForm = nullptr;
    bool m_bBoundary = false;
    int m_nBCType = 0;
};
