#pragma once

#include "data/variables/IVariable.h"
#include "foundation/geometry/IVector3D.h"

// A vector assembled from up to three scalar variables, one per component.
// Only the components that exist become inputs; each component remembers
// its position among them (-1 when missing), and evaluation puts every
// value at its own component, so a vector of x and z gives (x, 0, z).
class CVectorVariable : public IVariable
{
public:
    CVectorVariable(qint64 simulationId, const IVector3D &componentIds, bool registerVariable);

    bool IsVectorVariable() const override { return true; }

    // The input position of component 0 (x), 1 (y) or 2 (z); -1 when missing.
    int GetComponentPosition(int component) const { return m_ComponentPositions[component]; }

    double EvaluateScalar(const double *values, qint64 count, bool tripleLayout) const override;
    double EvaluateConstantScalar() const override;
    void EvaluateVectorInto(const double *values, qint64 count, bool tripleLayout, DVector3D &out) const override;
    void EvaluateConstantVectorInto(DVector3D &out) const override;

private:
    int m_ComponentPositions[3] = {-1, -1, -1};
};
