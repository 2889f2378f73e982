/*
 * A result path turns into the list of CGNS files it stands for: a path with the CGNS suffix is
 * its own result, and a layout file is read for the .cgns names it lists. Listed names are
 * resolved against the layout's folder, with fallbacks for time-step suffixes and for paths from
 * another machine. These fallbacks depend on which files exist, so the tests create empty ones
 * before they read a layout.
 */
#include "io/solver_output/CgnsResultSeries.h"
#include "support/CapturedMessages.h"
#include "support/io/CTextTestDir.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

class CgnsResultSeriesTest : public ::testing::Test
{
protected:
    // Overwrites the same file on every call, so a layout must be read before the next one is
    // written.
    QString Layout(const QByteArray &text) { return m_dir.Write(QStringLiteral("data/run.fvlayout"), text); }
    // Joins without normalising, so expected paths keep parts such as "../" exactly as the
    // resolver returns them.
    QString Beside(const QString &name) const { return m_dir.Path(QStringLiteral("data")) + QDir::separator() + name; }
    // Empty content is enough, since the tests look for the name and not the data. A failed ASSERT
    // here leaves this helper, not the calling test.
    void Touch(const QString &relative) { ASSERT_FALSE(m_dir.Write(relative, "").isEmpty()); }

    CTextTestDir m_dir;
};

TEST_F(CgnsResultSeriesTest, CgnsSuffixInAnyCaseIsTheResultItself)
{
    // Neither file exists: a CGNS path is not opened.
    for (const char *name : {"flow.CGNS", "flow.cgns", "flow.CgNs"}) {
        // Starts non-empty to show that a successful call clears an old error.
        QString error = QStringLiteral("stale");
        const QString path = m_dir.Path(QString::fromLatin1(name));
        EXPECT_EQ(FindCgnsResultFiles(path, &error), QStringList{path}) << name;
        EXPECT_TRUE(error.isEmpty()) << name;
    }
}

TEST_F(CgnsResultSeriesTest, LayoutListsItsCgnsLinesInOrderBesideItself)
{
    // Covers surrounding spaces, both line ends, an upper-case suffix and a backslash. Lines
    // without the suffix are skipped, the repeated part1.cgns stays twice, and no listed file
    // needs to exist.
    const QString layout = Layout("FIELDVIEW LAYOUT 1\n  part1.cgns  \nframe 2\r\nsub/part2.CGNS\r\n"
                                  "sub\\part3.cgns\npart1.cgns\nnotes.txt\n");
    const QStringList expected{Beside(QStringLiteral("part1.cgns")), Beside(QStringLiteral("sub/part2.CGNS")),
                               Beside(QStringLiteral("sub/part3.cgns")), Beside(QStringLiteral("part1.cgns"))};
    EXPECT_EQ(ReadFvlayout(layout), expected);
    EXPECT_EQ(FindCgnsResultFiles(layout), expected);
}

TEST_F(CgnsResultSeriesTest, TimeStepSuffixFallsBackToItsOtherForm)
{
    Touch(QStringLiteral("data/flow-t0005.cgns"));
    Touch(QStringLiteral("data/heat.t0012.cgns"));
    Touch(QStringLiteral("data/both.t0001.cgns"));
    Touch(QStringLiteral("data/both-t0001.cgns"));
    struct SCase
    {
        const char *line;
        const char *resolved;
    };
    // The two forms are ".t" and "-t" before the digits. The name as written wins if it exists, as
    // "both" shows; if neither form exists, as for flow.t12.cgns, it is kept unchanged.
    const SCase cases[] = {
        {"flow.t0005.cgns", "flow-t0005.cgns"},
        {"heat-t0012.cgns", "heat.t0012.cgns"},
        {"both.t0001.cgns", "both.t0001.cgns"},
        {"flow.t12.cgns", "flow.t12.cgns"},
        // The suffix test is case-sensitive, as the file names are.
        {"flow.T0005.cgns", "flow.T0005.cgns"},
    };
    for (const SCase &c : cases) {
        const QString layout = Layout(QByteArray(c.line) + "\n");
        EXPECT_EQ(ReadFvlayout(layout), QStringList{Beside(QString::fromLatin1(c.resolved))}) << c.line;
    }
}

TEST_F(CgnsResultSeriesTest, AbsolutePathsAndForeignDrivePaths)
{
    // Not created on disk: an absolute path is returned as it is.
    const QString absolute = m_dir.Path(QStringLiteral("elsewhere/flow.cgns"));
    Touch(QStringLiteral("data/copied-t0003.cgns"));
    struct SCase
    {
        QString line;
        QString resolved;
    };
    // The first drive path needs two fallbacks together: its folder is dropped, and
    // copied.t0003.cgns is then found as copied-t0003.cgns.
    const SCase cases[] = {
        {absolute, absolute},
        // A run copied from Windows: the listed folder is gone, the file sits
        // beside the layout.
        {QStringLiteral("C:\\runs\\case\\copied.t0003.cgns"), Beside(QStringLiteral("copied-t0003.cgns"))},
        {QStringLiteral("\\\\server\\share\\copied-t0003.cgns"), Beside(QStringLiteral("copied-t0003.cgns"))},
        // Nowhere to be found: kept as written, with "/" separators.
        {QStringLiteral("D:\\runs\\lost.cgns"), QStringLiteral("D:/runs/lost.cgns")},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(ReadFvlayout(Layout(c.line.toUtf8() + "\n")), QStringList{c.resolved}) << c.line.toStdString();
}

TEST_F(CgnsResultSeriesTest, EightBitNamesFromWindowsAreDecoded)
{
    Touch(QStringLiteral("data/r\u00e9sultat.cgns"));
    // The single byte e9 followed by "s" is not valid UTF-8, so the line has to be decoded as
    // 8-bit text to match the file created above.
    EXPECT_EQ(ReadFvlayout(Layout("r\xe9sultat.cgns\r\n")), QStringList{Beside(QStringLiteral("r\u00e9sultat.cgns"))});
}

// Sets an empty layout apart from an unreadable one: both give an empty list, but here neither an
// error nor a warning appears.
TEST_F(CgnsResultSeriesTest, EmptyLayoutGivesNothingWithoutError)
{
    CCapturedMessages messages;
    QString error = QStringLiteral("stale");
    EXPECT_TRUE(ReadFvlayout(Layout(""), &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(messages.Warnings().isEmpty());
}

// Layouts are read during type detection on the views' worker threads, where
// no widget may be made: the failure comes back to the caller.
TEST_F(CgnsResultSeriesTest, UnreadableLayoutReportsToTheCallerAndTheLogOnly)
{
    const QString missing = m_dir.Path(QStringLiteral("data/missing.fvlayout"));
    CCapturedMessages messages;
    // Preset so that an empty list afterwards proves the call returned one.
    QStringList files{QStringLiteral("stale")};
    QString error;
    std::thread worker([&]() { files = FindCgnsResultFiles(missing, &error); });
    // Joined before the checks, as the worker writes files and error through references to these
    // locals.
    worker.join();
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(error, FvlayoutReadErrorText());
    EXPECT_EQ(FvlayoutReadErrorText(), QStringLiteral("Failed to open Fvlayout file for reading"));
    EXPECT_EQ(FvlayoutReadErrorTitle(), QStringLiteral("Read File"));
    // The log names the path, which the fixed error text leaves out.
    EXPECT_TRUE(messages.AnyContains(missing));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// Backslashes become "/" and a drive path counts as absolute on any platform, while "../" stays in
// the result without being collapsed.
TEST_F(CgnsResultSeriesTest, PathBesideFile)
{
    const QString reference = m_dir.Path(QStringLiteral("data/run.fvlayout"));
    EXPECT_EQ(ResolvePathBesideFile(QStringLiteral("a.cgns"), reference), Beside(QStringLiteral("a.cgns")));
    EXPECT_EQ(ResolvePathBesideFile(QStringLiteral("..\\b.cgns"), reference), Beside(QStringLiteral("../b.cgns")));
    EXPECT_EQ(ResolvePathBesideFile(QStringLiteral("/abs/c.cgns"), reference), QStringLiteral("/abs/c.cgns"));
    EXPECT_EQ(ResolvePathBesideFile(QStringLiteral("E:\\d.cgns"), reference), QStringLiteral("E:/d.cgns"));
}

} // namespace
