#pragma once

#include <QString>
#include <QVector>

#include <gtest/gtest.h>

class CExpressionVariable;
class CTestSimulation;
class IVariable;

// A registered file variable of the simulation.
IVariable *MakeField(qint64 simulationId, const QString &name, qint32 dataLocation = 1);

// A registered formula variable that may use the given variables.
CExpressionVariable *MakeFormula(qint64 simulationId, const QString &name, const QVector<qint64> &used,
                                 const QString &text, bool simulationCompare = false, bool timeCompare = false);

// Opens a test simulation in the view and returns its id.
qint64 OpenTestSimulation(qint64 viewId = 1, CTestSimulation **simulation = nullptr);

// Empties the variable and simulation registries after each test.
class VariableTest : public ::testing::Test
{
protected:
    void TearDown() override;
};
