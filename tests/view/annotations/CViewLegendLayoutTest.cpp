#include "view/annotations/CViewLegendLayout.h"

#include "view/annotations/CAnnotation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Legends of one size, all first shown at (45, 45), in views whose bottom
// band is 100 high.
class ViewLegendLayoutTest : public ::testing::Test
{
protected:
    QVector<CAnnotation *> Make(int count, const QSize &size)
    {
        QVector<CAnnotation *> legends;
        for (int k = 0; k < count; ++k) {
            m_Legends.push_back(std::make_unique<CAnnotation>());
            m_Legends.back()->SetPosition(QPoint(45, 45));
            m_Legends.back()->SetSize(size);
            legends.append(m_Legends.back().get());
        }
        return legends;
    }
    static SLegendArea Area(int width, int height) { return {{width, height}, 0, 100}; }
    static QVector<QPoint> Places(const QVector<CAnnotation *> &legends)
    {
        QVector<QPoint> places;
        for (const CAnnotation *legend : legends)
            places.append(legend->GetPlace());
        return places;
    }

    CViewLegendLayout m_Layout;
    std::vector<std::unique_ptr<CAnnotation>> m_Legends;
};
} // namespace

TEST_F(ViewLegendLayoutTest, EachFlowsToTheFirstFreePlaceAndTheNextMovesUpWhenOneGoes)
{
    const QVector<CAnnotation *> legends = Make(3, {110, 260});
    m_Layout.LayOut(legends, Area(900, 800));
    // Beside each other along the top, past the middle (x 337..561).
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}, {572, 45}}));
    // Painted again, they stay.
    m_Layout.LayOut(legends, Area(900, 800));
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}, {572, 45}}));

    m_Layout.LayOut({legends[1], legends[2]}, Area(900, 800));
    EXPECT_EQ(Places({legends[1], legends[2]}), (QVector<QPoint>{{45, 45}, {165, 45}}));
}

TEST_F(ViewLegendLayoutTest, OneMovedSinceStaysAndTheOthersMakeWay)
{
    const QVector<CAnnotation *> legends = Make(2, {110, 260});
    m_Layout.LayOut(legends, Area(900, 800));
    ASSERT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}}));
    // Dragged over the first: it stays, its stored position the drop's.
    m_Layout.Drag(*legends[1], QPoint(-115, 15));
    EXPECT_EQ(legends[1]->GetPosition(), QPoint(50, 60));
    m_Layout.LayOut(legends, Area(900, 800));
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(50, 60));
    EXPECT_FALSE(legends[0]->GetRect().intersects(legends[1]->GetRect()));

    // Dropped past a view made smaller, it comes inside.
    m_Layout.LayOut(legends, Area(140, 800));
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(30, 60));

    // Put elsewhere by a display file or an undo, it stays there.
    legends[0]->SetPosition(QPoint(400, 300));
    m_Layout.LayOut(legends, Area(900, 800));
    EXPECT_EQ(legends[0]->GetPlace(), QPoint(400, 300));
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(30, 60));
}

TEST_F(ViewLegendLayoutTest, AViewTooSmallForTheirPlacesTakesThemInRowsOrColumns)
{
    const QVector<CAnnotation *> legends = Make(4, {90, 150});
    // The flow finds no free place for the fourth: packed in rows of two.
    m_Layout.LayOut(legends, Area(200, 700));
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{10, 10}, {110, 10}, {10, 170}, {110, 170}}));
    // Made wide again, they flow from where they were first shown.
    m_Layout.LayOut(legends, Area(900, 800));
    EXPECT_EQ(Places(legends).first(), QPoint(45, 45));
    for (int a = 0; a < legends.size(); ++a)
        for (int b = a + 1; b < legends.size(); ++b)
            EXPECT_FALSE(legends[a]->GetRect().intersects(legends[b]->GetRect())) << a << " " << b;
}

// The legends laid out in the headline's band move below it; a frame grab
// shows them where the last layout put them.
TEST_F(ViewLegendLayoutTest, TheHeadlinesBandStaysFreeAndAGrabShowsTheLastLayout)
{
    const QVector<CAnnotation *> legends = Make(2, {110, 260});
    legends[0]->SetPosition(QPoint(45, 5));
    m_Layout.LayOut(legends, {{900, 800}, 34, 100});
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 34}, {165, 45}}));
    for (CAnnotation *legend : legends)
        legend->ShowAt(QPoint(0, 0));
    m_Layout.ShowPlaced(legends);
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 34}, {165, 45}}));
}

// A drop into the headline's band lands below it, where it is then kept
// and stored; a drop over the bottom band stays there, within the view.
TEST_F(ViewLegendLayoutTest, ADropKeepsOutOfTheHeadlinesBandOnly)
{
    const QVector<CAnnotation *> legends = Make(2, {110, 260});
    const SLegendArea area{{900, 800}, 34, 100};
    m_Layout.LayOut(legends, area);
    ASSERT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}}));
    m_Layout.Drag(*legends[1], QPoint(20, -40));
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(185, 34));
    EXPECT_EQ(legends[1]->GetPosition(), QPoint(185, 34));
    m_Layout.LayOut(legends, area);
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(185, 34));

    m_Layout.Drag(*legends[1], QPoint(0, 520));
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(185, 540));
    EXPECT_EQ(legends[1]->GetPosition(), QPoint(185, 540));
    m_Layout.LayOut(legends, area);
    EXPECT_EQ(legends[1]->GetPlace(), QPoint(185, 540));
}

// Two panes of one view share its legends: each lays them out from its own
// size, keeps what the user dropped in it, and takes nothing from the other.
TEST_F(ViewLegendLayoutTest, PanesSharingLegendsEachKeepTheirOwnPlaces)
{
    const QVector<CAnnotation *> legends = Make(4, {90, 150});
    CViewLegendLayout narrow;
    // The wide pane has them in a row along the top; the narrow one has no
    // room there for the fourth.
    m_Layout.LayOut(legends, Area(900, 800));
    const QVector<QPoint> wide = Places(legends);
    ASSERT_EQ(wide, (QVector<QPoint>{{45, 45}, {145, 45}, {245, 45}, {345, 45}}));
    narrow.LayOut(legends, Area(400, 800));
    const QVector<QPoint> own = Places(legends);
    ASSERT_EQ(own, (QVector<QPoint>{{45, 45}, {145, 45}, {245, 45}, {45, 550}}));
    // Painted in turn, each pane keeps its own.
    for (int round = 0; round < 2; ++round) {
        m_Layout.LayOut(legends, Area(900, 800));
        EXPECT_EQ(Places(legends), wide);
        narrow.LayOut(legends, Area(400, 800));
        EXPECT_EQ(Places(legends), own);
    }

    // A drag in the wide pane stays there and leaves the narrow pane alone.
    m_Layout.LayOut(legends, Area(900, 800));
    m_Layout.Drag(*legends[2], QPoint(-100, 300));
    narrow.LayOut(legends, Area(400, 800));
    EXPECT_EQ(Places(legends), own);
    // A drag in the narrow pane after it leaves the first drag where it was.
    narrow.Drag(*legends[0], QPoint(5, 200));
    m_Layout.LayOut(legends, Area(900, 800));
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {145, 45}, {145, 345}, {245, 45}}));
    narrow.LayOut(legends, Area(400, 800));
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{50, 245}, {45, 45}, {145, 45}, {245, 45}}));
}
