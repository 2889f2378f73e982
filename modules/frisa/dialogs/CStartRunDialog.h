#pragma once

#include "gui/dialogs/TDialogOpener.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Ui
{
class CStartRunDialog;
}

// The dialog before a Frisa run: the solver path, the working directory,
// the board and core counts, the parallel method with its maximum points
// per zone and, when restart data exists, whether the run continues from
// it. Start stores them in the simulation without an undo step once every
// check has passed; the module then starts the run.
class CStartRunDialog : public QDialog, public TDialogOpener<CStartRunDialog>
{
    Q_OBJECT

public:
    explicit CStartRunDialog(QWidget *parent = nullptr);
    ~CStartRunDialog() override;

    // Keeps the simulation and fills the form from its run settings.
    void SetSimulation(qint64 simulationId);
    qint64 GetSimulationId() const { return m_nSimulationId; }

    // Start: the checks, the restart choice, then the settings stored.
    void accept() override;
    // Cancel, or the window closed: the solver path and the working
    // directory chosen are kept for the next start, without an undo step;
    // nothing else is stored.
    void reject() override;

    QLineEdit *m_pSolverPathE = nullptr;
    QLineEdit *m_pWorkingDirectoryE = nullptr;
    QSpinBox *m_pBoardCountE = nullptr;
    QSpinBox *m_pCoresPerBoardE = nullptr;
    QComboBox *m_pCropMethodCB = nullptr;
    QSpinBox *m_pCropSizeE = nullptr;
    QLineEdit *m_pSimPointsE = nullptr;

private slots:
    void on_m_pSolverPathB_clicked();
    void on_m_pWorkingDirectoryB_clicked();
    void on_m_pCropMethodCB_currentIndexChanged(int index);
    void on_m_pStartB_clicked();
    void on_m_pCancelB_clicked();

private:
    void ShowCropSize(bool shown);
    // The folder the run is prepared in for the entered text: the entered
    // folder, or the simulation file's folder for an empty text; empty when
    // the entered folder does not exist.
    QString ResolveWorkingDirectory(const QString &simulationFile) const;

    std::unique_ptr<Ui::CStartRunDialog> m_pUi;
    qint64 m_nSimulationId = -1;
};

extern template class TDialogOpener<CStartRunDialog>;
