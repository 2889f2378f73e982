#pragma once

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"

constexpr qint64 kView = 1;

// One block of a test simulation at the times 1, 2 and 3 (codes 100, 200,
// 300) with f = 100 t + i + 10 j + 1000 (k - 1) and g = -f; at time 2 the
// grid lies shifted by 0.5 along x. The item may claim more nodes than
// the grid has.
class TimeHistoryScene
{
public:
    explicit TimeHistoryScene(const IVector3D &dims, const IVector3D &itemDims = IVector3D{})
    {
        m_nF = m_Scene.AddVariable("f", [this](const DVector3D &p) { return F(p); });
        m_nG = m_Scene.AddVariable("g", [this](const DVector3D &p) { return -F(p); });
        m_pItem = m_Scene.Simulation()->Add(TestModule::kBlockType);
        m_pItem->SetDimensions(itemDims.i > 0 ? itemDims : dims);
        m_pItem->SetGridType(1);
        for (int step = 1; step <= 3; ++step) {
            m_dTime = step;
            m_dShift = step == 2 ? 0.5 : 0.0;
            m_Scene.Simulation()->AddTime(step, 100 * step);
            const double shift = m_dShift;
            m_Scene.AddBlock(m_pItem->GetId(), dims, [shift](qint64 i, qint64 j, qint64 k) {
                return DVector3D{double(i) + shift, double(j), double(k)};
            }, step);
        }
        CSimulationManager::Instance()->SetTimeEnabled(kView, SimulationId(), true);
        CSimulationManager::Instance()->SetSimulationTime(kView, SimulationId(), 1.0);
    }
    ~TimeHistoryScene() { ResetAnalysis(); }

    // f at node (i, j, k) and time t.
    static double F(double t, double i, double j, double k) { return 100.0 * t + i + 10.0 * j + 1000.0 * (k - 1); }

    qint64 SimulationId() const { return m_Scene.SimulationId(); }
    qint64 ItemId() const { return m_pItem->GetId(); }
    CTestSimulation *Simulation() const { return m_Scene.Simulation(); }

    qint64 m_nF = -1;
    qint64 m_nG = -1;

private:
    double F(const DVector3D &p) const { return F(m_dTime, p.x - m_dShift, p.y, p.z); }

    CDerivedDataScene m_Scene;
    CItem *m_pItem = nullptr;
    double m_dTime = 1.0;
    double m_dShift = 0.0;
};

