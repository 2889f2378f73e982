/*
 * Compares the text LegendSubtitle builds for a selectable with literal strings. A stub supplies
 * the kind, column texts and plane that the text is made from. Within a test the selectables pile
 * up in one simulation and view, so an expected string can depend on those added before it.
 */
#include "selection/selectables/LegendSubtitle.h"

#include "selection/selectables/ILegendSubject.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CTestDrawable.h"
#include "view/annotations/CAnnotationColormap.h"

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 8;

// A selectable that says which kind of object it is.
class CKindSelectable : public CDrawableSelectable, public ILegendSubject
{
public:
    CKindSelectable(qint64 simulationId, Kind kind, qint64 mask, IDrawable *drawable)
        : CDrawableSelectable(simulationId, kView, {drawable}), m_eKind(kind)
    {
        SetMask(mask);
    }
    Kind GetLegendKind() const override { return m_eKind; }
    // Reports success even for a slanted or zero normal, so a subtitle without a plane comes from
    // LegendSubtitle judging the normal, not from a refusal here.
    bool GetLegendPlane(DVector3D &normal, double &value) const override
    {
        normal = m_Normal;
        value = m_dValue;
        return true;
    }

    DVector3D m_Normal;
    double m_dValue = 0.0;

private:
    Kind m_eKind;
};

class LegendSubtitleTest : public VariableTest
{
protected:
    void SetUp() override { m_nSimulation = OpenTestSimulation(kView); }
    // The selectables hold raw pointers to the drawables, so they are destroyed first.
    void TearDown() override
    {
        m_Selectables.clear();
        m_Drawables.clear();
        VariableTest::TearDown();
    }
    // Ties the pair in both directions. The fixture owns both, so the returned pointer is good
    // until TearDown.
    CKindSelectable *Add(ILegendSubject::Kind kind, qint64 mask = 4)
    {
        m_Drawables.push_back(std::make_unique<CTestDrawable>(kView, m_nSimulation));
        m_Selectables.push_back(std::make_unique<CKindSelectable>(m_nSimulation, kind, mask, m_Drawables.back().get()));
        m_Drawables.back()->SetSelectable(m_Selectables.back().get());
        return m_Selectables.back().get();
    }

    qint64 m_nSimulation = -1;
    std::vector<std::unique_ptr<CTestDrawable>> m_Drawables;
    std::vector<std::unique_ptr<CKindSelectable>> m_Selectables;
};
} // namespace

TEST_F(LegendSubtitleTest, ComputationalSurfacesByTheirColumns)
{
    // An empty third column drops the second with it, so no bare "K" is left. The last case holds
    // texts that look like QString::arg markers and must come through unchanged.
    const struct
    {
        QString c0, c1, c2, subtitle;
    } cases[] = {{"Block 1", "K", "5", "Computational Surface \u2014 Block 1 K=5"},
                 {"", "K", "5", "Computational Surface \u2014 K=5"},
                 {"Block 1", "K", "", "Computational Surface \u2014 Block 1"},
                 {"", "", "", "Computational Surface"},
                 {"100%", "J", "%1", "Computational Surface \u2014 100% J=%1"}};
    for (const auto &c : cases) {
        CKindSelectable *surface = Add(ILegendSubject::Kind::ComputationalSurface);
        surface->SetColumnText(0, c.c0);
        surface->SetColumnText(1, c.c1);
        surface->SetColumnText(2, c.c2);
        EXPECT_EQ(LegendSubtitle(surface), c.subtitle);
    }
}

TEST_F(LegendSubtitleTest, CoordinateSurfacesByTheirPlane)
{
    // Length and sign of the normal do not alter the value: (0, 0, -2) with 3.25 gives Z=3.25. A
    // slight tilt still counts as X, while (1, 1, 0) names no axis.
    const struct
    {
        DVector3D normal;
        double value;
        QString subtitle;
    } cases[] = {{{0.0, 0.0, -2.0}, 3.25, "Coordinate Surface \u2014 Z=3.25"},
                 {{0.995, 0.01, 0.0}, -1.5, "Coordinate Surface \u2014 X=-1.5"},
                 {{1.0, 1.0, 0.0}, 2.0, "Coordinate Surface"},
                 {{1.0, 1.0, 1.0}, 2.0, "Coordinate Surface"},
                 {{0.0, 0.0, 0.0}, 2.0, "Coordinate Surface"}};
    for (const auto &c : cases) {
        CKindSelectable *surface = Add(ILegendSubject::Kind::CoordinateSurface);
        surface->m_Normal = c.normal;
        surface->m_dValue = c.value;
        EXPECT_EQ(LegendSubtitle(surface), c.subtitle);
    }
}

TEST_F(LegendSubtitleTest, KindsAreNumberedWhenTheViewHoldsSeveral)
{
    CKindSelectable *first = Add(ILegendSubject::Kind::IsoSurface);
    EXPECT_EQ(LegendSubtitle(first), "Iso Surface");
    CKindSelectable *second = Add(ILegendSubject::Kind::IsoSurface);
    CKindSelectable *line = Add(ILegendSubject::Kind::Streamline, 8);
    // The number is worked out at the time of the call: this same object had none while it was the
    // sole iso surface.
    EXPECT_EQ(LegendSubtitle(first), "Iso Surface 1");
    EXPECT_EQ(LegendSubtitle(second), "Iso Surface 2");
    EXPECT_EQ(LegendSubtitle(line), "Streamline");

    // The legend shows the name unless one is typed.
    CAnnotationColormap legend;
    legend.SetDrawableId(m_Drawables[1]->GetId());
    legend.UpdateLayout();
    EXPECT_EQ(legend.GetShownSubTitle(), "Iso Surface 2");
    legend.SetSubTitle("Typed");
    legend.UpdateLayout();
    EXPECT_EQ(legend.GetShownSubTitle(), "Typed");
}
