#pragma once

#include "modules/kelvo/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSolver.h"

#include <QDateTime>

// The simulation of the Tarno heat-conduction and ablation solver: blocks
// (item type 0, CTarnoUnsBlock), solver logs (1) and STL geometry (2) with
// the Tarno solver settings. Selection, display, imports and runs are the
// Kelvo simulation's; the gas and free-stream questions read the Tarno
// settings.
class CTarnoSimulation : public CKelvoSimulation
{
public:
    static constexpr qint64 kModuleType = 3;

    CTarnoSimulation();

    // Two byte arrays: the simulation with its items, then the settings.
    void WriteContents(QDataStream &out) const override;
    // A record whose either array does not read changes nothing; then the
    // grid issues of the items are settled with the user.
    bool Load(const QByteArray &bytes, double version) override;
    // Also "#SimulationId" of the settings.
    void SetSimulationId(qint64 id) override;
    // The items of types 0 to 2; -1 for any other type.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;

    CTarnoSolver &GetTarnoSolver() { return m_Solver; }
    const CTarnoSolver &GetTarnoSolver() const { return m_Solver; }

    // The whole file into the stream: header, parallel section, the solver
    // sections, then each block's. False when the settings' simulation is
    // not registered.
    bool WriteInputFile(QTextStream &out) const;
    // The file at the path (asked for, or "tarno_input" in "Directory",
    // when empty), replaced only by a complete one. Names and paths that
    // cannot stand in one line refuse the export ("Input File"); failures
    // are shown as "Write File".
    bool ExportInputFile(const QString &path, bool showMessage);
    // Why the names and paths cannot be written raw: "<item>: <field>" of
    // the first holding a control character; empty when they can.
    QString InputRefusal() const;
    // "block: condition" of each boundary condition left out for want of a
    // keyword.
    QStringList InputBCsWithoutKeyword() const;
    // The clock of "Created on"; the system clock when null.
    static void SetInputFileClock(QDateTime (*clock)());

protected:
    const CDataPack &FlowSettings() const override { return m_Solver; }
    void RemoveItemSettings(qint64 itemId) override;

private:
    CTarnoSolver m_Solver;
};
