/*
 * Decodes a movie from start to end with FFmpeg and reports what came out. ProbeMovie opens the
 * container, picks a video stream and feeds its packets to one decoder; Drain takes the finished
 * frames after each packet and once more after the flush, and TakeFirstPixel samples the first of
 * them. When the file or its decoder does not open, the probe keeps its defaults.
 */
#include "support/gui/MovieProbe.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace
{
void TakeFirstPixel(const AVFrame *frame, SMovieProbe &probe)
{
    SwsContext *scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                        frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler)
        return;
    // swscale may write whole vectors past a row's end: aligned rows, padded.
    const int stride = (frame->width * 3 + 63) & ~63;
    // A width of 30 needs 90 bytes a row, which rounds up to a stride of 128; the spare row and 64
    // bytes take what is written past the last row.
    QByteArray rgb(stride * (frame->height + 1) + 64, '\0');
    uint8_t *planes[4] = {reinterpret_cast<uint8_t *>(rgb.data()), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
    for (int c = 0; c < 3; ++c)
        probe.firstPixel[c] = uint8_t(rgb[c]);
}

void Drain(AVCodecContext *decoder, AVFrame *frame, SMovieProbe &probe)
{
    // A nonzero result ends the loop both when the decoder wants another packet and when the
    // stream is finished.
    while (avcodec_receive_frame(decoder, frame) == 0) {
        if (probe.decodedFrames == 0)
            TakeFirstPixel(frame, probe);
        ++probe.decodedFrames;
        av_frame_unref(frame);
    }
}
} // namespace

SMovieProbe ProbeMovie(const QString &path)
{
    SMovieProbe probe;
    AVFormatContext *input = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&input, name.constData(), nullptr, nullptr) < 0)
        return probe;
    const AVCodec *codec = nullptr;
    const int stream = avformat_find_stream_info(input, nullptr) >= 0
                           ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    AVCodecContext *decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    if (decoder && avcodec_parameters_to_context(decoder, input->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        probe.opened = true;
        const AVStream *video = input->streams[stream];
        probe.codecId = int(video->codecpar->codec_id);
        probe.width = video->codecpar->width;
        probe.height = video->codecpar->height;
        // A zero denominator means an unknown rate, which stays 0; 30000/1001 gives 29.97 and is
        // stored as 30.
        if (video->avg_frame_rate.den != 0)
            probe.framesPerSecond = int(std::lround(av_q2d(video->avg_frame_rate)));
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        while (av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == stream) {
                if (avcodec_send_packet(decoder, packet) < 0)
                    ++probe.decodeErrors;
                Drain(decoder, frame, probe);
            }
            av_packet_unref(packet);
        }
        // The null packet flushes the decoder: frames it held back for reordering come out only
        // now and would otherwise be missing from the count.
        avcodec_send_packet(decoder, nullptr);
        Drain(decoder, frame, probe);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return probe;
}
