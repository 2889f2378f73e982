// Building a block surface from grid and solution files, without OpenGL.
#include "view/drawables/surface/CSurfaceDrawable.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/drawables/pick/CGLPoint.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>

namespace
{
// Remembers every point the builders look up.
class CCountingSurface : public CSurfaceDrawable
{
public:
    using CSurfaceDrawable::CSurfaceDrawable;

    void GetSurfacePointInto(DVector3D &out, qint64 m, qint64 n, bool &valid, IGrid *grid,
                             double tolerance) const override
    {
        looked.insert({m, n});
        located.insert({m, n});
        CSurfaceDrawable::GetSurfacePointInto(out, m, n, valid, grid, tolerance);
        valid = valid && std::make_pair(m, n) != invalid;
    }
    double GetPointScalar(qint64 m, qint64 n, CSolution *solution) const override
    {
        looked.insert({m, n});
        return CSurfaceDrawable::GetPointScalar(m, n, solution);
    }

    mutable std::set<std::pair<qint64, qint64>> looked;
    // The points located in the grid.
    mutable std::set<std::pair<qint64, qint64>> located;
    // A point reported invalid, as outside its grid.
    std::pair<qint64, qint64> invalid{0, 0};
};

// The K = 1 face of the scene's block (x along m, y along n).
std::unique_ptr<CCountingSurface> MakeFace(const CSurfaceBlockScene &scene, const IVector3D &end = {5, 5, 5},
                                           const IVector3D &start = {1, 1, 1})
{
    auto surface = std::make_unique<CCountingSurface>(scene.SimulationId(), 1, scene.ItemId(), 2,
                                                      IVector3D{1, 1, 1}, start, end);
    return surface;
}

void Show(CSurface &surface, int type)
{
    surface.ApplyDisplayType(type);
    surface.InvalidateAll();
}

std::set<float> Levels(const CSurface &surface)
{
    const std::vector<float> &values = surface.GetStaging().values;
    return std::set<float>(values.begin(), values.end());
}
} // namespace

// Outlines only locate no interior point but the extremes', yet the range is
// the surface's whatever is drawn.
TEST(SurfaceDrawableTest, OutlinesOnlyLocateNoInteriorPointButTheExtremes)
{
    CSurfaceBlockScene scene;
    auto surface = MakeFace(scene);
    surface->SetScalarVariable(scene.m_nF);
    std::pair<double, double> shadedRange;
    for (int type : {2, 0}) {
        Show(*surface, type);
        surface->located.clear();
        surface->Prepare();
        int interior = 0;
        for (const auto &p : surface->located)
            interior += p.first > 1 && p.first < 5 && p.second > 1 && p.second < 5;
        if (type == 2) {
            EXPECT_EQ(interior, 9);
            shadedRange = surface->GetValueRange();
        } else {
            EXPECT_LE(interior, 2);
            EXPECT_EQ(surface->GetValueRange(), shadedRange);
        }
        EXPECT_EQ(surface->GetStaging().positions.size(), 25);
    }
}

TEST(SurfaceDrawableTest, HolesStayOutOfTheBoxAndTheExtremes)
{
    CSurfaceBlockScene scene;
    auto surface = MakeFace(scene);
    surface->SetScalarVariable(scene.m_nF);
    surface->SetGeometricColor(false);
    Show(*surface, 2);
    surface->Prepare();
    double value = 0.0;
    // f = x + 2 y with the hole at (1, 1, 1), where f = 3.
    EXPECT_EQ(surface->GetMinimum(value), (DVector3D{2, 1, 1}));
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(surface->GetMaximum(value), (DVector3D{5, 5, 1}));
    EXPECT_EQ(value, 15.0);
    EXPECT_EQ(surface->GetStaging().thresholds[0].z, 0.0);
    EXPECT_EQ(surface->GetStaging().thresholds[1].z, 1.0);

    // Along the row through the hole the box starts after it.
    auto row = MakeFace(scene, IVector3D{5, 1, 1});
    Show(*row, 2);
    row->Prepare();
    ASSERT_NE(row->GetBoundingBoxMin(), nullptr);
    EXPECT_EQ(*row->GetBoundingBoxMin(), (DVector3D{2, 1, 1}));
    EXPECT_EQ(*row->GetBoundingBoxMax(), (DVector3D{5, 1, 1}));
}

TEST(SurfaceDrawableTest, TiedExtremesKeepTheirFirstPointInSurfaceOrderOnEveryAxis)
{
    // On each axis's face at index 1 the lowest value lies at free indices
    // (2, 4) and (4, 2), the highest at (3, 5) and (5, 3): surface order
    // (m-major) meets the first of each pair first, whichever way the
    // builders read the grid.
    for (qint32 axis = 0; axis < 3; ++axis) {
        const qint32 first = (axis + 1) % 3;
        const qint32 second = (axis + 2) % 3;
        const auto ties = [first, second](const DVector3D &p) {
            const double at[3] = {p.x, p.y, p.z};
            const std::pair<double, double> free{at[first], at[second]};
            if (free == std::make_pair(2.0, 4.0) || free == std::make_pair(4.0, 2.0))
                return 0.0;
            if (free == std::make_pair(3.0, 5.0) || free == std::make_pair(5.0, 3.0))
                return 9.0;
            return 5.0;
        };
        CSurfaceBlockScene scene(IVector3D{5, 5, 5}, {}, {{"ties", ties}});
        CSurfaceDrawable surface(scene.SimulationId(), 1, scene.ItemId(), axis, IVector3D{1, 1, 1},
                                 IVector3D{1, 1, 1}, IVector3D{5, 5, 5});
        surface.SetScalarVariable(scene.Variable("ties"));
        surface.SetGeometricColor(false);
        Show(surface, 2);
        surface.Prepare();
        const auto node = [&](double m, double n) {
            double at[3] = {1.0, 1.0, 1.0};
            at[first] = m;
            at[second] = n;
            return DVector3D{at[0], at[1], at[2]};
        };
        double value = 0.0;
        EXPECT_EQ(surface.GetMinimum(value), node(2, 4)) << "axis " << axis;
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(surface.GetMaximum(value), node(3, 5)) << "axis " << axis;
        EXPECT_EQ(value, 9.0);
    }
}

TEST(SurfaceDrawableTest, ARangeBeyondTheBlockIsWalkedOnlyInsideIt)
{
    // A surface kept from a larger block: the stored range stays, the walk
    // does not leave the grid.
    CSurfaceBlockScene scene;
    auto surface = MakeFace(scene, IVector3D{9, 12, 9}, IVector3D{3, 1, 1});
    Show(*surface, 2);
    surface->Prepare();
    EXPECT_EQ(surface->GetRangeEnd(), (IVector3D{9, 12, 9}));
    EXPECT_EQ(surface->GetCountM(), 3);
    EXPECT_EQ(surface->GetCountN(), 5);
    for (const DVector3D &p : surface->GetStaging().positions) {
        EXPECT_TRUE(p.x >= 3 && p.x <= 5 && p.y >= 1 && p.y <= 5) << p.x << " " << p.y;
    }
    for (const auto &looked : surface->looked)
        EXPECT_TRUE(looked.first <= 3 && looked.second <= 5);
    // A constant index outside the block shows nothing.
    surface->SetConstIndex(2, 7);
    surface->Prepare();
    EXPECT_TRUE(surface->GetStaging().positions.empty());
}

TEST(SurfaceDrawableTest, ContourLevelsSpanTheColormapRange)
{
    // g runs -0.1, 0.2, 0.5, 0.8, 1.1 along x.
    CSurfaceBlockScene scene(IVector3D{5, 5, 5}, {IVector3D{1, 1, 1}},
                             {{"g", [](const DVector3D &p) { return (p.x - 1.0) * 0.3 - 0.1; }}});
    const qint64 g = scene.Variable("g");
    struct SCase
    {
        qint64 count;
        bool bindToLocal;
        bool showHoles;
        std::set<float> levels;
    };
    const SCase cases[] = {
        {4, false, true, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {4, false, false, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        // The data range; a level on the top corner counts that corner with those below.
        {4, true, true, {-0.1f, 0.2f, 0.5f, 0.8f}},
        {0, false, true, {}},
    };
    for (const SCase &c : cases) {
        auto surface = MakeFace(scene);
        surface->SetScalarVariable(g);
        surface->SetColormapRange({0.0, 1.0});
        surface->SetColormapBindToLocal(c.bindToLocal);
        surface->SetContourCount(c.count);
        surface->SetShowHoles(c.showHoles);
        surface->SetDisplayType(4);
        ASSERT_TRUE(surface->ContoursActive());
        surface->Prepare();
        EXPECT_EQ(Levels(*surface), c.levels) << c.count << c.bindToLocal;
        EXPECT_FALSE(surface->GetColormapBindToLocal());
        const SSurfaceStaging &s = surface->GetStaging();
        ASSERT_EQ(size_t(s.positions.size()), s.values.size());
        ASSERT_EQ(s.positions.size() % 2, 0);
        // Every level line runs along n at x where g equals it; the cell at
        // the hole (1, 1, 1) gives none, shown or not.
        std::map<float, int> segments;
        for (int v = 0; v < s.positions.size(); v += 2) {
            const double x = 1.0 + (double(s.values[size_t(v)]) + 0.1) / 0.3;
            EXPECT_NEAR(s.positions[v].x, x, 1e-6);
            EXPECT_NEAR(s.positions[v + 1].x, x, 1e-6);
            ++segments[s.values[size_t(v)]];
        }
        for (const auto &level : segments)
            EXPECT_EQ(level.second, level.first < 0.2f ? 3 : 4) << level.first;
    }
}

TEST(SurfaceDrawableTest, AnInvalidCornerGivesItsCellsNoContour)
{
    const auto g = [](const DVector3D &p) { return (p.x - 1.0) * 0.3 - 0.1; };
    CSurfaceBlockScene scene(IVector3D{5, 5, 5}, {}, {{"g", g}});
    auto surface = MakeFace(scene);
    surface->invalid = {3, 3};
    surface->SetScalarVariable(scene.Variable("g"));
    surface->SetColormapRange({0.0, 1.0});
    surface->SetContourCount(4);
    surface->SetDisplayType(4);
    surface->Prepare();
    // The line g = 0.5 runs through the cells from x = 3 to 4; two of them touch (3, 3).
    int segments = 0;
    const SSurfaceStaging &s = surface->GetStaging();
    for (size_t v = 0; v < s.values.size(); v += 2)
        segments += s.values[v] == 0.5f ? 1 : 0;
    EXPECT_EQ(segments, 2);
}

TEST(SurfaceDrawableTest, VectorGlyphsWriteFiveVerticesPerPoint)
{
    CSurfaceBlockScene scene;
    CPreferences &preferences = CPreferences::Instance();
    const bool lists = preferences.Cached.UseDisplayLists;
    for (bool useLists : {true, false}) {
        preferences.Cached.UseDisplayLists = useLists;
        auto surface = MakeFace(scene, IVector3D{5, 5, 5});
        surface->SetVectorVariable(scene.m_nF);
        surface->SetDisplayType(6);
        ASSERT_TRUE(surface->VectorsActive());
        surface->Prepare();
        const SSurfaceStaging &s = surface->GetStaging();
        const int copies = useLists ? 1 : 5;
        EXPECT_EQ(surface->GetPointCopyCount(), qint64(copies));
        EXPECT_EQ(s.positions.size(), 25 * copies);
        ASSERT_EQ(s.strip.size(), 25 * 14);
        // Point 7 is (m, n) = (2, 3): its glyph lines index its five vertices.
        EXPECT_EQ(s.strip.mid(7 * 14, 4), (QVector<quint32>{35, 36, 36, 37}));
        EXPECT_EQ(s.coordinates[7 * copies + copies - 1], (DVector3D{1, 2, double(copies - 1)}));
        EXPECT_EQ(s.positions[7 * copies], (DVector3D{2, 3, 1}));
        EXPECT_EQ(s.normals[0], (DVector3D{0, 0, 1}));
        EXPECT_EQ(s.vectors[size_t(7 * copies)].x, 8.0);
    }
    preferences.Cached.UseDisplayLists = lists;
}

TEST(SurfaceDrawableTest, PickReadOutNamesOnlyAnItemThatExists)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Not a number, huge, infinite, the block's own id negated, an id no item has.
    const auto owner = [nan](const DVector3D &p) {
        return p.x == 1 ? nan : p.x == 2 ? 1e300 : p.x == 3 ? -INFINITY : p.x == 4 ? -1.0 : 99.0;
    };
    CSurfaceBlockScene scene(IVector3D{5, 5, 5}, {}, {{"owner", owner}});
    const qint64 ownerId = scene.Variable("owner");
    CVariableManager::Instance()->FindVariable(ownerId)->SetExtraFlag(true);
    auto surface = MakeFace(scene);
    surface->SetScalarVariable(ownerId);
    surface->SetGeometricColor(false);
    Show(*surface, 2);
    surface->Prepare();
    const qint64 itemId = scene.ItemId();
    ASSERT_EQ(itemId, 1);
    const QString named = QStringLiteral(": %1 [-1]").arg(scene.Item()->GetDisplayName());
    for (qint64 m = 1; m <= 5; ++m) {
        const CGLPoint point(0, false, DVector3D{double(m), 1, 1}, IVector3D{m, 1, 0}, 999999.0);
        DVector3D position;
        IVector3D index;
        QString variable;
        double value = 0.0;
        QString text;
        surface->DescribePick(&point, position, index, variable, value, text);
        EXPECT_EQ(variable, "owner");
        EXPECT_EQ(index, (IVector3D{m, 1, 1}));
        EXPECT_EQ(text, m == 4 ? named : QStringLiteral(": None")) << m;
    }
}
