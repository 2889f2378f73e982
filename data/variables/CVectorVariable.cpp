/*
 * Assembles a vector from the scalar variables that can be found and leaves the rest out of the
 * inputs, so the packed values no longer line up with x, y and z. The constructor notes each
 * component's place among the inputs, and the two vector evaluations use those places to put the
 * values back, with 0 for a gap. The scalar evaluations take the first input alone.
 */
#include "data/variables/CVectorVariable.h"

#include "data/variables/CVariableManager.h"

namespace {

// Inputs carry their ids as doubles, with -1 for no variable, so the id is turned back to an
// integer for the lookup.
const IVariable *Find(double id)
{
    return id == -1.0 ? nullptr : CVariableManager::Instance()->FindVariable(qint64(id));
}

double ConstantOf(double id)
{
    const IVariable *variable = Find(id);
    return variable ? variable->EvaluateConstantScalar() : 0.0;
}

} // namespace

CVectorVariable::CVectorVariable(qint64 simulationId, const IVector3D &componentIds, bool registerVariable)
    : IVariable(simulationId, false)
{
    SetValueKind(1);
    SetPrimary(false);
    const qint64 ids[3] = {componentIds.i, componentIds.j, componentIds.k};
    const IVariable *first = nullptr;
    for (int c = 0; c < 3; ++c) {
        const IVariable *component = ids[c] == -1 ? nullptr : CVariableManager::Instance()->FindVariable(ids[c]);
        if (!component)
            continue;
        // Taken before the append, so it is the index the input is about to get: ids (7, -1, 9)
        // give positions 0, -1, 1.
        m_ComponentPositions[c] = GetInputs().size();
        AppendInput(SVariableInput{double(ids[c]), -1.0});
        if (!first)
            first = component;
    }
    SetValid(first != nullptr);
    SetDataLocation(first ? first->GetDataLocation() : 1);
    if (registerVariable)
        Register();
}

double CVectorVariable::EvaluateScalar(const double *values, qint64 count, bool) const
{
    return count != 0 ? values[0] : 0.0;
}

double CVectorVariable::EvaluateConstantScalar() const
{
    const QVector<SVariableInput> inputs = GetInputs();
    return inputs.isEmpty() ? 0.0 : ConstantOf(inputs.first().id);
}

void CVectorVariable::EvaluateVectorInto(const double *values, qint64 count, bool tripleLayout,
                                         DVector3D &out) const
{
    const int stride = tripleLayout ? 3 : 1;
    double result[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < 3; ++c) {
        const int position = m_ComponentPositions[c];
        // The bound applies to the position and not to the index: position 1 reads values[3] in
        // the triple layout and values[1] otherwise.
        if (position >= 0 && position < count)
            result[c] = values[position * stride];
    }
    out = DVector3D{result[0], result[1], result[2]};
}

void CVectorVariable::EvaluateConstantVectorInto(DVector3D &out) const
{
    const QVector<SVariableInput> inputs = GetInputs();
    double result[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < 3; ++c) {
        const int position = m_ComponentPositions[c];
        if (position >= 0 && position < inputs.size())
            result[c] = ConstantOf(inputs.at(position).id);
    }
    out = DVector3D{result[0], result[1], result[2]};
}
