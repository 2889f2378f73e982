/*
 * Checks that a legend's OpenEditor returns true only when its modal colormap dialog is accepted.
 * OpenEditor blocks while the dialog is up, so a timer armed beforehand presses the button from
 * inside the dialog's event loop. Legends with no selectable, or with one whose simulation does
 * not exist, must return false.
 */
#include "gui/dialogs/CLegendHost.h"

#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CTestDrawable.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace
{
constexpr qint64 kView = 9;

// Presses the button of the next modal colormap dialog; counts the dialogs.
void PressWhenShown(bool accept, int &dialogs)
{
    // Until a colormap dialog is the active modal widget, this rearms itself every 10 ms without
    // limit. The counter is held by reference, so it must outlive the last shot.
    QTimer::singleShot(10, [accept, &dialogs] {
        auto *dialog = qobject_cast<CColormapDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            PressWhenShown(accept, dialogs);
            return;
        }
        ++dialogs;
        (accept ? dialog->Form().m_pOKB : dialog->Form().m_pCancelB)->click();
    });
}
} // namespace

class CLegendHostTest : public VariableTest
{
};

TEST_F(CLegendHostTest, TheEditorAnswersWhetherItWasAccepted)
{
    const qint64 simulation = OpenTestSimulation(kView);
    CTestDrawable drawable(kView, simulation);
    drawable.m_bOwnLegend = true;
    CDrawableSelectable object(simulation, kView, {&drawable});
    CAnnotationColormap *legend = drawable.GetAnnotationColormap();
    // Without a selectable there is nothing to edit.
    EXPECT_FALSE(legend->OpenEditor(nullptr));
    CAnnotationColormap orphan;
    EXPECT_FALSE(orphan.OpenEditor(nullptr));

    drawable.SetSelectable(&object);
    for (bool accept : {true, false}) {
        int dialogs = 0;
        PressWhenShown(accept, dialogs);
        EXPECT_EQ(legend->OpenEditor(nullptr), accept);
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(object.IsSelected());
    }

    // A selectable of a simulation that is gone opens nothing.
    CDrawableSelectable stray(simulation + 100, kView, {&drawable});
    drawable.SetSelectable(&stray);
    EXPECT_FALSE(legend->OpenEditor(nullptr));
    // Locals are destroyed in reverse order, so stray goes before drawable; the link is cleared
    // first.
    drawable.SetSelectable(nullptr);
}
