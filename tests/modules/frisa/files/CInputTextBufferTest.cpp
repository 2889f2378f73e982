// The input-file text buffer: what it appends reaches the stream in order,
// numbers in decimal.
#include "modules/frisa/files/CInputTextBuffer.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

TEST(CInputTextBufferTest, NumbersAreDecimalToTheExtremes)
{
    // The smallest qint64 is listed because its magnitude, 9223372036854775808, is one more than
    // the type can hold, so code that negated the number before printing its digits would overflow
    // on it.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0"},
        {7, "7"},
        {-42, "-42"},
        {3001, "3001"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
    };
    for (const auto &c : cases) {
        QString text;
        QTextStream out(&text);
        CInputTextBuffer buffer;
        buffer << c.first;
        buffer.FlushTo(out);
        out.flush();
        EXPECT_EQ(text.toStdString(), c.second);
    }
}

TEST(CInputTextBufferTest, FlushingWritesEverythingInOrderAndEmptiesTheBuffer)
{
    QString text;
    QTextStream out(&text);
    CInputTextBuffer buffer;
    buffer << "-zone crop " << 1 << ' ' << QStringLiteral("Wing_Crop1") << QLatin1String(" \t") << '\n';
    buffer.FlushTo(out);
    // The second flush must add nothing; if the first one left its text in the buffer, the line
    // would stand twice in the result.
    buffer.FlushTo(out);
    out.flush();
    EXPECT_EQ(text.toStdString(), "-zone crop 1 Wing_Crop1 \t\n");
}

} // namespace
