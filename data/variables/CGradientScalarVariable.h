#pragma once

#include "data/variables/IVariable.h"
#include "foundation/geometry/IVector3D.h"

// One quantity of the velocity-gradient tensor of the vector made of three
// scalar components. Kinds: 0 Q criterion, 1 lambda2, 2 curl (vorticity, the
// only vector-valued kind), 3 magnitude of the curl, 4 dot(v, curl v),
// 5 cosine of the angle between v and curl v. The values are computed on
// the solution side; the base evaluations give zero.
class CGradientScalarVariable : public IVariable
{
public:
    CGradientScalarVariable(qint64 simulationId, qint32 kind, const IVector3D &componentIds,
                            bool registerVariable);

    // Redefines the variable in place, so that its id stays.
    void Configure(qint32 kind, const IVector3D &componentIds);

    bool IsGradientVariable() const override { return true; }
    // The formula for display, over the vector built from the same
    // components; empty when there is none.
    QString GetFormula(bool simulationCompare, bool timeCompare) const override;
    void ReplaceInputId(qint64 oldId, qint64 newId) override;

    qint32 GetKind() const { return m_nKind; }
    IVector3D GetComponentIds() const { return m_ComponentIds; }
    // The name of a vector variable of the own simulation whose inputs are
    // exactly the existing components, or an empty string.
    QString FindVectorName() const;

private:
    bool IsMatchingVector(const IVariable *candidate, const QVector<qint64> &components) const;

    qint32 m_nKind;
    IVector3D m_ComponentIds;
    mutable qint64 m_nVectorId = -1;
};
