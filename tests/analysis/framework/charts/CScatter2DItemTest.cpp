/*
 * Checks the properties, column choices and source set-up of a scatter chart item without asking
 * for its widget. Items made with false live on the stack of a test, while the one made with true
 * is left to ResetAnalysis. Adding a source makes the item fill in the source's titles and change
 * the filter behind it, so the last test reads both afterwards.
 */
#include "analysis/framework/charts/CScatter2DItem.h"

#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A test filter drawn in the 3D view.
class CShownFilter : public CTestDataFilter
{
public:
    CShownFilter() : CTestDataFilter({1, 2}, true, 1) {}
    // Marks the filter as one that the chart item switches visible when a source is added.
    bool ShowsInView() const override { return true; }
};

class Scatter2DItemTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Clears the analysis side before the simulations it draws on.
        ResetAnalysis();
        ResetSimulationManager();
    }
};
} // namespace

TEST_F(Scatter2DItemTest, ANewChartHasItsAxisRowsInOrderAndReadsBothFormatsAsConcise)
{
    CScatter2DItem item(false);
    QStringList names;
    for (const CDataProperty &property : item.Properties)
        names.append(property.GetString("Name", ""));
    const QStringList expected = {"Title", "XLabel", "YLabel", "XMin", "XMax", "XFormat", "XDigits", "NormalizeX",
                                  "LockX", "FlipX", "YMin", "YMax", "YFormat", "YDigits", "NormalizeY", "LockY",
                                  "FlipY", "Theme", "SelectColor"};
    // Keeps the start of the mid call below from going negative. Only the tail is compared, so
    // other rows may come before these.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(names.mid(names.size() - expected.size()), expected);
    // The fallbacks here and in the integer reading of XFormat differ from the expected values, so
    // a stored 0 is proved.
    EXPECT_EQ(item.GetPropertyString("XFormat", "?"), "0");
    EXPECT_EQ(item.GetPropertyString("YFormat", ""), "");
    EXPECT_EQ(item.GetPropertyInt("XFormat", -1), 0);
    EXPECT_EQ(item.GetPropertyInt("YFormat", 0), 0);
    EXPECT_EQ(item.GetPropertyString("XDigits", ""), "3");
    EXPECT_EQ(item.GetPropertyColor("SelectColor", QColor()), QColor(Qt::red));
    EXPECT_EQ(item.SupportedDataFilterTypes(), (QVector<qint64>{0, 1, 4, 6, 7}));
    // Smallest and largest number of coordinates: a point takes exactly an x and a y.
    EXPECT_EQ(item.DataCoordinateCountRange(), QPoint(2, 2));
}

TEST_F(Scatter2DItemTest, ADroppedSelectableProposesTheXColumnThatSuitsItsFilter)
{
    // Opened first, because the surface below is created for this simulation and view 5.
    const qint64 simulation = OpenTestSimulation(5);
    CScatter2DItem item(false);
    CTestDataFilter solution({}, false, 7);
    CTestDataFilter plane({}, false, 1);
    // One surface serves the whole table: only its plane is turned, so the ids differ by normal
    // and filter type alone.
    CCoordinateSurfaceSelectable surface(2, simulation, 5, -1, true);
    // The filter of type 7 gets -18. For type 1 the answer is -5 unless the normal points along x,
    // which switches it to -6.
    const struct
    {
        const char *label;
        const CDataFilter *filter;
        DVector3D normal;
        QVector<qint64> ids;
    } cases[] = {
        {"a solution filter", &solution, DVector3D{0, 0, 1}, {-18}},
        {"a surface across z", &plane, DVector3D{0, 0, 1}, {-5}},
        {"a surface across x", &plane, DVector3D{1, 0, 0}, {-6}},
        {"a surface across y", &plane, DVector3D{0, 1, 0}, {-5}},
    };
    for (const auto &c : cases) {
        surface.GetIntersector()->SetPlane(c.normal, 0.0);
        EXPECT_EQ(item.DefaultDataIds(c.filter, &surface), c.ids) << c.label;
    }
    // Without a surface there is no plane to ask, and the choice falls back to -5.
    EXPECT_EQ(item.DefaultDataIds(&plane, nullptr), QVector<qint64>{-5});
}

TEST_F(Scatter2DItemTest, ASourceGetsItsAxisTitlesAndTurnsItsShownFilterVisibleInTheChartColour)
{
    auto *item = new CScatter2DItem(true);
    auto *filter = new CShownFilter;
    // With a fallback of true, this passes only if a false is stored, so the change seen at the
    // end comes from adding the source.
    ASSERT_FALSE(filter->GetPropertyBool("IsVisible", true));
    CDataSource source(item->GetId(), filter->FilterId);
    // Column 0 serves as both x and y, so both axis titles come out as its title f.
    source.SetColumnData({0, 0}, 0);
    item->AddDataSource(source);
    ASSERT_EQ(item->DataSourceCount(), 1);
    // Read from the item's source and not from the local one, as the titles are filled in on
    // adding.
    EXPECT_EQ(item->DataSourceAt(0).GetPropertyString("X", ""), "f");
    EXPECT_EQ(item->DataSourceAt(0).GetPropertyString("Y", ""), "f");
    EXPECT_EQ(item->DataSourceAt(0).GetPropertyInt("MarkerSize", -1), 7);
    EXPECT_EQ(filter->GetPropertyColor("Color", QColor()), QColor("#00aaff"));
    EXPECT_TRUE(filter->GetPropertyBool("IsVisible", true));
}
