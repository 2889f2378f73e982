/*
 * Checks how file paths are brought to one spelling, how a stored relative and absolute path are
 * resolved to a file, and how wanted paths are paired with existing ones. The fixture builds a
 * real folder and a symbolic link to it, so the same file can be reached by two spellings, and the
 * tests use this to show that paths are compared after normalising.
 */
#include "io/stl/StlFilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class StlFilePathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // The temporary folder may itself lie behind a symbolic link. Expected paths are built
        // from this root, so it has to be canonical or they would differ from the normalised
        // results.
        m_Root = QFileInfo(m_Dir.path()).canonicalFilePath();
        ASSERT_TRUE(QDir(m_Root).mkpath(QStringLiteral("real/sub")));
        Touch(QStringLiteral("real/sub/wing.stl"));
        ASSERT_TRUE(QFile::link(m_Root + QStringLiteral("/real"), m_Root + QStringLiteral("/link")));
    }

    void Touch(const QString &relative) const
    {
        // Opening for writing creates an empty file. That is enough, since only its existence
        // matters here.
        QFile file(m_Root + QLatin1Char('/') + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString At(const QString &relative) const { return m_Root + QLatin1Char('/') + relative; }

    QTemporaryDir m_Dir;
    QString m_Root;
};

TEST_F(StlFilePathsTest, NormalizeCanonicalisesTheExistingPart)
{
    // For "link/gone/deeper/new.stl" the deepest existing part is "link", which becomes "real",
    // and "gone/deeper/new.stl" is appended. A relative path with no existing part is cleaned of
    // "." but not made absolute, and an empty path stays empty.
    const struct
    {
        QString path;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {At(QStringLiteral("real/sub/wing.stl")), At(QStringLiteral("real/sub/wing.stl"))},
        {At(QStringLiteral("link/sub/./wing.stl")), At(QStringLiteral("real/sub/wing.stl"))},
        {At(QStringLiteral("real/sub/../sub/wing.stl")), At(QStringLiteral("real/sub/wing.stl"))},
        // The missing rest is kept as written, after the canonical folder.
        {At(QStringLiteral("link/sub/new.stl")), At(QStringLiteral("real/sub/new.stl"))},
        {At(QStringLiteral("link/gone/deeper/new.stl")), At(QStringLiteral("real/gone/deeper/new.stl"))},
        {QStringLiteral("relative/./missing.stl"), QStringLiteral("relative/missing.stl")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeFilePath(c.path), c.expected) << c.path.toStdString();
}

TEST_F(StlFilePathsTest, ResolvePrefersAnExistingRelativePath)
{
    const QString wing = At(QStringLiteral("real/sub/wing.stl"));
    // The relative path is tried against the directory first and wins if that file exists, even
    // when the absolute path points elsewhere. Otherwise the absolute path is used in normalised
    // form, so "link/sub" comes back as "real/sub". Without a directory the relative path is not
    // tried, and one that is already absolute ignores the directory.
    const struct
    {
        const char *what;
        QString relative;
        QString absolute;
        QString directory;
        QString expected;
    } cases[] = {
        {"relative exists", QStringLiteral("sub/wing.stl"), QStringLiteral("/moved/away/wing.stl"),
         At(QStringLiteral("real")), wing},
        {"relative missing", QStringLiteral("other/wing.stl"), At(QStringLiteral("link/sub/wing.stl")),
         At(QStringLiteral("real")), wing},
        {"no directory", QStringLiteral("sub/wing.stl"), QStringLiteral("/moved/wing.stl"), QString(),
         QStringLiteral("/moved/wing.stl")},
        {"relative is absolute", wing, QStringLiteral("/moved/wing.stl"), QStringLiteral("/nowhere"),
         wing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResolveStlGeometryPath(c.relative, c.absolute, c.directory), c.expected) << c.what;
}

TEST_F(StlFilePathsTest, MatchTakesEachExistingPathOnce)
{
    const QString wing = At(QStringLiteral("real/sub/wing.stl"));
    // Entries 1 and 2 are the same file in two spellings, so it can be matched twice.
    const QStringList existing = {At(QStringLiteral("real/other.stl")), wing,
                                  At(QStringLiteral("link/sub/wing.stl")), At(QStringLiteral("real/tail.stl"))};
    const QStringList wanted = {At(QStringLiteral("link/sub/../sub/wing.stl")), wing, wing,
                                At(QStringLiteral("real/other.stl"))};
    // The three requests for the wing take entry 1, then entry 2, then -1 because none is left.
    EXPECT_EQ(MatchFilePaths(wanted, existing), (QVector<qint32>{1, 2, -1, 0}));

    // Entry 3 is matched by nothing, yet mode 0 does not list it as unmatched.
    const StlFileMatch keep = MatchStlGeometryFiles(wanted, existing, 0);
    EXPECT_EQ(keep.Matches, (QVector<qint32>{1, 2, -1, 0}));
    EXPECT_TRUE(keep.Unmatched.isEmpty());
    // In mode 1 the single request takes entry 1 and the rest are listed, including entry 2,
    // although it names the same file.
    const StlFileMatch follow = MatchStlGeometryFiles(wanted.mid(0, 1), existing, 1);
    EXPECT_EQ(follow.Unmatched, (QVector<qint32>{0, 2, 3}));
}
} // namespace
