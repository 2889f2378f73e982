/*
 * Records one-frame movies from filled images and decodes them again to compare size, frame count
 * and first pixel with what went in. The images are handed straight to Open and Add, so the frame
 * source only satisfies the constructor. A recording has to be opened with a first image, fed, and
 * finished before the movie is probed. A separate test pins the filter and extension lists, whose
 * positions are the format indexes used here.
 */
#include "gui/playback/CMovieRecording.h"

#include "gui/playback/IFrameSource.h"

#include "support/gui/MovieProbe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reports empty sizes and grabs null images, which is enough because the tests pass their own
// images to the recording.
class CNoFrames : public IFrameSource
{
public:
    QSize WindowSize() const override { return QSize(); }
    QSize ActiveViewSize() const override { return QSize(); }
    void UpdateViews(qint64, bool) override {}
    QImage Grab(const SMovieOptions &) override { return QImage(); }
};

void ExpectColoursKept(int movieFormat);

TEST(CMovieRecordingTest, OffersOneFilterPerCodec)
{
    // Both lists run in parallel by format index: entry 1 is MPEG4 with "mp4", entry 4 is QTRLE
    // with "mov".
    EXPECT_EQ(CMovieRecording::FormatFilters(),
              QStringList({"H264 movie (*.mp4)", "MPEG4 movie (*.mp4)", "WMV2 movie (*.wmv)", "MSMPEG4 movie (*.wmv)",
                           "QTRLE movie (*.mov)"}));
    EXPECT_EQ(CMovieRecording::FormatExtensions(), QStringList({"mp4", "mp4", "wmv", "wmv", "mov"}));
}

// Every capture format reaches the movie with its colours, through RGB rows
// (qtrle, exactly) or the 32-bit pixels converted to YUV (mpeg4, within the
// codec's loss); the part beyond the even movie size is cut off.
TEST(CMovieRecordingTest, CapturesOfEveryFormatKeepTheirColours)
{
    for (const int movieFormat : {4, 1}) {
        SCOPED_TRACE(movieFormat);
        ExpectColoursKept(movieFormat);
    }
}

void ExpectColoursKept(int movieFormat)
{
    const QColor colour(200, 100, 50);
    const struct
    {
        QImage::Format format;
        int alpha;
        QColor expected;
    } rows[] = {{QImage::Format_ARGB32_Premultiplied, 255, colour},
                {QImage::Format_ARGB32_Premultiplied, 128, colour},
                {QImage::Format_ARGB32, 255, colour},
                {QImage::Format_RGB32, 255, colour},
                {QImage::Format_RGB888, 255, colour},
                // Read back as the 16-bit image holds it.
                {QImage::Format_RGB16, 255, QColor()}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(n);
        // Both sides are odd on purpose: 33 x 21 has to come out as a 32 x 20 movie.
        QImage image(33, 21, row.format);
        QColor fill = colour;
        fill.setAlpha(row.alpha);
        image.fill(fill);
        QColor expected = row.expected;
        // With 5 or 6 bits per channel the fill colour is not held exactly, so the expectation is
        // read from the image itself.
        if (row.format == QImage::Format_RGB16)
            expected = image.pixelColor(0, 0);
        SMovieOptions options;
        // The counter gives each row its own file; it advances only here, after the trace above
        // has taken its value.
        options.filePath = dir.filePath(QString("capture-%1.%2").arg(n++).arg(movieFormat == 4 ? "mov" : "mp4"));
        options.formatIndex = movieFormat;
        CNoFrames source;
        {
            // The inner block ends the recording's life before the file is probed, while the
            // source declared outside outlives it.
            CMovieRecording recording(source, options);
            ASSERT_TRUE(recording.Open(image));
            EXPECT_EQ(recording.GetMovieSize(), QSize(32, 20));
            EXPECT_EQ(recording.Add(image), CMovieRecording::Added);
            // One column short of the 32 needed, so it is refused although its height fits.
            // Neither this nor the null image adds a frame, hence the single decoded frame below.
            EXPECT_EQ(recording.Add(image.copy(0, 0, 31, 20)), CMovieRecording::SmallImage);
            EXPECT_EQ(recording.Add(QImage()), CMovieRecording::NullImage);
            EXPECT_TRUE(recording.Finish());
        }
        const SMovieProbe probe = ProbeMovie(options.filePath);
        EXPECT_EQ(probe.decodedFrames, 1);
        EXPECT_EQ(probe.width, 32);
        // Half-transparent premultiplied pixels lose a little to rounding.
        const int tolerance = movieFormat != 4 ? 8 : row.alpha == 255 ? 0 : 2;
        EXPECT_NEAR(probe.firstPixel[0], expected.red(), tolerance);
        EXPECT_NEAR(probe.firstPixel[1], expected.green(), tolerance);
        EXPECT_NEAR(probe.firstPixel[2], expected.blue(), tolerance);
    }
}

} // namespace
