#pragma once

#include "data/solution/derived/CDerivedUnstructredSolution.h"
#include "data/solution/derived/CGradientScalarCore.h"

// A velocity-gradient quantity on an unstructured zone, computed node by
// node from the cached velocity-gradient field. Its value range is
// computed in parallel chunks when asked for on the GUI thread.
class CUnstructredGradientScalarSolution : public CDerivedUnstructredSolution
{
public:
    CUnstructredGradientScalarSolution(const QVector<ISolution *> &inputs, qint64 simulationId, qint64 itemId,
                                       double time, qint64 id1, qint64 id2, qint64 id3, qint32 kind);

    // False when no field was obtained or it has fewer nodes than the zone.
    bool HasField() const { return m_core.HasField(); }

    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    // With compute, a component still unset is computed (all three at
    // once); components without a finite value stay unset.
    SolutionRange GetValueRange(int component, bool compute) override;
    double GetValueForNode(const qint64 &index, IGrid *grid) override;

private:
    CGradientScalarCore m_core;
};
