/*
 * Follows force surfaces from a drag to curves in a chart. Dropping them makes the chart ask once
 * for the data coordinates, create one distribution filter per surface and add each as a data
 * source. A replaced coordinate chooser records every question and gives a fixed answer or none,
 * so both the reuse of a choice and its cancelling can be tested without a dialog.
 */
#include "analysis/forces/CForceDistributionChartItem.h"

#include "SurfaceFilterTest.h"
#include "analysis/forces/CForceDistributionDataFilter.h"
#include "support/analysis/AnalysisReset.h"
#include "support/analysis/ItemPanelDrag.h"

#include <gtest/gtest.h>

namespace
{
class ForceDistributionChartItemTest : public SurfaceFilterTest
{
protected:
    void SetUp() override
    {
        SurfaceFilterTest::SetUp();
        // Records the choices asked for and answers X (-5) against the total
        // force (3), or nothing once the answers run out.
        CAnalyzeItem::SetCoordinateChooser([this](const CDataFilter *filter, bool bothAxes, const QString &title,
                                                  qint64, const QVector<qint64> &) {
            m_Asked.append(QString("%1 %2 %3").arg(title).arg(bothAxes).arg(filter->SimulationId));
            // The counter starts at 1, so the first question gets the pair and the second an empty
            // list, which the chart takes as cancelled.
            return m_nAnswers-- > 0 ? QVector<qint64>{-5, 3} : QVector<qint64>();
        });
    }
    // The chooser set above captures this fixture, so it must be replaced before the fixture is
    // destroyed. The charts and filters then go before the base class takes down its own part.
    void TearDown() override
    {
        // The test main's choice: the prompt service's list.
        CAnalyzeItem::SetCoordinateChooser(nullptr);
        ResetAnalysis();
        SurfaceFilterTest::TearDown();
    }
    // Makes a surface with the two column texts name and "Face", which the chart joins into a
    // curve name such as "A Face". The fixture keeps the surface alive; the caller gets its
    // serial.
    qint64 Named(const QString &name, bool force = true, qint64 viewId = kView)
    {
        m_Surfaces.push_back(std::make_unique<CIntegratingSurface>(m_nSimulation, viewId, m_nItem, 1.0, true));
        CIntegratingSurface *surface = m_Surfaces.back().get();
        surface->SetCanIntegrateForce(force);
        surface->SetColumnCount(2);
        surface->SetColumnText(0, name);
        surface->SetColumnText(1, "Face");
        return surface->GetSerial();
    }

    // One entry per question: the title, 1 if both axes are asked for, and the simulation's id.
    QStringList m_Asked;
    int m_nAnswers = 1;
};
} // namespace

TEST_F(ForceDistributionChartItemTest, TheDataAreAskedOncePerSimulationAndViewAndCurvesAreNamedAfterTheSurfaces)
{
    auto *chart = new CForceDistributionChartItem;
    EXPECT_EQ(chart->GetType(), 5);
    EXPECT_TRUE(chart->SupportedDataFilterTypes().isEmpty());
    // Braces evaluate their entries from left to right, so the serials are in the order A, B, C
    // that the names below expect.
    const QVector<qint64> three{Named("A"), Named("B"), Named("C")};
    // Dragged along with the others but unable to integrate a force, so it has to be left out of
    // the accepted list.
    const qint64 scalarOnly = Named("D", false);
    const auto drag = ItemPanelDrag(kView, m_nSimulation, three + QVector<qint64>{scalarOnly});
    EXPECT_EQ(chart->AcceptedSelectables(drag.get()), three);
    // A dock's list drags the same rows.
    EXPECT_EQ(chart->AcceptedSelectables(ItemPanelDrag(kView, m_nSimulation, three, 0).get()), three);
    chart->DropMimeData(drag.get());
    // Three surfaces of one simulation and view lead to a single question.
    EXPECT_EQ(m_Asked, QStringList{QString("Select data coordinates 1 %1").arg(m_nSimulation)});
    ASSERT_EQ(chart->DataSourceCount(), 3);
    const QStringList names{"A Face", "B Face", "C Face"};
    for (int i = 0; i < 3; ++i) {
        const auto *filter = dynamic_cast<const CForceDistributionDataFilter *>(
            CDataFilterManager::Instance()->FindDataFilter(chart->DataSourceFilterId(i)));
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->Subjects(), QVector<qint64>{three.at(i)});
        EXPECT_EQ(filter->GetPropertyString("Name", ""), names.at(i));
        EXPECT_EQ(chart->DataSourceAt(i).ColumnData.value(0), (QVector<qint64>{-5, 3}));
    }

    // A later surface reuses the choice; one of another view asks again and
    // a cancelled choice leaves no filter behind.
    chart->AddDataFromSelectables({Named("E")}, 9);
    EXPECT_EQ(m_Asked.size(), 1);
    EXPECT_EQ(chart->DataSourceCount(), 4);
    // Counted after E was added, so any filter made for F and not removed again would show as a
    // difference.
    const int filters = CDataFilterManager::Instance()->DataFilters().size();
    chart->AddDataFromSelectables({Named("F", true, 2)}, 9);
    // The other view does cause a question, but no answer is left, so neither a source nor a
    // filter may remain.
    EXPECT_EQ(m_Asked.size(), 2);
    EXPECT_EQ(chart->DataSourceCount(), 4);
    EXPECT_EQ(CDataFilterManager::Instance()->DataFilters().size(), filters);
}
