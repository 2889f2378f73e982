/*
 * Checks the progress dialog alone and then as the front of a running task. The dialog only passes
 * on a request to abort: the handler is called once, the button is disabled, and the window stays
 * until its owner calls Close. In the task test a click made inside the event loop that Start runs
 * must end the work as aborted, after which task and dialog are both deleted.
 */
#include "gui/dialogs/CTaskProgressDialog.h"

#include "data/task/CTask.h"
#include "data/task/CTaskManager.h"
#include "support/gui/ShownText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Upper limit in milliseconds for the task's wait, so a click that never comes fails the test
// after 30 seconds instead of hanging it.
constexpr int kGuardMs = 30000;

class ProgressDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dialog.SetLabelText(QStringLiteral("Saving grids"));
        m_Dialog.SetCancelButtonText(QStringLiteral("Abort"));
        m_Dialog.SetAbortHandler([this]() { ++m_nAborts; });
    }

    // Gives null when the dialog has no button, which the empty cancel text test relies on.
    QPushButton *Button() { return m_Dialog.findChild<QPushButton *>(); }

    CTaskProgressDialog m_Dialog;
    int m_nAborts = 0;
};

TEST_F(ProgressDialogTest, OpensAsAnApplicationModalBusyIndicator)
{
    EXPECT_FALSE(m_Dialog.isVisible());
    m_Dialog.Open();
    EXPECT_TRUE(m_Dialog.isVisible());
    EXPECT_EQ(m_Dialog.windowModality(), Qt::ApplicationModal);
    // A minimum and maximum that are both 0 make Qt draw a moving busy bar instead of a
    // percentage.
    EXPECT_EQ(m_Dialog.minimum(), 0);
    EXPECT_EQ(m_Dialog.maximum(), 0);
    EXPECT_EQ(m_Dialog.labelText(), QStringLiteral("Saving grids"));
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Button()->text(), QStringLiteral("Abort"));
    m_Dialog.Close();
    EXPECT_FALSE(m_Dialog.isVisible());
}

// A label naming a file shows the name as it is, never as markup.
TEST_F(ProgressDialogTest, ALabelShowsTheNameOfAFileAsItIs)
{
    const QString label = QStringLiteral("Checking the nodes of '<h1>y</h1>.cgns'...");
    m_Dialog.SetLabelText(label);
    m_Dialog.Open();
    const QLabel *shown = m_Dialog.findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ShownText(*shown).toStdString(), label.toStdString());
    m_Dialog.Close();
}

// Every way the user asks to stop reaches the task once, and the dialog
// stays until the task closes it.
TEST_F(ProgressDialogTest, AbortRequestsKeepTheDialogOpen)
{
    // QDialog turns the Escape key into reject(), and close() takes the same path as the window's
    // close button, so both can be tested without sending events.
    const struct
    {
        const char *what;
        std::function<void(CTaskProgressDialog &, QPushButton *)> request;
    } cases[] = {
        {"button", [](CTaskProgressDialog &, QPushButton *button) { button->click(); }},
        {"escape", [](CTaskProgressDialog &dialog, QPushButton *) { dialog.reject(); }},
        {"window close", [](CTaskProgressDialog &dialog, QPushButton *) { dialog.close(); }},
    };
    for (const auto &c : cases) {
        CTaskProgressDialog dialog;
        int aborts = 0;
        dialog.SetCancelButtonText(QStringLiteral("Abort"));
        dialog.SetAbortHandler([&aborts]() { ++aborts; });
        dialog.Open();
        QPushButton *button = dialog.findChild<QPushButton *>();
        ASSERT_NE(button, nullptr);
        c.request(dialog, button);
        // The second request must not reach the handler again; for the button, click() does
        // nothing once it is disabled.
        c.request(dialog, button);
        EXPECT_EQ(aborts, 1) << c.what;
        EXPECT_TRUE(dialog.IsAbortRequested()) << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        EXPECT_FALSE(button->isEnabled()) << c.what;
        // Close() is the owner's call and does hide the dialog, unlike QWidget's close() used in
        // the table above.
        dialog.Close();
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
}

TEST_F(ProgressDialogTest, EmptyCancelTextOffersNoAbort)
{
    m_Dialog.SetCancelButtonText(QString(""));
    m_Dialog.Open();
    EXPECT_FALSE(m_Dialog.HasCancelButton());
    EXPECT_EQ(Button(), nullptr);
    // With no abort on offer, Escape and the window's close button must neither call the handler
    // nor hide the dialog.
    m_Dialog.reject();
    m_Dialog.close();
    EXPECT_EQ(m_nAborts, 0);
    EXPECT_TRUE(m_Dialog.isVisible());
    m_Dialog.Close();
}

// The task installed by default shows this dialog; clicking its Abort
// button from the dialog's own event loop stops the running work.
class CWaitForAbortTask : public CTask
{
public:
    // The semaphore is shared with the test, so it lives until both the task and the test have let
    // go of it.
    CWaitForAbortTask(CTaskCreator *creator, std::shared_ptr<QSemaphore> clicked)
        : CTask(creator), m_pClicked(std::move(clicked))
    {
    }

protected:
    TaskStatus_e Run() override
    {
        // The release comes from the event loop that shows the dialog, so Run has to be on another
        // thread for the wait to end in time. A timeout returns Failed, which keeps it distinct
        // from a click that requested no abort.
        if (!m_pClicked->tryAcquire(1, kGuardMs))
            return TaskStatus_Failed;
        return IsAbortRequested() ? TaskStatus_Aborted : TaskStatus_Succeeded;
    }

private:
    std::shared_ptr<QSemaphore> m_pClicked;
};

class CStatusCreator : public CTaskCreator
{
public:
    void TaskFinished(qlonglong, TaskStatus_e eStatus) override { statuses.append(eStatus); }
    QVector<TaskStatus_e> statuses;
};

TEST(TaskWithProgressDialogTest, AbortButtonStopsTheTask)
{
    auto clicked = std::make_shared<QSemaphore>();
    CStatusCreator creator;
    // QPointer becomes null when its object is deleted, which lets the end of the test observe
    // both deletions.
    QPointer<CTask> task = new CWaitForAbortTask(&creator, clicked);
    task->ShowProgressDialog();
    task->SetLabelText(QStringLiteral("Saving grids"));
    QPointer<CTaskProgressDialog> shown;
    // Armed before Start, this fires once Start runs an event loop. The semaphore is released even
    // if no dialog was found, so the task ends at once and the checks below report the failure.
    QTimer::singleShot(0, [&]() {
        shown = qobject_cast<CTaskProgressDialog *>(QApplication::activeModalWidget());
        if (shown) {
            EXPECT_EQ(shown->labelText(), QStringLiteral("Saving grids"));
            if (QPushButton *button = shown->findChild<QPushButton *>())
                button->click();
        }
        clicked->release();
    });
    task->Start();
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(shown->isVisible());
    ASSERT_EQ(creator.statuses.size(), 1);
    EXPECT_EQ(creator.statuses.at(0), TaskStatus_Aborted);
    // Objects given to deleteLater() wait for an event loop, and none runs here any more, so their
    // deletion is delivered by hand. Until then the dialog still exists, hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(task.isNull());
    EXPECT_TRUE(shown.isNull());
}
} // namespace
