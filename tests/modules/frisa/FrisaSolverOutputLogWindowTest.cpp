// The solver dock's "Log" and "Output" pages in the real main window: a log
// file "wall" written every time step with ITIME over all zones, and an
// imported zone dragged from "Simulations' Items" onto the "Scope" tab of
// "global_n" as its wall boundary, both reach the exported input file; Delete
// on that scope row takes the zone's line out and Edit > Undo brings it back.
#include "support/modules/frisa/CFrisaWingWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/docks/IMimeDataHandler.h"
#include "modules/frisa/dialogs/COutputDataTypeDialog.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

namespace
{
class FrisaSolverOutputLogWindowTest : public CFrisaWingWindowFixture
{
protected:
    template <typename Widget> Widget *Child(const char *name) const
    {
        Widget *widget = m_pDock->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void OpenPage(const char *page)
    {
        auto *pages = Child<QToolBox>("m_pToolBox");
        pages->setCurrentWidget(Child<QWidget>(page));
        QCoreApplication::processEvents();
    }

    void ClickButton(const char *button) { QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton); }

    // A click on the row's first cell, as a user selects the row.
    void ClickRow(CTableWidget *table, int row)
    {
        QTableWidgetItem *item = table->item(row, 0);
        ASSERT_NE(item, nullptr);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
    }

    // A double click on the name opens its editor; the name typed, then Return.
    void RenameRow(CTableWidget *table, int row, const QString &name)
    {
        QTableWidgetItem *item = table->item(row, 0);
        ASSERT_NE(item, nullptr);
        const QPoint centre = table->visualItemRect(item).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        auto *editor = table->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QStringList Rows(const CTableWidget *table) const
    {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
            rows.append(cells.join(" | "));
        }
        return rows;
    }

    CSolverDataDock *m_pDock = nullptr;
};

TEST_F(FrisaSolverOutputLogWindowTest, ALogFileAndADroppedWallScopeReachTheInputFileUntilDeletedAndUndone)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);

    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Simulation", "Solver..."})));
    m_pDock = m_Window->findChild<CSolverDataDock *>();
    ASSERT_NE(m_pDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return m_pDock->isVisible(); }));

    // "Log": a new file named "wall", every time step, ITIME over all zones.
    OpenPage("m_pLog");
    auto *logs = Child<CTableWidget>("m_pLogFileTable");
    ASSERT_EQ(Rows(logs), (QStringList{"global"}));
    ClickButton("m_pAddLogFileB");
    ASSERT_EQ(logs->rowCount(), 2);
    RenameRow(logs, 1, "wall");
    EXPECT_EQ(Rows(logs), (QStringList{"global", "wall"}));
    ClickRow(logs, 1);
    Child<QTabWidget>("m_pLogTabWidget")->setCurrentIndex(0);
    ClickButton("m_pLogWriteEveryStepCB");
    Child<QTabWidget>("m_pLogTabWidget")->setCurrentIndex(1);
    {
        CScriptedPromptService prompts;
        prompts.Answer(1);
        prompts.Answer(int(FrisaLogParameterKeywords(2).indexOf("ITIME")));
        ClickButton("m_pAddGlobalLogScopeB");
        EXPECT_EQ(prompts.Titles(), (QStringList{"", "Choose desired log parameters"}));
        ASSERT_FALSE(prompts.Prompts().isEmpty());
        EXPECT_EQ(prompts.Prompts().first().options.value(1), "All Zones");
    }
    EXPECT_EQ(Rows(Child<CTableWidget>("m_pLogParameterTable")), (QStringList{"ITIME | all.zones"}));

    // "Output": the first zone dragged onto the scope tab of "global_n".
    OpenPage("m_pOutput");
    auto *outputs = Child<CTableWidget>("m_pOutputFilesTable");
    ASSERT_EQ(Rows(outputs), (QStringList{"global_c", "global_n"}));
    ClickRow(outputs, 1);
    Child<QTabWidget>("m_pOutputTabWidget")->setCurrentIndex(2);
    auto *scopes = Child<CTableWidget>("m_pOutputScopeTable");
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {zones[0]->GetMainSelectable(m_nViewId)}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(scopes->m_pDropHandler, nullptr);
    TModalDialogDriver<COutputDataTypeDialog> typeDialog([](COutputDataTypeDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton *>("m_pBCCB"), Qt::LeftButton);
        auto *types = dialog->findChild<QComboBox *>("m_pBCTypeCB");
        types->setCurrentIndex(types->findText("Wall"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
    });
    scopes->m_pDropHandler->DropMimeData(scopes->m_nId, drag.get());
    EXPECT_TRUE(typeDialog.Driven());
    const QString zoneName = zones[0]->GetDisplayName();
    EXPECT_EQ(Rows(scopes), (QStringList{"global | Entire Grid", zoneName + " | Wall"}));
    ExpectGeometry("scoped", "solver_output_log_geometry");

    // Delete on the zone's scope row, then Edit > Undo.
    ClickRow(scopes, 1);
    scopes->setFocus();
    QTest::keyClick(scopes, Qt::Key_Delete);
    EXPECT_EQ(Rows(scopes), (QStringList{"global | Entire Grid"}));
    ExpectGeometry("deleted", "solver_output_log_deleted_geometry");
    ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Undo")));
    QCoreApplication::processEvents();
    ClickRow(outputs, 1);
    EXPECT_EQ(Rows(scopes), (QStringList{"global | Entire Grid", zoneName + " | Wall"}));
    ExpectGeometry("undone", "solver_output_log_geometry");
}
} // namespace
