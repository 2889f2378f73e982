#pragma once

#include "view/drawables/IDrawable.h"

// A drawable that registers itself under its view and simulation while it
// lives, counts its invalidations and may have a fixed box.
class CTestDrawable : public IDrawable
{
public:
    CTestDrawable(qint64 viewId, qint64 simulationId, qint64 scalarId = -1, qint64 vectorId = -1,
                  qint64 thresholdId = -1);
    ~CTestDrawable() override;

    qint64 GetViewId() const override { return m_nViewId; }
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    const DVector3D *GetBoundingBoxMin() const override { return m_bHasBox ? &m_BoxMin : nullptr; }
    const DVector3D *GetBoundingBoxMax() const override { return m_bHasBox ? &m_BoxMax : nullptr; }
    void SetBoundingBox(const DVector3D &lo, const DVector3D &hi)
    {
        m_BoxMin = lo;
        m_BoxMax = hi;
        m_bHasBox = true;
    }
    void InvalidateAll() override { ++m_nInvalidations; }
    qint64 GetScalarVariable() const override { return m_nScalar; }
    void SetScalarVariable(qint64 id) override { m_nScalar = id; }
    qint64 GetVectorVariable() const override { return m_nVector; }
    void SetVectorVariable(qint64 id) override { m_nVector = id; }
    qint64 GetThresholdVariable() const override { return m_nThreshold; }
    void SetThresholdVariable(qint64 id) override { m_nThreshold = id; }

    int m_nInvalidations = 0;

private:
    qint64 m_nViewId;
    qint64 m_nSimulationId;
    DVector3D m_BoxMin;
    DVector3D m_BoxMax;
    bool m_bHasBox = false;
    qint64 m_nScalar;
    qint64 m_nVector;
    qint64 m_nThreshold;
};
