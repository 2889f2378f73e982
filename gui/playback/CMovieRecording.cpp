/*
 * Turns captured images into a movie file. The first capture goes to Open, which fixes the movie
 * size and prepares the encoder and one frame buffer; each image given to Add is then repacked
 * into that buffer and encoded at once. m_bOpen ties the steps together: Add refuses and Finish
 * skips the encoder while it is false. Finish also undoes what StartProgress set up, whether or
 * not a movie was opened.
 */
#include "gui/playback/CMovieRecording.h"

#include "gui/playback/IFrameSource.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>

#include <cstring>
#include <limits>
#include <new>

namespace
{
// Shared by every recording in the process. It never exceeds the largest int, so AllocateFrame can
// narrow an accepted size to int without overflow.
qint64 g_nFrameBufferLimit = std::numeric_limits<int>::max();
} // namespace

CMovieRecording::CMovieRecording(IFrameSource &source, const SMovieOptions &options)
    : m_Source(source), m_Options(options)
{
}

CMovieRecording::~CMovieRecording()
{
    // Finish comes before Destroy because it still uses the encoder. It also takes down the wait
    // cursor and dialog when a recording is abandoned midway.
    Finish();
    m_Encoder.Destroy();
}

QStringList CMovieRecording::FormatFilters()
{
    MovieEncoder table;
    QStringList filters;
    // Position i in this list is codec i of the encoder's table, as in FormatExtensions, so one
    // index serves both lists and Open's format index.
    for (int i = 0; i < MovieEncoder::kCodecCount; ++i)
        filters << QStringLiteral("%1 movie (*.%2)")
                       .arg(QString::fromLatin1(table.GetCodec(i).name).toUpper(),
                            QString::fromLatin1(table.GetCodec(i).extension));
    return filters;
}

QStringList CMovieRecording::FormatExtensions()
{
    MovieEncoder table;
    QStringList extensions;
    for (int i = 0; i < MovieEncoder::kCodecCount; ++i)
        extensions << QString::fromLatin1(table.GetCodec(i).extension);
    return extensions;
}

QImage CMovieRecording::Capture()
{
    return m_Source.Grab(m_Options);
}

bool CMovieRecording::Open(const QImage &first)
{
    // Clearing the lowest bit rounds down to even: 641 x 481 becomes 640 x 480. A side of 1
    // becomes 0, which the empty test rejects before a file is begun.
    m_MovieSize = QSize(first.width() & ~1, first.height() & ~1);
    if (m_MovieSize.isEmpty())
        return false;
    // The local 8-bit encoding keeps every letter of the path.
    const QByteArray path = QFile::encodeName(m_Options.filePath);
    m_bOpen = m_Encoder.Open(path.constData(), m_Options.formatIndex, m_MovieSize.width(), m_MovieSize.height(),
                             m_Options.playbackSpeed, m_Options.bitRate);
    // The colour conversion may read whole vectors past the last row.
    constexpr int kReadPadding = 64;
    // YUV codecs take the captures' own 32-bit pixels, the others RGB rows.
    m_bBgraFrames = m_bOpen && m_Encoder.TakesBgraFrames() && Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    m_bBufferFailed = false;
    if (!m_bOpen)
        return false;
    // Widened before multiplying so large sizes cannot overflow int. For 1920 x 1080 this is
    // 2073600 pixels, so the RGB buffer takes 6220800 + 64 bytes.
    const qint64 pixels = qint64(m_MovieSize.width()) * m_MovieSize.height();
    if (!AllocateFrame(pixels * (m_bBgraFrames ? 4 : 3) + kReadPadding)) {
        m_bBufferFailed = true;
        // Cleared together with Destroy, so that neither Add nor Finish uses the destroyed
        // encoder.
        m_bOpen = false;
        m_Encoder.Destroy();
        QFile::remove(m_Options.filePath);
    }
    return m_bOpen;
}

qint64 CMovieRecording::GetFrameBufferLimit()
{
    return g_nFrameBufferLimit;
}

void CMovieRecording::SetFrameBufferLimit(qint64 bytes)
{
    // A negative limit becomes 0, at which AllocateFrame refuses every size.
    g_nFrameBufferLimit = qBound<qint64>(0, bytes, std::numeric_limits<int>::max());
}

bool CMovieRecording::AllocateFrame(qint64 bytes)
{
    // The old buffer is dropped first, so a refused size leaves an empty buffer and not one of the
    // previous movie's size.
    m_Frame.clear();
    if (bytes <= 0 || bytes > g_nFrameBufferLimit)
        return false;
    try {
        m_Frame.fill('\0', int(bytes));
    } catch (const std::bad_alloc &) {
        m_Frame.clear();
        return false;
    }
    return m_Frame.size() == bytes;
}

void CMovieRecording::StartProgress(QWidget *parent, const QString &label, qint64 total)
{
    m_pProgress = new QProgressDialog(label, QStringLiteral("Cancel"), 0, int(total), parent);
    // The dialog deletes itself after closing; the QPointer then turns null, which is why each use
    // tests it.
    m_pProgress->setAttribute(Qt::WA_DeleteOnClose);
    m_pProgress->setWindowTitle(QStringLiteral("Recording"));
    m_pProgress->setWindowModality(Qt::WindowModal);
    m_pProgress->setMinimumDuration(0);
    // Without these two settings the dialog would reset and hide on reaching its maximum; Finish
    // decides when it closes.
    m_pProgress->setAutoReset(false);
    m_pProgress->setAutoClose(false);
    m_pProgress->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so this records that exactly one has to be restored.
    m_bCursor = true;
    QApplication::processEvents();
}

void CMovieRecording::ShowFrameLabel(qint64 index, qint64 total)
{
    if (m_pProgress)
        m_pProgress->setLabelText(QStringLiteral("Create Frame: %1 / %2").arg(index + 1).arg(total));
    QApplication::processEvents();
}

void CMovieRecording::SetProgress(qint64 value)
{
    if (m_pProgress)
        m_pProgress->setValue(int(value));
}

bool CMovieRecording::IsCancelled() const
{
    return m_pProgress && m_pProgress->wasCanceled();
}

CMovieRecording::AddResult_e CMovieRecording::Add(const QImage &image)
{
    // An unusable image is reported as such even when no movie is open, because these tests
    // precede the m_bOpen test.
    if (image.isNull())
        return NullImage;
    if (image.width() < m_MovieSize.width() || image.height() < m_MovieSize.height())
        return SmallImage;
    if (!m_bOpen)
        return Refused;
    const int width = m_MovieSize.width();
    const QImage::Format format = image.format();
    const bool wide = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                      format == QImage::Format_ARGB32_Premultiplied;
    // Other formats take the RGB path below even when the buffer was sized for BGRA, since 3 bytes
    // per pixel fit in the room for 4.
    if (m_bBgraFrames && wide)
        return CopyBgra(image) ? Added : Refused;
    const int rowBytes = width * 3;
    char *target = m_Frame.data();
    if (wide) {
        // One pass from the capture's 32-bit pixels into the RGB rows.
        const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
        // Rows are packed without gaps, while QImage aligns its rows to 4 bytes: 642 RGB pixels
        // take 1926 bytes here but 1928 in an image. Hence the copy goes row by row.
        for (int y = 0; y < m_MovieSize.height(); ++y) {
            const auto *source = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            auto *row = reinterpret_cast<uchar *>(target + qsizetype(y) * rowBytes);
            for (int x = 0; x < width; ++x) {
                QRgb pixel = source[x];
                // Opaque pixels are the same in both forms, so they skip the conversion.
                if (premultiplied && qAlpha(pixel) != 255)
                    pixel = qUnpremultiply(pixel);
                row[3 * x] = uchar(qRed(pixel));
                row[3 * x + 1] = uchar(qGreen(pixel));
                row[3 * x + 2] = uchar(qBlue(pixel));
            }
        }
    } else {
        const QImage rgb = format == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < m_MovieSize.height(); ++y)
            std::memcpy(target + qsizetype(y) * rowBytes, rgb.constScanLine(y), size_t(rowBytes));
    }
    return m_Encoder.AddFrame(reinterpret_cast<const std::uint8_t *>(m_Frame.constData())) ? Added : Refused;
}

// Add calls this only after checking size and format, with a buffer of 4 bytes per pixel. On a
// little-endian machine a QRgb lies in memory as blue, green, red, alpha, so rows can be copied
// whole and only translucent premultiplied pixels need changing in place.
bool CMovieRecording::CopyBgra(const QImage &image)
{
    const int width = m_MovieSize.width();
    const int rowBytes = width * 4;
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    char *target = m_Frame.data();
    for (int y = 0; y < m_MovieSize.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(target + qsizetype(y) * rowBytes);
        std::memcpy(row, image.constScanLine(y), size_t(rowBytes));
        if (!premultiplied)
            continue;
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) != 255)
                row[x] = qUnpremultiply(row[x]);
    }
    return m_Encoder.AddFrameBgra(reinterpret_cast<const std::uint8_t *>(m_Frame.constData()), rowBytes);
}

bool CMovieRecording::Finish()
{
    // Stays false when nothing was open, so a second call returns false even if the first one
    // succeeded.
    bool finished = false;
    if (m_bOpen) {
        finished = m_Encoder.Finish();
        m_bOpen = false;
    }
    if (m_pProgress) {
        m_pProgress->setValue(m_pProgress->maximum());
        m_pProgress->close();
    }
    if (m_bCursor) {
        QApplication::restoreOverrideCursor();
        m_bCursor = false;
    }
    return finished;
}
