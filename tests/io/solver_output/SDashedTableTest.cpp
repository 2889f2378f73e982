#include "io/solver_output/SDashedTable.h"

#include "data/memory/CMemoryManager.h"
#include "io/text/CTextLines.h"
#include "support/MeasuredCost.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// A residual log as the solvers write it: the dashes mark two columns,
// characters 2-6 and 9-20.
const QStringList kHeader{
    QStringLiteral("# -----  ------------"),
    QStringLiteral("# Iter   Residual"),
    QStringLiteral("#        L2"),
    QStringLiteral("# -----  ------------"),
};

QStringList WithRows(QStringList lines, const QStringList &rows)
{
    lines.append(rows);
    return lines;
}

void ExpectInvalid(const SDashedTable &table)
{
    EXPECT_FALSE(table.valid);
    EXPECT_TRUE(table.titles.isEmpty());
    EXPECT_TRUE(table.numeric.isEmpty());
    EXPECT_TRUE(table.spans.isEmpty());
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_TRUE(table.values.empty());
}

TEST(SDashedTableTest, HeaderLinesJoinIntoTitles)
{
    const SDashedTable table = ParseDashedTable(kHeader);
    ASSERT_TRUE(table.valid);
    EXPECT_EQ(table.titles, (QStringList{QStringLiteral("Iter"), QStringLiteral("Residual L2")}));
    EXPECT_EQ(table.numeric, (QVector<bool>{true, true}));
    EXPECT_EQ(table.RowCount(), 0);
}

TEST(SDashedTableTest, UntitledColumnsAreNumbered)
{
    const SDashedTable table = ParseDashedTable({QStringLiteral("# -----  -----  ---"),
                                                 QStringLiteral("# Iter"), QStringLiteral("# -----  -----  ---")});
    EXPECT_EQ(table.titles,
              (QStringList{QStringLiteral("Iter"), QStringLiteral("Column 2"), QStringLiteral("Column 3")}));
}

TEST(SDashedTableTest, CellsBecomeTextsAndValues)
{
    // The value that stands for a missing number in these tables.
    const double none = 999999.0;
    struct SCase
    {
        const char *label;
        QString row;
        QStringList texts;
        QVector<double> values;
        QVector<bool> numeric;
    };
    const SCase cases[] = {
        {"numbers with a starred cell", QStringLiteral("  10     1.5e-3*"), {"10", "1.5e-3"}, {10, 0.0015},
         {true, true}},
        {"text that is no number", QStringLiteral("  11     n/a"), {"11", "n/a"}, {11, none}, {true, false}},
        {"row shorter than the last column", QStringLiteral("  12"), {"12", ""}, {12, none}, {true, false}},
        {"decimal comma", QStringLiteral("  13     1,5"), {"13", "1,5"}, {13, none}, {true, false}},
        {"empty first column", QStringLiteral("         2.0"), {"", "2.0"}, {none, 2.0}, {false, true}},
    };
    for (const SCase &c : cases) {
        const SDashedTable table = ParseDashedTable(WithRows(kHeader, {c.row}));
        ASSERT_EQ(table.RowCount(), 1) << c.label;
        EXPECT_EQ(table.TextRow(0), c.texts) << c.label;
        EXPECT_EQ(table.ValueRow(0), c.values) << c.label;
        EXPECT_EQ(table.numeric, c.numeric) << c.label;
    }
}

// Numbers and texts mix in a column, row by row: a cell shows as written,
// its number read where it holds one, and a column with any text cell is
// not numeric. Non-ASCII lines read as their decoded text.
TEST(SDashedTableTest, TextAndNumberCellsMixInAColumn)
{
    const double none = 999999.0;
    struct SCase
    {
        const char *label;
        QStringList rows;
        QVector<QStringList> texts;
        QVector<QVector<double>> values;
        QVector<bool> numeric;
    };
    const SCase cases[] = {
        {"numbers as written",
         {"  1      1.0000E-03", "  2      2.5e+00", "  3      -7"},
         {{"1", "1.0000E-03"}, {"2", "2.5e+00"}, {"3", "-7"}},
         {{1, 0.001}, {2, 2.5}, {3, -7}},
         {true, true}},
        {"a text cell between numbers",
         {"  1      0.5", "  2      diverged", "  3      0.125"},
         {{"1", "0.5"}, {"2", "diverged"}, {"3", "0.125"}},
         {{1, 0.5}, {2, none}, {3, 0.125}},
         {true, false}},
        {"text in the first column only",
         {"  a      0.5", "  2      0.25"},
         {{"a", "0.5"}, {"2", "0.25"}},
         {{none, 0.5}, {2, 0.25}},
         {false, true}},
        {"forms only the locale reads",
         {"  1      inf", "  2      1.5 *", "  3      nan"},
         {{"1", "inf"}, {"2", "1.5 "}, {"3", "nan"}},
         {{1, qInf()}, {2, 1.5}, {3, qQNaN()}},
         {true, true}},
        {"the no-value number itself",
         {"  1      999999", "  2      0.5"},
         {{"1", "999999"}, {"2", "0.5"}},
         {{1, none}, {2, 0.5}},
         {true, false}},
        {"a non-ASCII text cell",
         {QStringLiteral("  1      d\u00e9j\u00e0"), "  2      0.5"},
         {{"1", QStringLiteral("d\u00e9j\u00e0")}, {"2", "0.5"}},
         {{1, none}, {2, 0.5}},
         {true, false}},
        {"columns counted in characters after a two-byte one",
         {QStringLiteral("\u00b5 3      2.0e1"), "  4      1"},
         {{"3", "2.0e1"}, {"4", "1"}},
         {{3, 20}, {4, 1}},
         {true, true}},
    };
    CTextTestDir dir;
    for (const SCase &c : cases) {
        const QStringList lines = WithRows(kHeader, c.rows);
        const QString path = dir.Write(QStringLiteral("mixed.dat"), (lines.join('\n') + '\n').toUtf8());
        for (const SDashedTable &table : {ParseDashedTable(lines), ReadDashedTableFile(path)}) {
            ASSERT_EQ(table.RowCount(), c.texts.size()) << c.label;
            EXPECT_EQ(table.numeric, c.numeric) << c.label;
            for (int row = 0; row < table.RowCount(); ++row) {
                EXPECT_EQ(table.TextRow(row), c.texts[row]) << c.label << " row " << row;
                for (int column = 0; column < table.ColumnCount(); ++column) {
                    const double expected = c.values[row][column];
                    const double value = table.Value(row, column);
                    if (std::isnan(expected))
                        EXPECT_TRUE(std::isnan(value)) << c.label << " row " << row;
                    else
                        EXPECT_EQ(value, expected) << c.label << " row " << row << " column " << column;
                }
            }
        }
    }
}

TEST(SDashedTableTest, RowsRepeatedInARowAreKeptOnce)
{
    const QString a = QStringLiteral("  1      0.5");
    const QString b = QStringLiteral("  2      0.25");
    const SDashedTable table =
        ParseDashedTable(WithRows(kHeader, {a, a, QString(), QStringLiteral("# restart"), a, b, a}));
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ValueRow(0), (QVector<double>{1, 0.5}));
    EXPECT_EQ(table.ValueRow(1), (QVector<double>{2, 0.25}));
    EXPECT_EQ(table.ValueRow(2), (QVector<double>{1, 0.5}));
}

TEST(SDashedTableTest, ALastRowCutShortByADyingSolverIsLeftOut)
{
    struct SCase
    {
        const char *label;
        QStringList rows;
        int kept;
        QVector<bool> numeric;
    };
    const SCase cases[] = {
        {"cut before its last cell", {"  1      0.5", "  2      0.25", "  3"}, 2, {true, true}},
        {"last cell written", {"  1      0.5", "  2      0.2"}, 2, {true, true}},
        {"short, but the column holds text", {"  1      n/a", "  2"}, 2, {true, false}},
        {"short, but not the last", {"  1      0.5", "  2", "  3      0.125"}, 3, {true, false}},
    };
    for (const SCase &c : cases) {
        const SDashedTable table = ParseDashedTable(WithRows(kHeader, c.rows));
        EXPECT_EQ(table.RowCount(), c.kept) << c.label;
        EXPECT_EQ(table.RowCount(), c.kept) << c.label;
        EXPECT_EQ(table.numeric, c.numeric) << c.label;
    }
}

TEST(SDashedTableTest, RowsAboveTheHeaderCount)
{
    QStringList lines{QStringLiteral("  0      1.0")};
    lines.append(kHeader);
    const SDashedTable table = ParseDashedTable(lines);
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.ValueRow(0), (QVector<double>{0, 1.0}));
}

TEST(SDashedTableTest, TextWithoutTwoDashLinesIsNoTable)
{
    ExpectInvalid(ParseDashedTable({}));
    ExpectInvalid(ParseDashedTable({QStringLiteral("# -----"), QStringLiteral("1 2")}));
    // Dash lines begin with "#" at the very first character.
    ExpectInvalid(ParseDashedTable({QStringLiteral(" # -----"), QStringLiteral(" # -----")}));
    ExpectInvalid(ReadDashedTableFile(QStringLiteral("/nonexistent/log.dat")));
}

TEST(SDashedTableTest, TablesOfMoreCellsThanTheTextAreRefused)
{
    // 2,000 single-dash columns over 600 one-character rows: 1.2 million
    // cells from some 10 KB of text.
    const QString dashes = QStringLiteral("# -----") + QStringLiteral(" -").repeated(1999);
    QStringList lines{dashes, dashes};
    for (int row = 0; row < 600; ++row)
        lines.append(QString::number(row % 2));
    ExpectInvalid(ParseDashedTable(lines));

    // The same columns over few rows stay a table.
    lines = QStringList{dashes, dashes, QStringLiteral("  1"), QStringLiteral("  2")};
    const SDashedTable table = ParseDashedTable(lines);
    ASSERT_TRUE(table.valid);
    EXPECT_EQ(table.titles.size(), 2000);
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.ColumnCount(), 2000);
    EXPECT_EQ(table.Value(1, 0), 2.0);
}

TEST(SDashedTableTest, TheCellBudgetIsAQuarterOfTheCharactersOfTheText)
{
    // 2,000 columns over 600 rows, 1.2 million cells, with a comment line
    // that brings the text to exactly four characters per cell (line ends
    // counted), or one fewer. In a file a padding of two-byte characters has
    // more bytes than characters.
    const QString dashes = QStringLiteral("# -----") + QStringLiteral(" -").repeated(1999);
    QStringList rows;
    for (int row = 0; row < 600; ++row)
        rows.append(QString::number(row % 2));
    const qint64 cells = 600 * 2000;
    const qint64 unpadded = 2 * (dashes.size() + 1) + 600 * 2;
    const struct {
        const char *name;
        QChar pad;
        qint64 characters;
        bool valid;
    } cases[] = {
        {"four characters per cell", QLatin1Char('x'), 4 * cells, true},
        {"one character fewer", QLatin1Char('x'), 4 * cells - 1, false},
        {"two-byte characters, four per cell", QChar(0xe9), 4 * cells, true},
        {"two-byte characters, one fewer", QChar(0xe9), 4 * cells - 1, false},
    };
    CTextTestDir dir;
    for (const auto &c : cases) {
        // The padding line: "#", the pad characters, its line end.
        const QString padding = QStringLiteral("#") + QString(int(c.characters - unpadded - 2), c.pad);
        const QStringList lines = QStringList{dashes, dashes, padding} + rows;
        const QString path = dir.Write(QStringLiteral("budget.dat"), (lines.join('\n') + '\n').toUtf8());
        for (const SDashedTable &table : {ParseDashedTable(lines), ReadDashedTableFile(path)}) {
            EXPECT_EQ(table.valid, c.valid) << c.name;
            EXPECT_EQ(table.RowCount(), c.valid ? 600 : 0) << c.name;
        }
    }
}

// The values are taken from the memory limit beside the lines: a file whose
// lines fit but whose values would not is refused with the reason.
TEST(SDashedTableTest, ValuesBeyondTheMemoryLimitAreRefused)
{
    // Ten columns over 34 characters: 84 bytes of values and row position
    // a row of 39 bytes of text and line position.
    const QString dashes = QStringLiteral("# -----") + QStringLiteral(" --").repeated(9);
    QString row(dashes.size(), QLatin1Char(' '));
    for (const SDashedTableSpan &span : FindDashRuns(dashes))
        row[span.start] = QLatin1Char('1');
    CMemoryManager &memory = CMemoryManager::Instance();
    const qint64 limit = memory.GetMemoryLimit();
    memory.SetMemoryLimit(1 << 20);
    CTextTestDir dir;
    const struct {
        const char *name;
        int rows;
        bool valid;
    } cases[] = {
        {"values and lines within the limit", 8000, true},
        {"lines within it, values beyond", 10000, false},
    };
    for (const auto &c : cases) {
        QStringList lines{dashes, dashes};
        // Rows alternate, as a row repeating the one before is kept once.
        for (int n = 0; n < c.rows; ++n) {
            row[2] = n % 2 ? QLatin1Char('1') : QLatin1Char('2');
            lines.append(row);
        }
        const QString path = dir.Write(QStringLiteral("wide.dat"), (lines.join('\n') + '\n').toUtf8());
        QString reason;
        const SDashedTable table = ReadDashedTableFile(path, &reason);
        EXPECT_EQ(table.valid, c.valid) << c.name;
        EXPECT_EQ(table.RowCount(), c.valid ? c.rows : 0) << c.name;
        EXPECT_EQ(reason.isEmpty(), c.valid) << c.name << " " << reason.toStdString();
        if (!c.valid) {
            EXPECT_TRUE(reason.contains(QStringLiteral("its table cannot be held: they take "))) << c.name;
            EXPECT_TRUE(reason.endsWith(QStringLiteral("the Memory Limit leaves"))) << reason.toStdString();
        }
    }
    memory.SetMemoryLimit(limit);
}

// Under an address-space limit the text is held already when the values are
// asked for, and is not asked for again: a table whose text and values fit
// is read (its 46 MB of text and line ends were asked for twice before,
// beside 44 MB of values and row positions, more than the 110 MiB allowed).
TEST(SDashedTableTest, ATableWhoseTextAndValuesFitTheAddressSpaceIsRead)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    constexpr int kRows = 1000000;
    const QByteArray dashes = "# -------" + QByteArray(" -------").repeated(4);
    QByteArray text = dashes + "\n# a b c d e\n" + dashes + "\n";
    for (int n = 0; n < kRows; ++n)
        text += QByteArray::number(n).rightJustified(9) + QByteArray("     2.5     3.5     4.5     5.5\n");
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("residual.log"), text);
    CMemoryManager::Instance().SetMemoryLimit(0);
    const QString outcome = CAddressSpaceLimitedChild::Run(110 << 20, [&] {
        QString reason;
        const SDashedTable table = ReadDashedTableFile(path, &reason);
        return table.RowCount() == kRows ? QString() : QStringLiteral("refused: %1").arg(reason);
    });
    EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
}

// What the load of a table asks of the memory budget, its text's bytes and
// line ends, then its values, stays within what such loads were measured to
// take: bench_LoadMemoryGrowthBench (2027-01-02, in a child process like
// the application's, ReadDashedTableFile of a Kelvo solver log of five
// columns under framed titles), per row from 10^6 to 10^7 rows and of the
// whole at 10^7, resident and address space.
TEST(SDashedTableTest, TheEstimateStaysWithinWhatTablesWereMeasuredToTake)
{
    // The text's bytes and lines a row, then its values.
    const auto asked = [](double bytes, double lines) {
        return bytes + double(CTextLines::kBytesPerSizedReadLine) * lines + 5.0 * double(SDashedTable::kBytesPerCell);
    };
    ExpectWithinMeasured({
        {"a row of 48.03 bytes and 1.001 lines, 10^6 to 10^7 rows", asked(48.03, 1.001), 91.10, 92.05},
        {"10^7 rows of 47.93 bytes and 1.001 lines", asked(47.93, 1.001), 91.34, 92.01},
    });
}

TEST(SDashedTableTest, FileWrittenOnWindowsReadsLikeTheLines)
{
    CTextTestDir dir;
    const QString text = kHeader.join(QStringLiteral("\r\n")) + "\r\n  1      0.5\r\n  1      0.5\r\n";
    const QString path = dir.Write(QStringLiteral("log.dat"), text.toUtf8());
    const SDashedTable table = ReadDashedTableFile(path);
    ASSERT_TRUE(table.valid);
    EXPECT_EQ(table.titles, (QStringList{QStringLiteral("Iter"), QStringLiteral("Residual L2")}));
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.TextRow(0), (QStringList{QStringLiteral("1"), QStringLiteral("0.5")}));
}

TEST(SDashedTableTest, DashRuns)
{
    struct SCase
    {
        QString line;
        QVector<std::pair<int, int>> runs;
    };
    const SCase cases[] = {
        {QStringLiteral("# -----  ---"), {{2, 5}, {9, 3}}},
        {QStringLiteral("----"), {{0, 4}}},
        {QStringLiteral("#  x -"), {{5, 1}}},
        {QStringLiteral("# none"), {}},
    };
    for (const SCase &c : cases) {
        QVector<std::pair<int, int>> runs;
        for (const SDashedTableSpan &span : FindDashRuns(c.line))
            runs.append({span.start, span.length});
        EXPECT_EQ(runs, c.runs) << c.line.toStdString();
    }
}

} // namespace
