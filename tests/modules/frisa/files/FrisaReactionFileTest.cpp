// The species of a reaction file: the reaction-line grammar as far as the
// species go, and the cache that holds while the file is unchanged.
#include "modules/frisa/files/FrisaReactionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
// The reader returns indexes into this list, so its order gives them their meaning. N, N2 and NO
// share a first letter, which would expose a match on part of a name.
const QStringList kNames{"N2", "O2", "NO", "N", "O", "CO2"};

class FrisaReactionFileTest : public ::testing::Test
{
protected:
    QString Write(const QString &text)
    {
        // A new file name for each call keeps a cached result of an earlier case from answering
        // for this one.
        const QString path = m_Folder.filePath(QStringLiteral("r%1.rea").arg(m_nFiles++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text.toUtf8());
        return path;
    }

    QStringList Species(const QString &path) const
    {
        QStringList names;
        // QStringList::value gives an empty string for an index out of range, so a bad index shows
        // up as a failed comparison.
        for (qint64 index : ReadReactionFileSpecies(path, kNames))
            names.append(kNames.value(int(index)));
        return names;
    }

    QTemporaryDir m_Folder;
    int m_nFiles = 0;
};

TEST_F(FrisaReactionFileTest, ReactionLinesNameTheirSpecies)
{
    // A line counts when bars split it into exactly two parts that are not empty. Leading digits
    // are a count, so "12O2" is O2; unknown words such as M, and "n2" in the wrong case, are
    // passed over. Species come in the order of their first mention, without repeats.
    const struct {
        const char *text;
        QStringList species;
    } cases[] = {
        {"2N NO = O2 | 1.0e18 -1.5 113200\n", {"N", "NO", "O2"}},
        {"12O2 M = 2O M | 2 0 5\n", {"O2", "O"}},
        {"10 n2 CO2 | 1\n", {"CO2"}},
        {"N2 + O2 = 2NO\n", {}},
        {"NO | 1 | 2\n", {}},
        {"| N2 O2\n", {}},
        {"N2 O2 |\n", {}},
        {"||N2 || 1 2\n", {"N2"}},
        {"\n\n", {}},
        {"O2 | 1\nN O2 | 2\nO2 N | 3\n", {"O2", "N"}},
        {"N2  O2 | 1\r\n", {"N2", "O2"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Species(Write(QLatin1String(c.text))), c.species) << c.text;
}

TEST_F(FrisaReactionFileTest, AMissingFileOrEmptyPathNamesNothing)
{
    EXPECT_TRUE(ReadReactionFileSpecies(m_Folder.filePath("none.rea"), kNames).isEmpty());
    EXPECT_TRUE(ReadReactionFileSpecies(QString(), kNames).isEmpty());
}

// Read again on every refresh, a rewritten file must not give the old
// species from the cache.
TEST_F(FrisaReactionFileTest, ARewrittenFileIsReadAgain)
{
    const QString path = Write("N2 | 1\n");
    EXPECT_EQ(Species(path), (QStringList{"N2"}));
    {
        // The block ends the life of the QFile, which flushes and closes it before the file is
        // read again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        file.write("O2 CO2 | 1\n");
    }
    EXPECT_EQ(Species(path), (QStringList{"O2", "CO2"}));
    // Nor may the cache answer for a file that is gone.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(Species(path).isEmpty());
}
} // namespace
