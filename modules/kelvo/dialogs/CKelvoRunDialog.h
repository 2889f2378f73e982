#pragma once

#include <QDialog>

#include <functional>

// The dialog that starts a Kelvo run: it loads the simulation's run
// settings ("Run." keys) and, when accepted, the module starts the run.
// Its form comes with the run settings' editors.
class CKelvoRunDialog : public QDialog
{
    Q_OBJECT

public:
    // Runs the dialog, set up already; true when it was accepted.
    using Opener = std::function<bool(CKelvoRunDialog &)>;
    // Makes the opener run every run dialog from now on; an empty one brings
    // back the modal run. Returns the opener installed before.
    static Opener SetOpener(Opener opener);
    // A dialog without parent for the simulation, run by the opener or
    // modally; whether it was accepted.
    static bool Run(qint64 simulationId);

    explicit CKelvoRunDialog(QWidget *parent = nullptr);

    void SetSimulation(qint64 simulationId);
    qint64 GetSimulationId() const { return m_nSimulationId; }

private:
    qint64 m_nSimulationId = -1;
};
