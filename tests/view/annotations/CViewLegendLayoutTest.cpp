#include "view/annotations/CViewLegendLayout.h"

#include "view/annotations/CAnnotation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Legends of one size, all first shown at (45, 45), in a view whose bottom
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
    static QVector<QPoint> Places(const QVector<CAnnotation *> &legends)
    {
        QVector<QPoint> places;
        for (const CAnnotation *legend : legends)
            places.append(legend->GetPosition());
        return places;
    }

    CViewLegendLayout m_Layout;
    std::vector<std::unique_ptr<CAnnotation>> m_Legends;
};
} // namespace

TEST_F(ViewLegendLayoutTest, EachFlowsToTheFirstFreePlaceAndTheNextMovesUpWhenOneGoes)
{
    const QVector<CAnnotation *> legends = Make(3, {110, 260});
    m_Layout.LayOut(legends, {900, 800}, 100);
    // Beside each other along the top, past the middle (x 337..561).
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}, {572, 45}}));
    // Painted again, they stay.
    m_Layout.LayOut(legends, {900, 800}, 100);
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}, {572, 45}}));

    m_Layout.LayOut({legends[1], legends[2]}, {900, 800}, 100);
    EXPECT_EQ(Places({legends[1], legends[2]}), (QVector<QPoint>{{45, 45}, {165, 45}}));
}

TEST_F(ViewLegendLayoutTest, OneMovedSinceStaysAndTheOthersMakeWay)
{
    const QVector<CAnnotation *> legends = Make(2, {110, 260});
    m_Layout.LayOut(legends, {900, 800}, 100);
    ASSERT_EQ(Places(legends), (QVector<QPoint>{{45, 45}, {165, 45}}));
    // Dragged over the first.
    legends[1]->SetPosition(QPoint(50, 60));
    m_Layout.LayOut(legends, {900, 800}, 100);
    EXPECT_EQ(legends[1]->GetPosition(), QPoint(50, 60));
    EXPECT_FALSE(legends[0]->GetRect().intersects(legends[1]->GetRect()));

    // Dropped past a view made smaller, it comes inside.
    m_Layout.LayOut(legends, {140, 800}, 100);
    EXPECT_EQ(legends[1]->GetPosition(), QPoint(30, 60));
}

TEST_F(ViewLegendLayoutTest, AViewTooSmallForTheirPlacesTakesThemInRowsOrColumns)
{
    const QVector<CAnnotation *> legends = Make(4, {90, 150});
    // The flow finds no free place for the fourth: packed in rows of two.
    m_Layout.LayOut(legends, {200, 700}, 100);
    EXPECT_EQ(Places(legends), (QVector<QPoint>{{10, 10}, {110, 10}, {10, 170}, {110, 170}}));
    // Made wide again, they flow from where they were first shown.
    m_Layout.LayOut(legends, {900, 800}, 100);
    EXPECT_EQ(Places(legends).first(), QPoint(45, 45));
    for (int a = 0; a < legends.size(); ++a)
        for (int b = a + 1; b < legends.size(); ++b)
            EXPECT_FALSE(legends[a]->GetRect().intersects(legends[b]->GetRect())) << a << " " << b;
}
