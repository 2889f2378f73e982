/*
 * Takes one test simulation through opening, repair, picking and renaming, where each stage works
 * on what the one before left. Opening yields the view and simulation ids; these tie the added
 * items to the issues dialog, their selectables to the check list and the simulation to its tab.
 * The stages meet in process-wide state: the module registry, the simulation and selectable
 * managers and the settings path. The module therefore has to be registered before the window is
 * made, and the end of the test puts the shared state back. Answers to prompts are queued before
 * the click that asks for them.
 */
#include "gui/dialogs/CCheckList.h"
#include "gui/dialogs/CIssuesDialog.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "core/items/ISelectable.h"
#include "selection/CSelectableManager.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QCommandLinkButton>
#include <QDataStream>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A simulation opened in the main window from its file: its items' missing
// grid file is settled through the issues dialog with a grid file written
// here, its zones are picked in the check list from the active view's
// registered selectables, and its tab renames it.
// The test module in the process's registry while it lives.
struct SRegisteredTestModule
{
    // Registration is tied to an object's life, so the module is also taken out when an ASSERT
    // returns from the test early.
    SRegisteredTestModule() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    ~SRegisteredTestModule() { UnregisterModules(GetModuleRegistry()); }
};

TEST(WidgetsDialogsEndToEndTest, AnOpenedSimulationIsRepairedPickedAndRenamed)
{
    // Declared first and so destroyed last, after the window and the dialogs that use the module.
    const SRegisteredTestModule registered;
    auto *module = static_cast<CTestModule *>(FindModuleByName(GetModuleRegistry(), "TestModule"));
    ASSERT_NE(module, nullptr);
    module->m_bCanOpen = true;
    module->m_CategoryNames = {{TestModule::kBlockCategory, "Zones"}};
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // Set before the window is made, so that the settings it reads and writes are those of the
    // temporary directory and not the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.filePath("settings"));

    auto window = std::make_unique<CMainWindow>();
    const QString simulationFile = directory.filePath("wing.morva");
    {
        // The inner scope closes the file, and so writes out its buffer, before the window opens
        // it.
        QFile file(simulationFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        // The name is streamed as a QString on purpose: QDataStream writes a plain char string in
        // another form, which would not read back as a QString.
        stream << QStringLiteral("TestModule") << 1.0 << 1.0;
    }
    window->SlotOpenSimulation(simulationFile);
    const qint64 viewId = window->GetActiveViewId();
    const qint64 simulationId = window->GetSimulationIdOfView(viewId);
    ASSERT_NE(simulationId, -1);
    auto *simulation = static_cast<CTestSimulation *>(CSimulationManager::Instance()->FindSimulation(simulationId));
    ASSERT_NE(simulation, nullptr);

    CPlot3DTestDir files;
    const QString missing = files.Path("gone.xyz");
    QVector<qint64> itemIds;
    // Three items that name the same missing file but different blocks in it, 0 to 2. One chosen
    // file must therefore settle all three, each with its own block.
    for (int i = 0; i < 3; ++i) {
        CItem *item = simulation->Add(TestModule::kBlockType);
        item->SetName(QStringLiteral("zone %1").arg(i + 1), 0);
        item->SetGridType(1);
        item->SetString("Grid.AbsoluteFileName", missing, QString());
        item->SetInt("Grid.FileIndex", i, -1);
        item->SetGridStatus(0);
        // Registers the item's selectables in the view; the check list further down is filled from
        // them.
        item->CreateSelectables(viewId);
        itemIds.append(item->GetId());
    }

    // The three blocks differ in size, so that an item given the wrong block shows in its
    // dimensions.
    const CPlot3DWriter::SOptions options;
    const QString grid = files.Write("wing.xyz", options,
                                     CPlot3DWriter::MakeBlocks({{2, 3, 4}, {5, 6, 7}, {3, 3, 3}}, options));
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{grid});
        CIssuesDialog issues;
        issues.SetSimulation(simulationId);
        EXPECT_EQ(issues.windowTitle(), "Grid Not Found");
        // The dialog closes itself as accepted once the chosen file has left no issue open. The
        // prompt kinds below show that the user was asked for a file once, not once for each item.
        issues.findChild<QCommandLinkButton *>("m_pBrowseB")->click();
        EXPECT_EQ(issues.result(), QDialog::Accepted);
        EXPECT_TRUE(issues.GetIssueFiles(-1).isEmpty());
        EXPECT_EQ(prompts.Kinds(), QStringList{"open"});
    }
    const IVector3D expected[] = {{2, 3, 4}, {5, 6, 7}, {3, 3, 3}};
    for (int i = 0; i < 3; ++i) {
        // Looked up again by id, to check what the simulation now holds.
        const CItem *item = simulation->FindItem(itemIds[i], -1);
        EXPECT_EQ(item->GetString("Grid.AbsoluteFileName", QString()), grid);
        EXPECT_EQ(item->GetDimensions(), expected[i]);
    }

    const QVector<ISelectable *> zones =
        CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulationId, TestModule::kBlockCategory, false);
    // Asserted because the picks below index the zones up to 2.
    ASSERT_EQ(zones.size(), 3);
    {
        CCheckList pick;
        // The second zone is passed as already picked, hence "1 / 3" in the heading. Checking the
        // third adds to that pick, and the result holds both in list order.
        pick.FillWithSimulationSelectables(true, simulationId, viewId, "Select zones", {TestModule::kBlockCategory},
                                           {zones[1]->GetSerial()}, {});
        ASSERT_EQ(pick.GetCategoryItems().size(), 1);
        EXPECT_EQ(pick.GetCategoryItems().at(0)->text(0), "Zones (1 / 3)");
        pick.GetEntryItems().at(2)->setCheckState(0, Qt::Checked);
        pick.findChild<QPushButton *>("m_pOKB")->click();
        EXPECT_EQ(pick.GetResult(), (QVector<qint64>{zones[1]->GetSerial(), zones[2]->GetSerial()}));
    }

    // A tab widget of the test's own, apart from the window's. The id list runs parallel to the
    // tabs, so its first id belongs to tab 0.
    CTabWidget tabs;
    tabs.addTab(new QWidget, simulation->GetName());
    tabs.GetTabBar()->m_SimulationIds = {simulationId};
    // The new name reaches the tab through the manager's signal. With the tabs as context object
    // the connection ends when they are destroyed, before the references the lambda holds could be
    // used again.
    QObject::connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationNameChanged, &tabs,
                     [&](qint64 id) { tabs.GetTabBar()->SetSimulationTabText(id, simulation->GetName()); });
    // Shown before the double click, which needs the laid out rectangle of the tab as its target.
    tabs.show();
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringLiteral("Wing in cruise"));
        QTest::mouseDClick(tabs.GetTabBar(), Qt::LeftButton, Qt::NoModifier, tabs.GetTabBar()->tabRect(0).center());
        EXPECT_EQ(prompts.Titles(), QStringList{"Rename Simulation"});
    }
    EXPECT_EQ(simulation->GetName(), "Wing in cruise");
    EXPECT_EQ(tabs.tabText(0), "Wing in cruise");

    // The window goes first, while the simulation it shows still exists.
    window.reset();
    ResetSimulationManager();
    module->m_CategoryNames.clear();
    // The path is set for the whole process, and the directory it pointed to is deleted at the end
    // of this test, so later settings must not go there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
