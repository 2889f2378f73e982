#pragma once

#include "gui/playback/SMovieOptions.h"
#include "gui/playback/SSweepRecordContext.h"

#include <QVector>

#include <functional>

class IFrameSource;
class ISweepRecordTarget;

// Records the section sweep of the targets a provider gives: each frame
// advances every target by the ticks per frame, redraws and captures the
// view; afterwards every target is back where it was.
class CSweepRecorder
{
public:
    // The targets to record, owned by the recorder from then on.
    using TargetProvider = std::function<QVector<ISweepRecordTarget *>()>;
    // Fills the options; false when the user cancelled.
    using OptionsRunner = std::function<bool(SMovieOptions &)>;

    struct SResult
    {
        int outcome = -1; // -1 when nothing was recorded
        qint64 written = 0;
        qint64 total = 0;
    };

    explicit CSweepRecorder(IFrameSource &source);
    // Replaces the screenshot options dialog in movie mode.
    void SetOptionsRunner(OptionsRunner runner) { m_RunOptions = std::move(runner); }

    SResult Record(const SSweepRecordContext &context, const TargetProvider &provider);

private:
    bool RunOptionsDialog(SMovieOptions &options);
    void Refresh(qint64 viewId);

    IFrameSource &m_Source;
    OptionsRunner m_RunOptions;
};

// The section-sweep recording of the running main window; nothing without one.
void RecordSweepMovie(const SSweepRecordContext &context, const CSweepRecorder::TargetProvider &provider);
