/*
 * Checks that a simulation file is a bare QDataStream sequence of its fields, that written
 * contents come back equal, and that bad input or a failed write is reported by status. The tests
 * share one set of sample contents and work below the fixture's test directory. Damaged files are
 * cut from valid bytes or built by hand, and the cut ones must also leave the caller's struct
 * unchanged.
 */
#include "core/simulation/CSimulationFile.h"

#include "support/CFileSizeLimit.h"
#include "support/io/CTextTestDir.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// On disk these fields take 14 + 16 + 304 + 17 + 308 + 24 = 683 bytes, since each string or byte
// array is preceded by a four-byte length. The size limit of 128 in the last test depends on the
// total being larger.
SSimulationFileContents SampleContents()
{
    SSimulationFileContents contents;
    contents.moduleName = "Kelvo";
    contents.version = 1.0;
    contents.subVersion = 1.0;
    contents.simulationPack = QByteArray(300, 'p');
    contents.displayState = "display state";
    contents.camera = QByteArray(304, 'c');
    contents.rotationPoint = DVector3D{1.0, -2.5, 3.25};
    return contents;
}

// Compares member by member, so a new member of the struct must be added here as well, or the
// round-trip test will not notice its loss.
bool SameContents(const SSimulationFileContents &a, const SSimulationFileContents &b)
{
    return a.moduleName == b.moduleName && a.version == b.version &&
           a.subVersion == b.subVersion && a.simulationPack == b.simulationPack &&
           a.displayState == b.displayState && a.camera == b.camera &&
           a.rotationPoint == b.rotationPoint;
}

class SimulationFileTest : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return m_Dir.Path(name); }

    CTextTestDir m_Dir;
};
} // namespace

TEST_F(SimulationFileTest, FieldsFollowEachOtherWithNothingAround)
{
    const SSimulationFileContents contents = SampleContents();
    ASSERT_EQ(CSimulationFile::Write(Path("a.morva"), contents), CSimulationFile::Status_e::Ok);

    const QByteArray bytes = CTextTestDir::Read(Path("a.morva"));
    QDataStream in(bytes);
    QString name;
    double version = 0, subVersion = 0, x = 0, y = 0, z = 0;
    QByteArray pack, display, camera;
    in >> name >> version >> subVersion >> pack >> display >> camera >> x >> y >> z;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    // Bytes left over here would mean a trailer behind the last coordinate.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(name, "Kelvo");
    EXPECT_EQ(version, 1.0);
    EXPECT_EQ(subVersion, 1.0);
    EXPECT_EQ(pack, contents.simulationPack);
    EXPECT_EQ(display, contents.displayState);
    EXPECT_EQ(camera, contents.camera);
    EXPECT_EQ(DVector3D({x, y, z}), contents.rotationPoint);
    // Big-endian: the name's byte count, then UTF-16 code units.
    EXPECT_EQ(bytes.left(6), QByteArray("\x00\x00\x00\x0a\x00K", 6));
}

TEST_F(SimulationFileTest, WhatIsWrittenReadsBackUnchanged)
{
    const SSimulationFileContents contents = SampleContents();
    ASSERT_EQ(CSimulationFile::Write(Path("a.morva"), contents), CSimulationFile::Status_e::Ok);
    SSimulationFileContents read;
    ASSERT_EQ(CSimulationFile::Read(Path("a.morva"), read), CSimulationFile::Status_e::Ok);
    EXPECT_TRUE(SameContents(read, contents));
}

TEST_F(SimulationFileTest, EveryCutOfAFileIsRefusedAndChangesNothing)
{
    ASSERT_EQ(CSimulationFile::Write(Path("a.morva"), SampleContents()),
              CSimulationFile::Status_e::Ok);
    const QByteArray bytes = CTextTestDir::Read(Path("a.morva"));
    SSimulationFileContents untouched;
    untouched.moduleName = "untouched";
    // Goes from an empty file to one that lacks just its last byte, so cuts inside length prefixes
    // and between fields are both covered.
    for (int length = 0; length < bytes.size(); ++length) {
        ASSERT_FALSE(m_Dir.Write("cut.morva", bytes.left(length)).isEmpty());
        SSimulationFileContents read = untouched;
        EXPECT_EQ(CSimulationFile::Read(Path("cut.morva"), read),
                  CSimulationFile::Status_e::Damaged)
            << length;
        EXPECT_TRUE(SameContents(read, untouched)) << length;
    }
}

TEST_F(SimulationFileTest, FilesOfOtherKindsAreRefused)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // "This" read as a length is far larger than the text, three bytes cannot hold UTF-16 units,
    // and the last case has a valid name and two zero doubles before a length of 0x7fffffff with
    // no data behind it.
    const Case cases[] = {
        {"text", "This is not a simulation file.\n"},
        {"odd name length", QByteArray("\x00\x00\x00\x03", 4) + QByteArray(64, 'x')},
        {"huge byte array", QByteArray("\x00\x00\x00\x02\x00K", 6) + QByteArray(16, '\0') +
                                QByteArray("\x7f\xff\xff\xff", 4)},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(m_Dir.Write("other", c.bytes).isEmpty());
        SSimulationFileContents read;
        EXPECT_EQ(CSimulationFile::Read(Path("other"), read), CSimulationFile::Status_e::Damaged)
            << c.name;
    }
    SSimulationFileContents read;
    EXPECT_EQ(CSimulationFile::Read(Path("missing"), read), CSimulationFile::Status_e::OpenFailed);
}

TEST_F(SimulationFileTest, AWriteThatCannotStartNamesTheReason)
{
    QString error;
    EXPECT_EQ(CSimulationFile::Write(Path("no/such/dir/a.morva"), SampleContents(), &error),
              CSimulationFile::Status_e::OpenFailed);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SimulationFileTest, AFailingWriteLeavesTheFileOnDiskAsItWas)
{
    const QByteArray previous = "the user's only copy";
    ASSERT_FALSE(m_Dir.Write("a.morva", previous).isEmpty());
    QString error;
    // Declared outside the block so that the size limit is lifted before the results are checked
    // and the file is read back.
    CSimulationFile::Status_e status = CSimulationFile::Status_e::Ok;
    {
        CFileSizeLimit full(128); // the disk fills up after 128 bytes
        ASSERT_TRUE(full.IsActive());
        status = CSimulationFile::Write(Path("a.morva"), SampleContents(), &error);
    }
    EXPECT_EQ(status, CSimulationFile::Status_e::WriteFailed);
    EXPECT_EQ(CTextTestDir::Read(Path("a.morva")), previous);
    // The exact listing also shows that no temporary file stays behind.
    EXPECT_EQ(QDir(m_Dir.Root()).entryList(QDir::Files), QStringList{"a.morva"});
}
