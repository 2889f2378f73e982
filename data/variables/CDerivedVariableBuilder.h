#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

class CVariableManager;
class ISimulation;

// The shared steps of the derived flow-variable catalogues of a simulation:
// lookups by name and data location, the find-or-create rule for derived
// formula variables, vectors, gradient quantities and the seeded constants.
// A rebuild finds the variables of an earlier build again by name and
// location and redefines them, so their ids stay.
class CDerivedVariableBuilder
{
public:
    explicit CDerivedVariableBuilder(ISimulation &simulation);

    qint64 Find(const QString &name, qint32 dataLocation) const;
    // The name of the variable as the registry holds it.
    QString NameOf(qint64 id) const;

    // The formula variable of the name at the location, created when there
    // is none; a variable of the name that is not a formula is kept as it
    // is (with a log line) and only its id is given.
    qint64 FindOrCreateFormula(const QString &name, qint32 dataLocation);
    // Gives the name and clears the user-defined flag.
    void Name(qint64 id, const QString &name);
    // Sets the used variables and the formula (both comparison flags off).
    void Define(qint64 id, const QVector<qint64> &used, const QString &formula);
    // Find or create, name and define in one go; returns the id.
    qint64 Build(const QString &name, qint32 dataLocation, const QVector<qint64> &used, const QString &formula);

    // The vector of the name at the location; a new one is made of the
    // components, an existing one keeps its own.
    qint64 FindOrCreateVector(const QString &name, qint32 dataLocation, const IVector3D &componentIds);
    // The six velocity-gradient quantities, for node data of a simulation
    // that supports them.
    void CreateGradientVariables(const QString &prefix, qint32 dataLocation, const IVector3D &componentIds);

    void SeedGasConstants();
    void SeedFreeStreamConstants();

    // Replaces "%1" to "%9" by the arguments in one pass.
    static QString FillTemplate(const QString &pattern, const QStringList &arguments);

private:
    ISimulation &m_Simulation;
    qint64 m_nSimulationId;
};

// The constant of the simulation (data location 0) with the value written
// with 12 significant digits; an existing constant of the name keeps its
// value and tool tip.
void AddConstantVariable(CVariableManager &manager, qint64 simulationId, const QString &name, double value,
                         const QString &toolTip);
