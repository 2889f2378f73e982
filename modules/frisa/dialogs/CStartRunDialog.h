#pragma once

#include "gui/dialogs/TDialogOpener.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// The dialog before a Frisa run: the solver path, the run directory, the
// board and core counts and whether the run continues from the restart
// folder. Accepting stores them in the simulation (one undo step; the
// continue flag is not stored), after which the module starts the run.
class CStartRunDialog : public QDialog, public TDialogOpener<CStartRunDialog>
{
    Q_OBJECT

public:
    explicit CStartRunDialog(QWidget *parent = nullptr);

    // Keeps the simulation and fills the form from its run settings.
    void SetSimulation(qint64 simulationId);
    qint64 GetSimulationId() const { return m_nSimulationId; }

    void accept() override;

    QLineEdit *m_pSolverPathE = nullptr;
    QLineEdit *m_pWorkingDirectoryE = nullptr;
    QSpinBox *m_pBoardCountE = nullptr;
    QSpinBox *m_pCorePerBoardCountE = nullptr;
    QCheckBox *m_pContinueCB = nullptr;

private:
    qint64 m_nSimulationId = -1;
};

extern template class TDialogOpener<CStartRunDialog>;
