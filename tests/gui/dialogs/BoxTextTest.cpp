/*
 * Feeds BoxText texts at and just past its limits and compares the shown text and the shortened
 * flag, with expectations built from kBoxLineLength, kBoxRowLength and kBoxRows so that they
 * follow a change of those limits.
 */
#include "gui/dialogs/BoxText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{
const QString kEllipsis(QChar(0x2026));

// Each line repeats one letter, a for the first, b for the second and a again for the 27th, so a
// lost or swapped line shows up in a comparison. No newline follows the last line.
QString Lines(int count, int length)
{
    QStringList lines;
    for (int n = 0; n < count; ++n)
        lines.append(QString(length, QLatin1Char('a' + n % 26)));
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST(BoxTextTest, LongLinesAreCutAndLinesPastTheRowsOfABoxAreLeftOut)
{
    // A line of one row: fewer than kBoxRowLength characters.
    const int shortLine = kBoxRowLength - 1;
    // A line cut at kBoxLineLength characters takes this many rows.
    const int cutRows = 1 + kBoxLineLength / kBoxRowLength;
    const QString pair = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character in two UTF-16 units
    struct Case
    {
        const char *name;
        QString text;
        QString shown;
        bool shortened;
    };
    // The pair straddles the cut, so it goes whole and the shown line is one unit shorter. With
    // one short line too many, the ellipsis takes a row itself, leaving kBoxRows - 1 lines.
    const Case cases[] = {
        {"a short text", "Could not read 'wing.cgns'", "Could not read 'wing.cgns'", false},
        {"an empty text", "", "", false},
        {"a line of the longest length", QString(kBoxLineLength, 'x'), QString(kBoxLineLength, 'x'), false},
        {"a line one longer", QString(kBoxLineLength + 1, 'x'), QString(kBoxLineLength, 'x') + kEllipsis, true},
        {"a cut inside a pair of UTF-16 units",
         QString(kBoxLineLength - 1, 'x') + pair + "tail", QString(kBoxLineLength - 1, 'x') + kEllipsis, true},
        {"all the rows of short lines", Lines(kBoxRows, shortLine), Lines(kBoxRows, shortLine), false},
        {"a short line more", Lines(kBoxRows + 1, shortLine), Lines(kBoxRows - 1, shortLine) + "\n" + kEllipsis,
         true},
        {"cut lines, as many as the rows hold", Lines(kBoxRows / cutRows + 1, kBoxLineLength + 5),
         [&] {
             // The lines that fit each get their own ellipsis; the last one stands alone for the
             // line left out.
             QStringList shown = Lines(kBoxRows / cutRows, kBoxLineLength).split('\n');
             for (QString &line : shown)
                 line += kEllipsis;
             return (shown + QStringList{kEllipsis}).join('\n');
         }(),
         true},
    };
    for (const Case &c : cases) {
        const SBoxText box = BoxText(c.text);
        EXPECT_EQ(box.shown, c.shown) << c.name;
        EXPECT_EQ(box.shortened, c.shortened) << c.name;
    }
}
