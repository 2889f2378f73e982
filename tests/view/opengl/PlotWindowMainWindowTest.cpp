// Plots of a two-block PLOT3D case in the running main window: the line on
// a block face added to a custom 2D chart through "Add Data", with the
// chart's tick labels read where the data straddle zero, and the line of
// block 2's Kmin face moved to K = 6 in "Properties", after which its row
// and the legend go by its new indices until the user names it.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/CAnalyzeItemViewer.h"
#include "analysis/CMdiSubWindow.h"
#include "analysis/framework/charts/CChartView.h"
#include "analysis/framework/charts/CScatter2DChart.h"
#include "analysis/framework/charts/CScatter2DWidget.h"
#include "analysis/framework/charts/CTickAxis.h"
#include "analysis/framework/docks/CAnalysisDataDock.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/filters/CDataSourceDialog.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "gui/widgets/fitting/CElidedLabel.h"
#include "foundation/PlainToolTip.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CFaceSelectable.h"
#include "support/analysis/AnalysisReset.h"
#include "support/analysis/DrawnChartTexts.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/DropGestures.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QScatterSeries>

#include <memory>

namespace
{
class PlotWindowMainWindowTest : public CPlot3DWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        ASSERT_TRUE(WriteCase());
        CScriptedPromptService prompts;
        ASSERT_TRUE(m_Scene.AnalyzeBlocks(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {0, 1}));
        m_pSimulation = CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId);
        ASSERT_NE(m_pSimulation, nullptr);
        ASSERT_EQ(m_pSimulation->GetItemList(0).size(), 2);
        m_pPanel = FindItemPanel(*m_Window, m_pView->m_nViewId, m_pSimulation->GetSimulationId());
        ASSERT_NE(m_pPanel, nullptr);
    }
    void TearDown() override
    {
        CAnalyzeItem::SetCoordinateChooser(nullptr);
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            if (m_pView)
                m_pView->makeCurrent();
            m_Window.reset();
            m_pView = nullptr;
        }
        ResetAnalysis();
        CPlot3DWindowFixture::TearDown();
    }

    // Block 1, 5 x 2 x 2, runs along I from x = -0.3 to 0.3 with the density
    // R from -0.7 to 0.3; block 2, 3 x 3 x 7, stands beside it.
    bool WriteCase()
    {
        m_Scene.grid = QDir(m_Root.path()).filePath("pair.x");
        m_Scene.q = QDir(m_Root.path()).filePath("pair.q");
        std::vector<SPlot3DTestBlock> grid{CPlot3DWriter::Box({5, 2, 2}, {-0.3, 0.0, 0.0}, {0.3, 1.0, 1.0}),
                                           CPlot3DWriter::Box({3, 3, 7}, {2.0, 0.0, 0.0}, {4.0, 2.0, 6.0})};
        CPlot3DWriter::SOptions qOptions;
        qOptions.kind = CPlot3DWriter::KindQ;
        std::vector<SPlot3DTestBlock> q = CPlot3DWriter::MakeBlocks({{5, 2, 2}, {3, 3, 7}}, qOptions);
        for (size_t n = 0; n < q[0].arrays[0].size(); ++n)
            q[0].arrays[0][n] = -0.7 + 0.25 * double(n % 5);
        return CPlot3DWriter::WriteFile(m_Scene.grid, CPlot3DWriter::SOptions(), grid)
               && CPlot3DWriter::WriteFile(m_Scene.q, qOptions, q);
    }

    // "Analyze Window", then "Custom 2D" from its "Create" menu, shown in its
    // sub-window; null when a step failed.
    CScatter2DWidget *OpenCustom2D()
    {
        QAction *analyze = FindWindowCommand(*m_Window, "Analyze Window");
        if (!analyze)
            return nullptr;
        analyze->trigger();
        m_pAnalysis =
            qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
        QAction *custom = m_pAnalysis ? FindMenuAction(*m_pAnalysis, "Custom 2D") : nullptr;
        if (!custom)
            return nullptr;
        custom->trigger();
        m_pChart = CAnalyzeItemManager::Instance()->AnalyzeItems().value(0);
        if (!m_pChart || m_pChart->GetType() != 4)
            return nullptr;
        emit m_pAnalysis->DataDock()->Tree()->itemActivated(m_pAnalysis->DataDock()->NodeOf(m_pChart->GetId()), 0);
        CMdiSubWindow *subWindow = m_pAnalysis->SubWindowOf(m_pChart->GetId());
        if (!subWindow)
            return nullptr;
        // Room for every tick label at full length.
        m_pAnalysis->resize(1100, 800);
        subWindow->showMaximized();
        return qobject_cast<CScatter2DWidget *>(subWindow->widget());
    }

    // "Add Data" in "Properties": "Computational Line" on the face ticked in
    // the list by its block and face names, the coordinate dialog answered
    // with the X and Y rows.
    void AddFaceLine(const QString &block, const QString &face, const QString &x, const QString &y)
    {
        CScriptedPromptService prompts;
        prompts.Answer(0);
        CAnalyzeItem::SetCoordinateChooser([](const CDataFilter *filter, bool bothAxes, const QString &title,
                                              qint64 itemId, const QVector<qint64> &preset) {
            return CDataSourceDialog::Choose(filter->FilterId, bothAxes, title, itemId, preset);
        });
        int ticked = 0;
        const TModalDialogDriver<CCheckList> pick([&](CCheckList *list) {
            for (QTreeWidgetItem *entry : list->GetEntryItems())
                if (entry->text(0) == block && entry->text(1) == face) {
                    entry->setCheckState(0, Qt::Checked);
                    ++ticked;
                }
            list->findChild<QPushButton *>("m_pOKB")->click();
        });
        const TModalDialogDriver<CDataSourceDialog> choose([&](CDataSourceDialog *dialog) {
            EXPECT_TRUE(PickTreeRow(dialog->DataTree(), x));
            EXPECT_TRUE(PickTreeRow(dialog->DataTreeY(), y));
            dialog->findChild<QPushButton *>("m_pOKB")->click();
        });
        m_pAnalysis->PropertyDock()->AddDataButton()->click();
        EXPECT_EQ(prompts.Prompts().value(0).options.value(0), "Computational Line");
        EXPECT_TRUE(pick.Driven());
        EXPECT_EQ(ticked, 1);
        EXPECT_TRUE(choose.Driven());
    }

    // "Custom 2D" with the block's Kmin line, X across and R up, added; null,
    // the failure told, when a step failed.
    CScatter2DWidget *OpenCustom2DOfFaceLine(const QString &block)
    {
        CScatter2DWidget *widget = OpenCustom2D();
        EXPECT_NE(widget, nullptr);
        if (widget)
            AddFaceLine(block, "Kmin", "X", "R");
        return HasFailure() ? nullptr : widget;
    }

    ISimulation *m_pSimulation = nullptr;
    CItemPanel *m_pPanel = nullptr;
    CAnalysisWindow *m_pAnalysis = nullptr;
    CAnalyzeItem *m_pChart = nullptr;
};
} // namespace

TEST_F(PlotWindowMainWindowTest, ACustom2DChartOfDataAcrossZeroLabelsItsZeroTicksZero)
{
    CScatter2DWidget *widget = OpenCustom2DOfFaceLine("Block 1");
    if (!widget)
        return;
    CScatter2DChart *chart = widget->Chart();
    ASSERT_NE(chart->MainSeries(0), nullptr);
    ASSERT_EQ(chart->MainSeries(0)->count(), 5);
    EXPECT_DOUBLE_EQ(chart->MainSeries(0)->at(0).x(), -0.3);
    EXPECT_DOUBLE_EQ(chart->MainSeries(0)->at(0).y(), -0.7);

    // Both axes hold zero; each of their zero ticks reads "0", none a sum's remainder.
    QCoreApplication::processEvents();
    EXPECT_TRUE(chart->AxisX()->TickLabels().contains("0")) << chart->AxisX()->TickLabels().join(" ").toStdString();
    EXPECT_TRUE(chart->AxisY()->TickLabels().contains("0")) << chart->AxisY()->TickLabels().join(" ").toStdString();
    const QStringList drawn = DrawnChartTexts(*chart);
    EXPECT_EQ(drawn.count("0"), 2) << drawn.join(" | ").toStdString();
    EXPECT_TRUE(drawn.contains("-0.3")) << drawn.join(" | ").toStdString();
    EXPECT_TRUE(drawn.contains("-0.6")) << drawn.join(" | ").toStdString();
    EXPECT_TRUE(drawn.filter(QRegularExpression("[eE][-+]?\\d")).isEmpty()) << drawn.join(" | ").toStdString();

    // Zoomed by the wheel, the labels are counted again from zero.
    CChartView *view = widget->ChartView();
    const QPoint inPlot = view->mapFromScene(chart->mapToScene(chart->plotArea().center()));
    QWheelEvent wheel(inPlot, view->viewport()->mapToGlobal(inPlot), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    QCoreApplication::processEvents();
    const QStringList zoomed = DrawnChartTexts(*chart);
    EXPECT_EQ(zoomed.count("0"), 2) << zoomed.join(" | ").toStdString();
    EXPECT_TRUE(zoomed.filter(QRegularExpression("[eE][-+]?\\d")).isEmpty()) << zoomed.join(" | ").toStdString();
    m_pView->makeCurrent();
}

TEST_F(PlotWindowMainWindowTest, AFaceLineMovedToAnotherKTakesTheNameOfItsIndicesUnlessTheUserNamedIt)
{
    CScatter2DWidget *widget = OpenCustom2DOfFaceLine("Block 2");
    if (!widget)
        return;
    ASSERT_EQ(m_pChart->DataSourceCount(), 1);
    CDataFilter *line = CDataFilterManager::Instance()->FindDataFilter(m_pChart->DataSourceFilterId(0));
    ASSERT_NE(line, nullptr);
    CAnalyzeItemPropertyDock *dock = m_pAnalysis->PropertyDock();
    QTableWidget *sources = dock->DataSourceTable();
    auto shownName = [&] {
        QCoreApplication::processEvents();
        const QTableWidgetItem *cell = sources->item(0, 2);
        return cell ? cell->text() : QString();
    };
    auto legendName = [&] {
        const QtCharts::QScatterSeries *series = widget->Chart()->MainSeries(0);
        return series ? series->name() : QString();
    };
    EXPECT_EQ(line->DisplayName(), "Block 2 Kmin");
    EXPECT_EQ(shownName(), "Block 2 Kmin");
    EXPECT_EQ(legendName(), "Block 2 Kmin");

    // "K Value" typed in the dock: the line, its row and the legend go by the new indices.
    auto typeK = [&](const QString &value) {
        CCustomDataWidget *editor = dock->Editor(CAnalyzeItemPropertyDock::FilterPack, "KValue");
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(editor->SpinBoxes().isEmpty());
        QSpinBox *spin = editor->SpinBoxes().first();
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, value);
        QTest::keyClick(spin, Qt::Key_Return);
    };
    typeK("6");
    EXPECT_EQ(line->GetPropertyInt("KValue", -1), 6);
    const QString moved = line->DisplayName();
    EXPECT_EQ(moved, "Block 2 I=2 K=6");
    EXPECT_EQ(shownName(), moved);
    EXPECT_EQ(legendName(), moved);
    EXPECT_EQ(m_pChart->DataSourceAt(0).GetPropertyString("Name", ""), moved);

    // Moved from the work table's dock, the chart's legend follows too.
    CAnalyzeItem *table = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_pChart->LinkedItemId());
    ASSERT_NE(table, nullptr);
    emit m_pAnalysis->DataDock()->Tree()->itemActivated(m_pAnalysis->DataDock()->NodeOf(table->GetId()), 0);
    ASSERT_EQ(dock->ShownItemId(), table->GetId());
    typeK("5");
    EXPECT_EQ(line->DisplayName(), "Block 2 I=2 K=5");
    EXPECT_EQ(shownName(), "Block 2 I=2 K=5");
    EXPECT_EQ(legendName(), "Block 2 I=2 K=5");
    emit m_pAnalysis->DataDock()->Tree()->itemActivated(m_pAnalysis->DataDock()->NodeOf(m_pChart->GetId()), 0);

    // A name the user typed in the row stays when K moves again.
    QTableWidgetItem *cell = sources->item(0, 2);
    ASSERT_NE(cell, nullptr);
    cell->setText("Upper wall");
    EXPECT_EQ(line->DisplayName(), "Upper wall");
    typeK("3");
    EXPECT_EQ(line->GetPropertyInt("KValue", -1), 3);
    EXPECT_EQ(line->DisplayName(), "Upper wall");
    EXPECT_EQ(legendName(), "Upper wall");
    m_pView->makeCurrent();
}

// In a narrow plot the axes take fewer ticks instead of cutting their
// labels: every label is drawn whole, as a number.
TEST_F(PlotWindowMainWindowTest, ANarrowPlotShowsFewerTicksWithTheirWholeNumbers)
{
    CScatter2DWidget *widget = OpenCustom2DOfFaceLine("Block 1");
    if (!widget)
        return;
    CScatter2DChart *chart = widget->Chart();
    CMdiSubWindow *subWindow = m_pAnalysis->SubWindowOf(m_pChart->GetId());
    ASSERT_NE(subWindow, nullptr);
    subWindow->showNormal();
    for (const int width : {500, 350, 300}) {
        SCOPED_TRACE(width);
        subWindow->resize(width, width);
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        const QStringList drawn = DrawnChartTexts(*chart);
        for (CTickAxis *axis : {chart->AxisX(), chart->AxisY()}) {
            const QStringList labels = axis->TickLabels();
            EXPECT_GE(labels.size(), 2) << labels.join(" ").toStdString();
            for (QString label : labels) {
                label.remove(QChar(0x200B));
                bool number = false;
                label.toDouble(&number);
                EXPECT_TRUE(number) << label.toStdString();
                EXPECT_TRUE(drawn.contains(label)) << label.toStdString() << " in " << drawn.join(" | ").toStdString();
            }
        }
    }
    m_pView->makeCurrent();
}

// Once the simulation its data came from closes, the plot shows neither the
// title nor the axes of that data, only the plain title of an empty plot.
TEST_F(PlotWindowMainWindowTest, APlotWhoseSimulationClosedShowsNoOldTitleOrAxes)
{
    CScatter2DWidget *widget = OpenCustom2DOfFaceLine("Block 1");
    if (!widget)
        return;
    CScatter2DChart *chart = widget->Chart();
    ASSERT_EQ(chart->title(), "R vs. X");

    CScriptedPromptService prompts;
    prompts.Answer(1); // Close
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    emit tabs->tabCloseRequested(tabs->currentIndex());
    for (int k = 0; k < 5; ++k)
        QCoreApplication::processEvents();
    ASSERT_EQ(CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId), nullptr);
    ASSERT_EQ(m_pChart->DataSourceCount(), 0);
    EXPECT_EQ(chart->title(), "Y vs. X");
    EXPECT_FALSE(chart->AxisX()->isVisible());
    EXPECT_FALSE(chart->AxisY()->isVisible());
    const QStringList drawn = DrawnChartTexts(*chart);
    for (const char *old : {"R vs. X", "R", "X"})
        EXPECT_FALSE(drawn.contains(old)) << old << " in " << drawn.join(" | ").toStdString();
    m_pView->makeCurrent();
}

// "Properties" of a plot's face line, in the dock's default width and laid
// narrow: every caption and every text field of the chart's and the line's
// rows shows its whole text; laid narrow, what is cut ends in "…" or is
// told whole in the tool tip.
TEST_F(PlotWindowMainWindowTest, ThePlotsPropertiesShowEveryCaptionAndTextWholeOrCutWithTheWholeAsATip)
{
    CScatter2DWidget *widget = OpenCustom2DOfFaceLine("Block 1");
    if (!widget)
        return;
    CAnalyzeItemPropertyDock *dock = m_pAnalysis->PropertyDock();
    ASSERT_TRUE(dock->isVisible());
    QTableWidget *sources = dock->DataSourceTable();
    ASSERT_GE(sources->rowCount(), 1);
    const QRect sourceRow = sources->visualItemRect(sources->item(0, 2));
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, Qt::NoModifier, sourceRow.center());
    ASSERT_EQ(dock->CurrentDataSourceIndex(), 0);
    const int defaultWidth = dock->width();

    // Whether the field shows its text from the first character to the last.
    auto wholeIn = [](QLineEdit &field) {
        const int middle = field.height() / 2;
        return field.cursorPositionAt(QPoint(3, middle)) == 0
               && field.cursorPositionAt(QPoint(field.width() - 4, middle)) == field.text().size();
    };
    for (const int width : {defaultWidth, 170}) {
        SCOPED_TRACE(width);
        m_pAnalysis->resizeDocks({dock}, {width}, Qt::Horizontal);
        for (const int tab : {0, 1}) {
            dock->TabWidget()->setCurrentIndex(tab);
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
            QTreeWidget *tree = tab == 0 ? dock->DataTree() : dock->ItemTree();
            QStringList seen;
            for (CCustomDataWidget *editor : tree->findChildren<CCustomDataWidget *>()) {
                CElidedLabel *caption = editor->Caption();
                if (!editor->isVisible() || !caption)
                    continue;
                SCOPED_TRACE(caption->text().toStdString());
                seen.append(caption->text());
                caption->grab();
                if (width == defaultWidth) {
                    EXPECT_FALSE(caption->IsElided());
                }
                EXPECT_EQ(caption->toolTip(), caption->IsElided() ? PlainToolTip(caption->text()) : QString());
                for (QLineEdit *field : editor->LineEdits()) {
                    if (field->text().isEmpty())
                        continue;
                    SCOPED_TRACE(field->text().toStdString());
                    // Cut, it shows its start.
                    if (width == defaultWidth) {
                        EXPECT_TRUE(wholeIn(*field));
                    } else if (!wholeIn(*field)) {
                        EXPECT_EQ(field->cursorPositionAt(QPoint(3, field->height() / 2)), 0);
                    }
                    EXPECT_EQ(field->toolTip(), PlainToolTip(field->text()));
                }
            }
            if (tab == 0) {
                EXPECT_TRUE(seen.contains("Type"));
                EXPECT_TRUE(seen.contains("Remaining Samples"));
            } else {
                EXPECT_TRUE(seen.contains("Normalize Values"));
            }
        }
        if (width != defaultWidth) {
            EXPECT_LT(dock->width(), defaultWidth);
        }
    }
    m_pView->makeCurrent();
}

// A plot whose intersecting planes came from two simulations, added through
// "Add Data", is left without data once both have closed: the headline and
// the chart read as an empty plot's, without the old axes, and while it had
// data both named it in one form.
TEST_F(PlotWindowMainWindowTest, APlotOfPlanesOfTwoClosedSimulationsReadsAsAnEmptyPlot)
{
    CScatter2DWidget *widget = OpenCustom2D();
    ASSERT_NE(widget, nullptr);
    CScatter2DChart *chart = widget->Chart();
    CAnalyzeItem::SetCoordinateChooser([](const CDataFilter *filter, bool bothAxes, const QString &title,
                                          qint64 itemId, const QVector<qint64> &preset) {
        return CDataSourceDialog::Choose(filter->FilterId, bothAxes, title, itemId, preset);
    });
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        if (n == 1) {
            CScriptedPromptService prompts;
            ASSERT_TRUE(m_Scene.AnalyzeBlocks(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {0, 1}));
            ASSERT_NE(CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId), m_pSimulation);
        }
        CScriptedPromptService prompts;
        prompts.Answer(1); // "Intersecting Plane"
        const TModalDialogDriver<CDataSourceDialog> choose([](CDataSourceDialog *dialog) {
            EXPECT_TRUE(PickTreeRow(dialog->DataTree(), "Z"));
            EXPECT_TRUE(PickTreeRow(dialog->DataTreeY(), "R"));
            dialog->findChild<QPushButton *>("m_pOKB")->click();
        });
        m_pAnalysis->PropertyDock()->AddDataButton()->click();
        ASSERT_TRUE(choose.Driven());
        ASSERT_EQ(m_pChart->DataSourceCount(), n + 1);
        EXPECT_EQ(chart->title(), "R vs. Z");
        EXPECT_EQ(m_pChart->DisplayName(), QString("Plot: R vs. Z [%1 Items]").arg(n + 1));
    }

    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    for (int n = 0; n < 2; ++n) {
        CScriptedPromptService prompts;
        prompts.Answer(1); // Close
        emit tabs->tabCloseRequested(tabs->currentIndex());
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    }
    ASSERT_EQ(CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId), nullptr);
    EXPECT_EQ(m_pChart->DataSourceCount(), 0);
    EXPECT_EQ(m_pChart->DisplayName(), "Plot: No Data [0 Items]");
    EXPECT_EQ(chart->title(), "Y vs. X");
    EXPECT_FALSE(chart->AxisX()->isVisible());
    EXPECT_FALSE(chart->AxisY()->isVisible());
    const QStringList drawn = DrawnChartTexts(*chart);
    for (const char *old : {"R vs. Z", "R", "Z"})
        EXPECT_FALSE(drawn.contains(old)) << old << " in " << drawn.join(" | ").toStdString();
    m_pView->makeCurrent();
}
