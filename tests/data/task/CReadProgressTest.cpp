/*
 * Runs reads inside progress scopes and plays the user's cancel through a scripted indicator. A
 * scope shows its indicator at the first look after a delay, and a cancel then makes the next Step
 * leave the body, so that Run returns false. The tests go on to nested scopes, holds that defer
 * the cancel, put-backs that may still paint, a restarted delay and reads on another thread. They
 * work with real waits, since the delay is measured in time.
 */
#include "data/task/CReadProgress.h"

#include "support/data/CScriptedTaskProgress.h"

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Waits past the indicator's delay.
void PassTheDelay()
{
    // The extra 50 ms keep the wait clearly beyond the delay.
    QThread::msleep(CReadProgress::kDelay + 50);
}

// A scripted indicator whose abort the test plays.
class CReadProgressTest : public ::testing::Test
{
protected:
    // The script runs when the indicator opens and only keeps its pointer, so a test can abort at
    // a moment of its own choosing.
    CReadProgressTest()
        : m_Progress([this](CScriptedTaskProgress &progress) { m_pOpened = &progress; }, EScriptTime::OnOpen)
    {
    }

    void Cancel()
    {
        // An indicator must have opened before this call. The assertion leaves only this helper,
        // so the calling test goes on after a failure.
        ASSERT_NE(m_pOpened, nullptr);
        EXPECT_TRUE(m_pOpened->Abort());
    }

    CScriptedProgressScope m_Progress;
    CScriptedTaskProgress *m_pOpened = nullptr;
};

} // namespace

TEST_F(CReadProgressTest, OutsideAScopeStepsDoNothing)
{
    // With the delay already over, the missing scope is the only thing left that keeps the
    // indicator away.
    PassTheDelay();
    EXPECT_FALSE(CReadProgress::Active());
    EXPECT_NO_THROW(CReadProgress::Step());
    EXPECT_TRUE(CReadProgress::Continue());
    EXPECT_FALSE(CReadProgress::Stopping());
    EXPECT_EQ(m_Progress.Log().created, 0);
}

TEST_F(CReadProgressTest, TheIndicatorShowsPastItsDelayAndItsCancelEndsTheRead)
{
    CReadProgress reading(QStringLiteral("Reading 'a.cgns'..."));
    int stepsAfterCancel = 0;
    const bool finished = reading.Run([&] {
        CReadProgress::Step();
        // The first step falls within the delay, so nothing has been created yet.
        EXPECT_EQ(m_Progress.Log().created, 0);
        PassTheDelay();
        CReadProgress::Step();
        ASSERT_EQ(m_Progress.Log().opened, 1);
        EXPECT_EQ(m_Progress.Log().label, "Reading 'a.cgns'...");
        EXPECT_EQ(m_Progress.Log().cancelText, "Cancel");
        Cancel();
        EXPECT_TRUE(CReadProgress::Stopping());
        EXPECT_FALSE(CReadProgress::Continue());
        // Stopping and Continue only report the cancel, whereas this Step does not return: it
        // leaves the body, and the counter below stays at zero.
        CReadProgress::Step();
        ++stepsAfterCancel;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(stepsAfterCancel, 0);
    // The end of Run does not close the indicator; the end of the scope does.
    EXPECT_TRUE(m_Progress.Log().open);
}

TEST_F(CReadProgressTest, TheOutermostScopeClosesTheIndicatorAndTakesTheCancel)
{
    bool innerReturned = false;
    {
        CReadProgress outer(QStringLiteral("Reading 'folder'..."));
        const bool outerFinished = outer.Run([&] {
            CReadProgress inner(QStringLiteral("Checking the nodes of 'a.cgns'..."));
            PassTheDelay();
            // This first look past the delay opens the indicator, already with the label of the
            // inner scope.
            EXPECT_TRUE(CReadProgress::Continue());
            EXPECT_EQ(m_Progress.Log().label, "Checking the nodes of 'a.cgns'...");
            Cancel();
            // The cancel passes through the inner Run without a return, so that the outer Run is
            // the one that ends with false.
            inner.Run([] { CReadProgress::Step(); });
            innerReturned = true;
        });
        EXPECT_FALSE(outerFinished);
        // The inner scope is gone by now and has given the label back to the outer one.
        EXPECT_EQ(m_Progress.Log().label, "Reading 'folder'...");
        EXPECT_EQ(m_Progress.Log().closed, 0);
    }
    EXPECT_FALSE(innerReturned);
    EXPECT_EQ(m_Progress.Log().opened, 1);
    EXPECT_EQ(m_Progress.Log().closed, 1);
    // A new read starts afresh.
    CReadProgress again(QStringLiteral("Reading 'b.cgns'..."));
    EXPECT_TRUE(again.Run([] { CReadProgress::Step(); }));
}

TEST_F(CReadProgressTest, AHoldDefersTheCancelUntilItEnds)
{
    CReadProgress reading(QStringLiteral("Reading 'a.cgns'..."));
    bool heldThrough = false;
    EXPECT_FALSE(reading.Run([&] {
        PassTheDelay();
        CReadProgress::Step();
        Cancel();
        {
            // While this hold lives, the cancel is kept back: Stopping answers false and Step
            // returns as usual.
            const CReadProgress::CHold hold(true);
            EXPECT_FALSE(CReadProgress::Stopping());
            CReadProgress::Step();
            heldThrough = true;
        }
        CReadProgress::Step();
        // Reached only if the Step above returned, which would mean that the cancel was lost with
        // the hold.
        ADD_FAILURE() << "the step after the hold went on";
    }));
    EXPECT_TRUE(heldThrough);
}

TEST_F(CReadProgressTest, APutBackAfterACancelPaintsTheIndicatorWithoutItsCancel)
{
    CReadProgress reading(QStringLiteral("Colouring..."));
    bool delivered = false;
    // What the last look left undelivered ends with it.
    const QObject receiver;
    // Tells whether the next look runs the event loop: a zero timer can fire only there. The sleep
    // of five paint intervals makes a repaint due, so a missing delivery is not a matter of
    // timing.
    const auto paintedAtTheNextLook = [&delivered, &receiver] {
        delivered = false;
        QTimer::singleShot(0, &receiver, [&delivered] { delivered = true; });
        QThread::msleep(CReadProgress::kPaintInterval * 5);
        const bool going = CReadProgress::Continue();
        // Continue reports the cancel even under a hold, unlike Stopping.
        EXPECT_FALSE(going);
        return delivered;
    };
    reading.Run([&] {
        PassTheDelay();
        CReadProgress::Step();
        {
            // Before a cancel a put-back changes nothing on the indicator; the same object made
            // after the cancel replaces the label.
            const CReadProgress::CPutBack early(QStringLiteral("Putting back..."));
            EXPECT_EQ(m_Progress.Log().label, "Colouring...");
            EXPECT_EQ(m_Progress.Log().cancelText, "Cancel");
        }
        Cancel();
        const CReadProgress::CHold hold(true);
        EXPECT_FALSE(paintedAtTheNextLook()) << "a cancelled look painted";
        {
            const CReadProgress::CPutBack putBack(QStringLiteral("Putting back..."));
            EXPECT_EQ(m_Progress.Log().label, "Putting back...");
            EXPECT_EQ(m_Progress.Log().cancelText, "");
            EXPECT_TRUE(paintedAtTheNextLook()) << "the put-back did not paint";
        }
        // The permission to paint ends with the put-back, although the hold around it is still
        // there.
        EXPECT_FALSE(paintedAtTheNextLook()) << "a look painted after the put-back";
        EXPECT_TRUE(CReadProgress::Cancelled());
    });
}

TEST_F(CReadProgressTest, QuietHoldsShowNothingButPrivateLoadsMayPaint)
{
    CReadProgress reading(QStringLiteral("Reading 'a.cgns'..."));
    PassTheDelay();
    {
        // The delay is over, so it is the hold that keeps the indicator from being created.
        const CReadProgress::CHold quiet;
        EXPECT_TRUE(CReadProgress::Continue());
        EXPECT_EQ(m_Progress.Log().created, 0);
    }
    {
        // Declared ahead of the hold, this lets the same look open the indicator.
        const CReadProgress::CPrivateLoads own;
        const CReadProgress::CHold load;
        EXPECT_TRUE(CReadProgress::Continue());
        EXPECT_EQ(m_Progress.Log().opened, 1);
    }
}

TEST_F(CReadProgressTest, AnAnsweredQuestionStartsTheDelayAgain)
{
    CReadProgress reading(QStringLiteral("Reading 'a.cgns'..."));
    PassTheDelay();
    // The wait so far no longer counts: the look right after this shows nothing, and a full delay
    // has to pass again.
    CReadProgress::Restart();
    EXPECT_TRUE(CReadProgress::Continue());
    EXPECT_EQ(m_Progress.Log().created, 0);
    PassTheDelay();
    EXPECT_TRUE(CReadProgress::Continue());
    EXPECT_EQ(m_Progress.Log().opened, 1);
}

TEST_F(CReadProgressTest, OtherThreadsReadWithoutProgress)
{
    CReadProgress reading(QStringLiteral("Reading 'a.cgns'..."));
    PassTheDelay();
    // This look opens the indicator, which Cancel needs.
    CReadProgress::Continue();
    Cancel();
    bool active = true;
    bool stepped = false;
    std::unique_ptr<QThread> other(QThread::create([&] {
        // A scope on another thread does not become active, and its Step returns although the read
        // on the first thread is cancelled.
        CReadProgress own(QStringLiteral("elsewhere"));
        active = CReadProgress::Active();
        CReadProgress::Step();
        stepped = true;
    }));
    other->start();
    other->wait();
    // Both flags started with the opposite value, so the thread must have set them; wait() has
    // made them readable here.
    EXPECT_FALSE(active);
    EXPECT_TRUE(stepped);
}
