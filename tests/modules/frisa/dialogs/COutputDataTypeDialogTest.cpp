// The output data type dialog: every dialog starts on "Entire Grid" with
// the first BC type, OK returns the choice and the BC type either way,
// Return accepts and Cancel keeps the start values.
#include "modules/frisa/dialogs/COutputDataTypeDialog.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "support/gui/TModalDialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace
{
// Runs COutputDataTypeDialog modally: RunDialog notes the start state, hands the open dialog to
// the test's step and returns both the noted state and the code of exec(). The steps choose with
// Pick and end the dialog by a button or a key. The choice itself is read afterwards from the
// dialog's own getters, so the dialog object must outlive the run.
struct SRun {
    // Neither Rejected (0) nor Accepted (1). The other start values also differ from what the
    // tests expect, so a step that never ran is noticed.
    int result = -1;
    bool entireGridAtStart = false;
    int bcTypeAtStart = -1;
};

// A new dialog run modally: the start state noted, then the step.
SRun RunDialog(COutputDataTypeDialog &dialog, const std::function<void(COutputDataTypeDialog *)> &step)
{
    SRun run;
    // The callback holds run and step by reference, which is sound because exec() returns before
    // this function does.
    TModalDialogDriver<COutputDataTypeDialog> driver([&](COutputDataTypeDialog *shown) {
        // Read before step(), which changes these widgets and closes the dialog.
        run.entireGridAtStart = shown->findChild<QRadioButton *>("m_pEntireGridCB")->isChecked();
        run.bcTypeAtStart = shown->findChild<QComboBox *>("m_pBCTypeCB")->currentIndex();
        step(shown);
    });
    run.result = dialog.exec();
    return run;
}

// Sets the BC type whichever button is chosen, as the type is returned for "Entire Grid" too.
void Pick(COutputDataTypeDialog *dialog, bool boundary, int bcType)
{
    dialog->findChild<QRadioButton *>(boundary ? "m_pBCCB" : "m_pEntireGridCB")->click();
    dialog->findChild<QComboBox *>("m_pBCTypeCB")->setCurrentIndex(bcType);
}

TEST(COutputDataTypeDialogTest, TheFormShowsTheBCTypesUnderItsCaptions)
{
    COutputDataTypeDialog dialog;
    EXPECT_EQ(dialog.objectName(), "COutputDataTypeDialog");
    EXPECT_EQ(dialog.windowTitle(), "Output Data");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.findChild<QLabel *>("m_pHeadline")->text(), "Choose desired output data");
    EXPECT_EQ(dialog.findChild<QRadioButton *>("m_pEntireGridCB")->text(), "Entire Grid");
    EXPECT_EQ(dialog.findChild<QRadioButton *>("m_pBCCB")->text(), "Boundary");
    const auto *types = dialog.findChild<QComboBox *>("m_pBCTypeCB");
    QStringList captions;
    for (int n = 0; n < types->count(); ++n)
        captions.append(types->itemText(n));
    // Same names in the same order, so the index from GetBCType() also fits FrisaBCTypeNames().
    EXPECT_EQ(captions, FrisaBCTypeNames());
    // Return clicks the default button, which the keyboard test below depends on.
    EXPECT_TRUE(dialog.findChild<QPushButton *>("m_pOKB")->isDefault());
    EXPECT_FALSE(dialog.IsBoundary());
    EXPECT_EQ(dialog.GetBCType(), 0);
}

TEST(COutputDataTypeDialogTest, OkReturnsTheChoiceAndEveryNewDialogStartsAfresh)
{
    const struct {
        bool boundary;
        // The second case returns 5 although "Entire Grid" is chosen. It also follows a boundary
        // choice with type 2, so a remembered choice would show in its start state.
        int bcType;
    } cases[] = {{true, 2}, {false, 5}, {true, 0}};
    for (const auto &c : cases) {
        COutputDataTypeDialog dialog;
        const SRun run = RunDialog(dialog, [&](COutputDataTypeDialog *shown) {
            Pick(shown, c.boundary, c.bcType);
            // The list stays open for Entire Grid as well.
            EXPECT_TRUE(shown->findChild<QComboBox *>("m_pBCTypeCB")->isEnabled());
            shown->findChild<QPushButton *>("m_pOKB")->click();
        });
        EXPECT_EQ(run.result, QDialog::Accepted);
        EXPECT_TRUE(run.entireGridAtStart);
        EXPECT_EQ(run.bcTypeAtStart, 0);
        EXPECT_EQ(dialog.IsBoundary(), c.boundary);
        EXPECT_EQ(dialog.GetBCType(), c.bcType);
    }
}

TEST(COutputDataTypeDialogTest, ReturnAcceptsAndCancelKeepsTheStartValues)
{
    COutputDataTypeDialog accepted;
    const SRun run = RunDialog(accepted, [](COutputDataTypeDialog *shown) {
        Pick(shown, true, 3);
        // The key goes to the dialog itself, which passes Return on to its default button.
        QTest::keyClick(shown, Qt::Key_Return);
    });
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_TRUE(accepted.IsBoundary());
    EXPECT_EQ(accepted.GetBCType(), 3);

    COutputDataTypeDialog cancelled;
    const SRun cancel = RunDialog(cancelled, [](COutputDataTypeDialog *shown) {
        // Both picks differ from the start values, so false and 0 below prove that Cancel dropped
        // them.
        Pick(shown, true, 4);
        shown->findChild<QPushButton *>("m_pCancelB")->click();
    });
    EXPECT_EQ(cancel.result, QDialog::Rejected);
    EXPECT_FALSE(cancelled.IsBoundary());
    EXPECT_EQ(cancelled.GetBCType(), 0);
}
} // namespace
