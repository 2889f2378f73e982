// Cell and polygon packs drawn by a real view.
#include "view/drawables/packs/CCellPackDrawable.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"

#include "core/items/CItem.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/view/CGLViewFixture.h"

#include <memory>

namespace
{
// Renders packs in a view of 100 x 100 pixels and samples the places where cells, edges and faces
// have to appear. The fixture creates the view first, then the scene with its block, and sets the
// point size. A test moves its pack into m_Owned and keeps a plain pointer for changing it between
// renders. Pixel rows count downwards, so a larger y in the scene is a smaller row.
const QColor kWire(255, 0, 255);

// Two cells of a block whose nodes lie a unit apart from (-2, -2, -1): cell
// (1, 1, 1) centred at (-1.5, -1.5) and cell (4, 4, 1) at (1.5, 1.5), with
// f = x at their first nodes, -2 and 1.
class PackRenderTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the code
        // below would go on without a usable view.
        if (IsSkipped())
            return;
        m_pView = MakeView(100, 100);
        m_pScene = std::make_unique<CDerivedDataScene>();
        m_nF = m_pScene->AddVariable("f", [](const DVector3D &p) { return p.x; });
        m_pItem = m_pScene->Simulation()->Add(TestModule::kBlockType);
        m_pItem->SetDimensions(IVector3D::Set(5, 5, 2));
        m_pItem->SetGridType(1);
        m_pScene->AddBlock(m_pItem->GetId(), IVector3D::Set(5, 5, 2), [](qint64 i, qint64 j, qint64 k) {
            // Indices start at 1, so i = 1 to 5 gives x = -2 to 2, and k = 1, 2 gives z = -1, 0.
            return DVector3D::Set(double(i) - 3.0, double(j) - 3.0, double(k) - 2.0);
        });
        // Points of 6 pixels are wide enough to cover the 3 x 3 pixels that Around looks at.
        CPreferences::Instance().Set(PreferenceKey::PointSize, qint64(6));
        CPreferences::Instance().UpdateCachedValues();
    }
    void TearDown() override
    {
        // The packs are destroyed with the context current, and before the scene they refer to.
        // After a skipped SetUp there may be no view.
        if (!m_Views.empty())
            m_Views.front()->makeCurrent();
        m_Owned.clear();
        m_pScene.reset();
        CGLViewFixture::TearDown();
    }
    // The colour that covers the 3 x 3 pixels around (x, y), else invalid.
    static QColor Around(const QImage &image, int x, int y)
    {
        // One background pixel among the nine makes the result invalid, so a point that is
        // missing, too small or out of place fails the comparison.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(x + dx, y + dy) == kBackground)
                    return QColor();
        return image.pixelColor(x, y);
    }

    COpenGLDrawer *m_pView = nullptr;
    std::unique_ptr<CDerivedDataScene> m_pScene;
    CItem *m_pItem = nullptr;
    qint64 m_nF = -1;
    std::vector<std::unique_ptr<CDrawable>> m_Owned;
};

TEST_F(PackRenderTest, CellsArePointsInTheirValuesColoursWhateverTheDisplayType)
{
    const QVector<IVector3D> list{IVector3D::Set(1, 1, 1), IVector3D::Set(4, 4, 1)};
    auto pack = std::make_unique<CCellPackDrawable>(list, m_pScene->SimulationId(), m_pView->m_nViewId,
                                                    m_pItem->GetId());
    CCellPackDrawable *cells = pack.get();
    m_Owned.push_back(std::move(pack));
    cells->SetWireframeColor(kWire);
    QImage image = Render(m_pView);
    // The scene maps to about 25 pixels a unit around pixel 50: x = -1.5 falls at 50 - 37.5,
    // column 12, and y = -1.5 at row 87.
    EXPECT_EQ(Around(image, 12, 87), kWire);
    EXPECT_EQ(Around(image, 87, 12), kWire);
    EXPECT_EQ(image.pixelColor(50, 50), kBackground);

    cells->SetScalarVariable(m_nF);
    cells->SetGeometricColor(false);
    cells->SetColormapBindToLocal(true);
    QColor low;
    QColor high;
    // Type 0 supplies the reference colours that the other types must repeat.
    for (const int type : {0, 1, 2, 5}) {
        cells->SetDisplayType(type);
        image = Render(m_pView);
        if (type == 0) {
            low = Around(image, 12, 87);
            high = Around(image, 87, 12);
        }
        EXPECT_EQ(Around(image, 12, 87), low) << type;
        EXPECT_EQ(Around(image, 87, 12), high) << type;
    }
    // Two invalid colours compare equal, so the loop would also pass with nothing drawn. This
    // check rules that out.
    ASSERT_TRUE(low.isValid() && high.isValid());
    EXPECT_NE(low, high);
    EXPECT_NE(low, kWire);

    // A threshold from -3 to 0 on f keeps the low cell only.
    cells->SetThresholdVariable(m_nF);
    cells->SetThresholdEnable(true);
    // The cells have f = -2 and f = 1, so only the first is within the range.
    cells->SetThresholdRange({-3.0, 0.0});
    image = Render(m_pView);
    EXPECT_EQ(Around(image, 12, 87), low);
    EXPECT_EQ(image.pixelColor(87, 12), kBackground);
}

TEST_F(PackRenderTest, PolygonsAreDrawnShadedAndAsEdges)
{
    const QVector<DVector3D> square{DVector3D::Set(-1, -1, 0), DVector3D::Set(1, -1, 0), DVector3D::Set(1, 1, 0),
                                    DVector3D::Set(-1, 1, 0)};
    auto pack = std::make_unique<CPolygonPackDrawable>(QVector<QVector<DVector3D>>{square},
                                                       QVector<QVector<qint64>>{{0, 1, 2, 0, 2, 3}},
                                                       QStringList{"cell"}, SimulationOf(m_pView),
                                                       m_pView->m_nViewId, -1);
    CPolygonPackDrawable *polygons = pack.get();
    m_Owned.push_back(std::move(pack));
    polygons->SetWireframeColor(kWire);
    polygons->SetDisplayType(1);
    QImage image = Render(m_pView);
    // The left edge at x = -1 falls near column 25. Two columns to either side allow for how the
    // line is rasterised.
    int edge = 0;
    for (int x = 23; x <= 27; ++x)
        edge += image.pixelColor(x, 50) != kBackground;
    EXPECT_GT(edge, 0);
    // The diagonal shared by the two triangles runs through the centre, so background here shows
    // that only the polygon's outline is drawn.
    EXPECT_EQ(image.pixelColor(50, 50), kBackground);
    polygons->SetDisplayType(2);
    image = Render(m_pView);
    EXPECT_NE(image.pixelColor(50, 50), kBackground);
    // Pixel (40, 60) is about (-0.4, -0.4), inside the square. Column 10 in the next check is
    // about x = -1.6, outside it.
    EXPECT_NE(image.pixelColor(40, 60), kBackground);
    EXPECT_EQ(image.pixelColor(10, 50), kBackground);
}
} // namespace
