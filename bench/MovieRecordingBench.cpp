// 300 synthetic 1920 x 1080 frames made into an MPEG-4 movie: through the
// recorder's copy into its frame buffer, its RGB conversion and MovieEncoder
// (BM_RecorderMovie), beside a plain libavcodec encode of the same frames
// from ready RGB rows (BM_PlainLibavcodecMovie, the baseline). The goal is
// at least 0.9 x the baseline's frames per second (items_per_second).
#include "gui/playback/CMovieRecording.h"
#include "gui/playback/IFrameSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVector>

namespace {

constexpr int kFrames = 300;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// 300 frames taken from 8 images keep about 66 MB of ARGB pixels in memory (8 x 1920 x 1080 x 4
// bytes) instead of about 2.5 GB.
constexpr int kDistinctFrames = 8;
constexpr qint64 kBitRate = 8000000;

// Distinct moving ramps, cycled; the captures a view would give.
const QVector<QImage> &Captures()
{
    // Built on the first call and kept for the process. When both benchmarks run, the baseline is
    // registered first and makes that call ahead of its timed loop, so the recorder's loop finds
    // the images ready.
    static const QVector<QImage> images = [] {
        QVector<QImage> list;
        for (int n = 0; n < kDistinctFrames; ++n) {
            QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < kHeight; ++y) {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
                // The mask wraps each ramp at 256: with n = 1, x = 250 gives red (250 + 16) & 255
                // = 10. qRgb sets alpha to 255, so the premultiplied format holds the colours
                // unchanged.
                for (int x = 0; x < kWidth; ++x)
                    row[x] = qRgb((x + n * 16) & 255, (y + n * 8) & 255, (x + y) & 255);
            }
            list.append(image);
        }
        return list;
    }();
    return images;
}

class CCycledCaptures : public IFrameSource
{
public:
    QSize WindowSize() const override { return QSize(kWidth, kHeight); }
    QSize ActiveViewSize() const override { return QSize(kWidth, kHeight); }
    void UpdateViews(qint64, bool) override {}
    // The returned QImage shares its pixels with the cached one until somebody writes to it, so a
    // grab costs almost nothing here.
    QImage Grab(const SMovieOptions &) override { return Captures().at(m_nNext++ % kDistinctFrames); }

    int m_nNext = 0;
};

void BM_RecorderMovie(benchmark::State &state)
{
    QTemporaryDir dir;
    SMovieOptions options;
    options.filePath = dir.filePath("recorder.mp4");
    options.formatIndex = 1;
    options.imageSize = QSize(kWidth, kHeight);
    options.bitRate = kBitRate;
    for (auto _ : state) {
        CCycledCaptures source;
        CMovieRecording recording(source, options);
        // Open needs an image, so the first frame is captured ahead of it and then added below;
        // the loop from 1 adds the other 299.
        const QImage first = recording.Capture();
        if (!recording.Open(first)) {
            state.SkipWithError("encoder not opened");
            return;
        }
        bool added = recording.Add(first) == CMovieRecording::Added;
        for (int i = 1; i < kFrames && added; ++i)
            added = recording.Add(recording.Capture()) == CMovieRecording::Added;
        // Finish is timed too, as the baseline's flush and trailer are; after a refused frame it
        // is not called.
        if (!added || !recording.Finish())
            state.SkipWithError("frame refused");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The same frames as RGB rows, converted and encoded with libavcodec alone.
void BM_PlainLibavcodecMovie(benchmark::State &state)
{
    // Converted outside the timed loop: the baseline starts from ready RGB, while the recorder
    // pays for its own conversion.
    QVector<QImage> rgbFrames;
    for (const QImage &image : Captures())
        rgbFrames.append(image.convertToFormat(QImage::Format_RGB888));
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("plain.mp4"));
    for (auto _ : state) {
        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        AVFormatContext *output = nullptr;
        avformat_alloc_output_context2(&output, nullptr, nullptr, path.constData());
        AVCodecContext *context = avcodec_alloc_context3(codec);
        context->width = kWidth;
        context->height = kHeight;
        context->bit_rate = kBitRate;
        // One tick is one frame, so the frame index serves as pts: frame 48 is shown at 2 s.
        context->time_base = AVRational{1, 24};
        context->framerate = AVRational{24, 1};
        context->pix_fmt = AV_PIX_FMT_YUV420P;
        context->gop_size = 10 * context->keyint_min;
        context->max_b_frames = 0;
        // Must be set before avcodec_open2, which then puts the codec headers in extradata;
        // avcodec_parameters_from_context copies them to the stream for the file header.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        avcodec_open2(context, codec, nullptr);
        AVStream *stream = avformat_new_stream(output, nullptr);
        avcodec_parameters_from_context(stream->codecpar, context);
        stream->time_base = context->time_base;
        avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE);
        if (avformat_write_header(output, nullptr) < 0) {
            state.SkipWithError("header not written");
            return;
        }
        AVFrame *yuv = av_frame_alloc();
        yuv->format = AV_PIX_FMT_YUV420P;
        yuv->width = kWidth;
        yuv->height = kHeight;
        av_frame_get_buffer(yuv, 32);
        SwsContext *scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                            SWS_BICUBIC, nullptr, nullptr, nullptr);
        AVPacket *packet = av_packet_alloc();
        // Writes out every packet the encoder has ready; the loop ends when it wants more input or
        // is fully flushed. The muxer may replace the stream's time base in avformat_write_header,
        // hence the rescale: at 1/12288, a duration of 1/24 becomes 512 ticks. The duration is set
        // first so that it is rescaled as well.
        auto drain = [&] {
            while (avcodec_receive_packet(context, packet) == 0) {
                packet->duration = 1;
                av_packet_rescale_ts(packet, context->time_base, stream->time_base);
                packet->stream_index = stream->index;
                av_interleaved_write_frame(output, packet);
            }
        };
        for (int i = 0; i < kFrames; ++i) {
            const QImage &rgb = rgbFrames.at(i % kDistinctFrames);
            const uint8_t *planes[4] = {rgb.constBits(), nullptr, nullptr, nullptr};
            const int strides[4] = {int(rgb.bytesPerLine()), 0, 0, 0};
            // The encoder may still hold a reference to the last frame's buffer; this gives yuv a
            // buffer of its own before sws_scale overwrites it.
            av_frame_make_writable(yuv);
            sws_scale(scaler, planes, strides, 0, kHeight, yuv->data, yuv->linesize);
            yuv->pts = i;
            avcodec_send_frame(context, yuv);
            drain();
        }
        // A null frame starts the flush: the packets still held come out in the last drain, which
        // must precede the trailer.
        avcodec_send_frame(context, nullptr);
        drain();
        av_write_trailer(output);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        av_frame_free(&yuv);
        avcodec_free_context(&context);
        avio_closep(&output->pb);
        avformat_free_context(output);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

} // namespace

// Two fixed iterations make 600 frames for each benchmark.
BENCHMARK(BM_PlainLibavcodecMovie)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RecorderMovie)->Unit(benchmark::kMillisecond)->Iterations(2);
