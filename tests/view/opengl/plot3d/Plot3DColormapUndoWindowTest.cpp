// Undo of the Colormap dialog in the real main window on the two-block wing:
// whichever way it is opened (the tool bar's "Colormap", Display >
// "Colormap Dialog", a double click on a legend), what it changes is one
// step when it is accepted and none when it is cancelled, and no undo takes
// back a change the user did not make. Steps are read from the Edit menu,
// the view from its pixels.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/structured/model/CBlock.h"
#include "selection/selectables/CSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ChooseCommand.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowScene.h"
#include "support/view/ViewInput.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace
{
// What the Edit menu offers.
struct SHistory
{
    int undo;
    int redo;
    bool undoEnabled;
    bool redoEnabled;
};

class Plot3DColormapUndoWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_Root.isValid());
        ASSERT_TRUE(m_Scene.WriteWing(m_Root.path()));
        CScriptedPromptService prompts;
        ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
        m_pWing = ActiveSimulation();
        ASSERT_NE(m_pWing, nullptr);
        m_pView = m_Window->GetActiveViewer()->m_pDrawer;
        ColourEverythingBy("R");
    }
    bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }
    QAction *ToolBarAction(const QString &toolTip) const { return FindToolBarAction(*m_Window, toolTip); }

    bool Choose(const QStringList &path) const { return ChooseShownMenuPath(*m_Window, path); }
    bool Undo() const { return Choose({"Edit", "Undo"}); }
    bool Redo() const { return Choose({"Edit", "Redo"}); }
    SHistory History() const
    {
        const QAction *undo = ShownMenuPath(*m_Window, {"Edit", "Undo"});
        const QAction *redo = ShownMenuPath(*m_Window, {"Edit", "Redo"});
        return {m_pWing->GetUndoCount(), m_pWing->GetRedoCount(), undo && undo->isEnabled(),
                redo && redo->isEnabled()};
    }

    CSelectable *Block(int b) const
    {
        return dynamic_cast<CSelectable *>(m_pWing->GetItemList(CBlock::kItemType).at(b)->GetMainSelectable(m_nViewId));
    }
    // Only the block selected, through its entry in the item panel.
    void SelectBlock(int b)
    {
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_pWing->GetSimulationId());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ClickItemPanelEntries(*panel, {Block(b)}));
        QCoreApplication::processEvents();
    }
    // The view with nothing selected, so that no highlight tells the states apart.
    QImage Shown()
    {
        EXPECT_TRUE(Choose({"Selection", "Deselect All"}));
        return Render(m_pView);
    }

    // In the dialog: a maximum typed and left with Tab, then "Show Legend"
    // clicked on its Legend tab, as a user does.
    static void EditInDialog(CColormapDialog &dialog, const QString &maximum)
    {
        QApplication::setActiveWindow(&dialog);
        SColormapDialogForm &form = dialog.Form();
        form.m_pTabWidget->setCurrentIndex(0);
        TypeIntoField(*form.m_pMaxE, maximum, Qt::Key_Tab);

        form.m_pTabWidget->setCurrentIndex(1);
        if (form.m_pLegendTab->isEnabled())
            QTest::mouseClick(form.m_pShowLegendCB, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    }
    static void Finish(CColormapDialog &dialog, bool accept)
    {
        QTest::mouseClick(accept ? dialog.Form().m_pOKB : dialog.Form().m_pCancelB, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The block's own legend, where it is drawn.
    QPoint LegendOf(int b)
    {
        Render(m_pView);
        CAnnotationColormap *legend = Block(b)->GetAnnotationColormap();
        return legend ? legend->GetColorbarRect().center() : QPoint();
    }
    void DoubleClick(const QPoint &point)
    {
        SendMouse(m_pView, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        SendMouse(m_pView, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
        SendMouse(m_pView, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
        SendMouse(m_pView, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_Root;
    CPlot3DWindowScene m_Scene;
    ISimulation *m_pWing = nullptr;
    COpenGLDrawer *m_pView = nullptr;
};

// Each entry, accepted and cancelled, on the first block whose own legend
// is shown; a step undone before leaves a redo to keep.
TEST_F(Plot3DColormapUndoWindowTest, EveryWayIntoTheDialogIsOneStepAcceptedAndNoneCancelled)
{
    if (SetUpStopped())
        return;
    SelectBlock(0);
    ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
    ASSERT_TRUE(Block(0)->GetAnnotationColormap()->IsVisible());
    const std::pair<double, double> range = Block(0)->GetColormapValueRange(false);
    ASSERT_GT(range.second, 1.7);

    enum class EEntry { ToolBar, Menu, Legend };
    const struct
    {
        const char *name;
        EEntry entry;
    } entries[] = {{"the tool bar's Colormap", EEntry::ToolBar},
                   {"Display > Colormap Dialog", EEntry::Menu},
                   {"a double click on the legend", EEntry::Legend}};
    for (const auto &e : entries) {
        for (const bool accept : {true, false}) {
            SCOPED_TRACE(std::string(e.name) + (accept ? ", accepted" : ", cancelled"));
            // A display change undone: Redo is offered.
            SelectBlock(1);
            ASSERT_TRUE(ChooseCommand(*m_Window, "Wireframe"));
            ASSERT_TRUE(Undo());
            const QImage before = Shown();
            const SHistory start = History();
            ASSERT_TRUE(start.redoEnabled);

            const auto edit = [&](CColormapDialog *dialog) {
                EditInDialog(*dialog, "1.7");
                EXPECT_EQ(Block(0)->GetColormapValueRange(false).second, 1.7);
                EXPECT_FALSE(Block(0)->GetAnnotationColormap()->IsVisible());
                // The view shows the changes while the dialog is open.
                Render(m_pView);
                Finish(*dialog, accept);
            };
            if (e.entry == EEntry::ToolBar) {
                SelectBlock(0);
                QAction *colormap = ToolBarAction("Colormap");
                ASSERT_NE(colormap, nullptr);
                colormap->trigger();
                CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
                ASSERT_NE(dialog, nullptr);
                edit(dialog);
            } else {
                TModalDialogDriver<CColormapDialog> driver(edit);
                if (e.entry == EEntry::Menu) {
                    SelectBlock(0);
                    ASSERT_TRUE(Choose({"Display", "Colormap Dialog"}));
                } else {
                    const QPoint legend = LegendOf(0);
                    ASSERT_FALSE(legend.isNull());
                    DoubleClick(legend);
                }
                ASSERT_TRUE(driver.Driven());
            }
            QCoreApplication::processEvents();

            const QImage after = Shown();
            const SHistory end = History();
            if (!accept) {
                EXPECT_EQ(end.undo, start.undo);
                EXPECT_EQ(end.redo, start.redo);
                EXPECT_TRUE(end.redoEnabled);
                EXPECT_EQ(ChangedPixels(before, after), 0);
                EXPECT_EQ(Block(0)->GetColormapValueRange(false), range);
                continue;
            }
            EXPECT_EQ(end.undo, start.undo + 1);
            EXPECT_EQ(end.redo, 0);
            EXPECT_TRUE(end.undoEnabled);
            EXPECT_FALSE(end.redoEnabled);
            EXPECT_GT(ChangedPixels(before, after), 0);
            ASSERT_TRUE(Undo());
            EXPECT_EQ(Block(0)->GetColormapValueRange(false), range);
            EXPECT_TRUE(Block(0)->GetAnnotationColormap()->IsVisible());
            EXPECT_EQ(ChangedPixels(before, Shown()), 0);
            EXPECT_EQ(History().undo, start.undo);
            ASSERT_TRUE(Redo());
            EXPECT_EQ(ChangedPixels(after, Shown()), 0);
            ASSERT_TRUE(Undo());
        }
    }
    m_pView->makeCurrent();
}

// Both blocks selected: their legends hidden from the view's context menu,
// the simulation's legend shown through the tool bar's Colormap, the
// transparency set in its dialog. Three actions, three steps, each undone
// alone; a transparency dialog closed without OK changes nothing.
TEST_F(Plot3DColormapUndoWindowTest, ALegendShownInTheColormapDialogAndATransparencyAreStepsOfTheirOwn)
{
    if (SetUpStopped())
        return;
    ASSERT_TRUE(ChooseCommand(*m_Window, "Select All"));
    ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
    const QImage start = Shown();
    const int steps = History().undo;

    ASSERT_TRUE(ChooseCommand(*m_Window, "Select All"));
    ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
    const QImage hidden = Shown();
    EXPECT_GT(ChangedPixels(start, hidden), 0);

    ASSERT_TRUE(ChooseCommand(*m_Window, "Select All"));
    QAction *colormap = ToolBarAction("Colormap");
    ASSERT_NE(colormap, nullptr);
    colormap->trigger();
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->ShowLegendTab();
    ASSERT_TRUE(dialog->Form().m_pLegendTab->isEnabled());
    ASSERT_FALSE(dialog->Form().m_pShowLegendCB->isChecked());
    QTest::mouseClick(dialog->Form().m_pShowLegendCB, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    Finish(*dialog, true);
    const QImage shown = Shown();
    EXPECT_GT(ChangedPixels(hidden, shown), 0);
    EXPECT_EQ(History().undo, steps + 2);

    const auto transparency = [this](bool accept) {
        ASSERT_TRUE(ChooseCommand(*m_Window, "Select All"));
        TModalDialogDriver<QDialog> driver([accept](QDialog *transparencyDialog) {
            transparencyDialog->findChild<QSlider *>("m_pTransparencyS")->setValue(60);
            if (accept)
                transparencyDialog->findChild<QPushButton *>()->click();
            else
                QTest::keyClick(transparencyDialog, Qt::Key_Escape);
        });
        QAction *entry = ToolBarAction("Transparency");
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        ASSERT_TRUE(driver.Driven());
    };
    transparency(false);
    EXPECT_EQ(ChangedPixels(shown, Shown()), 0);
    EXPECT_EQ(History().undo, steps + 2);
    transparency(true);
    const QImage clear = Shown();
    EXPECT_GT(ChangedPixels(shown, clear), 0);
    EXPECT_EQ(History().undo, steps + 3);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(ChangedPixels(shown, Shown()), 0) << "the transparency undone";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ChangedPixels(hidden, Shown()), 0) << "the simulation's legend undone";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ChangedPixels(start, Shown()), 0) << "the blocks' legends undone";
    for (const QImage *redone : {&hidden, &shown, &clear}) {
        ASSERT_TRUE(Redo());
        EXPECT_EQ(ChangedPixels(*redone, Shown()), 0);
    }
    m_pView->makeCurrent();
}

// Edit > Undo while the tool bar's dialog is open takes back what it changed
// so far, a finished edit, and nothing before it.
TEST_F(Plot3DColormapUndoWindowTest, AnUndoWhileTheToolBarsDialogIsOpenTakesBackItsChangesAlone)
{
    if (SetUpStopped())
        return;
    SelectBlock(0);
    ASSERT_TRUE(ChooseCommand(*m_Window, "Outline"));
    const int outline = Block(0)->GetDisplayType();
    const QImage outlined = Shown();
    const SHistory start = History();
    const std::pair<double, double> range = Block(0)->GetColormapValueRange(false);

    SelectBlock(0);
    ToolBarAction("Colormap")->trigger();
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    EditInDialog(*dialog, "1.7");
    ASSERT_EQ(Block(0)->GetColormapValueRange(false).second, 1.7);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Block(0)->GetColormapValueRange(false), range);
    EXPECT_EQ(History().undo, start.undo);
    EXPECT_EQ(History().redo, 1);
    EXPECT_EQ(Block(0)->GetDisplayType(), outline);
    // Its Cancel then finds nothing to put back.
    Finish(*dialog, false);
    EXPECT_EQ(History().undo, start.undo);
    EXPECT_TRUE(History().redoEnabled);
    EXPECT_EQ(ChangedPixels(outlined, Shown()), 0);
    m_pView->makeCurrent();
}
} // namespace

// While the Colormap dialog is open, from the tool bar or from Display >
// Colormap Dialog, the tool bar's Scalar field shows the variable of the
// block it edits; after it closes too.
TEST_F(Plot3DColormapUndoWindowTest, TheScalarFieldShowsTheEditedBlocksVariableWhileTheDialogIsOpen)
{
    if (SetUpStopped())
        return;
    QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(scalar, nullptr);
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "Display > Colormap Dialog" : "the tool bar's Colormap");
        SelectBlock(0);
        ASSERT_EQ(scalar->text(), "R");
        QString shown;
        bool enabled = false;
        const auto look = [&](CColormapDialog *dialog) {
            QCoreApplication::processEvents();
            shown = scalar->text();
            enabled = scalar->isEnabled();
            Finish(*dialog, false);
        };
        if (menu) {
            TModalDialogDriver<CColormapDialog> driver(look);
            ASSERT_TRUE(Choose({"Display", "Colormap Dialog"}));
            ASSERT_TRUE(driver.Driven());
        } else {
            QAction *colormap = ToolBarAction("Colormap");
            ASSERT_NE(colormap, nullptr);
            colormap->trigger();
            CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
            ASSERT_NE(dialog, nullptr);
            look(dialog);
        }
        EXPECT_EQ(shown, "R");
        EXPECT_TRUE(enabled);
        QCoreApplication::processEvents();
        EXPECT_EQ(scalar->text(), "R");
    }
    m_pView->makeCurrent();
}
