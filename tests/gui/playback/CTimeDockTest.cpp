/*
 * Drives the time dock against test simulations and checks how it steps, limits, remembers and
 * records times. Open() builds a simulation under the view kView, Bind() attaches a new dock to
 * it, and the tests then work through the dock's own edits and methods. Results are read from two
 * sides: CurrentIndex() takes what the dock displays, CurrentTime() what the simulation manager
 * holds. The recording tests pass in frame sources that note the time of each capture or fail at a
 * chosen one, and compare the dock's frame count with the file.
 */
#include "gui/playback/CTimeDock.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/playback/CMovieRecording.h"
#include "gui/playback/IFrameSource.h"
#include "gui/widgets/CLineEdit.h"

#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/MovieProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

constexpr qint64 kView = 71;

class TimeDockTest : public ::testing::Test
{
protected:
    // The dock goes first, so that it is not left bound to simulations that the reset of the
    // manager takes away.
    void TearDown() override
    {
        m_pDock.reset();
        ResetSimulationManager();
    }
    // A simulation of the view with the times and time steps 100, 200, ...
    qint64 Open(const QVector<double> &times)
    {
        CTestSimulation *simulation = nullptr;
        const qint64 id = OpenTestSimulation(kView, &simulation);
        // Time steps are hundreds and indices start at 1, so a mix-up of the two shows: the fifth
        // time has index 5 and time step 500.
        qint64 code = 100;
        for (double time : times) {
            simulation->AddTime(time, code);
            code += 100;
        }
        return id;
    }
    void Bind(qint64 simulationId)
    {
        // Each call makes a new dock, so settings from an earlier one do not carry over. A test
        // about remembered settings has to rebind the same dock instead.
        m_pDock = std::make_unique<CTimeDock>();
        m_pDock->SetViewAndSimulation(kView, simulationId);
    }
    // Reads the displayed text, so a dock that moves without refreshing its edit fails. Text that
    // is not a number gives 0, which is no valid index.
    double CurrentIndex() const { return m_pDock->m_pIndexCurE->text().toDouble(); }
    double CurrentTime() const
    {
        return CSimulationManager::Instance()->GetSimulationTime(kView, m_pDock->GetSimulationId(), true);
    }

    std::unique_ptr<CTimeDock> m_pDock;
    // The gaps are uneven, 0.1 and then 0.15, so index and time cannot be converted by one
    // constant factor.
    const QVector<double> m_Times{0.0, 0.1, 0.2, 0.35, 0.5};
};

TEST_F(TimeDockTest, ShowsItselfForTwoOrMoreTimesWithTheIndexRowRunningOverThem)
{
    Bind(Open({0.0}));
    EXPECT_TRUE(m_pDock->isHidden());
    Bind(Open(m_Times));
    EXPECT_FALSE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->m_pIndexMinE->text(), "1");
    EXPECT_EQ(m_pDock->m_pIndexMaxE->text(), "5");
    EXPECT_EQ(m_pDock->m_pStepMaxE->text(), "500");
    EXPECT_EQ(m_pDock->m_pTimeMaxE->text(), "0.5");
}

TEST_F(TimeDockTest, ForwardAndBackWrapAtTheEndsOfTheRange)
{
    Bind(Open(m_Times));
    // The second argument chooses the unit of the text: 0 is the index, 2 the physical time.
    m_pDock->SetCurrentFromText("5", 0);
    EXPECT_EQ(CurrentIndex(), 5.0);
    EXPECT_DOUBLE_EQ(CurrentTime(), 0.5);
    // The rows build on one another, starting from index 5: forward wraps to 1 and goes on to 2,
    // back returns to 1, wraps to 5 and ends at 4. Their order matters.
    const struct
    {
        double delta;
        double index;
    } rows[] = {{1.0, 1.0}, {1.0, 2.0}, {-1.0, 1.0}, {-1.0, 5.0}, {-1.0, 4.0}};
    for (const auto &row : rows) {
        EXPECT_TRUE(m_pDock->StepFrames(row.delta));
        EXPECT_EQ(CurrentIndex(), row.index);
    }
    // In physical time a skip below the spacing of the times still reaches the next one.
    m_pDock->m_pSkipCB->setCurrentIndex(2);
    m_pDock->SetCurrentFromText("0.2", 2);
    // 0.2 + 0.01 is 0.21, which lies between two times. Without interpolation the dock must go on
    // to 0.35 and not fall back to 0.2, or playback would stand still.
    EXPECT_TRUE(m_pDock->StepFrames(0.01));
    EXPECT_DOUBLE_EQ(CurrentTime(), 0.35);
}

TEST_F(TimeDockTest, WithInterpolationASkipOfAQuarterMovesInQuarters)
{
    Bind(Open(m_Times));
    m_pDock->m_pInterpCB->click();
    m_pDock->m_pSkipE->setText("0.25");
    m_pDock->SetCurrentFromText("1", 0);
    // Quarters are exact in binary, so no rounding builds up over the steps.
    for (double expected : {1.25, 1.5, 1.75, 2.0, 2.25}) {
        EXPECT_TRUE(m_pDock->StepFrames(0.25));
        EXPECT_DOUBLE_EQ(CurrentIndex(), expected);
    }
    // Index 2.25 lies a quarter of the way from 0.1 to 0.2, hence 0.125.
    EXPECT_DOUBLE_EQ(CurrentTime(), 0.125);
}

// A skip below the current value's resolution stops instead of looping for ever.
TEST_F(TimeDockTest, ASkipBelowTheValuesResolutionDoesNotMove)
{
    Bind(Open(m_Times));
    m_pDock->m_pInterpCB->click();
    m_pDock->SetCurrentFromText("3", 0);
    // In double precision 3 + 1e-20 is 3 again, so a loop that waits for the value to change would
    // not end. False reports that nothing moved.
    EXPECT_FALSE(m_pDock->StepFrames(1e-20));
    EXPECT_EQ(CurrentIndex(), 3.0);
}

TEST_F(TimeDockTest, AnEndAtTheLastTimeIsStoredAsTheLastTimeWhateverItBecomes)
{
    Bind(Open(m_Times));
    // An end before the last time is kept as the plain index; the last time itself, given below as
    // 0.5, is stored as the marker kLastTime instead of 5, so the range can follow times added
    // later.
    m_pDock->SetMaximumFromText("4", 0);
    EXPECT_EQ(m_pDock->GetMaximumIndex(), 4.0);
    m_pDock->SetMaximumFromText("0.5", 2);
    EXPECT_EQ(m_pDock->GetMaximumIndex(), CTimeDock::kLastTime);
    // Out of range or not a number: nothing changes.
    m_pDock->SetCurrentFromText("7", 0);
    m_pDock->SetCurrentFromText("x", 0);
    EXPECT_EQ(CurrentIndex(), 1.0);
    // A start beyond the current time first moves the current time there.
    m_pDock->SetMinimumFromText("3", 0);
    EXPECT_EQ(m_pDock->GetMinimumIndex(), 3.0);
    EXPECT_EQ(CurrentIndex(), 3.0);
}

TEST_F(TimeDockTest, EachPairKeepsItsOwnSettings)
{
    const qint64 first = Open(m_Times);
    const qint64 second = Open(m_Times);
    Bind(first);
    m_pDock->m_pSkipE->setText("2");
    m_pDock->SetMaximumFromText("3", 0);
    // The same dock changes to the second simulation and back. In between it must show the
    // defaults, a skip of 1 and the open end, and not what was entered for the first.
    m_pDock->SetViewAndSimulation(kView, second);
    EXPECT_EQ(m_pDock->m_pSkipE->text(), "1");
    EXPECT_EQ(m_pDock->GetMaximumIndex(), CTimeDock::kLastTime);
    m_pDock->SetViewAndSimulation(kView, first);
    EXPECT_EQ(m_pDock->m_pSkipE->text(), "2");
    EXPECT_EQ(m_pDock->GetMaximumIndex(), 3.0);
}

// Only the simulation shown in the active view rebinds the dock; without a
// main window there is none.
TEST_F(TimeDockTest, ATransientChangeOfAnotherSimulationLeavesTheDockBound)
{
    const qint64 shown = Open(m_Times);
    // Both simulations belong to the same view, so the simulation id alone tells them apart.
    const qint64 other = Open(m_Times);
    Bind(shown);
    emit CSimulationManager::Instance()->SignalSimulationTransientChanged(other);
    EXPECT_EQ(m_pDock->GetViewId(), kView);
    EXPECT_EQ(m_pDock->GetSimulationId(), shown);
}

TEST(TimeDockFrameCountTest, TheFramesCoverTheRangeWithTheSkip)
{
    // The count is the whole number of skips in the range plus the start: 10 / 3 gives 3 skips and
    // 4 frames, and 10 / 2.5 gives 5. A skip longer than the range still yields 2 frames.
    const struct
    {
        double start, end, skip;
        qint64 frames;
    } rows[] = {{0, 10, 3, 4}, {0, 10, 2.5, 5}, {1, 5, 1, 5}, {0, 0.5, 1, 2}};
    for (const auto &row : rows)
        EXPECT_EQ(CTimeDock::RecordFrameCount(row.start, row.end, row.skip), row.frames) << row.skip;
}

// Frames of 32 x 24 whose red channel is the capture count.
class CCountedFrames : public IFrameSource
{
public:
    QSize WindowSize() const override { return QSize(32, 24); }
    QSize ActiveViewSize() const override { return QSize(32, 24); }
    void UpdateViews(qint64, bool) override {}
    QImage Grab(const SMovieOptions &) override
    {
        // Takes the time at the moment of capture, so the list shows which time was current for
        // each frame. The simulation id must be set before recording starts.
        times.append(CSimulationManager::Instance()->GetSimulationTime(kView, simulationId, true));
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(QColor(times.size() * 20, 0, 0));
        return image;
    }
    qint64 simulationId = -1;
    QVector<double> times;
};

TEST_F(TimeDockTest, RecordingTenPositionsTakesFramesAtEachSkip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QVector<double> times;
    for (int i = 0; i <= 10; ++i)
        times.append(i);
    const struct
    {
        // With a skip of 3 the next stop after 9 would be 12, so the end at 10 is not visited. A
        // skip of 2.5 meets the end exactly and needs interpolation to stop between the times.
        double skip;
        QVector<double> visited;
    } rows[] = {{3.0, {0, 3, 6, 9}}, {2.5, {0, 2.5, 5, 7.5, 10}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.skip);
        // A new dock per row matters, because a second click on the same box would turn
        // interpolation off again.
        Bind(Open(times));
        m_pDock->m_pInterpCB->click();
        m_pDock->m_pSkipE->setText(QString::number(row.skip));
        CCountedFrames frames;
        frames.simulationId = m_pDock->GetSimulationId();
        SMovieOptions options;
        options.filePath = dir.filePath(QString("time-%1.mov").arg(row.skip));
        options.formatIndex = 4;
        // Index positions 1 ... 11 are the times 0 ... 10.
        m_pDock->RecordFrames(frames, options, 1.0, 11.0);
        EXPECT_EQ(frames.times, row.visited);
        EXPECT_EQ(m_pDock->GetRecordedFrames(), row.visited.size());
        EXPECT_EQ(ProbeMovie(options.filePath).decodedFrames, row.visited.size());
    }
}

// Captures of a given size; the capture numbered failAt runs out of memory.
class CFailingFrames : public IFrameSource
{
public:
    QSize WindowSize() const override { return size; }
    QSize ActiveViewSize() const override { return size; }
    void UpdateViews(qint64, bool) override {}
    QImage Grab(const SMovieOptions &) override
    {
        // Captures count from 1, so the default of -1 never matches and no capture throws.
        if (++captures == failAt)
            throw std::bad_alloc();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
    QSize size{32, 24};
    int failAt = -1;
    int captures = 0;
};

// Restores the frame buffer limit at the end of its scope.
class CFrameBufferLimit
{
public:
    explicit CFrameBufferLimit(qint64 bytes) { CMovieRecording::SetFrameBufferLimit(bytes); }
    ~CFrameBufferLimit() { CMovieRecording::SetFrameBufferLimit(m_nWas); }

private:
    // Member initialisers run before the constructor's body, so this reads the old limit before
    // the new one is set.
    qint64 m_nWas = CMovieRecording::GetFrameBufferLimit();
};

// Each failure reaches the user in one "Recording" warning after the wait
// cursor is back and the progress has closed; frames written before it stay.
TEST_F(TimeDockTest, ARecordingThatFailsSaysWhyOnceTheCursorIsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QVector<double> times;
    for (int i = 0; i <= 4; ++i)
        times.append(i);
    // A value of -1 means no failing capture, the limit left as it is, or no file at all for
    // written. The buffer row sets the limit to 2304 bytes, exactly 32 x 24 pixels of three bytes,
    // and still expects a refusal.
    const struct
    {
        const char *name;
        QSize size;
        int failAt;
        qint64 bufferLimit;
        int formatIndex;
        QString text;
        int written;
    } rows[] = {
        {"capture of one pixel", QSize(1, 1), -1, -1, 4, "Could not capture the view for recording.", -1},
        {"no room for the frame buffer", QSize(32, 24), -1, 32 * 24 * 3, 4,
         "Could not allocate memory for the recording buffer.\nTry a smaller image size.", -1},
        {"no such format", QSize(32, 24), -1, -1, 9, "Could not initialize the video encoder for the chosen format.",
         -1},
        {"memory runs out at the third frame", QSize(32, 24), 3, -1, 4,
         "An unexpected error occurred while recording the movie.", 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Bind(Open(times));
        CFailingFrames frames;
        frames.size = row.size;
        frames.failAt = row.failAt;
        SMovieOptions options;
        options.filePath = dir.filePath(QString("%1.mov").arg(row.name));
        options.formatIndex = row.formatIndex;
        const CFrameBufferLimit limit(row.bufferLimit < 0 ? CMovieRecording::GetFrameBufferLimit() : row.bufferLimit);
        CScriptedPromptService prompts;
        // Both flags start at the failing value, so a prompt that never comes cannot pass the
        // checks.
        bool cursorBack = false;
        bool progressOpen = true;
        // Looks at cursor and progress while the prompt is being raised; after RecordFrames()
        // returns it would be too late to tell the order.
        prompts.SetOnPrompt([&](const CScriptedPromptService::SPrompt &) {
            cursorBack = QApplication::overrideCursor() == nullptr;
            progressOpen = false;
            for (QProgressDialog *progress : m_pDock->findChildren<QProgressDialog *>())
                progressOpen = progressOpen || progress->isVisible();
        });
        m_pDock->RecordFrames(frames, options, 1.0, 5.0);
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().at(0).kind, "warning");
        EXPECT_EQ(prompts.Prompts().at(0).title, "Recording");
        EXPECT_EQ(prompts.Prompts().at(0).text, row.text);
        EXPECT_TRUE(cursorBack);
        EXPECT_FALSE(progressOpen);
        // The -1 for no file counts as 0 recorded frames; running out of memory at capture 3
        // leaves 2.
        EXPECT_EQ(m_pDock->GetRecordedFrames(), qMax(row.written, 0));
        if (row.written < 0)
            EXPECT_FALSE(QFile::exists(options.filePath));
        else
            EXPECT_EQ(ProbeMovie(options.filePath).decodedFrames, row.written);
    }
}

} // namespace
