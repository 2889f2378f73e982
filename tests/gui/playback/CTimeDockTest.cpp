#include "gui/playback/CTimeDock.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/playback/IFrameSource.h"
#include "gui/widgets/CLineEdit.h"

#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/MovieProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qint64 kView = 71;

class TimeDockTest : public ::testing::Test
{
protected:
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
        qint64 code = 100;
        for (double time : times) {
            simulation->AddTime(time, code);
            code += 100;
        }
        return id;
    }
    void Bind(qint64 simulationId)
    {
        m_pDock = std::make_unique<CTimeDock>();
        m_pDock->SetViewAndSimulation(kView, simulationId);
    }
    double CurrentIndex() const { return m_pDock->m_pIndexCurE->text().toDouble(); }
    double CurrentTime() const
    {
        return CSimulationManager::Instance()->GetSimulationTime(kView, m_pDock->GetSimulationId(), true);
    }

    std::unique_ptr<CTimeDock> m_pDock;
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
    m_pDock->SetCurrentFromText("5", 0);
    EXPECT_EQ(CurrentIndex(), 5.0);
    EXPECT_DOUBLE_EQ(CurrentTime(), 0.5);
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
    EXPECT_TRUE(m_pDock->StepFrames(0.01));
    EXPECT_DOUBLE_EQ(CurrentTime(), 0.35);
}

TEST_F(TimeDockTest, WithInterpolationASkipOfAQuarterMovesInQuarters)
{
    Bind(Open(m_Times));
    m_pDock->m_pInterpCB->click();
    m_pDock->m_pSkipE->setText("0.25");
    m_pDock->SetCurrentFromText("1", 0);
    for (double expected : {1.25, 1.5, 1.75, 2.0, 2.25}) {
        EXPECT_TRUE(m_pDock->StepFrames(0.25));
        EXPECT_DOUBLE_EQ(CurrentIndex(), expected);
    }
    EXPECT_DOUBLE_EQ(CurrentTime(), 0.125);
}

// A skip below the current value's resolution stops instead of looping for ever.
TEST_F(TimeDockTest, ASkipBelowTheValuesResolutionDoesNotMove)
{
    Bind(Open(m_Times));
    m_pDock->m_pInterpCB->click();
    m_pDock->SetCurrentFromText("3", 0);
    EXPECT_FALSE(m_pDock->StepFrames(1e-20));
    EXPECT_EQ(CurrentIndex(), 3.0);
}

TEST_F(TimeDockTest, AnEndAtTheLastTimeIsStoredAsTheLastTimeWhateverItBecomes)
{
    Bind(Open(m_Times));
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
    const qint64 other = Open(m_Times);
    Bind(shown);
    emit CSimulationManager::Instance()->SignalSimulationTransientChanged(other);
    EXPECT_EQ(m_pDock->GetViewId(), kView);
    EXPECT_EQ(m_pDock->GetSimulationId(), shown);
}

TEST(TimeDockFrameCountTest, TheFramesCoverTheRangeWithTheSkip)
{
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
        double skip;
        QVector<double> visited;
    } rows[] = {{3.0, {0, 3, 6, 9}}, {2.5, {0, 2.5, 5, 7.5, 10}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.skip);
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

} // namespace
