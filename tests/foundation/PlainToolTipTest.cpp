#include "foundation/PlainToolTip.h"

#include "support/gui/ShownText.h"

#include <gtest/gtest.h>

// Names and paths from a file shown in a tool tip read as they are: markup,
// entities, ampersands, line breaks and runs of spaces alike.
TEST(PlainToolTipTest, ATipShowsItsTextAsItIs)
{
    const QString texts[] = {
        "<img src=/dev/zero>", "<b>x</b>", "<h1>y</h1>", "a & b", "&lt;b&gt;", "/runs/<i>wing</i>/flow.cgns",
        "wing\nInput: flow  (2 frames)", "plain",
    };
    for (const QString &text : texts)
        EXPECT_EQ(ShownToolTip(PlainToolTip(text)), text) << text.toStdString();
    EXPECT_TRUE(PlainToolTip(QString()).isEmpty());
}
