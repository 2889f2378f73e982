#pragma once

#include <QDialog>
#include <QPoint>
#include <QVector>

class CItem;
class ISimulation;
class IRemoteConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The bodies of the "Start Run" dialog of the unstructured solvers: each
// choice goes straight into the simulation's "Run." keys (no undo step),
// Start checks the whole set, asks whether to continue earlier results and
// accepts. A solver's dialog builds its own designed form (with the widget
// names below), then binds it with BindForm; the handlers are attached by
// name.
class CUnstructuredRunDialog : public QDialog
{
    Q_OBJECT

public:
    // Loads the simulation's run settings into the form; an id no
    // simulation has rejects the dialog.
    void SetSimulation(qint64 simulationId);
    qint64 GetSimulationId() const { return m_nSimulationId; }

public slots:
    void SlotCustomPushButtonClicked(QPoint point, qint64 index);
    void on_m_pParallelMethodCB_currentIndexChanged(int index);
    void on_m_pProcessCountE_valueChanged(int value);
    void on_m_pThreadE_valueChanged(int value);
    void on_m_pServerCB_currentIndexChanged(int index);
    void on_m_pServerB_clicked();
    void on_m_pWorkingDirectoryE_editingFinished();
    void on_m_pWorkingDirectoryB_clicked();
    void on_m_pSolverPathE_editingFinished();
    void on_m_pSolverPathB_clicked();
    void on_m_pStartB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pPerformanceBalanceCB_currentIndexChanged(int index);

protected:
    // solverChooserTitle: the caption of the solver-path choosers.
    CUnstructuredRunDialog(const QString &solverChooserTitle, QWidget *parent);
    // Finds the form's widgets by name, once the form is built.
    void BindForm();
    // Stores the simulation's continue-run flag.
    virtual void SetContinueRun(ISimulation &simulation, bool continueRun) = 0;

private:
    ISimulation *FindSimulation() const;
    QVector<CItem *> BlockItems(const ISimulation &simulation) const;
    void ApplyRowRules(int method);
    void ShowServerChoice(bool remote);
    void SetRemoteProcessLabel(qint64 total);
    void FillGridTable(const ISimulation &simulation);
    void Report(const QString &title, const QString &text);
    // -1 when no listed server is configured any more, with the message.
    qint64 FirstServerOrReport(const ISimulation &simulation);
    void UploadGrid(const ISimulation &simulation, int row, CItem &block, qint64 serverId);
    // Whether the save folder of the directory holds results of the first
    // block; asks then. False when the user dismisses the question.
    bool AskContinue(const ISimulation &simulation, IRemoteConnection *connection, const QString &directory,
                     bool &continueRun);

    QString m_SolverChooserTitle;
    qint64 m_nSimulationId = -1;
    QComboBox *m_pParallelMethodCB = nullptr;
    QLabel *m_pProcessCountT = nullptr;
    QSpinBox *m_pProcessCountE = nullptr;
    QLabel *m_pThreadT = nullptr;
    QSpinBox *m_pThreadE = nullptr;
    QComboBox *m_pPerformanceBalanceCB = nullptr;
    QComboBox *m_pServerCB = nullptr;
    QPushButton *m_pServerB = nullptr;
    QLineEdit *m_pWorkingDirectoryE = nullptr;
    QLineEdit *m_pSolverPathE = nullptr;
    QTableWidget *m_pLocalRemoteGridTable = nullptr;
};
