/*
 * Checks that the display extension dialog writes each choice to the simulation manager at once,
 * without an OK step, and reads it back when opened again. The fixture opens a test simulation in
 * one view and registers a recording main window, so a test can count redraws as well as read the
 * stored vector and the number of transforms. Tests act on the dialog's widgets directly and
 * compare the manager's state after each action.
 */
#include "gui/dialogs/CDisplayExtensionDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/widgets/CLineEdit.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CRecordingMainWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kView = 4;

class CDisplayExtensionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulation must be open before a dialog loads its state. The window is registered so
        // that its record of calls can show the redraws.
        m_nSimulation = OpenTestSimulation(kView);
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
    }
    // The manager is a singleton, so without the reset its state would carry over into the next
    // test.
    void TearDown() override { ResetSimulationManager(); }

    CSimulationManager &Manager() const { return *CSimulationManager::Instance(); }
    // x is the kind of extension (0 none, 1 mirror, 2 rotate), y the index of the plane or axis,
    // and z the mirror offset or the number of copies.
    DVector3D Stored() const { return Manager().GetDisplayExtension(kView, m_nSimulation); }
    int Transforms() const { return Manager().GetTransforms(kView, m_nSimulation).size(); }
    // The space after the number keeps view 4 from also matching a call for view 40.
    int Redraws() const { return m_Window.m_Calls.filter(QString("UpdateViews %1 ").arg(kView)).size(); }

    qint64 m_nSimulation = -1;
    CRecordingMainWindow m_Window;
};

bool Same(const DVector3D &a, const DVector3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST_F(CDisplayExtensionDialogTest, OpensOnNoneAndAppliesEachChoiceAtOnce)
{
    CDisplayExtensionDialog dialog;
    dialog.LoadState(kView, m_nSimulation);
    EXPECT_EQ(dialog.windowTitle(), "Simulation Display Extension");
    EXPECT_EQ(dialog.m_pExtensionCB->currentText(), "None");
    EXPECT_TRUE(dialog.m_pStackWidget->isHidden());
    EXPECT_EQ(dialog.m_pMirrorPlaneCB->currentText(), "X Plane");
    EXPECT_EQ(dialog.m_pMirrorPlaneE->text(), "0");
    EXPECT_EQ(dialog.m_pAxisCB->currentText(), "X");
    EXPECT_EQ(dialog.m_pAxisE->value(), 2);
    EXPECT_EQ(Redraws(), 0);

    // The steps build on each other, so their order matters. Clearing the offset or leaving a lone
    // minus keeps the stored value, and typing "1" and then ".5" stores 1 and then 1.5. Mirror and
    // rotate each remember their own settings: going back to mirror restores {1, 1, 1.5}.
    const struct
    {
        const char *step;
        std::function<void()> act;
        DVector3D stored;
        int transforms;
    } steps[] = {
        {"mirror", [&] { dialog.m_pExtensionCB->setCurrentIndex(1); }, DVector3D{1, 0, 0}, 2},
        {"y plane", [&] { dialog.m_pMirrorPlaneCB->setCurrentIndex(1); }, DVector3D{1, 1, 0}, 2},
        {"cleared", [&] { dialog.m_pMirrorPlaneE->clear(); }, DVector3D{1, 1, 0}, 2},
        {"first key", [&] { QTest::keyClicks(dialog.m_pMirrorPlaneE, "1"); }, DVector3D{1, 1, 1}, 2},
        {"last key", [&] { QTest::keyClicks(dialog.m_pMirrorPlaneE, ".5"); }, DVector3D{1, 1, 1.5}, 2},
        {"lone minus ignored", [&] { dialog.m_pMirrorPlaneE->setText("-"); }, DVector3D{1, 1, 1.5}, 2},
        {"rotate", [&] { dialog.m_pExtensionCB->setCurrentIndex(2); }, DVector3D{2, 0, 2}, 2},
        {"about z", [&] { dialog.m_pAxisCB->setCurrentIndex(2); }, DVector3D{2, 2, 2}, 2},
        {"a thousand copies", [&] { dialog.m_pAxisE->setValue(1000); }, DVector3D{2, 2, 1000}, 1000},
        {"mirror keeps its plane", [&] { dialog.m_pExtensionCB->setCurrentIndex(1); }, DVector3D{1, 1, 1.5},
         2},
        {"none", [&] { dialog.m_pExtensionCB->setCurrentIndex(0); }, DVector3D{0, 0, 0}, 1},
    };
    for (const auto &step : steps) {
        step.act();
        EXPECT_TRUE(Same(Stored(), step.stored))
            << step.step << ": " << Stored().x << " " << Stored().y << " " << Stored().z;
        EXPECT_EQ(Transforms(), step.transforms) << step.step;
    }
    EXPECT_TRUE(dialog.m_pStackWidget->isHidden());
    dialog.m_pCloseB->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CDisplayExtensionDialogTest, ReopensWithTheOffsetAsShownAndLeavesEqualChoicesAlone)
{
    // The offset has more digits than the edit shows: 0.1234567 appears as 0.123457, and the
    // dialog's choice is read from that text.
    Manager().SetDisplayExtension(kView, m_nSimulation, DVector3D{1, 2, 0.1234567});
    const int redraws = Redraws();
    CDisplayExtensionDialog dialog;
    dialog.LoadState(kView, m_nSimulation);
    EXPECT_EQ(dialog.m_pExtensionCB->currentText(), "Mirror");
    EXPECT_EQ(dialog.m_pStackWidget->currentWidget(), dialog.m_pMirrorPage);
    EXPECT_EQ(dialog.m_pMirrorPlaneCB->currentText(), "Z Plane");
    EXPECT_EQ(dialog.m_pMirrorPlaneE->text(), "0.123457");
    EXPECT_EQ(dialog.GetMirrorChoice().z, 0.123457);
    // Loading stores nothing, so nothing is redrawn.
    EXPECT_EQ(Redraws(), redraws);
    // Changing the plane stores the whole choice, so the rounded offset replaces the longer one,
    // with a single redraw.
    dialog.m_pMirrorPlaneCB->setCurrentIndex(0);
    EXPECT_TRUE(Same(Stored(), DVector3D{1, 0, 0.123457}));
    EXPECT_EQ(Redraws(), redraws + 1);
}

TEST_F(CDisplayExtensionDialogTest, ChoosingAnExtensionClearsTheMirrorRecordsButNoneKeepsThem)
{
    SMirrorSettings mirror;
    mirror.mirrorY = true;
    SPeriodicSettings periodic;
    periodic.periodicZ = true;
    periodic.sectorZ = 3;
    const struct
    {
        int choice;
        bool kept;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto &c : cases) {
        // The manager keeps its state between passes, so the extension and both records are set
        // anew before each dialog.
        Manager().SetDisplayExtension(kView, m_nSimulation, DVector3D{});
        Manager().SetMirrorSettings(kView, m_nSimulation, mirror);
        Manager().SetPeriodicSettings(kView, m_nSimulation, periodic);
        CDisplayExtensionDialog dialog;
        dialog.LoadState(kView, m_nSimulation);
        const int redraws = Redraws();
        // For choice 0 the box already stands at None, so nothing changes and nothing is redrawn.
        dialog.m_pExtensionCB->setCurrentIndex(c.choice);
        EXPECT_EQ(Manager().GetMirrorSettings(kView, m_nSimulation) == mirror, c.kept) << c.choice;
        EXPECT_EQ(Manager().GetPeriodicSettings(kView, m_nSimulation) == periodic, c.kept) << c.choice;
        // The kept records give 2 sides of the mirror times 3 sectors, which is 6. A chosen
        // extension replaces them with its own 2 transforms.
        EXPECT_EQ(Transforms(), c.kept ? 6 : 2) << c.choice;
        EXPECT_EQ(Redraws(), redraws + (c.kept ? 0 : 1)) << c.choice;
    }
}
