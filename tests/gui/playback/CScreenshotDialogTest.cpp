/*
 * Drives the screenshot dialog through its widgets, both as a still image dialog and in movie
 * mode, and checks what the boxes show and what the getters return. Reference sizes for the window
 * and the active view feed the size boxes, and in movie mode size and playback speed feed the
 * suggested bit rate. File, colour and message prompts are answered from a script, so answers are
 * queued before the click that uses them. Tests that touch preferences first set up temporary
 * settings, since the preferences object is shared.
 */
#include "gui/playback/CScreenshotDialog.h"

#include "core/preferences/CPreferences.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reads the spin boxes rather than GetImageSize, so the tests see what the user sees.
QSize ShownSize(const CScreenshotDialog &dialog)
{
    return QSize(dialog.m_pImageWidthE->value(), dialog.m_pImageHeightE->value());
}

TEST(CScreenshotDialogTest, TheBoxesShowTheActiveViewFirstAndTheWindowOnSwitching)
{
    CScreenshotDialog dialog;
    // The window size comes first and the active view size second; the two differ so that a mix-up
    // shows.
    dialog.SetReferenceSizes(QSize(1600, 900), QSize(1200, 800));
    EXPECT_EQ(dialog.m_pScreenshotTargetCB->currentText(), "Active View");
    EXPECT_EQ(ShownSize(dialog), QSize(1200, 800));
    dialog.m_pScreenshotTargetCB->setCurrentIndex(0);
    EXPECT_EQ(ShownSize(dialog), QSize(1600, 900));
}

TEST(CScreenshotDialogTest, EditingOneSideKeepsTheTargetsProportions)
{
    // All rows use one dialog in sequence, at 1200:800 or 3:2. Height 1 gives width 1.5, rounded
    // to 2; the next row still reaches 600 x 400, so the ratio comes from the target and not from
    // the rounded boxes. Width 10000 gives 6666.67, shown as 6667.
    const struct
    {
        bool width;
        int value;
        QSize shown;
    } rows[] = {{true, 600, QSize(600, 400)}, {false, 1, QSize(2, 1)}, {false, 400, QSize(600, 400)},
                {true, 10000, QSize(10000, 6667)}};
    CScreenshotDialog dialog;
    dialog.SetReferenceSizes(QSize(1600, 900), QSize(1200, 800));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        (row.width ? dialog.m_pImageWidthE : dialog.m_pImageHeightE)->setValue(row.value);
        EXPECT_EQ(ShownSize(dialog), row.shown);
    }
}

TEST(CScreenshotDialogTest, MovieModeSuggestsABitRateUntilTheUserTypesOne)
{
    CScreenshotDialog dialog;
    // The dialog is never shown in this test, so isVisible would be false throughout; isVisibleTo
    // tells whether the box would appear along with the dialog.
    EXPECT_FALSE(dialog.m_pBitRateE->isVisibleTo(&dialog));
    dialog.SetReferenceSizes(QSize(1600, 900), QSize(1200, 800));
    dialog.SetMovieMode(true);
    EXPECT_TRUE(dialog.m_pBitRateE->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.m_pPlaybackSpeedE->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.m_pSaveImageB->text(), "Save Movie");
    // The suggestion is in millions of bits: 1200 x 800 x 24 = 23,040,000. It scales with speed,
    // so 2.0 doubles it to 46.08, and a 600 x 400 image then needs a quarter, 11.52.
    EXPECT_DOUBLE_EQ(dialog.m_pBitRateE->value(), 23.04);
    dialog.m_pPlaybackSpeedE->setValue(2.0);
    EXPECT_DOUBLE_EQ(dialog.m_pBitRateE->value(), 46.08);
    dialog.m_pImageWidthE->setValue(600);
    EXPECT_DOUBLE_EQ(dialog.m_pBitRateE->value(), 11.52);

    // From here the value counts as the user's own. Going back to speed 1.0 and width 1200 would
    // otherwise suggest 23.04 again.
    dialog.m_pBitRateE->setValue(5.0);
    dialog.m_pPlaybackSpeedE->setValue(1.0);
    dialog.m_pImageWidthE->setValue(1200);
    EXPECT_DOUBLE_EQ(dialog.m_pBitRateE->value(), 5.0);
}

// The extension is appended unless the name ends with it exactly; the save
// dialog is given it as default suffix first, so that it asks about the
// file that is written.
TEST(CScreenshotDialogTest, TheChosenNameGetsThePngExtension)
{
    // The comparison is case-sensitive, so "shot.PNG" gets a second extension.
    const struct
    {
        const char *typed;
        const char *saved;
    } rows[] = {{"shot", "shot.png"}, {"shot.png", "shot.png"}, {"shot.PNG", "shot.PNG.png"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        CScriptedPromptService prompts;
        // Answers are used in the order they are queued: first the file choice, then the message
        // box that follows it.
        prompts.Answer(QStringList{row.typed});
        prompts.Answer(int(QMessageBox::Ok));
        CScreenshotDialog dialog;
        dialog.m_pSaveImageB->click();
        EXPECT_EQ(dialog.GetFilePath(), row.saved);
        EXPECT_EQ(dialog.GetFormatIndex(), 0);
        // Stops the test before at(0) is called on an empty list.
        ASSERT_GE(prompts.Prompts().size(), 1);
        const CScriptedPromptService::SPrompt &save = prompts.Prompts().at(0);
        EXPECT_EQ(save.kind, "save");
        EXPECT_EQ(save.title, "Choose file name");
        EXPECT_EQ(save.filter, "PNG Files (*.png)");
        EXPECT_EQ(save.options, QStringList({"PNG Files (*.png)", "png"}));
        // Without a main window there is nothing to capture.
        EXPECT_EQ(prompts.Titles().mid(1), QStringList{"Save Image"});
    }
}

TEST(CScreenshotDialogTest, MovieModeAcceptsWithTheChosenFormatAndReadsTheOptions)
{
    CScriptedPromptService prompts;
    // The second string is the chosen filter. Its position in the list set below, 2, becomes the
    // format index and selects the extension "wmv" for the name typed without one.
    prompts.Answer(QStringList{"/tmp/sweep", "WMV2 movie (*.wmv)"});
    CScreenshotDialog dialog;
    dialog.SetFileFormats({"H264 movie (*.mp4)", "MPEG4 movie (*.mp4)", "WMV2 movie (*.wmv)"}, {"mp4", "mp4", "wmv"});
    dialog.SetReferenceSizes(QSize(1600, 900), QSize(640, 480));
    dialog.SetMovieMode(true);
    // Half speed halves the suggested 24 bits per pixel to the 12 used in the bit rate check
    // below.
    dialog.m_pPlaybackSpeedE->setValue(0.5);
    dialog.m_pBackgroundCB->setCurrentIndex(2);
    dialog.m_pAnnotationCB->setChecked(false);
    dialog.m_pSaveImageB->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFilePath(), "/tmp/sweep.wmv");
    EXPECT_EQ(dialog.GetFormatIndex(), 2);
    EXPECT_EQ(dialog.GetImageSize(), QSize(640, 480));
    EXPECT_DOUBLE_EQ(dialog.GetPlaybackSpeed(), 0.5);
    // 640 x 480 x 12 bits, as the box shows it with three decimals.
    EXPECT_EQ(dialog.GetBitRate(), 3686000);
    EXPECT_EQ(dialog.GetBackgroundMode(), int(ScreenshotBackgroundTransparent));
    EXPECT_FALSE(dialog.GetDrawAnnotations());
    EXPECT_TRUE(dialog.GetActiveViewOnly());
    // The file choice is the only prompt: in movie mode the dialog accepts and leaves the capture
    // to its caller, so no message box follows.
    EXPECT_EQ(prompts.Titles(), QStringList{"Choose file name"});
}

// The encoder writes a movie at even sizes: the movie dialog offers those
// and reads what it offers; a screenshot keeps any size.
TEST(CScreenshotDialogTest, MovieModeOffersTheEvenSizesAMovieIsWrittenAt)
{
    // The sizes expected below hold for a pixel ratio of 1, so the test stops here on a scaled
    // display.
    ASSERT_EQ(CScreenshotDialog().devicePixelRatioF(), 1.0);
    CScreenshotDialog still;
    still.SetReferenceSizes(QSize(1601, 901), QSize(731, 411));
    EXPECT_EQ(ShownSize(still), QSize(731, 411));

    CScreenshotDialog dialog;
    dialog.SetReferenceSizes(QSize(1601, 901), QSize(731, 411));
    dialog.SetMovieMode(true);
    EXPECT_EQ(ShownSize(dialog), QSize(730, 410));
    dialog.m_pScreenshotTargetCB->setCurrentIndex(0);
    EXPECT_EQ(ShownSize(dialog), QSize(1600, 900));
    // Back to the active view, so that the typed width below follows the 731:411 proportions.
    dialog.m_pScreenshotTargetCB->setCurrentIndex(1);

    // Typed: lowered to an even width when the edit ends, the height kept
    // in proportion and even too.
    dialog.show();
    QSpinBox *width = dialog.m_pImageWidthE;
    width->setFocus();
    // With the old number selected, the typed digits replace it instead of being inserted into it.
    width->selectAll();
    QTest::keyClicks(width, "365");
    QTest::keyClick(width, Qt::Key_Return);
    // 365 is lowered to 364; 364 x 411 / 731 is about 204.7, which ends at the even height 204.
    EXPECT_EQ(ShownSize(dialog), QSize(364, 204));
    // The arrows step from one even width to the next.
    QTest::keyClick(width, Qt::Key_Up);
    EXPECT_EQ(width->value(), 366);
    QTest::keyClick(width, Qt::Key_Down);
    QTest::keyClick(width, Qt::Key_Down);
    EXPECT_EQ(width->value(), 362);
    EXPECT_EQ(dialog.m_pImageHeightE->value() % 2, 0);

    CScriptedPromptService prompts;
    prompts.Answer(QStringList{"/tmp/sweep", "MPEG4 movie (*.mp4)"});
    dialog.SetFileFormats({"H264 movie (*.mp4)", "MPEG4 movie (*.mp4)"}, {"mp4", "mp4"});
    dialog.m_pSaveImageB->click();
    // The size read after saving has to be the one on display, with no further rounding between
    // the boxes and the result.
    EXPECT_EQ(dialog.GetImageSize(), ShownSize(dialog));
}

TEST(CScreenshotDialogTest, ACancelledFileChoiceKeepsTheMovieDialogOpen)
{
    CScriptedPromptService prompts;
    // An empty list stands for a file choice that was cancelled.
    prompts.Answer(QStringList());
    CScreenshotDialog dialog;
    dialog.SetMovieMode(true);
    dialog.m_pSaveImageB->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GetFilePath().isEmpty());
}

TEST(CScreenshotDialogTest, TheCustomColourIsStoredAtOnceAndWhiteRemovesIt)
{
    // Declared first so that it is destroyed last: the colours chosen below go to the temporary
    // settings for the dialog's whole life.
    CTemporarySettings settings;
    CScriptedPromptService prompts;
    CScreenshotDialog dialog;
    EXPECT_FALSE(dialog.m_pBackgroundB->isVisibleTo(&dialog));
    dialog.m_pBackgroundCB->setCurrentIndex(1);
    EXPECT_TRUE(dialog.m_pBackgroundB->isVisibleTo(&dialog));

    // The order matters: the first row stores a colour, which gives the white row an entry to
    // remove.
    const struct
    {
        QColor chosen;
        bool stored;
    } rows[] = {{QColor(10, 20, 30), true}, {QColor(255, 255, 255), false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.chosen.name().toStdString());
        prompts.Answer(row.chosen);
        dialog.m_pBackgroundB->click();
        // The invalid default makes a missing entry recognisable, whereas GetBackgroundColor
        // answers white when nothing is stored.
        const QColor kept = CPreferences::Instance().GetColor("Color.BG.3", QColor());
        EXPECT_EQ(kept.isValid(), row.stored);
        EXPECT_EQ(CPreferences::Instance().GetBackgroundColor(3), row.chosen);
        EXPECT_EQ(dialog.m_pBackgroundB->styleSheet(), "background-color: " + row.chosen.name());
        // A fresh object loaded from the settings shows that the choice was already written out,
        // not just held by the shared instance.
        CPreferences stored;
        ASSERT_TRUE(stored.Load(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication()));
        EXPECT_EQ(stored.GetBackgroundColor(3), row.chosen);
    }
}

TEST(CScreenshotDialogTest, TheCheckBoxesStartFromThePreferences)
{
    CTemporarySettings settings;
    // Both values are set before the dialog is built, because its boxes take their state at
    // construction. They are opposites, so boxes wired to the wrong key would fail.
    CPreferences::Instance().Set(PreferenceKey::ShowAxes, false);
    CPreferences::Instance().Set(PreferenceKey::ShowScaling, true);
    CScreenshotDialog dialog;
    EXPECT_FALSE(dialog.m_pAxesCB->isChecked());
    EXPECT_TRUE(dialog.m_pScalingCB->isChecked());
    EXPECT_TRUE(dialog.m_pAnnotationCB->isChecked());
}

} // namespace
