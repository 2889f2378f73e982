#include "data/variables/CExpressionNames.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

CExpressionNames::CExpressionNames(ReferenceNameTable table, QVector<SVariableInput> inputs,
                                   bool simulationCompare, bool timeCompare)
    : m_Table(std::move(table))
    , m_Inputs(std::move(inputs))
    , m_bSimulationCompare(simulationCompare)
    , m_bTimeCompare(timeCompare)
{
}

int CExpressionNames::Resolve(const QString &reference, int &shape) const
{
    shape = 0;
    SVariableInput input;
    if (!ParseFormulaReference(reference, m_bSimulationCompare, m_bTimeCompare, m_Table, input))
        return -1;
    // The inputs come from parsing the same texts, so an exact match is the
    // right one; a tolerance could join two close times.
    const int position = m_Inputs.indexOf(input);
    if (position < 0)
        return -1;
    const IVariable *variable = CVariableManager::Instance()->FindVariable(qint64(input.id));
    shape = variable && variable->GetValueKind() == 1 ? 1 : 0;
    return position;
}
