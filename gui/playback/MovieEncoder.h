#pragma once

#include <cstdint>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// Writes equally sized 24-bit RGB frames into a movie file through FFmpeg:
// Open, AddFrame once per frame, Finish, then Destroy (also after a failed
// Open). The codec table gives the formats a file dialog offers.
class MovieEncoder
{
public:
    static constexpr int kCodecCount = 5;
    struct SCodec
    {
        char name[16];
        int codecId;
        char extension[8];
    };

    MovieEncoder();
    ~MovieEncoder();
    MovieEncoder(const MovieEncoder &) = delete;
    MovieEncoder &operator=(const MovieEncoder &) = delete;

    // Empty state with the failure flag set and the codec table filled.
    void Init();
    void InitCodecTable();
    const SCodec &GetCodec(int index) const { return m_Codecs[index]; }

    // Sets up codec and file and writes the header; false, with the failure
    // flag raised, when any of it fails. The file name is in the local 8-bit
    // encoding.
    bool Open(const char *fileName, int formatIndex, int width, int height, double speed, std::int64_t bitRate);
    bool IsFailed() const { return m_bFailed; }
    // Encodes width x height x 3 bytes of RGB, rows top to bottom, each
    // exactly width x 3 bytes; false when the frame was not accepted.
    bool AddFrame(const std::uint8_t *rgb);
    // The same from 32-bit pixels in memory order B, G, R, A with the given
    // row stride, converted straight to the codec's YUV; false for qtrle,
    // which takes RGB frames only.
    bool AddFrameBgra(const std::uint8_t *bgra, int stride);
    bool TakesBgraFrames() const { return m_pYuvFrame != nullptr; }
    // Drains the codec, writes the trailer and closes the file; false when
    // any of it failed.
    bool Finish();
    // Releases codec context, frames and scaler.
    void Free();
    // Releases everything that is left, the output file included.
    void Destroy();

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetFramesPerSecond() const { return m_nFramesPerSecond; }

    // Frames per second for a playback speed: speed x 24, truncated, at least 1.
    static int FramesPerSecond(double speed);

private:
    bool OpenOutput(const char *fileName);
    bool AllocateFrames();
    // Writes the packets the codec has ready, each with its progress line
    // on standard output; false at an encoding or write error. The code that
    // ended the loop and the number of packets written are given back.
    bool WritePendingPackets(const char *trace, int &written, int &code);
    // Converts the planes into the YUV frame with the scaler for the format.
    bool ConvertToYuv(SwsContext *&scaler, int format, const std::uint8_t *const planes[], const int strides[]);
    bool Encode(AVFrame *frame);
    void CloseOutput();
    bool Fail();

    SCodec m_Codecs[kCodecCount] = {};
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dSpeed = 1.0;
    std::int64_t m_nBitRate = 0;
    int m_nFormatIndex = 0;
    int m_nFramesPerSecond = 24;
    std::int64_t m_nFrameCounter = 0;
    bool m_bFailed = true;

    AVCodecContext *m_pCodecContext = nullptr;
    AVFormatContext *m_pOutput = nullptr;
    AVStream *m_pStream = nullptr;
    AVPacket *m_pPacket = nullptr;
    AVFrame *m_pRgbFrame = nullptr;
    AVFrame *m_pYuvFrame = nullptr;
    SwsContext *m_pScaler = nullptr;
    SwsContext *m_pBgraScaler = nullptr;
};
