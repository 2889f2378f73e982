/*
 * Encodes small generated movies and decodes them again to check codec, size, frame rate, colours
 * and printed progress. WriteMovie() takes an encoder through its full order of calls: Open(),
 * AddFrame() per picture, Finish(), Destroy(). RampFrame() supplies the pictures, and ProbeMovie()
 * reads the result from the file, so the encoder's own word is not relied on. The last tests leave
 * that order and check that the encoder refuses calls made before a successful opening or after
 * the finish.
 */
#include "gui/playback/MovieEncoder.h"

#include "support/gui/MovieProbe.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A moving colour ramp, so that every frame differs from the one before.
std::vector<std::uint8_t> RampFrame(int width, int height, int index)
{
    // Pixels are packed as red, green and blue without padding between rows. The size is computed
    // in std::size_t, so large pictures do not overflow an int.
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t *pixel = &rgb[(std::size_t(y) * width + x) * 3];
            // Values wrap at 256: at x = 63 the first frame has 252 and the second 260 - 256 = 4.
            pixel[0] = std::uint8_t(x * 4 + index * 8);
            pixel[1] = std::uint8_t(y * 5);
            pixel[2] = std::uint8_t(200 - index * 10);
        }
    return rgb;
}

// Writes the frames and finishes; false at the first refusal.
bool WriteMovie(const QString &path, int format, int width, int height, double speed, int frames)
{
    MovieEncoder encoder;
    // The encoded name is a temporary that lives until the call returns.
    if (!encoder.Open(QFile::encodeName(path).constData(), format, width, height, speed, 400000))
        return false;
    for (int i = 0; i < frames; ++i) {
        // The picture takes its size from the encoder and not from the arguments, because Open()
        // may have reduced it, and AddFrame() gets a bare pointer that cannot tell a wrong size.
        const std::vector<std::uint8_t> rgb = RampFrame(encoder.GetWidth(), encoder.GetHeight(), i);
        if (!encoder.AddFrame(rgb.data()))
            return false;
    }
    const bool finished = encoder.Finish();
    encoder.Destroy();
    return finished;
}

// Ties a format index to the codec and file extension expected for it. A change in the encoder's
// table has to be repeated in the rows below.
struct SFormatRow
{
    int format;
    const char *name;
    int codecId;
    const char *extension;
};

class MovieEncoderFormatTest : public ::testing::TestWithParam<SFormatRow>
{
};

TEST_P(MovieEncoderFormatTest, TenFramesDecodeBackInTheRowsCodec)
{
    const SFormatRow row = GetParam();
    // Serves for looking up the table, which works without an open movie.
    MovieEncoder table;
    EXPECT_STREQ(table.GetCodec(row.format).name, row.name);
    EXPECT_EQ(table.GetCodec(row.format).codecId, row.codecId);
    EXPECT_STREQ(table.GetCodec(row.format).extension, row.extension);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString("movie.%1").arg(row.extension));
    ASSERT_TRUE(WriteMovie(path, row.format, 64, 48, 1.0, 10));

    const SMovieProbe probe = ProbeMovie(path);
    ASSERT_TRUE(probe.opened);
    // The lookup above checks what the table promises; this checks what really ended up in the
    // file.
    EXPECT_EQ(probe.codecId, row.codecId);
    EXPECT_EQ(probe.width, 64);
    EXPECT_EQ(probe.height, 48);
    EXPECT_EQ(probe.decodedFrames, 10);
    EXPECT_EQ(probe.decodeErrors, 0);
}

// The row's name becomes part of the test name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, MovieEncoderFormatTest,
                         ::testing::Values(SFormatRow{0, "h264", 27, "mp4"}, SFormatRow{1, "mpeg4", 12, "mp4"},
                                           SFormatRow{2, "wmv2", 18, "wmv"}, SFormatRow{3, "msmpeg4", 16, "wmv"},
                                           SFormatRow{4, "qtrle", 55, "mov"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each frame prints its time, at least one write line (of the packet the
// codec gave, or that it gave none yet) and a rule; finishing prints the
// packets still held and the trailer. Every frame's packet is printed once.
TEST(MovieEncoderTest, EachFramePrintsItsProgressLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int frames = 3;
    for (const SFormatRow &row : {SFormatRow{0, "h264", 27, "mp4"}, SFormatRow{1, "mpeg4", 12, "mp4"},
                                  SFormatRow{4, "qtrle", 55, "mov"}}) {
        SCOPED_TRACE(row.name);
        testing::internal::CaptureStdout();
        const bool written = WriteMovie(dir.filePath(QString("lines.%1").arg(row.extension)), row.format, 64, 48,
                                        1.0, frames);
        // The capture is ended before the assertion on the next line, since leaving the test with
        // it still active would swallow later output and break the next capture.
        const QStringList lines = QString::fromStdString(testing::internal::GetCapturedStdout()).split('\n');
        ASSERT_TRUE(written);
        // The anchors keep the kinds apart: a pending line goes on after the bracket, so it does
        // not match here and is not counted as a packet.
        const QRegularExpression writeLine("^Write frame +\\d+ \\(size= *\\d+\\)$");
        const QRegularExpression pendingLine("^Write frame +\\d+ \\(size= *0\\) failed, code: -?\\d+$");
        const QRegularExpression finalLine("^Final write frame +\\d+ \\(size= *\\d+\\)$");
        // Starts before the first frame, so the first time line makes it 0 and a write line ahead
        // of any frame is caught by the assertion below.
        int frame = -1;
        int packets = 0;
        QVector<int> writeLinesPerFrame(frames, 0);
        for (const QString &line : lines) {
            if (line.startsWith("frame->pts ")) {
                ++frame;
                // Has to end the test on failure, as the frame number is used as an index into
                // writeLinesPerFrame.
                ASSERT_LT(frame, frames);
                EXPECT_TRUE(line.startsWith(QString("frame->pts %1 (frame->pict_type ").arg(frame))) << line.toStdString();
                EXPECT_TRUE(line.endsWith(") stream index")) << line.toStdString();
            } else if (writeLine.match(line).hasMatch() || pendingLine.match(line).hasMatch()) {
                ASSERT_GE(frame, 0);
                ++writeLinesPerFrame[frame];
                // A pending line satisfies its frame's need for a write line but brings no packet.
                // That packet turns up later, in another write line or a final one.
                packets += writeLine.match(line).hasMatch() ? 1 : 0;
            } else if (finalLine.match(line).hasMatch()) {
                ++packets;
            }
        }
        EXPECT_EQ(frame, frames - 1);
        for (int f = 0; f < frames; ++f)
            EXPECT_GE(writeLinesPerFrame[f], 1) << "frame " << f;
        EXPECT_EQ(lines.count("------------------------------------"), frames);
        // Holds however long a codec keeps packets back: with 3 frames, 1 written on the way and 2
        // at the end are as good as 3 and 0.
        EXPECT_EQ(packets, frames);
        const int complete = int(lines.indexOf("Write frame complete"));
        ASSERT_GE(complete, 0);
        // value() gives an empty string past the end, so a missing trailer line fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(lines.value(complete + 1), QString("Writing trailer"));
    }
}

TEST(MovieEncoderTest, PlaybackSpeedGivesTheFrameRate)
{
    // The rate is 24 times the speed, with a floor of 1: a speed of 0.01 would give 0.24 frames
    // per second.
    const struct
    {
        double speed;
        int framesPerSecond;
    } rows[] = {{1.0, 24}, {2.0, 48}, {0.01, 1}, {0.5, 12}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.speed);
        const QString path = dir.filePath(QString("speed-%1.mp4").arg(row.speed));
        ASSERT_TRUE(WriteMovie(path, 1, 64, 48, row.speed, 4));
        EXPECT_EQ(ProbeMovie(path).framesPerSecond, row.framesPerSecond);
    }
}

TEST(MovieEncoderTest, Wmv2DropsTheOddPixelOfEachSide)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MovieEncoder encoder;
    const QString path = dir.filePath("odd.wmv");
    ASSERT_TRUE(encoder.Open(QFile::encodeName(path).constData(), 2, 641, 481, 1.0, 1000000));
    EXPECT_EQ(encoder.GetWidth(), 640);
    EXPECT_EQ(encoder.GetHeight(), 480);
    // Built for 640 x 480 and not for the requested 641 x 481; rows of 641 pixels would shift the
    // picture by one more pixel on each line.
    const std::vector<std::uint8_t> rgb = RampFrame(640, 480, 0);
    ASSERT_TRUE(encoder.AddFrame(rgb.data()));
    ASSERT_TRUE(encoder.Finish());
    encoder.Destroy();
    const SMovieProbe probe = ProbeMovie(path);
    EXPECT_EQ(probe.width, 640);
    EXPECT_EQ(probe.height, 480);
    EXPECT_EQ(probe.decodedFrames, 1);
}

TEST(MovieEncoderTest, QtrleKeepsTheColoursWithoutConversion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("exact.mov");
    ASSERT_TRUE(WriteMovie(path, 4, 64, 48, 1.0, 2));
    const std::vector<std::uint8_t> first = RampFrame(64, 48, 0);
    const SMovieProbe probe = ProbeMovie(path);
    // Exact equality is possible because this codec loses nothing. The first pixel is 0, 0, 200,
    // so swapped red and blue would show, and so would the second frame, which begins with 8, 0,
    // 190.
    EXPECT_EQ(probe.firstPixel[0], first[0]);
    EXPECT_EQ(probe.firstPixel[1], first[1]);
    EXPECT_EQ(probe.firstPixel[2], first[2]);
}

// A file that cannot be created fails the opening itself; nothing is then
// accepted, and finishing reports failure.
TEST(MovieEncoderTest, AFileInAMissingFolderFailsToOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("missing/movie.mp4");
    MovieEncoder encoder;
    EXPECT_FALSE(encoder.Open(QFile::encodeName(path).constData(), 1, 64, 48, 1.0, 400000));
    // The failure has to stay on record after Open() returns, so that the calls below are refused
    // as well.
    EXPECT_TRUE(encoder.IsFailed());
    const std::vector<std::uint8_t> rgb = RampFrame(64, 48, 0);
    EXPECT_FALSE(encoder.AddFrame(rgb.data()));
    EXPECT_FALSE(encoder.Finish());
    encoder.Destroy();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MovieEncoderTest, RefusedCallsOutsideAnOpenMovie)
{
    MovieEncoder encoder;
    // A new encoder counts as failed until a movie has been opened.
    EXPECT_TRUE(encoder.IsFailed());
    const std::vector<std::uint8_t> rgb = RampFrame(64, 48, 0);
    EXPECT_FALSE(encoder.AddFrame(rgb.data()));
    EXPECT_FALSE(encoder.Finish());
    // The valid formats are 0 to 4, so 5 and -1 are the nearest values outside on either side.
    EXPECT_FALSE(encoder.Open("movie.mp4", 5, 64, 48, 1.0, 400000));
    EXPECT_FALSE(encoder.Open("movie.mp4", -1, 64, 48, 1.0, 400000));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("once.mp4");
    // The same encoder must open normally after the refusals above; they may not leave it
    // unusable.
    ASSERT_TRUE(encoder.Open(QFile::encodeName(path).constData(), 1, 64, 48, 1.0, 400000));
    // A null picture is turned down without ending the movie: the next frame is accepted and the
    // finish succeeds.
    EXPECT_FALSE(encoder.AddFrame(nullptr));
    ASSERT_TRUE(encoder.AddFrame(rgb.data()));
    ASSERT_TRUE(encoder.Finish());
    // A finished movie takes no more frames.
    EXPECT_FALSE(encoder.AddFrame(rgb.data()));
    // Finishing works once per movie; a repeat reports failure.
    EXPECT_FALSE(encoder.Finish());
}

} // namespace
