// The solver log item: the five-line header with its dash groups and
// stacked titles, rows read within the column spans, disabled columns,
// repeated rows, runs joined under equal headers, and the files that fail
// and keep the table.
#include "modules/frisa/model/log/CLogItem.h"

#include "data/memory/CMemoryManager.h"
#include "io/text/CTextLines.h"
#include "support/MeasuredCost.h"
#include "support/io/CAddressSpaceLimitedChild.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// A cell of the two-column layout of the dash line "# ------ --------".
QString Row(const QString &first, const QString &second)
{
    return QStringLiteral("  %1 %2").arg(first, 6).arg(second, 8);
}

QString Title(const QString &first, const QString &second)
{
    return QStringLiteral("# %1 %2").arg(first, -6).arg(second, -8);
}

const QStringList kHeader{"#! run", Title("Iter", "Resid"), Title("No", "L2"), Title("", ""), "# ------ --------"};

class CLogItemTest : public ::testing::Test
{
protected:
    // The log item of a file with the lines.
    bool Read(const QStringList &lines)
    {
        const QString path = m_Folder.filePath(QStringLiteral("log%1.txt").arg(m_nFiles++));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((lines.join('\n') + '\n').toLocal8Bit());
        file.close();
        m_Log.SetFileName(path);
        return m_Log.ReadLogFile();
    }

    QVector<double> Column(int column) const
    {
        QVector<double> values;
        for (qint64 row = 0; row < m_Log.GetHistoryRowCount(); ++row)
            values.append(m_Log.GetValue(row, column));
        return values;
    }

    QTemporaryDir m_Folder;
    int m_nFiles = 0;
    CLogItem m_Log;
};

TEST_F(CLogItemTest, ANewLogItemHasAnEmptyTableOfItsFile)
{
    EXPECT_EQ(m_Log.GetItemType(), 6);
    EXPECT_EQ(m_Log.GetCategory(), 262144);
    EXPECT_TRUE(m_Log.HasHistory());
    EXPECT_EQ(m_Log.GetHistoryRowCount(), 0);
    m_Log.SetFileName("/runs/a.log");
    EXPECT_EQ(m_Log.GetHistoryTitle(), "/runs/a.log");
    EXPECT_FALSE(m_Log.IsHistoryColumnEnabled(0));
}

TEST_F(CLogItemTest, TheDashGroupsGiveTheSpansAndTheTitlesStackFromTheTop)
{
    QVector<QStringView> lines;
    const QStringList text = kHeader + QStringList{Row("1", "0.5")};
    for (const QString &line : text)
        lines.append(QStringView(line));
    QStringList names;
    QVector<CLogItem::Span> spans;
    ASSERT_TRUE(CLogItem::ParseHeader(lines, 0, names, spans));
    EXPECT_EQ(spans, (QVector<CLogItem::Span>{{2, 6}, {9, 8}}));
    EXPECT_EQ(names, (QStringList{"Iter No", "Resid L2"}));
}

TEST_F(CLogItemTest, RowsAreReadWithinTheColumnSpans)
{
    const struct {
        const char *name;
        QStringList lines;
        QStringList names;
        QVector<double> second;
        bool secondEnabled;
    } cases[] = {
        {"plain", kHeader + QStringList{Row("1", "0.5"), Row("2", "0.25")}, {"Iter No", "Resid L2"}, {0.5, 0.25}, true},
        {"blank titles are numbered",
         QStringList{"#!", Title("Iter", ""), Title("", ""), Title("", ""), "# ------ --------", Row("1", "2")},
         {"Iter", "Column 2"},
         {2.0},
         true},
        {"a trailing star is dropped", kHeader + QStringList{Row("1", "1.25*")}, {"Iter No", "Resid L2"}, {1.25}, true},
        {"a cell without a number disables its column",
         kHeader + QStringList{Row("1", "n/a"), Row("2", "3")},
         {"Iter No", "Resid L2"},
         {999999.0, 3.0},
         false},
        {"an empty cell too",
         kHeader + QStringList{Row("1", ""), Row("2", "3")},
         {"Iter No", "Resid L2"},
         {999999.0, 3.0},
         false},
        {"a last row cut short, as a dying solver leaves it, is left out",
         kHeader + QStringList{Row("1", "5"), Row("2", "6"), "       3"},
         {"Iter No", "Resid L2"},
         {5.0, 6.0},
         true},
        {"a last short row is kept where the column holds no numbers anyway",
         kHeader + QStringList{Row("1", "n/a"), Row("2", "")},
         {"Iter No", "Resid L2"},
         {999999.0, 999999.0},
         false},
        {"a repeated row counts once, comments are skipped",
         kHeader + QStringList{Row("1", "5"), "# note", Row("1", "5"), Row("2", "6"), Row("1", "5")},
         {"Iter No", "Resid L2"},
         {5.0, 6.0, 5.0},
         true},
        {"an equal header joins the runs",
         kHeader + QStringList{Row("1", "5")} + kHeader + QStringList{Row("2", "6")},
         {"Iter No", "Resid L2"},
         {5.0, 6.0},
         true},
        {"a different header keeps only the rows after it",
         QStringList{"#!", Title("A", "B"), Title("", ""), Title("", ""), "# ------ --------", Row("1", "5")} +
             kHeader + QStringList{Row("2", "6")},
         {"Iter No", "Resid L2"},
         {6.0},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(c.lines));
        EXPECT_EQ(m_Log.GetHistoryColumnNames(), c.names);
        EXPECT_EQ(Column(1), c.second);
        EXPECT_TRUE(m_Log.IsHistoryColumnEnabled(0));
        EXPECT_EQ(m_Log.IsHistoryColumnEnabled(1), c.secondEnabled);
        EXPECT_FALSE(m_Log.IsHistoryColumnEnabled(2));
    }
}

TEST_F(CLogItemTest, ALongLogKeepsItsRowsInOrderWithEveryRepeatDropped)
{
    // Long enough to be read in several pieces; each row comes twice, a
    // comment between some of the pairs, so that pieces may start anywhere.
    QStringList lines{"#! run", Title("Iter", "Résid"), Title("", ""), Title("", ""), "# ------ --------"};
    constexpr int kRows = 20000;
    for (int n = 1; n <= kRows; ++n) {
        lines.append(Row(QString::number(n), QString::number(n * 0.5)));
        if (n % 7 == 0)
            lines.append("# checkpoint");
        lines.append(Row(QString::number(n), QString::number(n * 0.5)));
    }
    ASSERT_TRUE(Read(lines));
    EXPECT_EQ(m_Log.GetHistoryColumnNames(), (QStringList{"Iter", "Résid"}));
    ASSERT_EQ(m_Log.GetHistoryRowCount(), kRows);
    bool inOrder = true;
    for (int n = 0; n < kRows; ++n)
        inOrder = inOrder && m_Log.GetValue(n, 0) == n + 1 && m_Log.GetValue(n, 1) == (n + 1) * 0.5;
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(m_Log.GetText(kRows - 1, 1), "10000");
}

TEST_F(CLogItemTest, TheHistoryHoldsTheCellTextsAndValues)
{
    ASSERT_TRUE(Read(kHeader + QStringList{Row("1", "1.25*"), Row("2", "n/a")}));
    const QVariantList texts = m_Log.GetHistoryData();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].toList(), (QVariantList{"1", "1.25"}));
    EXPECT_EQ(texts[1].toList(), (QVariantList{"2", "n/a"}));
    const QVariantList values = m_Log.GetHistoryValues();
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[1].toList(), (QVariantList{2.0, 999999.0}));
}

TEST_F(CLogItemTest, AFailedReadKeepsTheTable)
{
    ASSERT_TRUE(Read(kHeader + QStringList{Row("1", "5")}));
    const QStringList shortHeader{"#!", Title("A", "B"), Title("", ""), "# ------ --------", Row("1", "7")};
    const QStringList longHeader{"#!", Title("A", "B"),     Title("", ""), Title("", ""),
                                 "#",  "# ------ --------", Row("1", "7")};
    const struct {
        const char *name;
        QStringList lines;
    } cases[] = {
        {"three title lines", shortHeader},
        {"five lines", longHeader},
        {"no header", QStringList{Row("1", "7")}},
        {"a dash line without dashes", QStringList{"#!", Title("A", ""), Title("", ""), Title("", ""), "# ", "1"}},
        {"no data line", kHeader},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.lines));
        EXPECT_EQ(m_Log.GetHistoryColumnNames(), (QStringList{"Iter No", "Resid L2"}));
        EXPECT_EQ(Column(1), QVector<double>{5.0});
    }
    m_Log.SetFileName(m_Folder.filePath("missing.log"));
    EXPECT_FALSE(m_Log.ReadLogFile());
    EXPECT_EQ(m_Log.GetHistoryRowCount(), 1);
}
// A dash line of tens of thousands of columns is split in place; a table of
// more cells than half its characters (beyond a million) is refused with
// the file named and keeps the table, as does a FIFO, without a read that
// waits.
TEST_F(CLogItemTest, ManyColumnsAreReadAndTablesBeyondTheirTextAreRefused)
{
    ASSERT_TRUE(Read(kHeader + QStringList{Row("1", "5")}));
    QString dashes = "#";
    for (int c = 0; c < 40000; ++c)
        dashes += " -";
    const QStringList header{"#! wide", "# t", "#", "#", dashes};
    QStringList few = header;
    QStringList many = header;
    for (int row = 1; row <= 100; ++row) {
        if (row <= 3)
            few << QString("  %1").arg(row);
        many << QString("  %1").arg(row);
    }

    EXPECT_TRUE(Read(few));
    EXPECT_EQ(m_Log.GetHistoryColumnNames().size(), 40000);
    EXPECT_EQ(m_Log.GetHistoryColumnNames().first(), "t");
    EXPECT_EQ(Column(0), (QVector<double>{1, 2, 3}));

    ASSERT_TRUE(Read(kHeader + QStringList{Row("1", "5")}));
    QString reason;
    const QString path = m_Folder.filePath(QStringLiteral("log%1.txt").arg(m_nFiles));
    EXPECT_FALSE(Read(many));
    m_Log.SetFileName(path);
    EXPECT_FALSE(m_Log.ReadLogFile(&reason));
    EXPECT_TRUE(reason.startsWith(QString("File %1 is not read: its 100 rows of 40000 columns exceed").arg(path)))
        << reason.toStdString();
    EXPECT_EQ(Column(1), QVector<double>{5.0});

    const QString fifo = m_Folder.filePath("pipe.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    m_Log.SetFileName(fifo);
    EXPECT_FALSE(m_Log.ReadLogFile(&reason));
    EXPECT_EQ(reason, QString("File %1 is not a regular file but a FIFO").arg(fifo));
    EXPECT_EQ(Column(1), QVector<double>{5.0});
}
// Under an address-space limit the lines are held already when the rows are
// asked for, and are not asked for again: a log whose lines and rows fit is
// read whole (its 32 MB of lines and their ends were asked for twice
// before, beside 20 MB of rows and their positions, more than the 64 MiB
// allowed).
TEST_F(CLogItemTest, ALogWhoseLinesAndRowsFitTheAddressSpaceIsReadWhole)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    constexpr int kRows = 1000000;
    QByteArray text = (kHeader.join('\n') + '\n').toLatin1();
    for (int n = 0; n < kRows; ++n)
        text += Row(QString::number(n % 100000), QString::number(n)).toLatin1() + "  0.5 0.25\n";
    const QString path = m_Folder.filePath(QStringLiteral("long.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    CMemoryManager::Instance().SetMemoryLimit(0);
    const QString outcome = CAddressSpaceLimitedChild::Run(64 << 20, [&] {
        CLogItem log;
        log.SetFileName(path);
        QString reason;
        return log.ReadLogFile(&reason) && log.GetHistoryRowCount() == kRows
                   ? QString()
                   : QStringLiteral("%1 rows read: %2").arg(log.GetHistoryRowCount()).arg(reason);
    });
    EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
}

// What the load of a solver log asks of the memory budget, its lines'
// bytes and ends, then its rows' values, stays within what such loads were
// measured to take: bench_LoadMemoryGrowthBench (2027-01-02, in a child
// process like the application's, CLogItem::ReadLogFile of a log of five
// columns), per row from 10^6 to 10^7 rows and of the whole at 10^7,
// resident and address space.
TEST(CLogItemCostTest, TheEstimateStaysWithinWhatLogsWereMeasuredToTake)
{
    // The lines' bytes and ends a row, then its values.
    const auto asked = [](double bytes, double lines) {
        return bytes + double(CTextLines::kBytesPerSizedReadLine) * lines + 5.0 * double(CLogItem::kBytesPerCell);
    };
    ExpectWithinMeasured({
        {"a row of 48.03 bytes and 1.001 lines, 10^6 to 10^7 rows", asked(48.03, 1.001), 91.16, 92.09},
        {"10^7 rows of 47.93 bytes and 1.001 lines", asked(47.93, 1.001), 91.43, 92.05},
    });
}
} // namespace
