/*
 * Fetches one solution per cut subject when constructed, then answers value, vector and hole
 * queries from those held handles without fetching again. Subjects are addressed by their position
 * in the cut or id list, and a slot left empty marks a subject without a solution. The query
 * methods test the slot through Has first, so an index out of range gets the same answer as an
 * empty slot.
 */
#include "view/drawables/CutSubjectSolutions.h"

#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolution.h"
#include "view/drawables/IPlaneCutSource.h"

CCutSubjectSolutions::CCutSubjectSolutions(const IPlaneCutSource *source, qint64 variableId, qint64 simulationId,
                                           double time)
{
    if (!source)
        return;
    // Sized before the variable is checked, so with variable -1 a cut that has subjects still has
    // empty slots and All() is false.
    m_Solutions.resize(size_t(source->GetCutCount()));
    if (variableId == -1)
        return;
    for (int subject = 0; subject < source->GetCutCount(); ++subject) {
        if (source->GetCutSerial(subject) == -1)
            continue;
        m_Solutions[size_t(subject)].Reset(CSolutionManager::Instance().GetSolution(
            variableId, simulationId, source->GetCutItemId(subject), time, IVector3D{1, 1, 1},
            IVector3D{32000, 32000, 32000}));
    }
}

CCutSubjectSolutions::CCutSubjectSolutions(const std::vector<qint64> &itemIds, qint64 variableId,
                                           qint64 simulationId, double time)
{
    m_Solutions.resize(itemIds.size());
    if (variableId == -1)
        return;
    for (size_t subject = 0; subject < itemIds.size(); ++subject) {
        if (itemIds[subject] == -1)
            continue;
        m_Solutions[subject].Reset(CSolutionManager::Instance().GetSolution(
            variableId, simulationId, itemIds[subject], time, IVector3D{1, 1, 1}, IVector3D{32000, 32000, 32000}));
    }
}

bool CCutSubjectSolutions::All() const
{
    for (const TDisposeHandle<ISolution> &solution : m_Solutions) {
        if (!solution)
            return false;
    }
    return true;
}

// The solution must not be null; callers check Has first. The unstructured branch ignores the
// triple's j and k.
double CCutSubjectSolutions::At(ISolution *solution, const IVector3D &node) const
{
    if (auto *structured = dynamic_cast<CSolution *>(solution))
        return structured->GetValueAtIJK(node);
    return solution->GetValue(node.i);
}

double CCutSubjectSolutions::Value(int subject, const IVector3D &a, const IVector3D &b, double weight,
                                   double fallback) const
{
    if (!Has(subject))
        return fallback;
    ISolution *solution = m_Solutions[size_t(subject)].Get();
    // With weight 0.25 and end values 4 and 8 this gives 0.25 x 4 + 0.75 x 8 = 7.
    return weight * At(solution, a) + (1.0 - weight) * At(solution, b);
}

DVector3D CCutSubjectSolutions::Vector(int subject, const IVector3D &a, const IVector3D &b, double weight) const
{
    if (!Has(subject))
        return DVector3D();
    ISolution *solution = m_Solutions[size_t(subject)].Get();
    auto *structured = dynamic_cast<CSolution *>(solution);
    const DVector3D va = structured ? structured->GetVectorAtIJK(a) : solution->GetVector(a.i);
    const DVector3D vb = structured ? structured->GetVectorAtIJK(b) : solution->GetVector(b.i);
    return va * weight + vb * (1.0 - weight);
}

bool CCutSubjectSolutions::IsHole(int subject, const IVector3D &a, const IVector3D &b) const
{
    if (!Has(subject))
        return false;
    ISolution *solution = m_Solutions[size_t(subject)].Get();
    // The end values are compared unblended and exactly, so ends of 1 and 0.999 make a hole, and
    // so does a NaN.
    return At(solution, a) != 1.0 || At(solution, b) != 1.0;
}
