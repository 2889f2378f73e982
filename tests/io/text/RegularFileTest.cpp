#include "io/text/RegularFile.h"

#include "data/memory/CMemoryManager.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/text/CTextLines.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// What run files a hostile folder can hold: a FIFO that nobody writes (an
// open for reading would wait for ever), an endless device, links to them,
// a folder. Each is refused by name at once; a regular file or a link to
// one is read.
TEST(RegularFileTest, OnlyRegularFilesOpenAndTheOthersAreNamedWithoutBlocking)
{
    CTextTestDir dir;
    const QString regular = dir.Write(QStringLiteral("residual.dat"), "1\n2\n");
    const QString fifo = dir.Path(QStringLiteral("pipe.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, dir.Path(QStringLiteral("to-pipe.log"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.Path(QStringLiteral("endless.log"))));
    ASSERT_TRUE(QFile::link(regular, dir.Path(QStringLiteral("to-residual.dat"))));
    const struct {
        const char *name;
        QString path;
        QString refusal;
    } cases[] = {
        {"regular file", regular, QString()},
        {"link to a regular file", dir.Path(QStringLiteral("to-residual.dat")), QString()},
        {"FIFO", fifo, QStringLiteral("File %1 is not a regular file but a FIFO").arg(fifo)},
        {"link to a FIFO", dir.Path(QStringLiteral("to-pipe.log")),
         QStringLiteral("File %1 is not a regular file but a FIFO").arg(dir.Path(QStringLiteral("to-pipe.log")))},
        {"link to an endless device", dir.Path(QStringLiteral("endless.log")),
         QStringLiteral("File %1 is not a regular file but a character device")
             .arg(dir.Path(QStringLiteral("endless.log")))},
        {"folder", dir.Root(), QStringLiteral("File %1 is not a regular file but a folder").arg(dir.Root())},
        {"missing file", dir.Path(QStringLiteral("gone.log")),
         QStringLiteral("File %1 does not exist").arg(dir.Path(QStringLiteral("gone.log")))},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RegularFileRefusal(c.path), c.refusal) << c.name;
        QFile file(c.path);
        QString reason;
        EXPECT_EQ(OpenRegularFile(file, &reason), c.refusal.isEmpty()) << c.name;
        EXPECT_EQ(reason, c.refusal) << c.name;
        CTextLines lines;
        reason.clear();
        EXPECT_EQ(lines.ReadFile(c.path, &reason), c.refusal.isEmpty()) << c.name;
        EXPECT_EQ(reason, c.refusal) << c.name;
        EXPECT_EQ(lines.Count(), c.refusal.isEmpty() ? 2 : 0) << c.name;
        // The grid and solution probes take them for nothing.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(DetectGridFileType(c.path, true, true), quint32(GridCodeNone)) << c.name;
            EXPECT_EQ(DetectSolutionFileType(c.path), quint32(SolutionCodeNone)) << c.name;
        }
    }
}

// The memory limit bounds what a file's lines may take: a file beyond it is
// refused with its size before its lines are stored.
TEST(RegularFileTest, TextLinesBeyondTheMemoryLimitAreRefused)
{
    CMemoryManager &memory = CMemoryManager::Instance();
    const qint64 limit = memory.GetMemoryLimit();
    memory.SetMemoryLimit(1 << 20);
    CTextTestDir dir;
    const QString large = dir.Write(QStringLiteral("large.log"), QByteArray(1 << 20, 'x') + "\n");
    const QString small = dir.Write(QStringLiteral("small.log"), QByteArray(1000, 'x') + "\n");
    CTextLines lines;
    QString reason;
    EXPECT_FALSE(lines.ReadFile(large, &reason));
    EXPECT_EQ(reason, QStringLiteral("File %1 is refused: its 1048577 bytes cannot be held: they take 1048577 bytes, "
                                     "more than the 1048576 bytes the Memory Limit leaves")
                          .arg(large));
    EXPECT_TRUE(lines.ReadFile(small, &reason));
    EXPECT_EQ(lines.Count(), 1);
    memory.SetMemoryLimit(limit);
}

} // namespace
