// The real window analyses a PLOT3D block; an item-panel drag record of its
// K = 1 face, dropped on a custom table, becomes a coordinate line whose
// samples the table reads and whose point cloud the pane draws; the saved
// analysis state brings the line and the table back; closing the window
// empties the analysis.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/framework/CAnalyzeItemManager.h"
#include "analysis/framework/CDataFilterManager.h"
#include "analysis/sampling/CCoordinateLineDataFilter.h"
#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "modules/ModuleTable.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDataStream>
#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace
{
const IVector3D kDims = IVector3D::Set(5, 4, 3);

class CoordinateLineMainWindowTest : public CGLViewFixture
{
protected:
    void TearDown() override
    {
        m_Window.reset();
        ResetAnalysis();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    // Nodes at (i², j, k) and the density i + 10 j + 100 k (1-based).
    static SPlot3DTestBlock Block(CPlot3DWriter::Kind_e kind)
    {
        SPlot3DTestBlock block;
        block.dims = kDims;
        block.arrays.assign(kind == CPlot3DWriter::KindGrid ? 3 : 5, {});
        for (qint64 k = 1; k <= kDims.k; ++k)
            for (qint64 j = 1; j <= kDims.j; ++j)
                for (qint64 i = 1; i <= kDims.i; ++i) {
                    if (kind == CPlot3DWriter::KindGrid) {
                        block.arrays[0].push_back(double(i * i));
                        block.arrays[1].push_back(double(j));
                        block.arrays[2].push_back(double(k));
                        continue;
                    }
                    block.arrays[0].push_back(double(i + 10 * j + 100 * k));
                    for (int a = 1; a < 5; ++a)
                        block.arrays[a].push_back(1.0);
                }
        return block;
    }

    static int CountScenePixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    }

    // Opens the grid and q file through "Analyze..." -> "PLOT3D".
    void Analyze(const QString &grid, const QString &q)
    {
        QAction *entry = nullptr;
        for (QToolButton *button : m_Window->findChildren<QToolButton *>())
            if (button->text() == "Analyze...")
                for (QAction *action : button->actions())
                    if (action->text() == "PLOT3D")
                        entry = action;
        ASSERT_NE(entry, nullptr);
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{grid});
        prompts.Answer(QVariantMap{{"rows", QVariantList{0}}});
        prompts.Answer(QStringList{q});
        bool driven = false;
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            driver.stop();
            driven = true;
            for (CPlot3DRowWidget *row : dialog->GetRowWidgets())
                if (row->GetRowId() == QPoint(0, -1))
                    QTest::mouseClick(row->GetButton(0), Qt::LeftButton);
            for (CPlot3DRowWidget *row : dialog->GetRowWidgets())
                if (row->GetRowId() == QPoint(1, 1))
                    QTest::mouseClick(row->GetButton(1), Qt::LeftButton);
            QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        driver.start();
        entry->trigger();
        driver.stop();
        ASSERT_TRUE(driven);
    }

    // An item panel's drag record of one selectable. (The panel lists the
    // selectables of the modules of the process-wide registry, which holds
    // the test module here, so the record is written as the panel writes it.)
    static std::unique_ptr<QMimeData> DragOf(const ISelectable *selectable)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint64(-1) << selectable->GetViewId() << selectable->GetSimulationId()
            << QVector<qint64>{selectable->GetItemId()} << QVector<qint64>{selectable->GetMask()}
            << QVector<qint64>{selectable->GetSerial()};
        auto data = std::make_unique<QMimeData>();
        data->setData(SSelectableDragRecord::kMimeType, bytes);
        return data;
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(CoordinateLineMainWindowTest, ADroppedBlockFaceSamplesItsLineShowsItAndComesBackFromTheSavedState)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString grid = root.filePath("block.x");
    const QString q = root.filePath("block.q");
    CPlot3DWriter::SOptions gridOptions;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(grid, gridOptions, {Block(CPlot3DWriter::KindGrid)}));
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(q, qOptions, {Block(CPlot3DWriter::KindQ)}));

    m_Registry = std::make_unique<CModuleRegistry>();
    RegisterModules(*m_Registry, ModuleTable());
    m_Window = std::make_unique<CMainWindow>(m_Registry.get());
    m_Window->resize(900, 700);
    m_Window->show();
    auto *pane = m_Window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    Analyze(grid, q);
    if (HasFatalFailure())
        return;

    const qint64 viewId = view->m_nViewId;
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(viewId);
    ASSERT_NE(simulation, nullptr);
    const qint64 simulationId = simulation->GetSimulationId();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    CSelectableManager *selectables = CSelectableManager::Instance();
    QVector<ISelectable *> faces = selectables->GetItemSelectables(viewId, simulationId, blocks[0]->GetId(), 8);
    const CSurfaceSelectable *bottom = nullptr;
    for (ISelectable *face : faces) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(face);
        if (surface && surface->GetConstDirection() == 2 && surface->GetConstIndex(2) == 1)
            bottom = surface;
    }
    ASSERT_NE(bottom, nullptr);
    const std::unique_ptr<QMimeData> drag = DragOf(bottom);

    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    CDataFilterManager *filters = CDataFilterManager::Instance();
    CAnalyzeItem *table = items->CreateAnalyzeItem(0);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->CanDropMimeData(drag.get()));
    table->DropMimeData(drag.get());
    ASSERT_EQ(table->DataSourceCount(), 1);
    auto *line = dynamic_cast<CCoordinateLineDataFilter *>(filters->FindDataFilter(table->DataSourceFilterId(0)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPropertyInt("LineDirection", -1), 0);
    EXPECT_EQ(line->GetPropertyInt("JValue", -1), 2);
    EXPECT_EQ(table->DataSourceAt(0).ColumnData.value(0).value(0), -2);
    const qint64 density = CVariableManager::Instance()->FindByName(simulationId, "R", 1);
    EXPECT_EQ(line->AllColumnValues(-2, true), (QVector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(line->AllColumnValues(-18, true), (QVector<double>{0, 3, 8, 15, 24}));
    EXPECT_EQ(line->AllColumnValues(density, true), (QVector<double>{121, 122, 123, 124, 125}));

    // With the block's faces hidden only the samples' point cloud is drawn.
    for (ISelectable *face : faces)
        face->SetVisible(false, false);
    auto render = [&] {
        CWidgetManager::Instance()->UpdateViews(viewId, true, false);
        QCoreApplication::processEvents();
        return CountScenePixels(view->grabFramebuffer());
    };
    EXPECT_EQ(render(), 0);
    line->SetPropertyBool("IsVisible", true);
    ASSERT_NE(line->PointCloudSerial(), -1);
    EXPECT_TRUE(WaitUntil([&] { return render() > 0; }));

    // The saved analysis state puts the line and the table back as they were.
    const QByteArray filterState = filters->SaveState();
    const QByteArray itemState = items->SaveState();
    line->SetPropertyInt("JValue", 3);
    table->SetName("Changed");
    ASSERT_TRUE(filters->RestoreState(filterState, {viewId}, {viewId}, 1.7));
    ASSERT_TRUE(items->RestoreState(itemState, 1.7));
    EXPECT_EQ(filters->DataFilters(), QVector<CDataFilter *>{line});
    EXPECT_EQ(items->AnalyzeItems(), QVector<CAnalyzeItem *>{table});
    EXPECT_EQ(line->GetPropertyInt("JValue", -1), 2);
    EXPECT_EQ(line->UseCount, 1);
    EXPECT_EQ(table->DataSourceFilterId(0), line->FilterId);
    EXPECT_EQ(table->DisplayName(), "Table: I [1 Items]");
    EXPECT_EQ(line->AllColumnValues(density, true), (QVector<double>{121, 122, 123, 124, 125}));

    // Closing keeps the display file as it is; the window goes with the
    // simulations.
    CScriptedPromptService closing;
    closing.Answer(int(QMessageBox::No));
    view->makeCurrent();
    m_Window->close();
    EXPECT_EQ(closing.Titles(), QStringList{"Close Simulation"});
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(items->AnalyzeItems().isEmpty());
    EXPECT_TRUE(filters->DataFilters().isEmpty());
}
