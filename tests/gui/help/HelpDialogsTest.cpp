/*
 * Checks the texts of the two help dialogs through their widgets. The release notes are read back
 * from the text document as paragraphs with a bold flag, and compared with the release lists they
 * were built from. The line formatting is tested apart from the dialog on a plain text edit, and
 * the about dialog is checked as it looks when no view exists.
 */
#include "gui/help/CAboutDialog.h"
#include "gui/help/CWhatsNew.h"
#include "gui/help/ReleaseHistory.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace
{
struct SParagraph
{
    QString text;
    bool bold;
};

// Reads the document block by block. The weight comes from the first fragment alone; an empty
// block has no fragment, so its own character format is used in its place.
QVector<SParagraph> Paragraphs(const QTextEdit *edit)
{
    QVector<SParagraph> paragraphs;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const QTextCharFormat format =
            block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        paragraphs.append({block.text(), format.fontWeight() >= 75});
    }
    return paragraphs;
}
} // namespace

TEST(WhatsNewTest, OpensOnFeaturesWithTheNewestTitleFirstInBoldFollowedByAColon)
{
    CWhatsNew dialog;
    EXPECT_EQ(dialog.windowTitle(), "Whats New");
    EXPECT_EQ(dialog.m_pStack->currentIndex(), 0);
    EXPECT_EQ(dialog.m_pStack->tabText(0), "Features");
    EXPECT_EQ(dialog.m_pStack->tabText(1), "Bug Fixes");
    EXPECT_TRUE(dialog.m_pFeaturesT->isReadOnly());
    EXPECT_FALSE(dialog.m_pBugsT->isReadOnly());
    const QVector<SParagraph> features = Paragraphs(dialog.m_pFeaturesT);
    ASSERT_FALSE(features.isEmpty());
    // The first line of a release is its title, and the dialog adds the colon.
    EXPECT_EQ(features.first().text, FeatureReleases().first().first() + ":");
    EXPECT_TRUE(features.first().bold);
    // Appending text must not leave the cursor at the end, or the dialog would open on the oldest
    // release.
    EXPECT_EQ(dialog.m_pFeaturesT->textCursor().position(), 0);
    // One empty paragraph between releases, none after the last.
    int lines = 0;
    for (const QStringList &release : FeatureReleases())
        lines += release.size();
    // Each line is one paragraph, plus one empty paragraph per gap: releases of 3 and 4 lines
    // would give 7 + 1 = 8.
    EXPECT_EQ(features.size(), lines + FeatureReleases().size() - 1);
    EXPECT_FALSE(features.last().text.isEmpty());
}

// An indented line loses its trailing spaces, and if it then ends in a colon it is a bold heading.
// Other lines get "- " after their indentation. A line without indentation keeps its trailing
// spaces, as "Flat item  " shows.
TEST(WhatsNewTest, EachLineBecomesOneParagraphByItsKind)
{
    const struct
    {
        const char *line;
        const char *shown;
        bool bold;
    } cases[] = {
        {"Heading:", "Heading:", true},
        {"  Pre-Process:", "  Pre-Process:", true},
        {"    Sub heading:  ", "  Sub heading:", true},
        {"    An item  ", "    - An item", false},
        {"  Another item ", "  - Another item", false},
        {"Flat item  ", "- Flat item  ", false},
    };
    for (const auto &c : cases) {
        QTextEdit edit;
        CWhatsNew::AppendRelease(&edit, {"1.0 (2026-01-01):", c.line});
        const QVector<SParagraph> paragraphs = Paragraphs(&edit);
        ASSERT_EQ(paragraphs.size(), 2) << c.line;
        // The title gets its colon without a look at its end, so a title that already has one
        // shows two.
        EXPECT_EQ(paragraphs.at(0).text, "1.0 (2026-01-01)::") << c.line;
        EXPECT_TRUE(paragraphs.at(0).bold);
        EXPECT_EQ(paragraphs.at(1).text, c.shown) << c.line;
        EXPECT_EQ(paragraphs.at(1).bold, c.bold) << c.line;
    }
}

TEST(AboutDialogTest, ShowsTheVersionLineAndNoSystemInformationWithoutAView)
{
    CAboutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "About");
    EXPECT_EQ(dialog.m_pMORVAVersionT->text(), "MORVA version 0.1 (IO 2.9)");
    EXPECT_TRUE(dialog.m_pCompatibleT->text().isEmpty());
    EXPECT_FALSE(dialog.m_pCopyrightT->text().isEmpty());
}
