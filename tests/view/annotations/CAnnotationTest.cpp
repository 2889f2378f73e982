/*
 * Tests the base annotation: its record, its rectangle and background, and the count of position
 * puts. The count separates a stored position that was set anew from one that was merely shown
 * elsewhere or dragged, so the tests look at the position and the count together.
 */
#include "view/annotations/CAnnotation.h"

#include <gtest/gtest.h>

namespace
{
// Gives each field that ExpectSame compares a value of its own, a negative coordinate among them,
// so that one lost in the record would show.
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
    // The length must match exactly, as a byte too many is refused like a byte too few. Each
    // target is compared with a new annotation, so nothing may be taken over before the refusal.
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
    // Setting a kind replaces the one before it, and 0 brings back the first state.
    a.SetBackgroundKind(2);
    EXPECT_EQ(a.GetBackgroundKind(), 2);
    a.SetBackgroundKind(0);
    EXPECT_EQ(a.GetBackgroundKind(), 0);
    EXPECT_FALSE(a.OpenEditor(nullptr));
}

// The panes of a view keep a legend where they laid it out or the user
// dropped it in them, until its stored position is put anew: by the
// program, a record read back or one assigned, and only when it changes.
TEST(CAnnotationTest, APositionPutIsCountedWhenTheStoredPositionChanges)
{
    // Each change runs on a new annotation, which stands at (50, 50) with no puts counted. That is
    // why setting (50, 50) counts nothing, while a drag to (9, 9) changes the stored position and
    // still leaves the count at 0.
    const struct
    {
        const char *name;
        void (*change)(CAnnotation &);
        QPoint position;
        quint64 puts;
    } cases[] = {
        {"set elsewhere", [](CAnnotation &a) { a.SetPosition(QPoint(7, 8)); }, {7, 8}, 1},
        {"set where it is", [](CAnnotation &a) { a.SetPosition(QPoint(50, 50)); }, {50, 50}, 0},
        {"a record read back", [](CAnnotation &a) { a.Deserialize(Shown().Serialize(), 1.0); }, {-7, 900}, 1},
        {"one assigned", [](CAnnotation &a) { a = Shown(); }, {-7, 900}, 1},
        {"one of the same position assigned", [](CAnnotation &a) { a = CAnnotation(); }, {50, 50}, 0},
        {"a look copied", [](CAnnotation &a) { a.CopyLookOf(Shown()); }, {50, 50}, 0},
        {"shown elsewhere by a pane", [](CAnnotation &a) { a.ShowAt(QPoint(300, 5)); }, {50, 50}, 0},
        {"dropped by a drag", [](CAnnotation &a) { a.KeepDraggedPosition(QPoint(9, 9)); }, {9, 9}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CAnnotation a;
        c.change(a);
        EXPECT_EQ(a.GetPosition(), c.position);
        EXPECT_EQ(a.GetPositionPuts(), c.puts);
    }
    // A put shows it where it was put.
    CAnnotation a;
    // ShowAt moves only the place shown, and the put after it overrides that place.
    a.ShowAt(QPoint(300, 5));
    a.SetPosition(QPoint(7, 8));
    EXPECT_EQ(a.GetRect().topLeft(), QPoint(7, 8));
}
