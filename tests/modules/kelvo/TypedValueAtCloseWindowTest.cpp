// A valid value typed into the Kelvo solver dock's Mach and left without Tab
// or Return, in the real main window: the tab's ✕, the pane's close and
// File > Exit store it first, so that the close asks about the unsaved
// simulation; answered No, the simulation stays with the value, which
// Edit > Undo takes back in one step; answered Yes, the close goes without a
// word of the value.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "view/panes/COglViewer.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace
{
enum class EClose { Tab, Pane, Exit };

class TypedValueAtCloseWindowTest : public CModuleWindowFixture, public ::testing::WithParamInterface<EClose>
{
protected:
    // The solver dock's Mach with the text typed into it, nothing after.
    QLineEdit *TypeMachWithoutFinishing(const QString &text)
    {
        QAction *solver = ShownMenuAction("Solver...");
        if (!solver)
            return nullptr;
        solver->trigger();
        QCoreApplication::processEvents();
        CKelvoSolverDataDock *dock = nullptr;
        for (CKelvoSolverDataDock *shown : m_Window->findChildren<CKelvoSolverDataDock *>()) {
            if (shown->isVisible())
                dock = shown;
        }
        auto *mach = dock ? dock->findChild<QLineEdit *>("m_pMachE") : nullptr;
        if (!mach)
            return nullptr;
        mach->setFocus();
        mach->selectAll();
        QTest::keyClick(mach, Qt::Key_Delete);
        QTest::keyClicks(mach, text);
        QCoreApplication::processEvents();
        return mach;
    }

    bool Close(EClose how, qint64 simulationId, COglViewer *pane)
    {
        return how == EClose::Tab ? CloseTab(simulationId) : ClosePaneOrExit(pane);
    }
};

TEST_P(TypedValueAtCloseWindowTest, ACloseStoresTheTypedValueBeforeItAsks)
{
    const EClose how = GetParam();
    COglViewer *pane = nullptr;
    if (how == EClose::Pane) {
        pane = SplitOffEmptyPaneBeside();
        ASSERT_NE(pane, nullptr);
    }
    ISimulation *simulation = NewSimulation("Kelvo");
    ASSERT_NE(simulation, nullptr);
    const qint64 simulationId = simulation->GetSimulationId();
    QLineEdit *mach = TypeMachWithoutFinishing("0.91");
    ASSERT_NE(mach, nullptr);
    const QString shown = "0.4";
    {
        CScriptedPromptService refusing;
        refusing.Answer(int(QMessageBox::No));
        ASSERT_TRUE(Close(how, simulationId, pane));
        EXPECT_EQ(refusing.Titles(), QStringList{"Close Simulation"});
        EXPECT_TRUE(refusing.Warnings().isEmpty()) << refusing.Warnings().join("\n").toStdString();
    }
    ASSERT_NE(CSimulationManager::Instance()->FindSimulation(simulationId), nullptr);
    EXPECT_TRUE(m_Window->isVisible());
    EXPECT_EQ(mach->text(), "0.91");
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Undo"}));
    EXPECT_EQ(mach->text(), shown);
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Redo"}));
    EXPECT_EQ(mach->text(), "0.91");

    CScriptedPromptService prompts;
    prompts.AnswerYesWithoutDisplayFile();
    ASSERT_TRUE(Close(how, simulationId, pane));
    EXPECT_TRUE(prompts.Warnings().isEmpty()) << prompts.Warnings().join("\n").toStdString();
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId) != nullptr, how == EClose::Exit);
    if (how == EClose::Exit)
        ExpectExitedWindowGoesSilently();
}

std::string CloseName(const ::testing::TestParamInfo<EClose> &info)
{
    const char *const names[] = {"TabClose", "PaneClose", "Exit"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Closes, TypedValueAtCloseWindowTest,
                         ::testing::Values(EClose::Tab, EClose::Pane, EClose::Exit), CloseName);

} // namespace
