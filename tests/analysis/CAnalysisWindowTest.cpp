/*
 * Drives the analysis window the way its items and its user would: items emit their activation and
 * selection signals, actions are triggered and sub-windows are pressed or closed. The results are
 * read back from the window's sub-windows, its property dock and the item manager that window and
 * items share. Items are tables with a blank widget, so a test sees the window's own handling and
 * no drawing. Because the managers are singletons that outlive a test, the fixture destroys the
 * window and then resets them after every test.
 */
#include "analysis/CAnalysisWindow.h"

#include "analysis/CMdiSubWindow.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "analysis/framework/tables/CTableItem.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"

#include "support/analysis/AnalysisReset.h"

#include <QAction>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An empty item widget.
class CBlankWidget : public CAnalyzeItemWidget
{
public:
    explicit CBlankWidget(qint64 itemId) : CAnalyzeItemWidget(itemId, nullptr) {}
    void Rebuild() override { ++Rebuilds; }
    void DataSourceAdded(qint64) override {}
    void DataSourceRemoved(qint64) override {}
    void DataSourceChanged(qint64) override {}
    void SampleCountChanged(qint64, qint64) override {}
    void SampleDataChanged(qint64) override {}
    void SamplesSelected(qint64, const QVector<qint64> &, qint64) override {}
    void SampleSelectionChanged(qint64, qint64, qint64) override {}
    void SamplesVisibleChanged(qint64, const QVector<qint64> &) override {}
    void SampleVisibleChanged(qint64, qint64) override {}
    // Counts the calls of Rebuild, so a test can tell that showing the item filled its widget
    // exactly once.
    int Rebuilds = 0;
};

// A table item whose window widget is blank.
class CShownTable : public CTableItem
{
public:
    CShownTable() : CTableItem(true) {}
    // Makes the widget for an index on the first request and hands out the same pointer
    // afterwards. The tests rely on that when they compare a sub-window's content with a later
    // call of this method.
    CAnalyzeItemWidget *Widget(int index) override
    {
        if (!m_Widgets[index])
            m_Widgets[index] = new CBlankWidget(ItemId);
        return m_Widgets[index];
    }
};

class AnalysisWindowTest : public ::testing::Test
{
protected:
    // The window goes first, while the items and managers it works with still exist; the resets
    // then clear what the test left in the singletons.
    void TearDown() override
    {
        m_Window.reset();
        ResetAnalysis();
        ResetSimulationManager();
    }
    // Emits the item's own signal and looks the sub-window up straight away, without running an
    // event loop. The window therefore has to handle the activation within the emit, otherwise the
    // result is null.
    CMdiSubWindow *Activate(CAnalyzeItem *item)
    {
        emit item->SignalItemActivated(item->GetId());
        return m_Window->SubWindowOf(item->GetId());
    }

    std::unique_ptr<CAnalysisWindow> m_Window = std::make_unique<CAnalysisWindow>();
};
} // namespace

TEST_F(AnalysisWindowTest, ActivatingTwiceShowsOneSubWindowThatComesBackAsItWasKept)
{
    m_Window->show();
    auto *item = new CShownTable;
    CMdiSubWindow *subWindow = Activate(item);
    ASSERT_NE(subWindow, nullptr);
    EXPECT_EQ(subWindow->size(), QSize(300, 300));
    EXPECT_FALSE(subWindow->isMaximized() || subWindow->isMinimized());
    // Index 1 is the widget made for the window; a viewer pane shows the one at index 0.
    EXPECT_EQ(subWindow->widget(), item->Widget(1));
    EXPECT_EQ(subWindow->windowTitle(), item->DisplayName());
    EXPECT_EQ(static_cast<CBlankWidget *>(item->Widget(1))->Rebuilds, 1);
    // A second activation has to find the existing sub-window: the same pointer comes back and the
    // list still holds one entry.
    EXPECT_EQ(Activate(item), subWindow);
    EXPECT_EQ(m_Window->MdiArea()->subWindowList().size(), 1);
    // Only the activation signal was emitted up to here, so activating an item is enough to bring
    // it into the property dock.
    EXPECT_EQ(m_Window->PropertyDock()->ShownItemId(), item->GetId());

    const struct
    {
        const char *label;
        Qt::WindowState state;
        bool maximized;
    } cases[] = {{"maximised", Qt::WindowMaximized, true}, {"normal", Qt::WindowNoState, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The state is set before minimising because it is what the next activation must restore.
        // The maximised case runs first, so the normal case also shows that an earlier maximised
        // state is not remembered too long.
        subWindow->setWindowState(c.state);
        subWindow->showMinimized();
        ASSERT_TRUE(subWindow->isMinimized());
        Activate(item);
        EXPECT_FALSE(subWindow->isMinimized());
        EXPECT_EQ(subWindow->isMaximized(), c.maximized);
    }
}

TEST_F(AnalysisWindowTest, SelectionRenamingAndDeletionFollowTheManager)
{
    m_Window->show();
    auto *first = new CShownTable;
    auto *second = new CShownTable;
    CMdiSubWindow *one = Activate(first);
    CMdiSubWindow *two = Activate(second);
    ASSERT_TRUE(one && two);
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    // Selection also arrives through the item's signal. The second sub-window was activated last,
    // so the first becoming active is an effect of this line.
    emit first->SignalItemSelected(first->GetId());
    EXPECT_EQ(m_Window->MdiArea()->activeSubWindow(), one);

    // Clicking the selected item's sub-window selects nothing new.
    QSignalSpy selections(manager, &CAnalyzeItemManager::SignalAnalyzeItemSelected);
    // The point is the middle of a sub-window of the default 300 x 300 size. The first item is
    // already selected, so the press must not send a selection again; the press on the other
    // sub-window then sends exactly one.
    QTest::mousePress(one, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    EXPECT_EQ(selections.count(), 0);
    QTest::mousePress(two, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    ASSERT_EQ(selections.count(), 1);
    EXPECT_EQ(manager->SelectedItemId(), second->GetId());

    first->SetName("Pressure along the wing");
    EXPECT_EQ(one->windowTitle(), "Pressure along the wing");

    // The id and the widget are fetched before the deletion, since the checks below need both once
    // the manager no longer has the item.
    const qint64 id = first->GetId();
    CBlankWidget *widget = static_cast<CBlankWidget *>(first->Widget(1));
    manager->DeleteAnalyzeItem(id);
    EXPECT_EQ(m_Window->SubWindowOf(id), nullptr);
    // A Qt parent deletes its children, so a widget left inside the sub-window would be destroyed
    // with it. A null parent shows that it was taken out first.
    EXPECT_EQ(widget->parent(), nullptr);
}

TEST_F(AnalysisWindowTest, CreateMakesAnItemOfTheActionsTypeButNoWorkTable)
{
    // Stops the test here if the list is shorter, because the lines below index it up to 7.
    ASSERT_EQ(m_Window->CreateActions().size(), 8);
    EXPECT_EQ(m_Window->CreateActions().at(0)->text(), "Custom Table");
    EXPECT_EQ(m_Window->CreateActions().at(7)->text(), "Work Table");
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    // The work table action comes first, while the manager is still empty, so an item made by it
    // could not be mistaken for the custom table made next.
    m_Window->CreateActions().at(7)->trigger();
    EXPECT_TRUE(manager->AnalyzeItems().isEmpty());
    m_Window->CreateActions().at(0)->trigger();
    ASSERT_EQ(manager->AnalyzeItems().size(), 1);
    EXPECT_EQ(manager->AnalyzeItems().first()->GetType(), 0);

}

TEST_F(AnalysisWindowTest, DeletingAsksFirstAndOnlyYesDeletesTheItemAndItsSubWindow)
{
    CScriptedPromptService prompts;
    auto *item = new CShownTable;
    item->SetName("Wall Pressure");
    CMdiSubWindow *subWindow = Activate(item);
    ASSERT_NE(subWindow, nullptr);
    // The delete action names no item itself; it works on the selected one, so the selection has
    // to be made before it is triggered.
    emit item->SignalItemSelected(item->GetId());

    // One answer is queued for one prompt. The first No meets the closing of the sub-window and
    // the second the delete action, which gives the two prompts counted below.
    prompts.Answer(int(QMessageBox::No));
    subWindow->close();
    // A refused close leaves the same sub-window registered for the item.
    EXPECT_EQ(m_Window->SubWindowOf(item->GetId()), subWindow);
    prompts.Answer(int(QMessageBox::No));
    m_Window->findChild<QAction *>("actionDelete")->trigger();
    EXPECT_NE(CAnalyzeItemManager::Instance()->FindAnalyzeItem(item->GetId()), nullptr);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts().first().title, "Delete Analyze Item");
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
        EXPECT_EQ(prompt.text, "Would you like to delete the analyze item 'Wall Pressure'?");

    prompts.Answer(int(QMessageBox::Yes));
    m_Window->findChild<QAction *>("actionDelete")->trigger();
    EXPECT_EQ(CAnalyzeItemManager::Instance()->FindAnalyzeItem(item->GetId()), nullptr);
    EXPECT_EQ(m_Window->SubWindowOf(item->GetId()), nullptr);
}

TEST_F(AnalysisWindowTest, AnItemThatTakesTheIdOfTheDeletedSelectedItemStartsUnselected)
{
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    auto *item = new CShownTable;
    const qint64 id = item->GetId();
    emit item->SignalItemSelected(id);
    manager->DeleteAnalyzeItem(id);
    // Runs the pending deleteLater calls, which would otherwise wait for an event loop that this
    // test never enters. The old item is then really gone before the next one is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->SelectedItemId(), -1);
    auto *next = new CShownTable;
    // The test means something only if the id is used again, so a different id ends it here.
    ASSERT_EQ(next->GetId(), id);
    QSignalSpy selections(manager, &CAnalyzeItemManager::SignalAnalyzeItemSelected);
    emit next->SignalItemSelected(id);
    // Had the manager kept the old id as its selection, the new item would look selected already
    // and the count would be 0.
    EXPECT_EQ(selections.count(), 1);
}
