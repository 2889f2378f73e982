/*
 * Checks how a layout file, which lists CGNS files, gets its grid type from the files it names.
 * Code 46 is given when the listed files are unstructured, and 0 when the layout yields no usable
 * type. The two flags of DetectGridFileType select structured and unstructured types, so the same
 * layout gives 0 when just the first is set.
 */
#include "io/detection/GridFileDetection.h"
#include "io/fieldview/FvlayoutDetection.h"
#include "support/CapturedMessages.h"
#include "support/io/CCgnsTestFile.h"
#include "support/io/CTextTestDir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Kind = CCgnsTestFile::ZoneKind_e;

class FvlayoutDetectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CCgnsTestFile::Write(m_dir.Path(QStringLiteral("zone1.cgns")), {{Kind::Unstructured}}));
        // The file name has a dash where the layout text below has a dot, as zone2.t0004.cgns; the
        // name must still lead to this file.
        ASSERT_TRUE(CCgnsTestFile::Write(m_dir.Path(QStringLiteral("zone2-t0004.cgns")), {{Kind::Unstructured}}));
        ASSERT_TRUE(CCgnsTestFile::Write(m_dir.Path(QStringLiteral("block.cgns")), {{Kind::Structured}}));
    }

    CTextTestDir m_dir;
};

TEST_F(FvlayoutDetectionTest, LayoutOfUnstructuredCgnsFilesIsUnstructuredCgns)
{
    struct SCase
    {
        const char *name;
        QByteArray text;
        quint32 code;
    };
    // One structured or absent file is enough to give 0 for the whole list, even next to a valid
    // zone1.cgns.
    const SCase cases[] = {
        {"all.fvlayout", "FIELDVIEW LAYOUT 1\nzone1.cgns\nzone2.t0004.cgns\n", 46},
        {"CAPITALS.FVLAYOUT", "FIELDVIEW LAYOUT 1\r\nzone1.cgns\r\n", 46},
        {"empty.fvlayout", "FIELDVIEW LAYOUT 1\n", 0},
        {"structured.fvlayout", "zone1.cgns\nblock.cgns\n", 0},
        {"missing.fvlayout", "zone1.cgns\nnot-there.cgns\n", 0},
    };
    for (const SCase &c : cases) {
        const QString layout = m_dir.Write(QString::fromLatin1(c.name), c.text);
        EXPECT_EQ(DetectGridFileType(layout, false, true), c.code) << c.name;
        EXPECT_EQ(DetectGridFileType(layout, true, false), 0u) << c.name;
    }
    // The listed files keep what their own detection found.
    EXPECT_EQ(DetectGridFileType(m_dir.Path(QStringLiteral("block.cgns")), true, false), 42u);
}

TEST_F(FvlayoutDetectionTest, LayoutHeaderMakesAnUnstructuredFileOfAnyName)
{
    const QString layout = m_dir.Write(QStringLiteral("result.layout"), "FIELDVIEW LAYOUT 1\r\nzone1.cgns\r\n");
    EXPECT_TRUE(HasFvlayoutHeader(layout));
    EXPECT_EQ(DetectGridFileType(layout, false, true), 46u);
    // The header has to match exactly: neither "10" in place of "1" nor a leading blank is
    // accepted.
    EXPECT_FALSE(HasFvlayoutHeader(m_dir.Write(QStringLiteral("other.layout"), "FIELDVIEW LAYOUT 10\n")));
    EXPECT_FALSE(HasFvlayoutHeader(m_dir.Write(QStringLiteral("spaced.layout"), " FIELDVIEW LAYOUT 1\n")));
}

// Detection runs on the views' worker threads: an unreadable layout gives 0
// and a log line, and no dialog is made there.
TEST_F(FvlayoutDetectionTest, UnreadableLayoutOnAWorkerThreadGivesNothing)
{
    const QString folder = m_dir.MakeFolder(QStringLiteral("folder.fvlayout"));
    CCapturedMessages messages;
    // Starts at a value that detection is not expected to give, so the 0 below must come from the
    // worker.
    quint32 code = 99;
    std::thread worker([&]() { code = DetectGridFileType(folder, true, true); });
    // Joining first makes the worker's write to code visible here without a lock.
    worker.join();
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failed to open Fvlayout file for reading")));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
