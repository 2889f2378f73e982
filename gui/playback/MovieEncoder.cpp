/*
 * Turns raw pixel frames into an encoded movie file with FFmpeg. Open builds the codec context,
 * output container, frames and packet for one movie; each frame then passes through an optional
 * YUV conversion into the codec, and the resulting packets go to the container. A successful Open
 * lowers the failure flag and Finish raises it again; the frame calls refuse work while it is up.
 * A failed step leaves its partly built objects in the members, where Destroy, called by the next
 * Open and by the destructor, releases them.
 */
#include "gui/playback/MovieEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>

// SCodec keeps the id as a plain int, so a library with other numbers stops the build here.
static_assert(AV_CODEC_ID_H264 == 27 && AV_CODEC_ID_MPEG4 == 12 && AV_CODEC_ID_WMV2 == 18 &&
                  AV_CODEC_ID_MSMPEG4V3 == 16 && AV_CODEC_ID_QTRLE == 55,
              "the movie format table stores these codec ids");

namespace
{
constexpr int kFrameAlignment = 32;
// Has to stay the position of the wmv2 row in InitCodecTable.
constexpr int kWmv2Index = 2;

void Diagnose(const char *text)
{
    std::fputs(text, stderr);
}

// Longer texts are cut. strncpy then leaves no terminator, so the last byte is set by hand; size
// must be at least 1.
void Copy(char *target, std::size_t size, const char *text)
{
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}
} // namespace

MovieEncoder::MovieEncoder()
{
    Init();
}

MovieEncoder::~MovieEncoder()
{
    Destroy();
}

void MovieEncoder::Init()
{
    Destroy();
    m_bFailed = true;
    m_nFormatIndex = 0;
    m_nFrameCounter = 0;
    InitCodecTable();
}

// The position of a row is the format index that Open and GetCodec take: 0 is h264, 4 is qtrle.
// Reordering the rows changes what an index means.
void MovieEncoder::InitCodecTable()
{
    const struct
    {
        const char *name;
        AVCodecID id;
        const char *extension;
    } rows[kCodecCount] = {{"h264", AV_CODEC_ID_H264, "mp4"},
                           {"mpeg4", AV_CODEC_ID_MPEG4, "mp4"},
                           {"wmv2", AV_CODEC_ID_WMV2, "wmv"},
                           {"msmpeg4", AV_CODEC_ID_MSMPEG4V3, "wmv"},
                           {"qtrle", AV_CODEC_ID_QTRLE, "mov"}};
    for (int i = 0; i < kCodecCount; ++i) {
        Copy(m_Codecs[i].name, sizeof m_Codecs[i].name, rows[i].name);
        m_Codecs[i].codecId = int(rows[i].id);
        Copy(m_Codecs[i].extension, sizeof m_Codecs[i].extension, rows[i].extension);
    }
}

int MovieEncoder::FramesPerSecond(double speed)
{
    const double rate = speed * 24.0;
    // Written as a negated comparison so that NaN also gives 1. Speed 0.5 gives 12, 1.1 gives 26
    // (26.4 cut), and 0.02 gives 1 instead of 0.
    if (!(rate >= 1.0))
        return 1;
    return rate >= 1.0e6 ? 1000000 : int(rate);
}

bool MovieEncoder::Fail()
{
    m_bFailed = true;
    return false;
}

bool MovieEncoder::Open(const char *fileName, int formatIndex, int width, int height, double speed,
                        std::int64_t bitRate)
{
    // An earlier movie that was not finished is dropped here without its trailer.
    Destroy();
    m_bFailed = true;
    m_nFrameCounter = 0;
    m_nFormatIndex = formatIndex;
    m_nWidth = width;
    m_nHeight = height;
    m_dSpeed = speed;
    m_nBitRate = bitRate;
    InitCodecTable();
    if (formatIndex < 0 || formatIndex >= kCodecCount || !fileName || width <= 0 || height <= 0) {
        Diagnose("Failed to find encoder\n");
        return false;
    }
    // Clearing the lowest bit makes both sides even: 801 x 601 becomes 800 x 600, and a side of 1
    // becomes 0 and fails. Frames have to match the reduced size, which GetWidth and GetHeight
    // report.
    if (formatIndex == kWmv2Index) {
        m_nWidth &= ~1;
        m_nHeight &= ~1;
        if (m_nWidth <= 0 || m_nHeight <= 0)
            return Fail();
    }
    const SCodec &row = m_Codecs[formatIndex];
    const AVCodec *codec = avcodec_find_encoder(AVCodecID(row.codecId));
    if (!codec) {
        Diagnose("Failed to find encoder\n");
        return false;
    }
    // The container decides whether the codec writes a global header, so it
    // is chosen before the codec opens.
    const AVOutputFormat *container = av_guess_format(nullptr, fileName, nullptr);
    if (!container)
        container = av_guess_format(row.extension, nullptr, nullptr);
    if (!container) {
        Diagnose("Output format context error\n");
        return false;
    }

    m_pCodecContext = avcodec_alloc_context3(codec);
    if (!m_pCodecContext) {
        Diagnose("Failed to allocate the codec context\n");
        return false;
    }
    m_nFramesPerSecond = FramesPerSecond(speed);
    const bool rgb = codec->id == AV_CODEC_ID_QTRLE;
    m_pCodecContext->width = m_nWidth;
    m_pCodecContext->height = m_nHeight;
    m_pCodecContext->bit_rate = bitRate;
    // One tick of the codec clock is one frame, so Encode can use the plain frame count as
    // timestamp.
    m_pCodecContext->time_base = AVRational{1, m_nFramesPerSecond};
    m_pCodecContext->framerate = AVRational{m_nFramesPerSecond, 1};
    m_pCodecContext->max_b_frames = m_pCodecContext->has_b_frames ? 4 : 0;
    m_pCodecContext->pix_fmt = rgb ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_YUV420P;
    m_pCodecContext->gop_size = rgb ? 0 : 10 * m_pCodecContext->keyint_min;
    if (container->flags & AVFMT_GLOBALHEADER)
        m_pCodecContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (codec->id == AV_CODEC_ID_H264 && m_pCodecContext->priv_data)
        av_opt_set(m_pCodecContext->priv_data, "tune", "zerolatency", 0);
    if (avcodec_open2(m_pCodecContext, codec, nullptr) < 0) {
        Diagnose("Failed to open codec\n");
        return false;
    }
    // The codec has to be open by now: a global header is created on opening, and OpenOutput
    // copies it into the stream parameters.
    if (!OpenOutput(fileName) || !AllocateFrames())
        return Fail();
    m_pPacket = av_packet_alloc();
    if (!m_pPacket)
        return Fail();
    m_bFailed = false;
    return true;
}

// Picks the container by the same two steps as Open, so the header flag set there fits the file
// written here. The stream and its parameters must be complete before the header goes out.
bool MovieEncoder::OpenOutput(const char *fileName)
{
    const AVOutputFormat *container = av_guess_format(nullptr, fileName, nullptr);
    if (!container)
        container = av_guess_format(m_Codecs[m_nFormatIndex].extension, nullptr, nullptr);
    if (avformat_alloc_output_context2(&m_pOutput, container, nullptr, fileName) < 0 || !m_pOutput) {
        Diagnose("Output format context error\n");
        return false;
    }
    m_pStream = avformat_new_stream(m_pOutput, nullptr);
    if (!m_pStream) {
        Diagnose("Could not alloc stream\n");
        return false;
    }
    if (avcodec_parameters_from_context(m_pStream->codecpar, m_pCodecContext) < 0) {
        Diagnose("Could not copy the stream parameters\n");
        return false;
    }
    m_pStream->time_base = m_pCodecContext->time_base;
    m_pStream->avg_frame_rate = AVRational{m_nFramesPerSecond, 1};
    m_pStream->r_frame_rate = AVRational{m_nFramesPerSecond, 1};
    if (!(m_pOutput->oformat->flags & AVFMT_NOFILE) &&
        avio_open(&m_pOutput->pb, fileName, AVIO_FLAG_WRITE) < 0) {
        std::fprintf(stderr, "Could not open '%s'\n", fileName);
        return false;
    }
    if (avformat_write_header(m_pOutput, nullptr) < 0) {
        Diagnose("Could not write the header\n");
        return false;
    }
    return true;
}

// The RGB frame gets only format and size; AddFrame supplies its pixel pointers. For an RGB codec
// m_pYuvFrame stays null, and AddFrame, AddFrameBgra and TakesBgraFrames read that as the sign
// that no YUV conversion takes place.
bool MovieEncoder::AllocateFrames()
{
    m_pRgbFrame = av_frame_alloc();
    if (!m_pRgbFrame) {
        Diagnose("Failed to allocate RGB24 video frame\n");
        return false;
    }
    m_pRgbFrame->format = AV_PIX_FMT_RGB24;
    m_pRgbFrame->width = m_nWidth;
    m_pRgbFrame->height = m_nHeight;
    if (m_pCodecContext->pix_fmt == AV_PIX_FMT_RGB24)
        return true;
    m_pYuvFrame = av_frame_alloc();
    if (!m_pYuvFrame) {
        Diagnose("Failed to allocate YUV video frame\n");
        return false;
    }
    m_pYuvFrame->format = m_pCodecContext->pix_fmt;
    m_pYuvFrame->width = m_nWidth;
    m_pYuvFrame->height = m_nHeight;
    if (av_frame_get_buffer(m_pYuvFrame, kFrameAlignment) < 0) {
        Diagnose("Failed to allocate the YUV video frame data\n");
        return false;
    }
    return true;
}

bool MovieEncoder::AddFrame(const std::uint8_t *rgb)
{
    if (m_bFailed || !m_pOutput || !m_pCodecContext || !rgb)
        return false;
    // The RGB frame points at the caller's bytes; the codec copies what it keeps.
    if (av_image_fill_arrays(m_pRgbFrame->data, m_pRgbFrame->linesize, rgb, AV_PIX_FMT_RGB24, m_nWidth,
                             m_nHeight, 1) <= 0) {
        Diagnose("error filling RGB frame \n");
        return false;
    }
    if (!m_pYuvFrame)
        return Encode(m_pRgbFrame);
    if (!ConvertToYuv(m_pScaler, AV_PIX_FMT_RGB24, m_pRgbFrame->data, m_pRgbFrame->linesize))
        return false;
    return Encode(m_pYuvFrame);
}

bool MovieEncoder::AddFrameBgra(const std::uint8_t *bgra, int stride)
{
    if (m_bFailed || !m_pOutput || !m_pCodecContext || !bgra || !m_pYuvFrame || stride < m_nWidth * 4)
        return false;
    const std::uint8_t *const planes[4] = {bgra, nullptr, nullptr, nullptr};
    const int strides[4] = {stride, 0, 0, 0};
    return ConvertToYuv(m_pBgraScaler, AV_PIX_FMT_BGRA, planes, strides) && Encode(m_pYuvFrame);
}

// The scaler is passed by reference so that the first frame creates it in the member and later
// frames reuse it. Source and target sizes are equal, so only the pixel format changes.
bool MovieEncoder::ConvertToYuv(SwsContext *&scaler, int format, const std::uint8_t *const planes[],
                                const int strides[])
{
    if (!scaler)
        scaler = sws_getContext(m_nWidth, m_nHeight, AVPixelFormat(format), m_nWidth, m_nHeight,
                                AVPixelFormat(m_pYuvFrame->format), SWS_BICUBIC, nullptr, nullptr, nullptr);
    // The codec may still hold the previous picture.
    if (!scaler || av_frame_make_writable(m_pYuvFrame) < 0) {
        Diagnose("Error converting RGB frame to YUV frame\n");
        return false;
    }
    sws_scale(scaler, planes, strides, 0, m_nHeight, m_pYuvFrame->data, m_pYuvFrame->linesize);
    return true;
}

bool MovieEncoder::Encode(AVFrame *frame)
{
    // The count goes up even when the codec then refuses the frame. At 24 frames per second,
    // timestamp 48 stands for 2 seconds.
    frame->pts = m_nFrameCounter++;
    std::printf("frame->pts %lld (frame->pict_type %d) stream index\n", static_cast<long long>(frame->pts),
                int(frame->pict_type));
    if (avcodec_send_frame(m_pCodecContext, frame) < 0) {
        Diagnose("Error encoding frame\n");
        return false;
    }
    int written = 0;
    int code = 0;
    if (!WritePendingPackets("Write frame", written, code))
        return false;
    // The codec may still be collecting frames.
    if (written == 0)
        std::printf("Write frame %3d (size=%5d) failed, code: %d\n", int(frame->pts), 0, code);
    std::printf("------------------------------------\n");
    return true;
}

bool MovieEncoder::WritePendingPackets(const char *trace, int &written, int &code)
{
    // One frame may yield no packet or several, so the loop runs until the codec wants more input
    // (EAGAIN) or is drained (AVERROR_EOF); both count as success.
    for (;;) {
        code = avcodec_receive_packet(m_pCodecContext, m_pPacket);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0) {
            Diagnose("Error encoding frame\n");
            return false;
        }
        std::printf("%s %3d (size=%5d)\n", trace, int(m_pPacket->pts), m_pPacket->size);
        ++written;
        m_pPacket->duration = 1;
        // Writing the header may have changed the stream's time base, so packet times are
        // converted from codec ticks. From 1/24 to 1/24000, timestamp 3 becomes 3000 and duration
        // 1 becomes 1000.
        av_packet_rescale_ts(m_pPacket, m_pCodecContext->time_base, m_pStream->time_base);
        m_pPacket->stream_index = m_pStream->index;
        if (av_interleaved_write_frame(m_pOutput, m_pPacket) < 0) {
            Diagnose("Error while writing video frame\n");
            return false;
        }
    }
}

bool MovieEncoder::Finish()
{
    if (m_bFailed || !m_pOutput || !m_pCodecContext)
        return false;
    int packets = 0;
    int code = 0;
    bool drained = avcodec_send_frame(m_pCodecContext, nullptr) >= 0 &&
                   WritePendingPackets("Final write frame", packets, code);
    // After the end of stream the codec answers with AVERROR_EOF only.
    drained = drained && avcodec_receive_packet(m_pCodecContext, m_pPacket) == AVERROR_EOF;
    bool written = false;
    if (drained) {
        std::printf("Write frame complete\nWriting trailer\n");
        written = av_write_trailer(m_pOutput) >= 0;
    } else {
        Diagnose("Error encoding frame\n");
    }
    // Both releases come after the trailer, which still needs the open file. The raised flag then
    // makes AddFrame and a second Finish return false.
    Free();
    CloseOutput();
    m_bFailed = true;
    return written;
}

// The FFmpeg calls that take an address also null the pointer, but sws_freeContext does not, so
// the scalers are nulled by hand. A stale one would skip the creation in ConvertToYuv and be used
// after its release.
void MovieEncoder::Free()
{
    avcodec_free_context(&m_pCodecContext);
    av_frame_free(&m_pRgbFrame);
    av_frame_free(&m_pYuvFrame);
    sws_freeContext(m_pScaler);
    m_pScaler = nullptr;
    sws_freeContext(m_pBgraScaler);
    m_pBgraScaler = nullptr;
}

// The file handle is reached through the output context, so it is closed first. The stream belongs
// to that context and is only forgotten here.
void MovieEncoder::CloseOutput()
{
    if (m_pOutput) {
        if (!(m_pOutput->oformat->flags & AVFMT_NOFILE))
            avio_closep(&m_pOutput->pb);
        avformat_free_context(m_pOutput);
    }
    m_pOutput = nullptr;
    m_pStream = nullptr;
}

void MovieEncoder::Destroy()
{
    Free();
    CloseOutput();
    av_packet_free(&m_pPacket);
}
