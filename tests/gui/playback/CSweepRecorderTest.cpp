/*
 * Runs the sweep recorder on simple counting surfaces and generated images, then checks the
 * outcome, the messages, the movie file and the state put back. The fixture's Record() hands the
 * recorder an options runner that needs no dialog and a provider that builds one CCountingTarget
 * per requested surface on top of m_States. The recorder moves those targets and grabs its images
 * from m_Frames, whose hook lets a test interfere at a chosen capture. Afterwards the tests read
 * m_States, m_Prompts and the file at m_Path, and ExpectDockRestored() compares the dock with what
 * SetUp() arranged.
 */
#include "gui/playback/CSweepRecorder.h"

#include "gui/playback/IFrameSource.h"
#include "gui/playback/ISweepRecordTarget.h"
#include "gui/playback/RecordOutcome.h"
#include "gui/playback/SweepFrameCount.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/gui/MovieProbe.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A surface that counts ticks times its speed from its start at 0.
struct STargetState
{
    // Differs from 0, where MoveToStart() puts a surface, and from 199, where a loop of 200 frames
    // at speed 1 leaves it, so a missing restore shows.
    qint64 position = 37;
    bool animating = false;
    bool valid = true;
    // Counts calls of Advance(), not ticks, so that N frames can be matched with the N - 1 moves
    // between them.
    qint64 advanced = 0;
};

// Keeps its position in a state it merely refers to, so a test can read or change that state
// whatever becomes of the target. The state must outlive the target.
class CCountingTarget : public ISweepRecordTarget
{
public:
    CCountingTarget(STargetState &state, qint64 speed, bool pingPong)
        : m_State(state), m_nSpeed(speed), m_bPingPong(pingPong)
    {
    }
    bool IsValid() const override { return m_State.valid; }
    qint64 GetSweepStep() const override { return m_nSpeed; }
    bool IsPingPong() const override { return m_bPingPong; }
    // There is room for one saved state: a second call after the surface has moved would overwrite
    // the position to go back to.
    void SaveState() override
    {
        m_nSaved = m_State.position;
        m_bSavedAnimating = m_State.animating;
    }
    void RestoreState() override
    {
        m_State.position = m_nSaved;
        m_State.animating = m_bSavedAnimating;
    }
    void SetAnimating(bool animating) override { m_State.animating = animating; }
    void MoveToStart() override { m_State.position = 0; }
    // With a step of 3, 2 ticks move the position by 6. Nothing wraps or turns round here, even
    // for a ping-pong surface; the flag is just reported.
    void Advance(qint64 ticks) override
    {
        m_State.position += ticks * m_nSpeed;
        ++m_State.advanced;
    }

private:
    STargetState &m_State;
    qint64 m_nSpeed;
    bool m_bPingPong;
    qint64 m_nSaved = 0;
    bool m_bSavedAnimating = false;
};

// Frames of a given size whose colour follows the capture count; a hook may
// change the answer of any capture.
class CGeneratedFrames : public IFrameSource
{
public:
    QSize WindowSize() const override { return QSize(800, 600); }
    QSize ActiveViewSize() const override { return m_Size; }
    void UpdateViews(qint64, bool) override { ++m_nUpdates; }
    QImage Grab(const SMovieOptions &) override
    {
        // Counting comes before the hook, so hooks see the first capture as number 1. The red
        // channel repeats after 256 captures, which is beyond the 200 frames of the longest
        // recording here.
        ++m_nGrabs;
        QImage image(m_Size, QImage::Format_ARGB32);
        image.fill(QColor(m_nGrabs % 256, 80, 160));
        return m_OnGrab ? m_OnGrab(m_nGrabs, image) : image;
    }

    // Both sides are odd, so a movie of 64 x 48 proves that the size was made even.
    QSize m_Size{65, 49};
    int m_nGrabs = 0;
    int m_nUpdates = 0;
    std::function<QImage(int, const QImage &)> m_OnGrab;
};

class SweepRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Path = m_Dir.filePath("sweep.mp4");
        m_Context.parent = &m_Dock;
        m_Context.animationTimer = &m_Timer;
        m_Context.recording = &m_bRecording;
        m_Context.recordButton = &m_Button;
        m_Context.viewId = 1;
        m_Context.ticksPerFrame = 1;
        m_Context.seamlessLoop = true;
        // The timer has to run before a recording, or the check for an active timer afterwards
        // would fail whatever the recorder did.
        m_Timer.start(1000);
    }

    CSweepRecorder::SResult Record(const QVector<std::pair<qint64, bool>> &surfaces)
    {
        CSweepRecorder recorder(m_Frames);
        // Fills in what an accepted dialog would; a false return acts as the user's cancel. Format
        // 1 is MPEG-4 in an mp4 file, in line with the name sweep.mp4.
        recorder.SetOptionsRunner([this](SMovieOptions &options) {
            options.filePath = m_Path;
            options.formatIndex = 1;
            options.imageSize = m_Frames.m_Size;
            options.bitRate = 400000;
            return m_bAcceptOptions;
        });
        // Gives the recording fresh states at position 37. The vector gets its final size before
        // the provider runs, because the targets refer to its elements and a later resize could
        // leave them dangling.
        m_States = QVector<STargetState>(surfaces.size());
        return recorder.Record(m_Context, [this, surfaces] {
            ++m_nProvided;
            QVector<ISweepRecordTarget *> targets;
            for (int i = 0; i < surfaces.size(); ++i)
                targets.append(new CCountingTarget(m_States[i], surfaces[i].first, surfaces[i].second));
            return targets;
        });
    }

    // The dock's state is as before the recording.
    void ExpectDockRestored()
    {
        EXPECT_TRUE(m_Timer.isActive());
        EXPECT_TRUE(m_Button.isEnabled());
        EXPECT_FALSE(m_bRecording);
        // Surfaces that went away are not put back.
        for (const STargetState &state : m_States) {
            if (!state.valid)
                continue;
            EXPECT_EQ(state.position, 37);
            EXPECT_FALSE(state.animating);
        }
    }

    QTemporaryDir m_Dir;
    QString m_Path;
    QWidget m_Dock;
    QTimer m_Timer;
    QPushButton m_Button;
    bool m_bRecording = false;
    SSweepRecordContext m_Context;
    CGeneratedFrames m_Frames;
    QVector<STargetState> m_States;
    bool m_bAcceptOptions = true;
    int m_nProvided = 0;
    CScriptedPromptService m_Prompts;
};

TEST(SeamlessFrameCountTest, TheFramesEndOnAWholeNumberOfEveryCycle)
{
    // The expected counts fit a cycle of 200 divided by the step and rounded up: step 3 gives 67
    // ticks. Ping-pong doubles it: step 2 gives 100 ticks one way, 200 both ways, and 50 frames at
    // 4 ticks each. Steps 1 and 3 meet again after 200 x 67 = 13400 ticks. Zero ticks count as
    // one, a loop has at least 2 frames, and -1 means too many.
    const struct
    {
        QVector<std::pair<qint64, bool>> surfaces;
        qint64 ticks;
        qint64 frames;
    } rows[] = {
        {{{1, false}}, 1, 200},
        {{{3, false}}, 1, 67},
        {{{2, true}}, 4, 50},
        {{{1, false}, {3, false}}, 1, 13400},
        {{{1, false}}, 0, 200},
        {{{1, false}}, 200, 2},
        {{{500, false}}, 1, 2},
        // 200 x 67 x 29 x 19 ticks: past the maximum, where the plain product
        // of more such cycles would leave the 32-bit range.
        {{{1, false}, {3, false}, {7, false}, {11, false}}, 1, -1},
        {{{1, false}, {3, false}, {7, false}, {11, false}, {13, false}, {17, false}, {23, false}}, 1, -1},
    };
    STargetState state;
    for (const auto &row : rows) {
        std::vector<std::unique_ptr<CCountingTarget>> owned;
        QVector<ISweepRecordTarget *> targets;
        for (const auto &surface : row.surfaces) {
            // The row owns its targets and lends out plain pointers, so the function under test
            // must not delete them.
            owned.push_back(std::make_unique<CCountingTarget>(state, surface.first, surface.second));
            targets.append(owned.back().get());
        }
        EXPECT_EQ(SeamlessFrameCount(targets, row.ticks), row.frames) << row.surfaces.size() << " " << row.ticks;
    }
}

TEST_F(SweepRecorderTest, ASeamlessLoopAtSpeedOneRecords200FramesOfTheEvenCaptureSize)
{
    // A zero timer fires at the next handling of events, so the flag is looked at from inside the
    // recording; after it the flag must be false again.
    QTimer::singleShot(0, [this] { EXPECT_TRUE(m_bRecording); });
    const CSweepRecorder::SResult result = Record({{1, false}});
    EXPECT_EQ(result.outcome, RecordOutcomeDone);
    EXPECT_EQ(result.written, 200);
    // The first frame shows the start itself, so 200 frames need 199 moves.
    EXPECT_EQ(m_States[0].advanced, 199);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    ExpectDockRestored();

    const SMovieProbe probe = ProbeMovie(m_Path);
    EXPECT_EQ(probe.decodedFrames, 200);
    EXPECT_EQ(probe.width, 64);
    EXPECT_EQ(probe.height, 48);
}

TEST_F(SweepRecorderTest, CancelAfterTenOf200FramesTellsWhatWasWritten)
{
    m_Frames.m_OnGrab = [this](int grab, const QImage &image) {
        // The cancel arrives during the tenth capture. That frame is still written, which is why
        // 10 and not 9 are expected below.
        if (grab == 10)
            if (auto *progress = m_Dock.findChild<QProgressDialog *>())
                progress->cancel();
        return image;
    };
    const CSweepRecorder::SResult result = Record({{1, false}});
    EXPECT_EQ(result.outcome, RecordOutcomeCancelled);
    EXPECT_EQ(result.written, 10);
    ASSERT_EQ(m_Prompts.Titles(), QStringList{"Recording Stopped"});
    EXPECT_EQ(m_Prompts.Prompts().at(0).kind, "information");
    EXPECT_EQ(m_Prompts.Prompts().at(0).text,
              "Recording was cancelled.\n\n10 of 200 frames were written to:\n" + m_Path);
    ExpectDockRestored();
    // An mp4 file without its trailer would not decode, so this also shows that a cancelled movie
    // is finished properly.
    EXPECT_EQ(ProbeMovie(m_Path).decodedFrames, 10);
}

TEST_F(SweepRecorderTest, EveryWayOutOfTheFramesEndsWithItsOutcomeAndTheSurfacesBack)
{
    // A bad capture is not written: a null image at capture 6 leaves 5 frames, a too narrow one at
    // capture 4 leaves 3. Surfaces that vanish during capture 5 still leave 5 frames, since that
    // image itself is good. A null title means that no prompt may appear.
    const struct
    {
        const char *name;
        std::function<QImage(int, const QImage &)> onGrab;
        bool removeAtFive;
        int outcome;
        qint64 written;
        const char *title;
    } rows[] = {
        {"first capture null", [](int, const QImage &) { return QImage(); }, false, RecordOutcomeCaptureFailed, 0,
         "Recording Failed"},
        {"later capture null", [](int grab, const QImage &image) { return grab == 6 ? QImage() : image; }, false,
         RecordOutcomeCaptureFailed, 5, "Recording Failed"},
        {"smaller capture",
         [](int grab, const QImage &image) { return grab == 4 ? image.copy(0, 0, 40, 48) : image; }, false,
         RecordOutcomeViewResized, 3, "Recording Failed"},
        {"larger capture is cropped",
         [](int grab, const QImage &image) { return grab == 4 ? QImage(300, 200, QImage::Format_RGB32) : image; },
         false, RecordOutcomeDone, 200, nullptr},
        {"surfaces removed", nullptr, true, RecordOutcomeTargetsRemoved, 5, "Recording Failed"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CScriptedPromptService prompts;
        // The hooks compare absolute capture numbers, so the count has to start over for each row.
        m_Frames.m_nGrabs = 0;
        m_Frames.m_OnGrab = [&row, this](int grab, const QImage &image) {
            if (row.removeAtFive && grab == 5)
                m_States[0].valid = false;
            return row.onGrab ? row.onGrab(grab, image) : image;
        };
        const CSweepRecorder::SResult result = Record({{1, false}});
        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(result.written, row.written);
        EXPECT_EQ(prompts.Titles(), row.title ? QStringList{row.title} : QStringList());
        if (row.title) {
            EXPECT_TRUE(prompts.Prompts().at(0).text.startsWith(RecordOutcomeText(row.outcome)));
        }
        if (row.written == 0) {
            EXPECT_TRUE(prompts.Prompts().at(0).text.endsWith("\n\nNo frames were written."));
        }
        ExpectDockRestored();
    }
}

TEST_F(SweepRecorderTest, AFolderThatCannotBeWrittenFailsBeforeAnyFrame)
{
    m_Path = m_Dir.filePath("missing/sweep.mp4");
    const CSweepRecorder::SResult result = Record({{1, false}});
    EXPECT_EQ(result.outcome, RecordOutcomeEncoderFailed);
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Recording Failed"});
    // The text is the bare outcome, without the line about written frames that a failure at the
    // first capture adds.
    EXPECT_EQ(m_Prompts.Prompts().at(0).text, RecordOutcomeText(RecordOutcomeEncoderFailed));
    EXPECT_FALSE(QFile::exists(m_Path));
    ExpectDockRestored();
}

TEST_F(SweepRecorderTest, ACancelledOptionsDialogAsksTheProviderNothing)
{
    m_bAcceptOptions = false;
    const CSweepRecorder::SResult result = Record({{1, false}});
    // The result -1 is no RecordOutcome of a recording: it tells that none was started.
    EXPECT_EQ(result.outcome, -1);
    EXPECT_EQ(m_nProvided, 0);
    EXPECT_EQ(m_Frames.m_nGrabs, 0);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    ExpectDockRestored();
}

// The frame count of mixed speeds can pass any sensible length: the user is
// told and nothing is recorded.
TEST_F(SweepRecorderTest, ASeamlessLoopAboveTheFrameMaximumWarnsAndRecordsNothing)
{
    // Unlike after a cancelled dialog, the surfaces are needed here, as their steps decide the
    // count; the refusal must still come before the first capture and before a file exists.
    const CSweepRecorder::SResult result = Record({{1, false}, {3, false}, {7, false}, {11, false}});
    EXPECT_EQ(result.outcome, -1);
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Record"});
    EXPECT_EQ(m_Frames.m_nGrabs, 0);
    EXPECT_FALSE(QFile::exists(m_Path));
    ExpectDockRestored();
}

TEST_F(SweepRecorderTest, WithoutTheSeamlessLoopTheFixedCountIsRecorded)
{
    m_Context.seamlessLoop = false;
    m_Context.fixedFrameCount = 12;
    m_Context.ticksPerFrame = 3;
    const CSweepRecorder::SResult result = Record({{2, true}});
    EXPECT_EQ(result.outcome, RecordOutcomeDone);
    EXPECT_EQ(result.written, 12);
    // There are 11 gaps between 12 frames, and the 3 ticks of a gap must come in one call; single
    // ticks would give 33.
    EXPECT_EQ(m_States[0].advanced, 11);
    EXPECT_EQ(ProbeMovie(m_Path).decodedFrames, 12);
    ExpectDockRestored();
}

} // namespace
