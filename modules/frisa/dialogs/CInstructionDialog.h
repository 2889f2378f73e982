#pragma once

#include "gui/dialogs/TDialogOpener.h"
#include "gui/widgets/CLineEdit.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QSpinBox;

namespace Ui
{
class CInstructionDialog;
}

// The instructions for a running Frisa solver: constant CFL, turbulence CFL
// or time step, new iteration or step counts, and Plot3D results at the
// next opportunity. OK builds the lines of the checked ones in the order
// cfl, cfl.tu, dt, iters, steps, p3d; a checked number that is not a number
// or is negative keeps it open ("Invalid Data").
class CInstructionDialog : public QDialog, public TDialogOpener<CInstructionDialog>
{
    Q_OBJECT

public:
    explicit CInstructionDialog(QWidget *parent = nullptr);
    ~CInstructionDialog() override;

    // The lines built by the last OK; empty before.
    QStringList GetInstructions() const { return m_Instructions; }
    // OK: the lines built, or the dialog kept open with the reason.
    void accept() override;

    QCheckBox *m_pCFLCB = nullptr;
    CLineEdit *m_pCFLE = nullptr;
    QCheckBox *m_pTurbCFLCB = nullptr;
    CLineEdit *m_pTurbCFLE = nullptr;
    QCheckBox *m_pTimeStepCB = nullptr;
    CLineEdit *m_pTimeStepE = nullptr;
    QCheckBox *m_pIterationsCB = nullptr;
    QSpinBox *m_pIterationsE = nullptr;
    QCheckBox *m_pStepsCB = nullptr;
    QSpinBox *m_pStepsE = nullptr;
    QCheckBox *m_pP3DCB = nullptr;

private slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    std::unique_ptr<Ui::CInstructionDialog> m_pUi;
    QStringList m_Instructions;
};

extern template class TDialogOpener<CInstructionDialog>;
