// A message names the first few of what a file holds and counts the rest.
#include "foundation/ShortenedList.h"

#include <gtest/gtest.h>

namespace
{
// Gives "n0", "n1" and so on up to count - 1; a count of 0 gives an empty list.
QStringList Names(int count)
{
    QStringList names;
    for (int n = 0; n < count; ++n)
        names.append(QStringLiteral("n%1").arg(n));
    return names;
}

TEST(ShortenedListTest, NamesTheFirstAndCountsTheRest)
{
    // 100,000 names less the 10 shown leave 99,990, written with a thousands separator.
    const QString rest100k = QStringLiteral("n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, \u2026 and 99,990 more");
    // With exactly as many names as may be shown there is no tail; one more adds it. With none
    // shown, the text starts at the ellipsis without a separator before it.
    struct
    {
        int count;
        int shown;
        QString text;
    } cases[] = {
        {0, 10, QString()},
        {1, 10, "n0"},
        {10, 10, "n0, n1, n2, n3, n4, n5, n6, n7, n8, n9"},
        {11, 10, "n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, \u2026 and 1 more"},
        {100000, 10, rest100k},
        {3, 0, "\u2026 and 3 more"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ShortenedList(Names(c.count), QStringLiteral(", "), c.shown).toStdString(), c.text.toStdString());
    }
}
} // namespace
