// Numbered file families of a result folder and the structural mode files.
#include "modules/kelvo/model/sources/KelvoFileFamilies.h"

#include "support/CapturedMessages.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Checks how numbered files are gathered into families and how a folder's mode files are chosen
// from them. GroupNumberedFiles works on names alone and reports a problem inside the family it
// concerns. FindModeFiles reads a real folder and returns a map from index to path, or an empty
// map when the choice is unclear or the first file has no structural zone. The folder tests write
// real CGNS files, since the zones inside matter there.
struct SExpectedFamily
{
    QString name;
    QString pattern;
    QVector<qint64> frames;
    QStringList files;
    QString error;
};

TEST(KelvoFileFamiliesTest, NumberedNamesFormFamiliesAndTheirProblemsTravelWithThem)
{
    struct SCase
    {
        const char *label;
        QStringList names;
        QVector<SExpectedFamily> families;
    };
    const QString twenty = QStringLiteral("flow_12345678901234567890.cgns");
    // In a12b34 only the last digit run, 34, is the number, and 12 stays in the name. The numbers
    // 0002 and 2 are both 2, so they collide. The extension's case does not split a family. Twenty
    // digits exceed the largest 64-bit value, so the frame becomes 0 with an error. A file without
    // a number forms its own family with an empty pattern.
    const SCase cases[] = {
        {"the whole digit run before the extension",
         {"a12b34.cgns"},
         {{"a12b<N>.cgns", "a12b<N>.cgns", {34}, {"a12b34.cgns"}, ""}}},
        {"one frame number twice",
         {"run_0001.cgns", "run_0002.CGNS", "run_2.cgns"},
         {{"run_<N>.cgns",
           "run_<N>.cgns",
           {1, 2, 2},
           {"run_0001.cgns", "run_0002.CGNS", "run_2.cgns"},
           "Duplicate frame number 2: run_0002.CGNS and run_2.cgns"}}},
        {"a number beyond 64 bits",
         {twenty},
         {{"flow_<N>.cgns", "flow_<N>.cgns", {0}, {twenty}, "Frame number is too large: " + twenty}}},
        {"single files and numbered ones, other files left out",
         {"notes.txt", "grid.cgns", "b.t2.fvlayout", "b.t1.FVLAYOUT"},
         {{"b.t<N>.fvlayout", "b.t<N>.fvlayout", {1, 2}, {"b.t1.FVLAYOUT", "b.t2.fvlayout"}, ""},
          {"grid.cgns", "", {0}, {"grid.cgns"}, ""}}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QVector<SFileFamily> families = GroupNumberedFiles(c.names);
        // The counts must agree first, because both lists are indexed by f below.
        ASSERT_EQ(families.size(), c.families.size());
        for (int f = 0; f < families.size(); ++f) {
            const SExpectedFamily &expected = c.families[f];
            EXPECT_EQ(families[f].name, expected.name);
            EXPECT_EQ(families[f].pattern, expected.pattern);
            EXPECT_EQ(families[f].error, expected.error);
            QVector<qint64> frames;
            QStringList files;
            // Numbers and files are collected side by side in frame order, so a wrong sorting
            // shows up in both lists.
            for (const SFamilyFrame &frame : families[f].frames) {
                frames.append(frame.frame);
                files.append(frame.file);
            }
            EXPECT_EQ(frames, expected.frames);
            EXPECT_EQ(files, expected.files);
        }
    }
}

class KelvoModeFilesTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, bool points)
    {
        const QString path = QDir(m_Folder.path()).filePath(name);
        EXPECT_TRUE(Writer::WriteZones(path, {points ? Writer::PointZone("STRUCT_wing", {{0, 0, 0}, {1, 0, 0}})
                                                     : Writer::FlowZone("wing", {"Wall"})}));
        return path;
    }

    QTemporaryDir m_Folder;
};

TEST_F(KelvoModeFilesTest, ModeFilesOfOneFamilyAreNumberedByTheirIndex)
{
    const QString first = Write("m_mode1.cgns", true);
    // This file has no structural zone and is still accepted below, because only the first mode
    // file needs one.
    const QString second = Write("m_mode2.cgns", false);
    const QString tenth = Write("m-mode10.cgns", false);
    Write("grid.cgns", false);
    // m-mode10 is another family (m-mode) than m_mode.
    CCapturedMessages messages;
    EXPECT_TRUE(FindModeFiles(m_Folder.path()).isEmpty());
    EXPECT_TRUE(messages.AnyContains("Kelvo modes have multiple families or duplicate indices; select a family: " +
                                     m_Folder.path()));
    // With the file of the other family gone, one family is left and the same folder gives a
    // result.
    ASSERT_TRUE(QFile::remove(tenth));
    EXPECT_EQ(FindModeFiles(m_Folder.path()), (KelvoFrameMap{{1, first}, {2, second}}));
    // A missing folder gives an empty map.
    EXPECT_TRUE(FindModeFiles(QDir(m_Folder.path()).filePath("missing")).isEmpty());
}

TEST_F(KelvoModeFilesTest, NoModesWhenFamiliesDifferOrTheFirstHoldsNoStructuralZone)
{
    struct SCase
    {
        const char *label;
        QStringList names;
        bool firstHoldsPoints;
        bool logged;
    };
    // The names _1 and _01 both mean index 1. Unclear families are logged, while a first file with
    // flow zones only gives an empty result without that message.
    const SCase cases[] = {
        {"two families", {"wing_mode_1.cgns", "wing_mode_2.cgns", "wing-mode3.cgns"}, true, true},
        {"an index twice", {"wing_mode_1.cgns", "wing_mode_01.cgns"}, true, true},
        {"flow zones only", {"wing_mode_1.cgns", "wing_mode_2.cgns"}, false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case keeps the files of one case from forming families with those
        // of the next.
        QTemporaryDir folder;
        for (int n = 0; n < c.names.size(); ++n)
            ASSERT_TRUE(Writer::WriteZones(QDir(folder.path()).filePath(c.names[n]),
                                           {n == 0 && c.firstHoldsPoints
                                                ? Writer::PointZone("STRUCT_wing", {{0, 0, 0}})
                                                : Writer::FlowZone("wing", {"Wall"})}));
        CCapturedMessages messages;
        EXPECT_TRUE(FindModeFiles(folder.path()).isEmpty());
        EXPECT_EQ(messages.AnyContains("Kelvo modes have multiple families or duplicate indices"), c.logged);
    }
}
} // namespace
