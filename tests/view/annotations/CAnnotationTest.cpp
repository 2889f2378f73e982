#include "view/annotations/CAnnotation.h"

#include <gtest/gtest.h>

namespace
{
CAnnotation Shown()
{
    CAnnotation a;
    a.SetVisible(true);
    a.SetSelected(true);
    a.SetBackgroundKind(1);
    a.SetBackgroundBrush(QBrush(QColor(10, 20, 30), Qt::Dense3Pattern));
    a.SetPosition(QPoint(-7, 900));
    a.SetSize(QSize(33, 44));
    a.SetShown(false);
    return a;
}

void ExpectSame(const CAnnotation &a, const CAnnotation &b)
{
    EXPECT_EQ(a.IsVisible(), b.IsVisible());
    EXPECT_EQ(a.IsSelected(), b.IsSelected());
    EXPECT_EQ(a.GetBackgroundKind(), b.GetBackgroundKind());
    EXPECT_EQ(a.GetBackgroundBrush(), b.GetBackgroundBrush());
    EXPECT_EQ(a.GetPosition(), b.GetPosition());
    EXPECT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(a.IsShown(), b.IsShown());
}
} // namespace

TEST(CAnnotationTest, RecordRoundTripsAndDamagedRecordsAreRefusedWhole)
{
    const CAnnotation source = Shown();
    const QByteArray record = source.Serialize();
    CAnnotation read;
    ASSERT_TRUE(read.Deserialize(record, 1.0));
    ExpectSame(read, source);

    const struct
    {
        const char *name;
        QByteArray bytes;
    } refused[] = {{"one byte appended", record + QByteArray(1, '\0')}, {"empty", QByteArray()},
                   {"one byte short", record.left(record.size() - 1)}};
    for (const auto &c : refused) {
        CAnnotation target;
        EXPECT_FALSE(target.Deserialize(c.bytes, 1.0)) << c.name;
        ExpectSame(target, CAnnotation());
    }
}

TEST(CAnnotationTest, RectangleAndBackgroundKinds)
{
    CAnnotation a;
    EXPECT_EQ(a.GetRect(), QRect(50, 50, 0, 0));
    a.SetPosition(QPoint(10, 20));
    EXPECT_EQ(a.GetRect().topLeft(), QPoint(10, 20));
    a.SetBackgroundKind(1);
    a.SetBackgroundKind(2);
    EXPECT_EQ(a.GetBackgroundKind(), 2);
    a.SetBackgroundKind(0);
    EXPECT_EQ(a.GetBackgroundKind(), 0);
    EXPECT_FALSE(a.OpenEditor(nullptr));
}
