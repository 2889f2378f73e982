/*
 * Checks how the text of a solver echo becomes an SSolverEcho record, and how the newest echo file
 * of a run is found. The fixture writes each text into a test folder as run/echo/case.echo, parses
 * it and hands the record back, so that expected paths can be built from the run folder above
 * echo. The tests go on to groups and keys, the wall flag, failed and repeated parsing, and the
 * search through a folder and its subfolders.
 */
#include "io/solver_output/SSolverEcho.h"
#include "support/io/CTextTestDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class SSolverEchoTest : public ::testing::Test
{
protected:
    // Parses the text as run/echo/case.echo.
    SSolverEcho Parse(const QByteArray &text)
    {
        SSolverEcho echo;
        // A gtest ASSERT can't be used in a function that returns a value, so after a failed parse
        // the test goes on with whatever the record holds.
        EXPECT_TRUE(ParseSolverEcho(echo, m_dir.Write(QStringLiteral("run/echo/case.echo"), text)));
        return echo;
    }
    QString Run(const QString &relative = QString()) const
    {
        // Paths are compared as strings, so the run folder is brought to its clean form first.
        const QString run = QDir::cleanPath(m_dir.Path(QStringLiteral("run")));
        return relative.isEmpty() ? run : run + QLatin1Char('/') + relative;
    }

    CTextTestDir m_dir;
};

TEST_F(SSolverEchoTest, PlotDirectoryIsResolvedAgainstTheParentOfTheEchoFolder)
{
    struct SCase
    {
        const char *label;
        QByteArray text;
        QString prefix;
    };
    // The cases differ in indentation, line ends and separators. The prefix is kept as written,
    // backslashes included, while the directory comes out with forward slashes: "flow" is dropped
    // as the start of a file name, and "plot" is taken from run, not from run/echo.
    const SCase cases[] = {
        {"indented", "solver 2.1\n--plot\n    -prefix ./plot/flow\n", QStringLiteral("./plot/flow")},
        {"flush", "--plot\n-prefix ./plot/flow\n", QStringLiteral("./plot/flow")},
        {"written on Windows", "--plot\r\n   -prefix .\\plot\\flow\r\n", QStringLiteral(".\\plot\\flow")},
    };
    for (const SCase &c : cases) {
        const SSolverEcho echo = Parse(c.text);
        EXPECT_EQ(echo.plotPrefix, c.prefix) << c.label;
        EXPECT_EQ(echo.GetPlotDirectory(), Run(QStringLiteral("plot"))) << c.label;
        EXPECT_EQ(echo.echoDirectory, Run(QStringLiteral("echo"))) << c.label;
    }
}

TEST_F(SSolverEchoTest, BoundaryConditionsCarryTheirWallFlag)
{
    struct SCase
    {
        const char *type;
        bool wall;
    };
    // Three of the walls, inviscid_surface, noslip_adiabatic and Impermeable, don't contain the
    // word "wall", and the case of the letters varies. A plain search for "wall" would miss them.
    const SCase cases[] = {
        {"Farfield", false},         {"NoSlipWall", true},   {"inviscid_surface", true}, {"symmetry", false},
        {"noslip_adiabatic", true},  {"Impermeable", true},  {"slip-WALL", true},        {"outflow", false},
    };
    for (const SCase &c : cases) {
        const SSolverEcho echo = Parse(QByteArray("--bc\n-name inlet\n-type ") + c.type + "\n");
        ASSERT_EQ(echo.boundaryConditions.size(), 1) << c.type;
        EXPECT_EQ(echo.boundaryConditions[0].name, QStringLiteral("inlet"));
        EXPECT_EQ(echo.boundaryConditions[0].type, QString::fromLatin1(c.type));
        EXPECT_EQ(echo.boundaryConditions[0].wall, c.wall) << c.type;
    }
}

TEST_F(SSolverEchoTest, GroupsAndKeys)
{
    // A boundary condition needs a name: the first "--bc" has only a type and leaves no entry. A
    // log is kept with either a name or a prefix. The second "--uns" has no name and is left out,
    // and the name under "--other" goes nowhere.
    const SSolverEcho echo = Parse("--plot\n-prefix first/a\n"
                                   "--bc\n-type wall\n"
                                   "--bc\n-name body\n"
                                   "--log\n-prefix ./logs/residual\n"
                                   "--log\n-name forces\n"
                                   "--plot\n"
                                   "--uns\n-name zone1\n-prefix.cgns grids/zone1\n"
                                   "--uns\n-prefix.cgns grids/none\n"
                                   "--other\n-name ignored\n");
    // The second "--plot" has no argument lines and leaves the prefix.
    EXPECT_EQ(echo.plotPrefix, QStringLiteral("first/a"));
    ASSERT_EQ(echo.boundaryConditions.size(), 1);
    EXPECT_EQ(echo.boundaryConditions[0].name, QStringLiteral("body"));
    EXPECT_EQ(echo.boundaryConditions[0].type, QString());
    EXPECT_FALSE(echo.boundaryConditions[0].wall);
    ASSERT_EQ(echo.logs.size(), 2);
    EXPECT_EQ(echo.logs[0].name, QString());
    EXPECT_EQ(echo.logs[0].prefix, QStringLiteral("./logs/residual"));
    // The path is the prefix resolved against the run folder. The second log has no prefix, so its
    // path stays empty instead of naming the run folder.
    EXPECT_EQ(echo.logs[0].path, Run(QStringLiteral("logs/residual")));
    EXPECT_EQ(echo.logs[1].name, QStringLiteral("forces"));
    EXPECT_EQ(echo.logs[1].path, QString());
    ASSERT_EQ(echo.unstructuredGrids.size(), 1);
    EXPECT_EQ(echo.unstructuredGrids[0].name, QStringLiteral("zone1"));
    EXPECT_EQ(echo.unstructuredGrids[0].cgnsPrefix, QStringLiteral("grids/zone1"));
}

TEST_F(SSolverEchoTest, KeysArePrefixTestsAndLaterLinesWin)
{
    // The first line stands before any group and is dropped. "-prefix.cgns" starts with "-prefix",
    // so under "--plot" the rest of the line becomes the prefix. Keys respect case, so "-Type"
    // does not replace "Wall".
    const SSolverEcho echo = Parse("-prefix dropped\n--plot\n-prefix.cgns out\n"
                                   "--bc\n-name a\n-name b\n-type Wall\n-Type ignored\n");
    EXPECT_EQ(echo.plotPrefix, QStringLiteral(".cgns out"));
    ASSERT_EQ(echo.boundaryConditions.size(), 1);
    EXPECT_EQ(echo.boundaryConditions[0].name, QStringLiteral("b"));
    EXPECT_EQ(echo.boundaryConditions[0].type, QStringLiteral("Wall"));
}

TEST_F(SSolverEchoTest, PathsAsWrittenAndUnparsedRecord)
{
    const SSolverEcho echo = Parse("--plot\n-prefix /abs/plot/flow\n");
    EXPECT_EQ(echo.GetPlotDirectory(), QStringLiteral("/abs/plot"));
    // A path with a drive letter counts as absolute and isn't joined to the run folder.
    EXPECT_EQ(echo.ResolvePath(QStringLiteral("C:\\runs\\plot")), QStringLiteral("C:/runs/plot"));

    // Without a parse there is no echo folder to resolve against, so the path comes back
    // unchanged, its "./" included.
    const SSolverEcho empty;
    EXPECT_EQ(empty.ResolvePath(QStringLiteral("./x")), QStringLiteral("./x"));
    EXPECT_EQ(empty.GetPlotDirectory(), QString());
}

TEST_F(SSolverEchoTest, MissingFileLeavesTheRecord)
{
    SSolverEcho echo;
    echo.plotPrefix = QStringLiteral("kept");
    // A missing file and a folder given as the file both fail before the record is touched.
    EXPECT_FALSE(ParseSolverEcho(echo, m_dir.Path(QStringLiteral("none.echo"))));
    EXPECT_FALSE(ParseSolverEcho(echo, m_dir.Root()));
    EXPECT_EQ(echo.plotPrefix, QStringLiteral("kept"));
    EXPECT_TRUE(echo.echoFile.isEmpty());
}

TEST_F(SSolverEchoTest, ReparsingReplacesEverything)
{
    SSolverEcho echo = Parse("--bc\n-name a\n");
    // The second parse gets the record that already holds "a". One entry afterwards shows that the
    // lists are replaced, not added to.
    ASSERT_TRUE(ParseSolverEcho(echo, m_dir.Write(QStringLiteral("run/other.echo"), "--bc\n-name b\n")));
    ASSERT_EQ(echo.boundaryConditions.size(), 1);
    EXPECT_EQ(echo.boundaryConditions[0].name, QStringLiteral("b"));
}

TEST_F(SSolverEchoTest, FindsTheNewestEchoFileOfTheRunOrOfItsSubfolders)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString older = m_dir.Write(QStringLiteral("a/old.echo"), "");
    const QString newer = m_dir.Write(QStringLiteral("a/new.echo"), "");
    // The times are set by hand because files written in quick succession could carry the same
    // one. notes.txt is the most recent file of all, but not an echo file.
    ASSERT_TRUE(CTextTestDir::SetModified(older, now.addSecs(-100)));
    ASSERT_TRUE(CTextTestDir::SetModified(newer, now.addSecs(-10)));
    m_dir.Write(QStringLiteral("a/notes.txt"), "");
    EXPECT_EQ(FindSolverEchoFile(m_dir.Path(QStringLiteral("a"))), newer);

    m_dir.Write(QStringLiteral("b/readme.txt"), "");
    // Folder b holds no echo file itself, so its subfolders are searched. Alpha is empty, and beta
    // comes before Gamma only when case is ignored.
    m_dir.MakeFolder(QStringLiteral("b/Alpha"));
    const QString inBeta = m_dir.Write(QStringLiteral("b/beta/run.echo"), "");
    m_dir.Write(QStringLiteral("b/Gamma/run.echo"), "");
    EXPECT_EQ(FindSolverEchoFile(m_dir.Path(QStringLiteral("b"))), inBeta);

    // An empty subfolder and a missing folder both give an empty path.
    m_dir.MakeFolder(QStringLiteral("c/sub"));
    EXPECT_EQ(FindSolverEchoFile(m_dir.Path(QStringLiteral("c"))), QString());
    EXPECT_EQ(FindSolverEchoFile(m_dir.Path(QStringLiteral("missing"))), QString());
}

} // namespace
