// The solver log as a table: columns, numeric flags, cells as written, and
// a reread of a broken file keeping what was read before.
#include "modules/kelvo/shared/model/CKelvoLogItem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Replaces the former content, so a test can rewrite the same path to imitate a log that changed.
// The QFile closes at the end of the function, which puts the lines on disk before the item reads
// them.
void WriteLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// The two dashed lines enclose the column names. The last cell is a word on purpose: it makes the
// second column non-numeric.
const QStringList kLog{
    QStringLiteral("# -----  ------------"), QStringLiteral("# Iter   Residual"),
    QStringLiteral("# -----  ------------"), QStringLiteral("      1  0.5"),
    QStringLiteral("      2  diverged"),
};

class CKelvoLogItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Names the file without creating it; each test writes its own content first.
        m_Path = m_Dir.filePath(QStringLiteral("res.log"));
        m_Item.SetString(QStringLiteral("FileName"), m_Path, QString());
    }
    // Removes the folder with its files on destruction. googletest builds a new fixture for each
    // test, so logs are not shared.
    QTemporaryDir m_Dir;
    QString m_Path;
    CKelvoLogItem m_Item;
};

// This item has no file name, so loading fails, yet it still reports a history, one with no rows
// and no title.
TEST_F(CKelvoLogItemTest, NewItemHasAnEmptyHistory)
{
    CKelvoLogItem item;
    EXPECT_TRUE(item.HasHistory());
    EXPECT_EQ(item.GetHistoryRowCount(), 0);
    EXPECT_TRUE(item.GetHistoryTitle().isEmpty());
    EXPECT_FALSE(item.LoadLogFile());
    EXPECT_EQ(item.GetItemType(), 1);
    EXPECT_EQ(item.GetCategory(), 32);
}

TEST_F(CKelvoLogItemTest, DashedLogGivesColumnsFlagsAndCells)
{
    WriteLines(m_Path, kLog);
    ASSERT_TRUE(m_Item.LoadLogFile());
    EXPECT_EQ(m_Item.GetHistoryTitle(), m_Path);
    EXPECT_EQ(m_Item.GetHistoryColumnNames(), (QStringList{"Iter", "Residual"}));
    EXPECT_TRUE(m_Item.IsHistoryColumnEnabled(0));
    // A single cell that is no number, "diverged", switches off the whole column. Indexes outside
    // the two columns, 2 and -1, give false as well.
    EXPECT_FALSE(m_Item.IsHistoryColumnEnabled(1));
    EXPECT_FALSE(m_Item.IsHistoryColumnEnabled(2));
    EXPECT_FALSE(m_Item.IsHistoryColumnEnabled(-1));
    ASSERT_EQ(m_Item.GetHistoryRowCount(), 2);
    const QVariantList texts = m_Item.GetHistoryData();
    EXPECT_EQ(texts[1].toStringList(), (QStringList{"2", "diverged"}));
    const QVariantList values = m_Item.GetHistoryLabels();
    const QVariantList second = values[1].toList();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].toDouble(), 2.0);
    // The numeric view holds 999999 where a cell is not a number, while the text view keeps the
    // word.
    EXPECT_EQ(second[1].toDouble(), 999999.0);
    EXPECT_EQ(values[0].toList()[1].toDouble(), 0.5);
}

// A failed reread, first for want of a header and then of the file itself, returns false and
// leaves rows and names untouched: still 2 rows, not the 3 of the new file.
TEST_F(CKelvoLogItemTest, RereadWithoutHeaderKeepsTheRows)
{
    WriteLines(m_Path, kLog);
    ASSERT_TRUE(m_Item.LoadLogFile());
    WriteLines(m_Path, {QStringLiteral("1 0.5"), QStringLiteral("2 0.25"), QStringLiteral("3 0.1")});
    EXPECT_FALSE(m_Item.LoadLogFile());
    EXPECT_EQ(m_Item.GetHistoryRowCount(), 2);
    EXPECT_EQ(m_Item.GetHistoryColumnNames(), (QStringList{"Iter", "Residual"}));
    QFile::remove(m_Path);
    EXPECT_FALSE(m_Item.LoadLogFile());
    EXPECT_EQ(m_Item.GetHistoryRowCount(), 2);
    // The cells come from the text read, not from the file as it is now.
    EXPECT_EQ(m_Item.GetHistoryData()[1].toStringList(), (QStringList{"2", "diverged"}));
}

TEST_F(CKelvoLogItemTest, ARereadShowsTheNewCells)
{
    WriteLines(m_Path, kLog);
    ASSERT_TRUE(m_Item.LoadLogFile());
    EXPECT_EQ(m_Item.GetHistoryData()[1].toStringList(), (QStringList{"2", "diverged"}));
    // Keeps the three header lines and adds one row. The text stays "1.25E-02" as written, its
    // value is 0.0125, and the column counts as numeric again now that the word is gone.
    WriteLines(m_Path, QStringList(kLog.mid(0, 3)) << QStringLiteral("      7  1.25E-02"));
    ASSERT_TRUE(m_Item.LoadLogFile());
    const QVariantList texts = m_Item.GetHistoryData();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].toStringList(), (QStringList{"7", "1.25E-02"}));
    EXPECT_EQ(m_Item.GetHistoryLabels()[0].toList()[1].toDouble(), 0.0125);
    EXPECT_TRUE(m_Item.IsHistoryColumnEnabled(1));
}
} // namespace
