#pragma once

#include "gui/dialogs/TDialogOpener.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// The instructions for a running Frisa solver: constant CFL, turbulence CFL
// or time step, new iteration or step counts, and Plot3D results at the
// next opportunity. Accepted, it gives the lines of the checked ones in the
// order cfl, cfl.tu, dt, iters, steps, p3d; a checked number that is not a
// number or is negative keeps it open ("Invalid Data").
class CInstructionDialog : public QDialog, public TDialogOpener<CInstructionDialog>
{
    Q_OBJECT

public:
    explicit CInstructionDialog(QWidget *parent = nullptr);

    QStringList GetInstructions() const;
    void accept() override;

    QCheckBox *m_pCflCB = nullptr;
    QLineEdit *m_pCflE = nullptr;
    QCheckBox *m_pTurbulenceCflCB = nullptr;
    QLineEdit *m_pTurbulenceCflE = nullptr;
    QCheckBox *m_pTimeStepCB = nullptr;
    QLineEdit *m_pTimeStepE = nullptr;
    QCheckBox *m_pIterationsCB = nullptr;
    QSpinBox *m_pIterationsE = nullptr;
    QCheckBox *m_pStepsCB = nullptr;
    QSpinBox *m_pStepsE = nullptr;
    QCheckBox *m_pWritePlot3DCB = nullptr;
};

extern template class TDialogOpener<CInstructionDialog>;
