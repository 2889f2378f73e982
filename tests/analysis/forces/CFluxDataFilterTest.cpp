#include "analysis/forces/CFluxDataFilter.h"

#include "analysis/framework/CDataFilterManager.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "core/items/CItem.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 1;
constexpr double kNone = 999999.0;

// A surface whose flux integral is 10 t + its number and whose area is its
// number; it counts the integrations and joins the registry when asked.
class CCountingSurface : public CSelectable
{
public:
    CCountingSurface(qint64 simulationId, qint64 itemId, double number, bool registerNow)
        : CSelectable(1, simulationId, kView, itemId, registerNow), m_dNumber(number)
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

    int integrations = 0;

private:
    double m_dNumber;
};

class FluxDataFilterTest : public ::testing::Test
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
    CCountingSurface *Surface(double number, bool registerNow = true)
    {
        m_Surfaces.push_back(std::make_unique<CCountingSurface>(m_nSimulation, m_nItem, number, registerNow));
        return m_Surfaces.back().get();
    }
    CFluxDataFilter *Filter() { return new CFluxDataFilter(m_nSimulation, kView, true); }
    static void Unbind(CFluxDataFilter *filter, qint64 first, qint64 last)
    {
        filter->SetPropertyString("TimeIndexMin", QString::number(first));
        filter->SetPropertyString("TimeIndexMax", QString::number(last));
        filter->SetPropertyBool("BindToCurrentTime", false);
    }

    qint64 m_nSimulation = -1;
    qint64 m_nItem = -1;
    CTestSimulation *m_pSimulation = nullptr;
    std::vector<std::unique_ptr<CCountingSurface>> m_Surfaces;
};
} // namespace

TEST_F(FluxDataFilterTest, SamplesRunOverTheSubjectsWithinEachTimeAndCachedTimesAreNotIntegratedAgain)
{
    CCountingSurface *first = Surface(1);
    CCountingSurface *second = Surface(2);
    CFluxDataFilter *filter = Filter();
    filter->SetSubjects({first->GetSerial(), second->GetSerial()});
    Unbind(filter, 1, 3);
    ASSERT_EQ(filter->SampleCount, 6);
    EXPECT_EQ(filter->ColumnIds(), (QVector<qint64>{-16, -11, -12, -13, -14, -15, -8, -9, -10}));
    struct SCase
    {
        int sample;
        qint64 subject;
        double time;
    };
    const SCase cases[] = {{0, first->GetSerial(), 1}, {1, second->GetSerial(), 1}, {2, first->GetSerial(), 2},
                           {5, second->GetSerial(), 3}};
    for (const SCase &c : cases) {
        EXPECT_EQ(filter->Value(c.sample, -16), double(c.subject)) << c.sample;
        EXPECT_EQ(filter->Value(c.sample, -10), c.time) << c.sample;
        EXPECT_EQ(filter->Value(c.sample, -9), 100 * c.time) << c.sample;
        EXPECT_EQ(filter->Value(c.sample, -11), 10 * c.time + (c.sample % 2 + 1)) << c.sample;
    }
    const int counted = first->integrations + second->integrations;
    filter->Resample();
    EXPECT_EQ(first->integrations + second->integrations, counted);

    const int secondBefore = second->integrations;
    const int firstBefore = first->integrations;
    CSelectableManager::Instance()->UpdateSelectable(first);
    EXPECT_EQ(first->integrations, firstBefore + 3);
    EXPECT_EQ(second->integrations, secondBefore);
}

TEST_F(FluxDataFilterTest, EmptySubjectsOrAnEmptyTimeRangeGiveNoSamples)
{
    CFluxDataFilter *filter = Filter();
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->GetPropertyString("EvaluatedItems", ""), "0");
    EXPECT_EQ(filter->GetPropertyInt("TotalSamples", -1), 0);
    filter->SetSubjects({Surface(1)->GetSerial()});
    EXPECT_EQ(filter->SampleCount, 1);
    Unbind(filter, 5, 3);
    EXPECT_EQ(filter->SampleCount, 0);
}

TEST_F(FluxDataFilterTest, OneSolutionTimeHidesTheTimeColumnsAndProperties)
{
    m_pSimulation->ClearTimes();
    m_pSimulation->AddTime(1.0, 10);
    CFluxDataFilter *filter = Filter();
    EXPECT_EQ(filter->ColumnIds(), (QVector<qint64>{-16, -11, -12, -13, -14, -15}));
    for (const char *name : {"BindToCurrentTime", "TimeIndexMin", "TimeIndexMax"})
        EXPECT_TRUE(filter->GetProperty(name).GetBool("IsHiddenData", false)) << name;
}

TEST_F(FluxDataFilterTest, AMissingSubjectHasNoValuesCachesNothingAndIsIntegratedOnceBack)
{
    CCountingSurface *late = Surface(4, false);
    CFluxDataFilter *filter = Filter();
    filter->SetSubjects({late->GetSerial()});
    ASSERT_EQ(filter->SampleCount, 1);
    EXPECT_EQ(filter->Value(0, -16), double(late->GetSerial()));
    for (qint64 column : {-11, -12, -10})
        EXPECT_EQ(filter->Value(0, column), kNone) << column;
    late->Join();
    filter->Resample();
    EXPECT_EQ(late->integrations, 1);
    EXPECT_EQ(filter->Value(0, -11), 24.0);
    EXPECT_EQ(filter->Value(0, -12), 4.0);
}

TEST_F(FluxDataFilterTest, TheSavedStateBringsBackVariablesSubjectsAndTimes)
{
    CCountingSurface *surface = Surface(3);
    CFluxDataFilter *filter = Filter();
    filter->SetSubjects({surface->GetSerial()});
    Unbind(filter, 2, 3);
    const QByteArray record = filter->Save();
    auto *restored = new CFluxDataFilter(m_nSimulation, kView, true);
    ASSERT_TRUE(restored->Load(record, 1.0));
    EXPECT_EQ(restored->Subjects(), QVector<qint64>{surface->GetSerial()});
    EXPECT_EQ(restored->SampleTimes(), (QVector<double>{2.0, 3.0}));
    EXPECT_EQ(restored->Value(1, -11), 33.0);
    EXPECT_FALSE(restored->Load(record.left(record.size() / 2), 1.0));
}
