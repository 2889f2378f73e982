#pragma once

#include "data/formula/IFieldExprNames.h"
#include "data/variables/FormulaReferences.h"

// Resolves the references of a variable's formula to positions in its input
// list: a reference is parsed against the name table and found among the
// inputs; a vector variable gives a vector input.
class CExpressionNames : public IFieldExprNames
{
public:
    CExpressionNames(ReferenceNameTable table, QVector<SVariableInput> inputs, bool simulationCompare,
                     bool timeCompare);

    int GetCount() const override { return m_Inputs.size(); }
    int Resolve(const QString &reference, int &shape) const override;

private:
    ReferenceNameTable m_Table;
    QVector<SVariableInput> m_Inputs;
    bool m_bSimulationCompare;
    bool m_bTimeCompare;
};
