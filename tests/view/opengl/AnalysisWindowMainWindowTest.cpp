// The analysis window under the running main window: a custom table fed by
// a plane cut of a block written to PLOT3D files, edited in "Properties",
// and a custom 2D chart of the same cut beside its work table.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/CMdiSubWindow.h"
#include "analysis/framework/charts/CChartView.h"
#include "analysis/framework/charts/CScatter2DChart.h"
#include "analysis/framework/charts/CScatter2DWidget.h"
#include "analysis/framework/docks/CAnalysisDataDock.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CPlaneIntersectDataFilter.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"

#include "support/analysis/AnalysisReset.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;

class AnalysisWindowMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void TearDown() override
    {
        // The window is destroyed before the analysis state is reset, so no dock or pane is left
        // showing an item that has gone. The OpenGL fixture ends last because the window's views
        // depend on it.
        m_Window.reset();
        ResetAnalysis();
        CGLViewFixture::TearDown();
    }
    CAnalysisWindow *AnalysisWindow() const
    {
        return qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
    }
    QAction *MainAction(const QString &text) const
    {
        for (QAction *action : m_Window->GetWindowActions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Searches depth first and returns the first action whose text matches exactly. A submenu's
    // own title is compared before its entries, and a menu without a match gives null, which lets
    // the search go on with the next action.
    static QAction *MenuAction(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
            if (action->menu())
                if (QAction *inner = MenuAction(action->menu(), text))
                    return inner;
        }
        return nullptr;
    }

    // Declared before the window, so the temporary settings are in place when the window is built
    // and are still there when it is destroyed.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(AnalysisWindowMainWindowTest, ACustomTableTakesAPlaneCutOfTheCaseAndIsEditedInProperties)
{
    m_Window = std::make_unique<CMainWindow>();
    m_Window->show();
    // The case: a flat block of one cell, f = x + 2 y, with its surface in the view.
    CSurfaceBlockScene scene(IVector3D{2, 2, 1}, {});
    CTestSelectable block(1, scene.SimulationId(), kView, scene.ItemId());
    block.SetMainSelectable(true);
    block.SetBaseMask(1);
    block.SetCanCalculatePlaneIntersection(true);
    // As a module does when it opens a case.
    CSimulationManager::Instance()->SetActiveSimulation(kView, scene.SimulationId());
    // Answers are queued here ahead of the click that uses them and are taken in the order given,
    // so each Answer() has to come before its click().
    CScriptedPromptService prompts;

    QAction *show = MainAction("Analyze Window");
    ASSERT_NE(show, nullptr);
    show->trigger();
    CAnalysisWindow *window = AnalysisWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    // "Time History" follows the active simulation's time count when "Create" opens.
    ASSERT_EQ(CWidgetManager::Instance()->GetActiveViewId(), kView);
    ASSERT_EQ(CWidgetManager::Instance()->GetActiveSimulationId(), scene.SimulationId());
    QAction *history = MenuAction(window->CreateMenu(), "Time History");
    ASSERT_NE(history, nullptr);
    // The menu is never popped up in this test, so its signal is emitted by hand; the entry's
    // enabled state is brought up to date from it and not when the simulation changes.
    emit window->CreateMenu()->aboutToShow();
    EXPECT_FALSE(history->isEnabled());
    auto *simulation =
        dynamic_cast<CTestSimulation *>(CSimulationManager::Instance()->FindSimulation(scene.SimulationId()));
    ASSERT_NE(simulation, nullptr);
    // Two times are enough to switch the entry on. They are cleared again afterwards so that the
    // table and the cut below work on a case without times.
    simulation->AddTime(1.0, 1);
    simulation->AddTime(2.0, 2);
    emit window->CreateMenu()->aboutToShow();
    EXPECT_TRUE(history->isEnabled());
    simulation->ClearTimes();

    QAction *create = MenuAction(window->CreateMenu(), "Custom Table");
    ASSERT_NE(create, nullptr);
    create->trigger();
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    // A custom table creates one item only, unlike the 2D chart in the next test, which brings a
    // linked work table with it.
    ASSERT_EQ(items->AnalyzeItems().size(), 1);
    CAnalyzeItem *table = items->AnalyzeItems().first();
    // The item is opened from the "Analysis Data" dock.
    ASSERT_NE(window->DataDock(), nullptr);
    QTreeWidgetItem *node = window->DataDock()->NodeOf(table->GetId());
    ASSERT_NE(node, nullptr);
    emit window->DataDock()->Tree()->itemActivated(node, 0);
    EXPECT_NE(window->SubWindowOf(table->GetId()), nullptr);
    CAnalyzeItemPropertyDock *dock = window->PropertyDock();
    ASSERT_EQ(dock->ShownItemId(), table->GetId());
    EXPECT_FALSE(dock->isHidden());

    // "Add Data" -> "Computational Line" offers the objects that give one in
    // a check list, none ticked; Cancel adds nothing.
    block.SetAnalyzeDataFilterList({0});
    {
        // Filled while the dialog is open and compared after the click has returned, because the
        // list's widgets belong to the dialog and may be gone by then.
        QString title, headline;
        QVector<bool> ticked;
        // The driver must exist before the click: a modal dialog holds up the code that opened it
        // until it is closed, so nothing after click() could press a button in it.
        TModalDialogDriver<CCheckList> cancel([&](CCheckList *list) {
            title = list->windowTitle();
            headline = list->findChild<QLabel *>("m_pHeadlineT")->text();
            for (QTreeWidgetItem *entry : list->GetEntryItems())
                ticked.append(entry->checkState(0) == Qt::Checked);
            list->findChild<QPushButton *>("m_pCancelB")->click();
        });
        // Picks entry 0 of the "Add Data" menu, the computational line; the plane cut further down
        // is entry 1.
        prompts.Answer(0);
        dock->AddDataButton()->click();
        EXPECT_TRUE(cancel.Driven());
        EXPECT_EQ(title, "Create Computational Line");
        EXPECT_EQ(headline, "Select desired items");
        // A single false means that the block is the one object offered and that it starts
        // unticked.
        EXPECT_EQ(ticked, QVector<bool>{false});
        EXPECT_EQ(table->DataSourceCount(), 0);
    }
    // The cancelled round has already left prompts in the record, so the next ones are read from
    // this offset and not from 0.
    const int asked = prompts.Prompts().size();

    // "Add Data" -> "Intersecting Plane"; the column choice takes X and f.
    prompts.Answer(1);
    QVariantMap columns;
    // These are row numbers in the column chooser, not column ids. Row 0 ends up as column -5,
    // which is x, and row 4 as the scene's f, as the check of ColumnData shows.
    columns["rows"] = QVariantList{0, 4};
    prompts.Answer(columns);
    // One click raises both prompts, first the type menu and then the column choice, which is why
    // two answers were queued and at least two more prompts are expected.
    dock->AddDataButton()->click();
    ASSERT_EQ(table->DataSourceCount(), 1);
    auto *filter = dynamic_cast<CPlaneIntersectDataFilter *>(
        CDataFilterManager::Instance()->FindDataFilter(table->DataSourceFilterId(0)));
    ASSERT_NE(filter, nullptr);
    ASSERT_GE(prompts.Prompts().size(), asked + 2);
    EXPECT_EQ(prompts.Prompts().at(asked).kind, "menu");
    EXPECT_EQ(prompts.Prompts().at(asked).options.value(1), "Intersecting Plane");
    EXPECT_EQ(dock->DataSourceTable()->rowCount(), 1);
    EXPECT_EQ(table->DataSourceAt(0).ColumnData.value(0), (QVector<qint64>{-5, scene.m_nF}));

    // The case's surface is ticked in the "Intersected Items" check list.
    CCustomDataWidget *items_ = dock->Editor(CAnalyzeItemPropertyDock::FilterPack, "IntersectedItems");
    ASSERT_NE(items_, nullptr);
    ASSERT_NE(items_->IconButton(), nullptr);
    {
        QString title, headline;
        QVector<qint64> entries;
        TModalDialogDriver<CCheckList> tick([&](CCheckList *list) {
            title = list->windowTitle();
            headline = list->findChild<QLabel *>("m_pHeadlineT")->text();
            for (QTreeWidgetItem *entry : list->GetEntryItems()) {
                // The state is noted before the entry is ticked, so the single false expected
                // below is what the list showed on opening. Reading it after setCheckState would
                // always give true.
                entries.append(entry->checkState(0) == Qt::Checked);
                entry->setCheckState(0, Qt::Checked);
            }
            list->findChild<QPushButton *>("m_pOKB")->click();
        });
        items_->IconButton()->click();
        EXPECT_TRUE(tick.Driven());
        EXPECT_EQ(title, "Intersecting Items");
        EXPECT_EQ(headline, "Select Items To Intersect");
        EXPECT_EQ(entries, QVector<qint64>{false});
    }
    // The filter remembers its subjects by the selectable's serial, not by the item id of the
    // block.
    EXPECT_EQ(filter->Subjects(), QVector<qint64>{block.GetSerial()});
    // Samples are there as soon as the check list is accepted; the test makes no separate call to
    // compute the cut.
    ASSERT_GT(filter->SampleCount, 0);

    // "Plane Normal" -> "Y Plane" re-cuts across y at the middle of the block.
    CCustomDataWidget *normal = dock->Editor(CAnalyzeItemPropertyDock::FilterPack, "PlaneNormalCB");
    ASSERT_NE(normal, nullptr);
    // setCurrentIndex emits the same change signal as a choice made by hand, so the filter's
    // normal and its samples are already new on the next line.
    normal->ComboBoxes().first()->setCurrentIndex(1);
    EXPECT_EQ(filter->Intersectors().first()->GetNormal(), (DVector3D{0, 1, 0}));
    // Column -6 is y. The empty check matters because the loop below would pass without comparing
    // anything if the cut had no samples.
    const QVector<double> y = filter->AllColumnValues(-6, false);
    ASSERT_FALSE(y.isEmpty());
    for (double value : y)
        EXPECT_DOUBLE_EQ(value, 1.5);
    const QVector<double> f = filter->AllColumnValues(scene.m_nF, false);
    const QVector<double> x = filter->AllColumnValues(-5, false);
    // With y fixed at 1.5, f = x + 2 y becomes x + 3: a sample at x = 1 must carry f = 4. This
    // shows that f was interpolated at the cut and belongs to the same sample as x.
    for (int s = 0; s < f.size(); ++s)
        EXPECT_NEAR(f.at(s), x.at(s) + 3.0, 1e-12);

    // A new name typed in the source table renames the filter and the item's source.
    dock->DataSourceTable()->item(0, 2)->setText("Mid-span cut");
    // The name is kept in two places, in the filter and in the item's data source, so both are
    // checked after the one edit.
    EXPECT_EQ(filter->DisplayName(), "Mid-span cut");
    EXPECT_EQ(table->DataSourceAt(0).GetString("Name", ""), "Mid-span cut");

    // Closing the analysis window hides it and unchecks the main window's action.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(show->isChecked());
    // The table belongs to the item manager and not to the window, so it outlives the closing.
    EXPECT_NE(items->FindAnalyzeItem(table->GetId()), nullptr);
}

TEST_F(AnalysisWindowMainWindowTest, ACustom2DChartPlotsAPlaneCutInItsSubWindowBesideItsWorkTable)
{
    m_Window = std::make_unique<CMainWindow>();
    m_Window->show();
    CSurfaceBlockScene scene(IVector3D{2, 2, 1}, {});
    CTestSelectable block(1, scene.SimulationId(), kView, scene.ItemId());
    block.SetMainSelectable(true);
    block.SetBaseMask(1);
    block.SetCanCalculatePlaneIntersection(true);
    CSimulationManager::Instance()->SetActiveSimulation(kView, scene.SimulationId());
    CScriptedPromptService prompts;
    MainAction("Analyze Window")->trigger();
    CAnalysisWindow *window = AnalysisWindow();
    ASSERT_NE(window, nullptr);

    MenuAction(window->CreateMenu(), "Custom 2D")->trigger();
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    // The chart comes first in the list and its work table second; the table is then reached
    // through the chart's link instead of its position.
    ASSERT_EQ(items->AnalyzeItems().size(), 2);
    CAnalyzeItem *chart = items->AnalyzeItems().first();
    CAnalyzeItem *table = items->FindAnalyzeItem(chart->LinkedItemId());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->DisplayName(), "Work Table: " + chart->DisplayName());
    emit window->DataDock()->Tree()->itemActivated(window->DataDock()->NodeOf(chart->GetId()), 0);
    CMdiSubWindow *subWindow = window->SubWindowOf(chart->GetId());
    ASSERT_NE(subWindow, nullptr);
    auto *widget = qobject_cast<CScatter2DWidget *>(subWindow->widget());
    ASSERT_NE(widget, nullptr);

    // "Add Data" -> "Intersecting Plane" (the chart's second type) with X against f, then the block to cut.
    prompts.Answer(1);
    QVariantMap columns;
    // Row 1 gives the horizontal values and row 4 the vertical ones, f. The first row chosen is
    // therefore the chart's abscissa, and swapping the two would swap the axes.
    columns["rows"] = QVariantList{1, 4};
    prompts.Answer(columns);
    window->PropertyDock()->AddDataButton()->click();
    ASSERT_EQ(chart->DataSourceCount(), 1);
    ASSERT_EQ(table->DataSourceCount(), 1);
    // Chart and work table share one filter, so a new cut or a selection made in it concerns both.
    EXPECT_EQ(table->DataSourceFilterId(0), chart->DataSourceFilterId(0));
    auto *filter = dynamic_cast<CPlaneIntersectDataFilter *>(
        CDataFilterManager::Instance()->FindDataFilter(chart->DataSourceFilterId(0)));
    ASSERT_NE(filter, nullptr);
    // Until the block is ticked the filter has nothing to cut, and the series compared below would
    // have no points.
    TModalDialogDriver<CCheckList> tick([](CCheckList *list) {
        for (QTreeWidgetItem *entry : list->GetEntryItems())
            entry->setCheckState(0, Qt::Checked);
        list->findChild<QPushButton *>("m_pOKB")->click();
    });
    window->PropertyDock()->Editor(CAnalyzeItemPropertyDock::FilterPack, "IntersectedItems")->IconButton()->click();
    EXPECT_TRUE(tick.Driven());
    ASSERT_GT(filter->SampleCount, 0);

    CScatter2DChart *plot = widget->Chart();
    ASSERT_NE(plot->MainSeries(0), nullptr);
    EXPECT_EQ(plot->MainSeries(0)->count(), int(filter->SampleCount));
    // The cut lies across x at the middle of the block, x = 1.5, so f = x + 2 y leaves f = 1.5 + 2
    // y with y along the horizontal axis. A sample at y = 1 is drawn at (1, 3.5).
    for (const QPointF &point : plot->MainSeries(0)->points())
        EXPECT_NEAR(point.y(), 1.5 + 2.0 * point.x(), 1e-12);
    EXPECT_EQ(plot->AxisY()->titleText(), "f");

    // Clicking a drawn point selects every sample drawn there; a middle click refits after a zoom.
    const QPointF clicked = plot->MainSeries(0)->at(0);
    const int coinciding = plot->MainSeries(0)->points().count(clicked);
    // Several samples may fall on one spot, so the count can exceed one. It has to stay below the
    // total, or a click that selected everything would pass as well.
    ASSERT_LT(coinciding, plot->MainSeries(0)->count());
    plot->SlotPointClicked(clicked);
    EXPECT_EQ(filter->SelectedVisibleSamples().size(), coinciding);
    ASSERT_NE(plot->SelectionSeries(0), nullptr);
    EXPECT_EQ(plot->SelectionSeries(0)->count(), coinciding);
    const QPair<double, double> fitted(plot->AxisY()->min(), plot->AxisY()->max());
    // Widening the axis by 5 at both ends stands for a zoom, and the item's "YMin" must follow it:
    // a fitted minimum of 3 would be stored as -2.
    plot->AxisY()->setRange(fitted.first - 5, fitted.second + 5);
    EXPECT_DOUBLE_EQ(chart->GetPropertyDouble("YMin", 0), fitted.first - 5);
    // The click is sent to the viewport because a scroll area such as the chart view receives its
    // mouse events there.
    QTest::mouseClick(widget->ChartView()->viewport(), Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(plot->AxisY()->min(), fitted.first);
    EXPECT_DOUBLE_EQ(plot->AxisY()->max(), fitted.second);

    // Deleting the chart takes its work table along.
    const qint64 tableId = table->GetId();
    items->DeleteAnalyzeItem(chart->GetId());
    EXPECT_EQ(items->FindAnalyzeItem(tableId), nullptr);
    EXPECT_EQ(window->SubWindowOf(chart->GetId()), nullptr);
}
