#pragma once

#include "gui/dialogs/TDialogOpener.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <memory>

class IModuleInterface;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Ui
{
class CSweepSimulationDialog;
}

// The sweep of one flow parameter of a Frisa simulation into the case
// folders case1 to caseN of a chosen base folder, each with its saved
// simulation and prepared run directory. The simulation ends as it was.
class CSweepSimulationDialog : public QDialog, public TDialogOpener<CSweepSimulationDialog>
{
    Q_OBJECT

public:
    explicit CSweepSimulationDialog(qint64 simulationId, QWidget *parent = nullptr);
    ~CSweepSimulationDialog() override;

    // The parameters offered, row by row: caption, solver key, default,
    // standard-atmosphere mode and entry mode.
    void SetParameters(const QStringList &captions, const QStringList &keys, const QVector<double> &defaults,
                       const QVector<int> &isaModes, const QVector<qint64> &flowEntries);

    // The module that saves the cases; the registered one of the
    // simulation's module type while none is set.
    void SetModule(IModuleInterface *module) { m_pModule = module; }

    QComboBox *m_pParameterCB = nullptr;
    QLineEdit *m_pMinimumE = nullptr;
    QLineEdit *m_pMaximumE = nullptr;
    QSpinBox *m_pValuesE = nullptr;

private slots:
    void on_m_pCreateB_2_clicked();
    void on_m_pCancelB_2_clicked();

private:
    std::unique_ptr<Ui::CSweepSimulationDialog> m_pUi;
    qint64 m_nSimulationId;
    IModuleInterface *m_pModule = nullptr;
    QStringList m_Keys;
    QVector<double> m_Defaults;
    QVector<int> m_IsaModes;
    QVector<qint64> m_FlowEntries;
};

extern template class TDialogOpener<CSweepSimulationDialog>;
