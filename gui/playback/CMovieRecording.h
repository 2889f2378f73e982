#pragma once

#include "gui/playback/MovieEncoder.h"
#include "gui/playback/SMovieOptions.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QStringList>

class IFrameSource;
class QProgressDialog;
class QWidget;

// The frames of one recording: captures made like screenshots of the
// options' size, a movie of the first capture's size made even, one reused
// RGB frame buffer, and the window-modal progress dialog with Cancel under
// the wait cursor. Main thread.
class CMovieRecording
{
public:
    enum AddResult_e
    {
        Added,
        NullImage,
        SmallImage,
        Refused
    };

    CMovieRecording(IFrameSource &source, const SMovieOptions &options);
    ~CMovieRecording();
    CMovieRecording(const CMovieRecording &) = delete;
    CMovieRecording &operator=(const CMovieRecording &) = delete;

    // "%1 movie (*.%2)" for each row of the encoder's table, and its extensions.
    static QStringList FormatFilters();
    static QStringList FormatExtensions();

    QImage Capture();
    // Opens the encoder at the image's size, each side made even, then
    // allocates the frame buffer; false when either fails. A buffer that
    // cannot be had closes the encoder again and removes the file it began.
    bool Open(const QImage &first);
    // Whether the last Open failed for want of the frame buffer.
    bool IsBufferFailed() const { return m_bBufferFailed; }
    // The largest frame buffer a recording allocates, in bytes: the largest
    // byte array unless lowered; a movie that needs more fails in Open as
    // an exhausted memory would.
    static qint64 GetFrameBufferLimit();
    static void SetFrameBufferLimit(qint64 bytes);
    QSize GetMovieSize() const { return m_MovieSize; }
    void StartProgress(QWidget *parent, const QString &label, qint64 total);
    // "Create Frame: %1 / %2" for frame index + 1, then lets queued events run.
    void ShowFrameLabel(qint64 index, qint64 total);
    void SetProgress(qint64 value);
    bool IsCancelled() const;
    // Copies the image's top-left movie-sized part into the buffer and encodes it.
    AddResult_e Add(const QImage &image);
    // Finishes the movie, fills the progress and ends the cursor and dialog.
    bool Finish();

private:
    // Copies the movie-sized part of a 32-bit capture, unpremultiplied, and encodes it.
    bool CopyBgra(const QImage &image);
    // Sizes the zero-filled frame buffer; false when it does not get the size.
    bool AllocateFrame(qint64 bytes);

    IFrameSource &m_Source;
    SMovieOptions m_Options;
    MovieEncoder m_Encoder;
    QSize m_MovieSize;
    QByteArray m_Frame;
    QPointer<QProgressDialog> m_pProgress;
    bool m_bCursor = false;
    bool m_bOpen = false;
    bool m_bBgraFrames = false;
    bool m_bBufferFailed = false;
};
