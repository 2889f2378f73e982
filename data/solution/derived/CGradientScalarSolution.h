#pragma once

#include "data/solution/derived/CDerivedStructuredSolution.h"
#include "data/solution/derived/CGradientScalarCore.h"

// A velocity-gradient quantity (Q criterion, lambda2, curl and the others
// of GradientScalarKind_e) on a structured block, computed node by node
// from the cached velocity-gradient field; nothing is stored. Built for
// one request over the solutions of the velocity components.
class CGradientScalarSolution : public CDerivedStructuredSolution
{
public:
    CGradientScalarSolution(const QVector<CSolution *> &inputs, qint64 simulationId, qint64 itemId, double time,
                            qint64 id1, qint64 id2, qint64 id3, qint32 kind);

    // False when no field was obtained or it does not cover the block.
    bool HasField() const { return m_core.HasField(); }

    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    bool IsAvailable() const override { return true; }
    DVector3D GetVectorAtIJK(const IVector3D &ijk) override;
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override;
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override;
    double GetValueAtIJK2(const IVector3D &ijk) override;
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    void ComputeValueRange() override;
    // Scalars, or the curl for the curl kind, by linear index.
    bool GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *vectors,
                       double *scalars) override;

private:
    CGradientScalarCore m_core;
};
