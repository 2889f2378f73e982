#pragma once

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

constexpr qint64 kView = 1;

// A surface with made-up integrals that counts its integrations and joins
// the registry when asked: its flux at time t is 10 t + its number and its
// area the number; its force record is the one set, at the pivot asked for.
class CIntegratingSurface : public CSelectable
{
public:
    CIntegratingSurface(qint64 simulationId, qint64 viewId, qint64 itemId, double number, bool registerNow)
        : CSelectable(1, simulationId, viewId, itemId, registerNow), m_dNumber(number)
    {
    }
    void Join() { Register(); }
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
    SFluxResult IntegrateFlux(qint64, qint64, qint64, qint64, double time) override
    {
        ++integrations;
        SFluxResult result;
        result.area = m_dNumber;
        result.flux = 10.0 * time + m_dNumber;
        result.time = time;
        return result;
    }
    QVector<SForceIntegral> IntegrateForce(const SForceRequest &request) override
    {
        ++integrations;
        lastRequest = request;
        return {force};
    }

    int integrations = 0;
    SForceIntegral force;
    SForceRequest lastRequest;

private:
    double m_dNumber;
};

// A test simulation in view 1 with the times 1, 2, 3 (codes 100, 200, 300),
// the view at time 2, one block item and the surfaces a test makes.
class SurfaceFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        m_nItem = m_pSimulation->Add(TestModule::kBlockType)->GetId();
        for (int step = 1; step <= 3; ++step)
            m_pSimulation->AddTime(step, 100 * step);
        CSimulationManager::Instance()->SetTimeEnabled(kView, m_nSimulation, true);
        CSimulationManager::Instance()->SetSimulationTime(kView, m_nSimulation, 2.0);
    }
    void TearDown() override
    {
        m_Surfaces.clear();
        CDataFilterManager *filters = CDataFilterManager::Instance();
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
        ResetSimulationManager();
    }
    CIntegratingSurface *Surface(double number, bool registerNow = true)
    {
        m_Surfaces.push_back(
            std::make_unique<CIntegratingSurface>(m_nSimulation, kView, m_nItem, number, registerNow));
        return m_Surfaces.back().get();
    }
    template <typename Filter> Filter *Make() { return new Filter(m_nSimulation, kView, true); }
    static void Unbind(CDataFilter *filter, qint64 first, qint64 last)
    {
        filter->SetPropertyString("TimeIndexMin", QString::number(first));
        filter->SetPropertyString("TimeIndexMax", QString::number(last));
        filter->SetPropertyBool("BindToCurrentTime", false);
    }

    qint64 m_nSimulation = -1;
    qint64 m_nItem = -1;
    CTestSimulation *m_pSimulation = nullptr;
    std::vector<std::unique_ptr<CIntegratingSurface>> m_Surfaces;
};
