/*
 * Checks that changing a shown slider's value puts the number in the application-wide tool tip,
 * which is hidden again afterwards.
 */
#include "gui/widgets/CSliderWithValue.h"

#include <QToolTip>

#include <gtest/gtest.h>

TEST(SliderWithValueTest, AValueChangeShowsTheValueAsToolTip)
{
    CSliderWithValue slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(120, 20);
    slider.show();
    slider.setValue(42);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("42"));
    QToolTip::hideText();
}
