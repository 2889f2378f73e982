/*
 * Tests the colormap legend in three steps: its stored record, the free layout functions, and a
 * legend tied to a drawable and painted into an image. The record tests write bytes by hand to
 * reach values and damage that the setters would not give. The layout tests feed in made-up
 * metrics, so their expected rectangles are plain numbers, while the drawing tests measure real
 * fonts and derive the same sums from them. The render scale is shared by the whole process, so
 * the test that changes it has to put it back.
 */
#include "view/annotations/CAnnotationColormap.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/IVariable.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CTestDrawable.h"
#include "view/annotations/LegendLayout.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// Gives the fields values that differ from one another, the three colours included, so that two
// fields swapped in the record would show. The tests using it make no drawable with the id 77, so
// the legend has nothing to lay itself out from.
CAnnotationColormap Edited()
{
    CAnnotationColormap legend;
    legend.SetVisible(true);
    legend.SetBackgroundKind(2);
    legend.SetPosition(QPoint(3, 4));
    legend.SetDrawableId(77);
    legend.SetTitle("Pressure");
    legend.SetTitleVisible(false);
    legend.SetTitleFont(QFont("DejaVu Sans", 17));
    legend.SetTitleColor(QColor(1, 2, 3));
    legend.SetSubTitle("Wing");
    legend.SetSubTitleColor(QColor(4, 5, 6));
    legend.SetLabelVisible(false);
    legend.SetLabelCount(7);
    legend.SetLabelColor(QColor(7, 8, 9));
    legend.SetNumericalFormat(1);
    legend.SetFloatingPoints(5);
    legend.SetColorbarSize(QSize(12, 345));
    return legend;
}

// Compares what the record carries, the rectangles of the last layout among them. The checks are
// EXPECT, not ASSERT, so one run names every field that differs.
void ExpectSameStored(const CAnnotationColormap &a, const CAnnotationColormap &b)
{
    EXPECT_EQ(a.IsVisible(), b.IsVisible());
    EXPECT_EQ(a.GetBackgroundKind(), b.GetBackgroundKind());
    EXPECT_EQ(a.GetPosition(), b.GetPosition());
    EXPECT_EQ(a.GetDrawableId(), b.GetDrawableId());
    EXPECT_EQ(a.GetRect(), b.GetRect());
    EXPECT_EQ(a.GetLabelRects(), b.GetLabelRects());
    EXPECT_EQ(a.GetTitle(), b.GetTitle());
    EXPECT_EQ(a.IsTitleVisible(), b.IsTitleVisible());
    EXPECT_EQ(a.GetTitleFont(), b.GetTitleFont());
    EXPECT_EQ(a.GetTitleColor(), b.GetTitleColor());
    EXPECT_EQ(a.GetSubTitle(), b.GetSubTitle());
    EXPECT_EQ(a.GetSubTitleColor(), b.GetSubTitleColor());
    EXPECT_EQ(a.IsLabelVisible(), b.IsLabelVisible());
    EXPECT_EQ(a.GetLabelCount(), b.GetLabelCount());
    EXPECT_EQ(a.GetLabelColor(), b.GetLabelColor());
    EXPECT_EQ(a.GetNumericalFormat(), b.GetNumericalFormat());
    EXPECT_EQ(a.GetFloatingPoints(), b.GetFloatingPoints());
    EXPECT_EQ(a.GetColorbarSize(), b.GetColorbarSize());
}

// A legend record with the base record and the fields after it as given.
QByteArray LegendRecord(const QByteArray &base, quint32 rectCount, qint64 labels, qint64 digits, QSize bar)
{
    const CAnnotationColormap plain;
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // The C++ type of each value fixes its width in the stream: a plain int in place of qint64(5)
    // would write four bytes instead of eight and shift all that follows.
    out << base << qint64(5) << QRect() << QRect() << QRect() << QRect() << rectCount;
    // Writes at most four rectangles whatever count was announced. A count of 0x7fffffff thus
    // gives a short record that claims far more than it holds.
    for (quint32 i = 0; i < rectCount && i < 4; ++i)
        out << QRect(i, i, 2, 2);
    // One font, taken from an untouched legend, serves the title, the subtitle and the labels
    // alike.
    const QFont font = plain.GetTitleFont();
    out << true << QString("T") << font << QColor(Qt::black) << true << QString() << font << QColor(Qt::black) << true
        << labels << font << QColor(Qt::black) << qint64(0) << digits << bar;
    return record;
}
} // namespace

TEST(CAnnotationColormapTest, RecordRoundTripsWithoutLayoutState)
{
    const CAnnotationColormap source = Edited();
    CAnnotationColormap read;
    ASSERT_TRUE(read.Deserialize(source.Serialize(), 1.0));
    ExpectSameStored(read, source);
    // The source has the subtitle "Wing", but the shown one comes from a layout, which reading a
    // record does not do; the legend therefore stays marked as still to be laid out.
    EXPECT_TRUE(read.GetShownSubTitle().isEmpty());
    EXPECT_TRUE(read.IsLayoutDirty());
}

TEST(CAnnotationColormapTest, DamagedRecordsChangeNothing)
{
    const CAnnotationColormap source = Edited();
    // The qualified call gives the base class's part alone. With a byte added inside it, the outer
    // record still reads in order and just the embedded one is wrong.
    QByteArray longBase = source.CAnnotation::Serialize() + QByteArray(1, '\0');
    const struct
    {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"one byte appended", source.Serialize() + QByteArray(1, 'x')},
        {"empty", QByteArray()},
        {"embedded record one byte too long", LegendRecord(longBase, 0, 3, 3, QSize(40, 200))},
        {"more label rectangles than bytes", LegendRecord(source.CAnnotation::Serialize(), 0x7fffffff, 3, 3,
                                                          QSize(40, 200))},
    };
    for (const auto &c : refused) {
        // The target differs from a new legend in two fields only, and the source in many. A field
        // taken over before the refusal would show, such as the drawable id 77 in place of -1.
        CAnnotationColormap target;
        target.SetTitle("kept");
        target.SetLabelCount(9);
        EXPECT_FALSE(target.Deserialize(c.bytes, 1.0)) << c.name;
        EXPECT_EQ(target.GetTitle(), "kept") << c.name;
        EXPECT_EQ(target.GetLabelCount(), 9) << c.name;
        EXPECT_EQ(target.GetDrawableId(), -1) << c.name;
        EXPECT_FALSE(target.IsVisible()) << c.name;
    }
}

TEST(CAnnotationColormapTest, StoredCountsAreHeldToTheDialogsRanges)
{
    const QByteArray base = CAnnotation().Serialize();
    // Values out of range are pulled to the nearest limit and the record is still accepted: labels
    // to 0..100, digits to 0..99, each side of the bar to 1..5000. The last case lies on the
    // limits and comes back unchanged.
    const struct
    {
        qint64 labels, digits;
        QSize bar;
        qint64 wantLabels, wantDigits;
        QSize wantBar;
    } cases[] = {
        {1000000000, 1000000, QSize(0, 900000), 100, 99, QSize(1, 5000)},
        {-5, -1, QSize(-3, 7), 0, 0, QSize(1, 7)},
        {100, 99, QSize(5000, 1), 100, 99, QSize(5000, 1)},
    };
    for (const auto &c : cases) {
        CAnnotationColormap legend;
        ASSERT_TRUE(legend.Deserialize(LegendRecord(base, 2, c.labels, c.digits, c.bar), 1.0));
        EXPECT_EQ(legend.GetLabelCount(), c.wantLabels);
        EXPECT_EQ(legend.GetFloatingPoints(), c.wantDigits);
        EXPECT_EQ(legend.GetColorbarSize(), c.wantBar);
        EXPECT_EQ(legend.GetLabelRects().size(), 2);
    }
}

TEST(LegendLayoutTest, RectanglesFromTheMetrics)
{
    SLegendMetrics metrics;
    metrics.titleHeight = metrics.subTitleHeight = metrics.labelHeight = 15;
    metrics.titleWidth = 60;
    metrics.subTitleWidth = 100;
    metrics.labelWidth = [](const QString &) { return 35; };
    // Going down from y = 50: title 15 and gap 8 give 73, subtitle 15 and gap 8 give 96, the bar's
    // 200 ends at 296, and half a label (15 / 2 = 7) below it makes the height 253. The background
    // adds 5 on each side. Labels start 5 right of the bar, at 245, and are 35 + 6 wide; the first
    // is the minimum, centred on the bar's lower end at 296 - 7 = 289.
    const SLegendLayout two = LayOutLegend(QPoint(200, 50), metrics, 2, 0.0, 1.0, 0, 3, QSize(40, 200));
    EXPECT_EQ(two.size, QSize(100, 253));
    EXPECT_EQ(two.titleRect, QRect(200, 50, 100, 15));
    EXPECT_EQ(two.subTitleRect, QRect(200, 73, 100, 15));
    EXPECT_EQ(two.colorbarRect, QRect(200, 96, 40, 200));
    EXPECT_EQ(two.backgroundRect, QRect(195, 45, 110, 263));
    EXPECT_EQ(two.labelRects, (QVector<QRect>{QRect(245, 289, 41, 15), QRect(245, 89, 41, 15)}));

    // A single label goes to the middle of the bar: 96 + 100 - 7 = 189.
    const SLegendLayout one = LayOutLegend(QPoint(200, 50), metrics, 1, 0.0, 1.0, 0, 3, QSize(40, 200));
    EXPECT_EQ(one.labelRects, QVector<QRect>{QRect(245, 189, 41, 15)});
    // Without labels the half label below the bar still counts, so the height stays 253.
    const SLegendLayout none = LayOutLegend(QPoint(200, 50), metrics, 0, 0.0, 1.0, 0, 3, QSize(40, 200));
    EXPECT_TRUE(none.labelRects.isEmpty());
    EXPECT_EQ(none.size, QSize(100, 253));

    metrics.titleVisible = false;
    const SLegendLayout untitled = LayOutLegend(QPoint(200, 50), metrics, 2, 0.0, 1.0, 0, 3, QSize(40, 200));
    EXPECT_EQ(untitled.subTitleRect.topLeft(), QPoint(200, 50));
    // A hidden title takes its gap with it: 15 + 8 = 23.
    EXPECT_EQ(untitled.size.height(), 253 - 23);
}

// A layout moved is the one laid out at the new position, also for a
// single label, hidden labels and a bar of odd height moved across 0.
TEST(LegendLayoutTest, AMovedLayoutIsTheOneLaidOutThere)
{
    SLegendMetrics metrics;
    metrics.titleHeight = metrics.subTitleHeight = 15;
    metrics.titleWidth = 60;
    metrics.subTitleWidth = 100;
    metrics.labelWidth = [](const QString &) { return 35; };
    const struct
    {
        qint64 labels;
        bool labelVisible;
        int labelHeight;
        QSize bar;
    } cases[] = {
        {2, true, 15, QSize(40, 200)}, {1, true, 15, QSize(40, 201)}, {1, true, 14, QSize(40, 7)},
        {5, true, 13, QSize(30, 97)},  {3, false, 15, QSize(40, 200)}, {0, true, 15, QSize(40, 200)},
    };
    // The places lie on both sides of 0 because integer division rounds towards 0: 7 / 2 is 3, but
    // -7 / 2 is -3 and not -4. A middle halved from absolute coordinates would slip by a pixel on
    // the way across.
    const QPoint places[] = {{200, 50}, {-3, -1}, {-120, -260}, {0, 0}, {7, 333}};
    for (const auto &c : cases) {
        metrics.labelVisible = c.labelVisible;
        metrics.labelHeight = c.labelHeight;
        for (const QPoint &from : places) {
            // Every place is paired with every other and with itself, so a move by nothing is
            // covered too.
            for (const QPoint &to : places) {
                SCOPED_TRACE(QString("%1 labels of %2 from %3,%4 to %5,%6")
                                 .arg(c.labels)
                                 .arg(c.labelHeight)
                                 .arg(from.x())
                                 .arg(from.y())
                                 .arg(to.x())
                                 .arg(to.y())
                                 .toStdString());
                const SLegendLayout there = LayOutLegend(to, metrics, c.labels, 0.0, 1.0, 0, 3, c.bar);
                const SLegendLayout moved =
                    MoveLegendLayout(LayOutLegend(from, metrics, c.labels, 0.0, 1.0, 0, 3, c.bar), to - from);
                EXPECT_EQ(moved.size, there.size);
                EXPECT_EQ(moved.titleRect, there.titleRect);
                EXPECT_EQ(moved.subTitleRect, there.subTitleRect);
                EXPECT_EQ(moved.colorbarRect, there.colorbarRect);
                EXPECT_EQ(moved.backgroundRect, there.backgroundRect);
                EXPECT_EQ(moved.labelRects, there.labelRects);
            }
        }
    }
}

TEST(LegendLayoutTest, LabelTexts)
{
    const struct
    {
        qint32 format;
        qint64 digits;
        double minimum, maximum;
        QStringList texts;
    } cases[] = {
        {0, 3, 0.0, 1.0, {"0.000", "0.500", "1.000"}},
        {1, 2, 0.0, 1.0, {"0.00E+00", "5.00E-01", "1.00E+00"}},
        // A range too narrow for the chosen decimals shows its leading digits.
        {0, 3, 0.0, 0.001, {"0.00000", "0.00050", "0.00100"}},
        {0, 3, 100.0, 100.004, {"100.00000", "100.00200", "100.00400"}},
        {0, 6, 0.0, 0.01, {"0.000000", "0.005000", "0.010000"}},
        {1, 2, 0.0, 0.001, {"0.00E+00", "5.00E-04", "1.00E-03"}},
        {0, 3, 2.0, 2.0, {"2.000", "2.000", "2.000"}},
    };
    for (const auto &c : cases) {
        QStringList texts;
        // The digits are settled once from the whole range and then used for all three labels, so
        // they agree in length. For 0 to 0.001 the middle value 0.0005 does not fit into 3
        // decimals, and 5 are shown; a choice of 6 for 0 to 0.01 is left alone.
        const qint64 digits = LegendShownDigits(c.format, c.digits, c.minimum, c.maximum);
        for (int i = 0; i < 3; ++i)
            texts << LegendLabelText(LegendLabelValue(i, 3, c.minimum, c.maximum), c.format, digits);
        EXPECT_EQ(texts, c.texts) << c.minimum << " " << c.maximum;
    }
    // One label has no step between first and last to divide by, so it takes the middle of the
    // range: (2 + 4) / 2 = 3.
    EXPECT_EQ(LegendLabelValue(0, 1, 2.0, 4.0), 3.0);
}

// Ties a legend to a drawable coloured by a variable named "Pressure". The legend is given no
// title of its own, so it shows the variable's name, and it knows the drawable by its id alone,
// which lets a test destroy the drawable while the legend lives on.
class CAnnotationColormapDrawingTest : public VariableTest
{
protected:
    void SetUp() override
    {
        m_nVariable = MakeField(5, "Pressure")->GetId();
        m_pDrawable = std::make_unique<CTestDrawable>(1, 5, m_nVariable);
        // With this range the two labels read 0.000 and 1.000, the texts that the layout test
        // measures.
        m_pDrawable->SetColormapRange({0.0, 1.0});
        m_pDrawable->SetGeometricColor(false);
        for (QFont *font : {&m_TitleFont, &m_SubTitleFont, &m_LabelFont})
            *font = QFont("DejaVu Sans");
        m_TitleFont.setPointSize(14);
        m_SubTitleFont.setPointSize(11);
        m_LabelFont.setPointSize(9);
        m_Legend.SetTitleFont(m_TitleFont);
        m_Legend.SetSubTitleFont(m_SubTitleFont);
        m_Legend.SetLabelFont(m_LabelFont);
        m_Legend.SetSubTitle("Wing");
        m_Legend.SetDrawableId(m_pDrawable->GetId());
    }
    void TearDown() override
    {
        // Left to the member's destructor, the drawable would go only after the base fixture had
        // been torn down.
        m_pDrawable.reset();
        VariableTest::TearDown();
    }

    qint64 m_nVariable = -1;
    std::unique_ptr<CTestDrawable> m_pDrawable;
    QFont m_TitleFont, m_SubTitleFont, m_LabelFont;
    CAnnotationColormap m_Legend;
};

TEST_F(CAnnotationColormapDrawingTest, LayoutTakesTheFontMetrics)
{
    m_Legend.SetPosition(QPoint(200, 50));
    const QFontMetrics title(m_TitleFont), subTitle(m_SubTitleFont), label(m_LabelFont);
    const int ht = title.ascent() + title.descent(), hs = subTitle.ascent() + subTitle.descent();
    const int hl = label.ascent() + label.descent();
    // The wider of the two labels sets the column, with 3 added; the label rectangles below are 3
    // wider still.
    const int wl = std::max(label.horizontalAdvance("0.000"), label.horizontalAdvance("1.000")) + 3;
    const int w = std::max({title.horizontalAdvance("Pressure"), subTitle.horizontalAdvance("Wing"), 40 + wl + 5});
    // No UpdateLayout is called here: putting the position is enough while the drawable exists.
    EXPECT_FALSE(m_Legend.IsLayoutDirty());
    EXPECT_EQ(m_Legend.GetShownSubTitle(), "Wing");
    EXPECT_EQ(m_Legend.GetTitleRect(), QRect(200, 50, w, ht));
    EXPECT_EQ(m_Legend.GetSubTitleRect(), QRect(200, 50 + ht + 8, w, hs));
    EXPECT_EQ(m_Legend.GetColorbarRect(), QRect(200, 50 + ht + 8 + hs + 8, 40, 200));
    EXPECT_EQ(m_Legend.GetRect(), QRect(195, 45, w + 10, hl / 2 + 200 + 8 + hs + 8 + ht + 10));
    ASSERT_EQ(m_Legend.GetLabelRects().size(), 2);
    // The last label is the maximum, centred on the bar's top edge and so reaching half its height
    // above it.
    EXPECT_EQ(m_Legend.GetLabelRects()[1], QRect(245 + 0, 50 + ht + 8 + hs + 8 - hl / 2, wl + 3, hl));

    const QRect before = m_Legend.GetRect();
    m_Legend.SetPosition(QPoint(210, 40));
    EXPECT_EQ(m_Legend.GetRect(), before.translated(10, -10));
    // Without its drawable the legend still stores a new position, but its rectangles stay where
    // the last layout left them.
    m_pDrawable.reset();
    m_Legend.SetPosition(QPoint(0, 0));
    EXPECT_EQ(m_Legend.GetPosition(), QPoint(0, 0));
    EXPECT_EQ(m_Legend.GetRect(), before.translated(10, -10));
}

TEST_F(CAnnotationColormapDrawingTest, PaintsAtTheRenderScale)
{
    m_Legend.SetBackgroundKind(1);
    m_Legend.SetBackgroundBrush(QBrush(QColor(0, 0, 255)));
    m_Legend.SetPosition(QPoint(200, 50));
    // The legend's background rectangle at the window's scale, from (195, 45)
    // to (304, 307): the padding around the title, the bar and its labels.
    const QRect background = m_Legend.GetRect();
    QImage image(800, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    CPreferences::Instance().SetRenderScale(2.0);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        m_Legend.Paint(painter);
    }
    // The scale is a process-wide preference; left at 2 it would reach the tests that run later.
    CPreferences::Instance().SetRenderScale(1.0);
    const QPoint from(background.left() * 2, background.top() * 2);
    // QRect's right and bottom are the last pixels inside. Doubled, (304, 307) becomes (608, 614),
    // the first pixel of a 2 x 2 block ending at (609, 615), so two further on is already outside.
    const QPoint to(background.right() * 2, background.bottom() * 2);
    const QColor blue(0, 0, 255);
    EXPECT_EQ(QColor(image.pixel(from)), blue);
    EXPECT_EQ(QColor(image.pixel(to)), blue);
    EXPECT_EQ(QColor(image.pixel(from + QPoint(3, 3))), blue);
    EXPECT_EQ(QColor(image.pixel(from - QPoint(2, 2))), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(to + QPoint(2, 2))), QColor(Qt::white));
    // The bar's top row is the high end of RGB LINEAR, red.
    const QRect bar = m_Legend.GetColorbarRect();
    const QColor top(image.pixel(bar.left() * 2 + 4, bar.top() * 2 + 1));
    EXPECT_EQ(top.red(), 255);
    EXPECT_LT(top.green(), 20);
    EXPECT_EQ(top.blue(), 0);

    m_pDrawable->SetGeometricColor(true);
    QImage blank(800, 800, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    {
        QPainter painter(&blank);
        m_Legend.Paint(painter);
    }
    EXPECT_EQ(QColor(blank.pixel(from + QPoint(3, 3))), QColor(Qt::white));
    EXPECT_EQ(m_Legend.GetRect(), background);
}

TEST_F(CAnnotationColormapDrawingTest, EveryTextLiesInsideItsRectangle)
{
    m_Legend.SetSubTitleVisible(false);
    m_Legend.SetTitleColor(QColor(200, 0, 200));
    m_Legend.SetLabelColor(QColor(0, 160, 0));
    m_Legend.SetPosition(QPoint(200, 50));
    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        m_Legend.Paint(painter);
    }
    // The rows holding pixels of a colour, within a rectangle's columns.
    const auto rowsOf = [&image](const QColor &colour, const QRect &columns) {
        // Searches all rows of the image, not just the rectangle's, so text running out above or
        // below is seen. Only pixels of the exact colour count, which leaves out smoothed edges.
        // Without a match the result is (400, -1).
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = columns.left(); x <= columns.right(); ++x) {
                if (QColor(image.pixel(x, y)) == colour) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return std::make_pair(top, bottom);
    };
    const QRect title = m_Legend.GetTitleRect();
    const auto titleRows = rowsOf(QColor(200, 0, 200), title);
    EXPECT_GE(titleRows.first, title.top());
    EXPECT_LE(titleRows.second, title.bottom());
    const QRect maximum = m_Legend.GetLabelRects().last();
    // The minimum's label stands in the same columns in the same colour, so the last row found
    // belongs to it. Only the first row is therefore held against the maximum's rectangle; a label
    // that paints nothing gives row 400 and fails.
    const auto maximumRows = rowsOf(QColor(0, 160, 0), maximum);
    EXPECT_GE(maximumRows.first, maximum.top());
    EXPECT_LE(maximumRows.first, maximum.bottom());
    // Its middle is level with the top of the bar, within a pixel or two.
    const int middle = (maximum.top() + maximum.bottom()) / 2;
    // A label 15 high is level with the bar's top, while one 14 high has its middle a pixel above
    // it, hence the tolerance.
    EXPECT_NEAR(middle, m_Legend.GetColorbarRect().top(), 1);
}

// A view too small for the bar draws it shorter, never so short that its
// labels meet, and gives it back its own height without storing the limit.
TEST_F(CAnnotationColormapDrawingTest, ABarHeightLimitShortensTheBarDownToItsLabelsRoom)
{
    const QFontMetrics label(m_LabelFont);
    const int hl = label.ascent() + label.descent();
    // A limit of 0 means none, and a limit above 200 does not stretch the bar. Below a floor the
    // limit gives way: with labels 15 high, 2 labels keep 3 x 16 = 48 and 11 labels keep 10 gaps
    // of 16, 160.
    const struct
    {
        qint64 labels;
        int limit;
        int height;
    } cases[] = {
        {2, 0, 200}, {2, 120, 120}, {2, 1, 3 * (hl + 1)}, {11, 1, 10 * (hl + 1)}, {2, 500, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        m_Legend.SetLabelCount(c.labels);
        m_Legend.SetBarHeightLimit(c.limit);
        // The one legend runs through all cases, so the last one also shows the bar regaining its
        // 200 after a limit of 1.
        m_Legend.UpdateLayout();
        EXPECT_EQ(m_Legend.GetColorbarRect().height(), c.height);
        EXPECT_EQ(m_Legend.GetColorbarSize(), QSize(40, 200));
        const QVector<QRect> &labels = m_Legend.GetLabelRects();
        for (int i = 1; i < labels.size(); ++i)
            EXPECT_FALSE(labels[i].intersects(labels[i - 1])) << i;
    }
    // The legend still has the limit 500 from the last case, and the copy reads 0: the limit is
    // not part of the record.
    CAnnotationColormap copy;
    ASSERT_TRUE(copy.Deserialize(m_Legend.Serialize(), 1.0));
    EXPECT_EQ(copy.GetBarHeightLimit(), 0);
}
