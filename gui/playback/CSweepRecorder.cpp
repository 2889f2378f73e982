/*
 * Records a movie by moving a set of targets a little per frame and capturing the view after each
 * move. Record first builds a clean-up object, then asks for the options, takes the targets from
 * the provider, fixes the frame count and runs the capture loop through CMovieRecording. The
 * clean-up object owns the targets, so each early return also restores them and frees the dock's
 * controls. A target must have saved its state before the clean-up object is allowed to restore
 * it.
 */
#include "gui/playback/CSweepRecorder.h"

#include "gui/mainwindow/CMainWindow.h"
#include "gui/playback/CMainWindowFrameSource.h"
#include "gui/playback/CMovieRecording.h"
#include "gui/playback/CScreenshotDialog.h"
#include "gui/playback/ISweepRecordTarget.h"
#include "gui/playback/RecordOutcome.h"
#include "gui/playback/SweepFrameCount.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace
{
// Puts the dock's timer, button and recording flag back, and the targets
// where they were, on every way out.
class CSweepCleanUp
{
public:
    // Keeps a reference, so the context must outlive this object. Whether the timer ran is noted
    // before stopping it, so an idle timer is not started afterwards.
    explicit CSweepCleanUp(const SSweepRecordContext &context) : m_Context(context)
    {
        m_bTimerWasRunning = context.animationTimer && context.animationTimer->isActive();
        if (m_bTimerWasRunning)
            context.animationTimer->stop();
        if (context.recordButton)
            context.recordButton->setEnabled(false);
    }
    ~CSweepCleanUp()
    {
        // The flag is cleared, not set back to an earlier value.
        if (m_Context.recording)
            *m_Context.recording = false;
        // Targets erased during the recording are no longer in the list and get no RestoreState.
        for (const auto &target : targets)
            target->RestoreState();
        targets.clear();
        if (m_bTimerWasRunning && m_Context.animationTimer)
            m_Context.animationTimer->start(m_Context.animationInterval);
        if (m_Context.recordButton)
            m_Context.recordButton->setEnabled(true);
    }
    // A copy would run the restore steps a second time.
    CSweepCleanUp(const CSweepCleanUp &) = delete;
    CSweepCleanUp &operator=(const CSweepCleanUp &) = delete;

    // Whatever is still here at destruction gets RestoreState, so leave early only with saved
    // targets or an empty list.
    std::vector<std::unique_ptr<ISweepRecordTarget>> targets;

private:
    const SSweepRecordContext &m_Context;
    bool m_bTimerWasRunning = false;
};
} // namespace

CSweepRecorder::CSweepRecorder(IFrameSource &source) : m_Source(source)
{
    // The lambda captures this, so it is tied to this very recorder object.
    m_RunOptions = [this](SMovieOptions &options) { return RunOptionsDialog(options); };
}

bool CSweepRecorder::RunOptionsDialog(SMovieOptions &options)
{
    CScreenshotDialog dialog;
    dialog.SetFileFormats(CMovieRecording::FormatFilters(), CMovieRecording::FormatExtensions());
    dialog.SetReferenceSizes(m_Source.WindowSize(), m_Source.ActiveViewSize());
    dialog.SetMovieMode(true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.GetMovieOptions();
    return true;
}

// Running events between the two updates can run other slots too, so Record checks its targets
// again before each further advance.
void CSweepRecorder::Refresh(qint64 viewId)
{
    m_Source.UpdateViews(viewId, true);
    QApplication::processEvents();
    m_Source.UpdateViews(viewId, false);
}

CSweepRecorder::SResult CSweepRecorder::Record(const SSweepRecordContext &context, const TargetProvider &provider)
{
    SResult result;
    // Built before the dialog opens, so the animation stands still while the user chooses options.
    CSweepCleanUp cleanUp(context);
    SMovieOptions options;
    if (!m_RunOptions(options))
        return result;
    // Null entries are skipped. The pointers must be distinct, because each one gets its own
    // unique_ptr.
    for (ISweepRecordTarget *target : provider())
        if (target)
            cleanUp.targets.emplace_back(target);
    if (cleanUp.targets.empty())
        return result;

    QVector<ISweepRecordTarget *> targets;
    for (const auto &target : cleanUp.targets)
        targets.append(target.get());
    // A fixed count is clamped, so 0 still records one frame; only the seamless count can come out
    // negative.
    const qint64 total = context.seamlessLoop ? SeamlessFrameCount(targets, context.ticksPerFrame)
                                              : qBound<qint64>(1, context.fixedFrameCount, kMaximumMovieFrames);
    if (total < 0) {
        // Not saved yet: nothing to put back.
        cleanUp.targets.clear();
        ShowRecordWarning(context.parent,
                          QStringLiteral("A seamless loop of these surfaces needs more than %1 frames.\n\nChange their "
                                         "speeds or turn the seamless loop off.")
                              .arg(kMaximumMovieFrames));
        return result;
    }
    result.total = total;
    for (ISweepRecordTarget *target : targets) {
        target->SaveState();
        target->SetAnimating(true);
    }
    if (context.recording)
        *context.recording = true;
    // A second pass, so that all targets are saved and animating before the first one moves.
    for (ISweepRecordTarget *target : targets)
        target->MoveToStart();
    Refresh(context.viewId);

    CMovieRecording recording(m_Source, options);
    // The start position is frame one and also opens the encoder. With a total of 4 the loop below
    // therefore advances three times.
    const QImage first = recording.Capture();
    if (first.isNull()) {
        result.outcome = RecordOutcomeCaptureFailed;
        ShowRecordOutcome(context.parent, result.outcome, 0, total, options.filePath);
        return result;
    }
    if (!recording.Open(first)) {
        result.outcome = RecordOutcomeEncoderFailed;
        ShowRecordOutcome(context.parent, result.outcome, 0, total, options.filePath);
        return result;
    }
    recording.StartProgress(context.parent, QString::fromLatin1(context.progressLabel), total);
    // Stands if the first frame is not added, whatever the reason.
    result.outcome = RecordOutcomeFrameRefused;
    if (recording.Add(first) == CMovieRecording::Added) {
        result.written = 1;
        recording.SetProgress(1);
        result.outcome = RecordOutcomeDone;
        for (qint64 i = 1; i < total; ++i) {
            recording.ShowFrameLabel(i, total);
            if (recording.IsCancelled()) {
                result.outcome = RecordOutcomeCancelled;
                break;
            }
            // Rebuilt per frame because events may have invalidated a target. The recording goes
            // on with those that remain.
            targets.clear();
            for (auto it = cleanUp.targets.begin(); it != cleanUp.targets.end();) {
                if ((*it)->IsValid()) {
                    targets.append(it->get());
                    ++it;
                } else {
                    it = cleanUp.targets.erase(it);
                }
            }
            if (targets.isEmpty()) {
                result.outcome = RecordOutcomeTargetsRemoved;
                break;
            }
            for (ISweepRecordTarget *target : targets)
                target->Advance(context.ticksPerFrame);
            Refresh(context.viewId);
            const CMovieRecording::AddResult_e added = recording.Add(recording.Capture());
            if (added != CMovieRecording::Added) {
                result.outcome = added == CMovieRecording::NullImage    ? RecordOutcomeCaptureFailed
                                 : added == CMovieRecording::SmallImage ? RecordOutcomeViewResized
                                                                        : RecordOutcomeFrameRefused;
                break;
            }
            ++result.written;
            recording.SetProgress(i + 1);
        }
    }
    // Finish runs after a cancel or an error too, but its failure replaces only a successful
    // outcome.
    if (!recording.Finish() && result.outcome == RecordOutcomeDone)
        result.outcome = RecordOutcomeFrameRefused;
    ShowRecordOutcome(context.parent, result.outcome, result.written, total, options.filePath);
    return result;
}

void RecordSweepMovie(const SSweepRecordContext &context, const CSweepRecorder::TargetProvider &provider)
{
    CMainWindow *window = CMainWindowFrameSource::FindMainWindow();
    if (!window)
        return;
    CMainWindowFrameSource source(window);
    // Record returns only when the recording is over, so the local source lives long enough.
    CSweepRecorder(source).Record(context, provider);
}
