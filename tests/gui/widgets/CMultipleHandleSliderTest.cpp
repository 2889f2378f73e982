/*
 * Checks sliders with one or more handles: starting values, range limits, widening, layout,
 * dragging, signals and double clicks. Values() reads the state back through the getters and
 * Drag() sends mouse events, so a test acts on a slider and then compares its values, its range
 * and the logged signals. The results depend on the range, the handle values and the flags
 * m_bFixedRange, m_bIntegerValues and m_bQuiet. Setting a value can widen the range for good, so
 * the loops build a new slider for each case.
 */
#include "gui/widgets/CMultipleHandleSlider.h"
#include "gui/widgets/CRangeCurrentSlider.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CSliderHandle.h"

#include "support/TSignalLog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QVector<double> Values(const CMultipleHandleSlider &slider)
{
    QVector<double> values;
    for (int i = 0; i < slider.GetHandleCount(); ++i)
        values.append(slider.GetHandleValue(i));
    return values;
}

// Presses handle `index`, moves the pointer to x in the slider and releases.
void Drag(CMultipleHandleSlider &slider, int index, int x)
{
    CSliderHandle *handle = slider.GetHandles().at(index);
    // The press lands at 8, the middle of a 16-pixel handle, so a later pointer position x puts
    // the handle's near edge at x - 8.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    const QPoint at(x, 8);
    // The move is sent to the slider and not to the handle, which is why x counts in slider
    // coordinates. The left button is given as held, as it is in the middle of a drag.
    QMouseEvent move(QEvent::MouseMove, at, slider.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    // Qt leaves the button that is being released out of the held buttons, so none is held here.
    QMouseEvent release(QEvent::MouseButtonRelease, at, slider.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &release);
}

} // namespace

TEST(MultipleHandleSliderTest, NewSlidersSpreadTheirHandlesOverTheRange)
{
    CRangeCurrentSlider current;
    CRangeSlider range;
    CSingleSlider single;
    // On the default range 0 to 100, three handles start at 0, 50 and 100, two at the ends and a
    // single one at the minimum.
    EXPECT_EQ(Values(current), (QVector<double>{0, 50, 100}));
    EXPECT_EQ(Values(range), (QVector<double>{0, 100}));
    EXPECT_EQ(Values(single), (QVector<double>{0}));
    EXPECT_EQ(current.GetMinimum(), 0.0);
    EXPECT_EQ(current.GetMaximum(), 100.0);
    // An index outside 0 to 2 still gives a value: -1 gives 0 and 3 gives 100, which here are the
    // ends of the range.
    EXPECT_EQ(current.GetHandleValue(-1), 0.0);
    EXPECT_EQ(current.GetHandleValue(3), 100.0);
}

TEST(MultipleHandleSliderTest, SetRangeNeedsMinimumBelowMaximum)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double minimum, maximum;
        bool taken;
    };
    // Equal ends, swapped ends or a NaN on either side leave the old range 0 to 100 in place. NaN
    // makes every ordered comparison false, so it cannot pass a test for minimum below maximum.
    for (const Case &c : {Case{5, 5, false}, Case{7, 3, false}, Case{nan, 3, false}, Case{2, nan, false},
                          Case{-10, 40, true}}) {
        CRangeCurrentSlider slider;
        slider.SetRange({c.minimum, c.maximum});
        EXPECT_EQ(slider.GetMinimum(), c.taken ? c.minimum : 0.0) << c.minimum << " " << c.maximum;
        EXPECT_EQ(slider.GetMaximum(), c.taken ? c.maximum : 100.0) << c.minimum << " " << c.maximum;
        if (c.taken) {
            // With -10 to 40, the handles that stood at 50 and 100 are pulled down to the new
            // maximum. The first one stays at 0, since that lies inside the new range.
            EXPECT_EQ(Values(slider), (QVector<double>{0, 40, 40}));
        }
    }
}

TEST(MultipleHandleSliderTest, SettingAValueBeyondTheRangeWidensItUnlessFixed)
{
    struct Case
    {
        bool fixed;
        qint64 index;
        double value;
        QVector<double> stored;
        double minimum, maximum;
        int handleSignals, minSignals, maxSignals;
    };
    // A signal is expected only where the value lies outside the range and cannot widen it.
    // Widening, like a value within the range, is silent. The indices 2 and -1 name no handle of a
    // two-handle slider, so they change and emit nothing.
    const Case cases[] = {
        {false, 1, 250, {0, 250}, 0, 250, 0, 0, 0},
        {true, 1, 250, {0, 100}, 0, 100, 1, 0, 1},
        {false, 0, -20, {-20, 100}, -20, 100, 0, 0, 0},
        {true, 0, -20, {0, 100}, 0, 100, 1, 1, 0},
        // Only the end handle on its own side widens the range.
        {false, 0, 250, {100, 100}, 0, 100, 1, 1, 0},
        {false, 1, 60, {0, 60}, 0, 100, 0, 0, 0},
        {false, 2, 60, {0, 100}, 0, 100, 0, 0, 0},
        {false, -1, 60, {0, 100}, 0, 100, 0, 0, 0},
    };
    for (const Case &c : cases) {
        CRangeSlider slider;
        slider.m_bFixedRange = c.fixed;
        TSignalLog<qint64, double> handle(&slider, &CMultipleHandleSlider::HandleChanged);
        QSignalSpy min(&slider, &CRangeSlider::MinValueChanged);
        QSignalSpy max(&slider, &CRangeSlider::MaxValueChanged);
        slider.SetHandleValue(c.index, c.value);
        EXPECT_EQ(Values(slider), c.stored) << c.fixed << " " << c.index << " " << c.value;
        EXPECT_EQ(slider.GetMinimum(), c.minimum) << c.index << " " << c.value;
        EXPECT_EQ(slider.GetMaximum(), c.maximum) << c.index << " " << c.value;
        ASSERT_EQ(handle.Count(), c.handleSignals) << c.fixed << " " << c.index << " " << c.value;
        if (c.handleSignals) {
            // The signal carries the value asked for and not the stored one: on a fixed range 250
            // is stored as 100 but reported as 250.
            EXPECT_EQ(handle.At(0), std::make_tuple(c.index, c.value));
        }
        EXPECT_EQ(min.count(), c.minSignals);
        EXPECT_EQ(max.count(), c.maxSignals);
        if (c.maxSignals) {
            EXPECT_EQ(max.at(0).at(0).toDouble(), c.value);
        }
    }
}

TEST(MultipleHandleSliderTest, ProgrammaticSetsDoNotKeepTheHandleOrder)
{
    CRangeSlider slider;
    slider.SetHandleValue(1, 30);
    // The first handle goes to 40, past the second at 30, and both values stay as set. The limits
    // that hold a dragged handle between its neighbours do not apply to this call.
    slider.SetHandleValue(0, 40);
    EXPECT_EQ(Values(slider), (QVector<double>{40, 30}));
}

TEST(MultipleHandleSliderTest, HandlesStandSideBySideAlongTheTrack)
{
    struct Case
    {
        Qt::Orientation orientation;
        bool inverted;
        int first, second;
    };
    // Two 16-pixel handles leave a track of 100 - 32 = 68 pixels, so the value 50 stands at 34.
    // The second handle is moved on by the width of the first, 34 + 16 = 50, so equal values do
    // not overlap. Inverted, the two positions change places.
    for (const Case &c : {Case{Qt::Horizontal, false, 34, 50}, Case{Qt::Horizontal, true, 50, 34},
                          Case{Qt::Vertical, false, 34, 50}, Case{Qt::Vertical, true, 50, 34}}) {
        CRangeSlider slider;
        slider.setOrientation(c.orientation);
        if (c.orientation == Qt::Horizontal)
            slider.resize(100, 16);
        else
            slider.resize(16, 100);
        slider.SetInvertedAppearance(c.inverted);
        slider.SetHandleValue(0, 50);
        slider.SetHandleValue(1, 50);
        const QVector<CSliderHandle *> handles = slider.GetHandles();
        const auto along = [&](const CSliderHandle *h) { return c.orientation == Qt::Horizontal ? h->x() : h->y(); };
        const auto across = [&](const CSliderHandle *h) { return c.orientation == Qt::Horizontal ? h->y() : h->x(); };
        EXPECT_EQ(along(handles.at(0)), c.first) << c.orientation << c.inverted;
        EXPECT_EQ(along(handles.at(1)), c.second) << c.orientation << c.inverted;
        EXPECT_EQ(across(handles.at(0)), 0);
        EXPECT_EQ(handles.at(0)->toolTip(), QStringLiteral("50"));
    }
}

TEST(MultipleHandleSliderTest, DraggingFollowsThePointerBetweenTheNeighbours)
{
    // A 1032-pixel slider with three handles has a 984-pixel track; with two
    // handles 1000 pixels.
    struct Case
    {
        int handles;
        bool integer, inverted;
        int index, x;
        double expected;
    };
    // For x = 135 the handle stands at 135 - 8 = 127 of 1000 pixels, which is 12.7, or 12 with
    // whole numbers. The second handle also takes off the width of the first: 544 - 8 - 16 = 520,
    // which is 52. Mirrored, 1032 - 135 gives 12.7 again.
    const Case cases[] = {
        {2, false, false, 0, 135, 12.7},
        {2, true, false, 0, 135, 12.0},
        {2, true, false, 0, 3, 0.0},     // -0.5 truncates to 0
        {2, false, false, 0, 3, 0.0},    // -0.5 held by the minimum
        {2, false, true, 0, 1032 - 135, 12.7},
        {2, false, false, 1, 544, 52.0},
        {3, false, false, 1, 2000, 100.0}, // the middle handle stops at the maximum handle
        {3, false, false, 1, -50, 0.0},
    };
    for (const Case &c : cases) {
        CMultipleHandleSlider slider(c.handles);
        slider.setOrientation(Qt::Horizontal);
        slider.m_bIntegerValues = c.integer;
        slider.SetInvertedAppearance(c.inverted);
        slider.resize(1032, 16);
        // Qt holds back the resize event of a hidden widget until it is shown, so the slider is
        // shown before the drag.
        slider.show();
        TSignalLog<qint64, double> changed(&slider, &CMultipleHandleSlider::HandleChanged);
        TSignalLog<qint64> released(&slider, &CMultipleHandleSlider::HandleReleased);
        Drag(slider, c.index, c.x);
        EXPECT_NEAR(slider.GetHandleValue(c.index), c.expected, 1e-9) << c.index << " " << c.x;
        // The whole drag gives one change signal, the one for the move; press and release add
        // none.
        ASSERT_EQ(changed.Count(), 1) << c.index << " " << c.x;
        EXPECT_EQ(std::get<0>(changed.At(0)), c.index);
        EXPECT_NEAR(std::get<1>(changed.At(0)), c.expected, 1e-9);
        ASSERT_EQ(released.Count(), 1);
        EXPECT_EQ(std::get<0>(released.At(0)), -1);
    }
}

TEST(MultipleHandleSliderTest, AQuietSliderEmitsNothing)
{
    CRangeCurrentSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.m_bQuiet = true;
    slider.m_bFixedRange = true;
    slider.resize(200, 16);
    slider.show();
    TSignalLog<qint64, double> changed(&slider, &CMultipleHandleSlider::HandleChanged);
    TSignalLog<qint64> released(&slider, &CMultipleHandleSlider::HandleReleased);
    QSignalSpy current(&slider, &CRangeCurrentSlider::CurValueChanged);
    // 500 lies beyond the fixed range, which would emit HandleChanged on a slider that is not
    // quiet.
    slider.SetHandleValue(2, 500);
    Drag(slider, 1, 60);
    // An emission by hand reaches the log whatever the flag says, but the quiet slider must not
    // pass it on as CurValueChanged.
    emit slider.HandleChanged(1, 20);
    EXPECT_EQ(changed.Count(), 1); // only the one emitted by hand
    EXPECT_EQ(released.Count(), 0);
    EXPECT_EQ(current.count(), 0);
    // The handle started at 50 and the drag took it to (60 - 8 - 16) / 152, about 23.7. Quiet
    // stops the signals, not the movement.
    EXPECT_NE(slider.GetHandleValue(1), 50.0);
}

TEST(MultipleHandleSliderTest, TheDerivedSignalsFollowTheHandleIndex)
{
    CRangeCurrentSlider slider;
    QSignalSpy min(&slider, &CRangeCurrentSlider::MinValueChanged);
    QSignalSpy cur(&slider, &CRangeCurrentSlider::CurValueChanged);
    QSignalSpy max(&slider, &CRangeCurrentSlider::MaxValueChanged);
    // Emitting directly tests only how the indices 0, 1 and 2 map to the minimum, current and
    // maximum signals, without touching any stored value.
    emit slider.HandleChanged(0, 1);
    emit slider.HandleChanged(1, 2);
    emit slider.HandleChanged(2, 3);
    EXPECT_EQ(min.count(), 1);
    EXPECT_EQ(cur.count(), 1);
    EXPECT_EQ(max.count(), 1);
    EXPECT_EQ(cur.at(0).at(0).toDouble(), 2.0);

    CSingleSlider single;
    QSignalSpy changed(&single, &CSingleSlider::Changed);
    single.SetHandleValue(0, -5); // widens silently
    single.m_bFixedRange = true;
    // The range is fixed by now, so 1000 cannot widen it and gives the single signal expected.
    single.SetHandleValue(0, 1000);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 1000.0);
}

TEST(MultipleHandleSliderTest, ADoubleClickFitsTheRangeToTheHandles)
{
    struct Case
    {
        double first, last;
        bool fixed;
        double minimum, maximum;
    };
    // The fit needs the first value below the last: 20 and 60 become the new range, but 40 and 40
    // or 60 and 20 would give an empty or reversed one and leave 0 to 100. A fixed range is never
    // fitted.
    const Case cases[] = {
        {0, 100, false, 0, 100},
        {20, 60, false, 20, 60},
        {20, 60, true, 0, 100},
        {40, 40, false, 0, 100},
        {60, 20, false, 0, 100},
    };
    for (const Case &c : cases) {
        CRangeSlider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.SetInvertedAppearance(false);
        slider.resize(100, 40);
        slider.show();
        slider.SetHandleValue(0, c.first);
        slider.SetHandleValue(1, c.last);
        slider.m_bFixedRange = c.fixed;
        QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
        EXPECT_EQ(slider.GetMinimum(), c.minimum) << c.first << " " << c.last;
        EXPECT_EQ(slider.GetMaximum(), c.maximum) << c.first << " " << c.last;
        if (c.minimum == 20) {
            // After the fit the values are the ends of the range, so the handles stand at both
            // ends of the track: 0, and 68 + 16 = 84.
            EXPECT_EQ(slider.GetHandles().at(0)->x(), 0);
            EXPECT_EQ(slider.GetHandles().at(1)->x(), 84);
        }
    }
    CRangeSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.resize(100, 16);
    slider.show();
    slider.SetHandleValue(0, 10);
    // A double click on a handle has to reach the slider as well; the minimum then rises to the
    // first handle's 10.
    QTest::mouseDClick(slider.GetHandles().at(1), Qt::LeftButton);
    EXPECT_EQ(slider.GetMinimum(), 10.0);
}
