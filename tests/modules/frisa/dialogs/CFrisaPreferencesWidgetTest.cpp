// The Frisa page of the preferences dialog over a preferences pack.
#include "modules/frisa/dialogs/CFrisaPreferencesWidget.h"

#include "foundation/pack/CDataPack.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"
#include "support/gui/CScriptedPromptService.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace
{
// Checks the round trip between a CDataPack and the page's widgets: LoadPreferences fills the
// prefix table, the executable field and the check box, and SavePreferences writes them back. The
// packs are prepared and read with the free functions of FrisaPreferences.h, so page and functions
// must agree on the stored form. Each test loads first, then edits through the widgets, as the
// helpers act on the live page.
class CFrisaPreferencesWidgetTest : public ::testing::Test
{
protected:
    QTableWidget *Table() const { return m_Page.findChild<QTableWidget *>("m_pPrefixTable"); }
    QLineEdit *Executable() const { return m_Page.findChild<QLineEdit *>("m_pFrisaE"); }
    void Click(const char *name) { m_Page.findChild<QPushButton *>(name)->click(); }

    // Gives each row as "remote|local". A cell without an item counts as empty text, so a row with
    // only "/a" would read "/a|".
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            const QTableWidgetItem *remote = Table()->item(row, 0);
            const QTableWidgetItem *local = Table()->item(row, 1);
            rows.append((remote ? remote->text() : QString()) + "|" + (local ? local->text() : QString()));
        }
        return rows;
    }

    // The table's rows replaced by these pairs, as typed.
    void TypeRows(const QVector<QPair<QString, QString>> &rows)
    {
        // With the old rows gone, the table holds just the pairs typed here.
        Table()->setRowCount(0);
        for (const auto &row : rows) {
            Click("m_pAddPrefixB");
            // Relies on the button appending the row at the end with an item in both cells, since
            // item() returns null for a cell that has none.
            Table()->item(Table()->rowCount() - 1, 0)->setText(row.first);
            Table()->item(Table()->rowCount() - 1, 1)->setText(row.second);
        }
    }

    CDataPack m_Pack;
    CFrisaPreferencesWidget m_Page;
};

TEST_F(CFrisaPreferencesWidgetTest, AStoredListOfThreeElementsShowsOneRowAndSavesThatPair)
{
    // The list is flat, remote and local in turn: three elements make one pair, and "/odd" has no
    // partner and is dropped.
    SetPrefixTranslationList({"/scratch", "D:/runs", "/odd"}, &m_Pack);
    SetSplitInputFile(false, &m_Pack);
    SetDefaultFrisaExec("/opt/frisa", &m_Pack);
    m_Page.LoadPreferences(&m_Pack);
    EXPECT_EQ(Rows(), QStringList{"/scratch|D:/runs"});
    EXPECT_EQ(Executable()->text(), "/opt/frisa");
    EXPECT_FALSE(m_Page.findChild<QCheckBox *>("m_pSeperateInputCB")->isChecked());

    // An empty second pack, so the values read back can only have come from the page.
    CDataPack saved;
    m_Page.SavePreferences(&saved);
    EXPECT_EQ(GetPrefixTranslationList(&saved), (QStringList{"/scratch", "D:/runs"}));
    EXPECT_FALSE(IsSplitInputFile(&saved));
    EXPECT_EQ(GetDefaultFrisaExec(&saved), "/opt/frisa");
}

TEST_F(CFrisaPreferencesWidgetTest, SavingTrimsThePrefixesAndDropsEqualOrHalfEmptyRowsButNotTheExecutablesBlanks)
{
    m_Page.LoadPreferences(&m_Pack);
    // After trimming, "/same" equals its partner, "/only" has no local part and "C:/x" no remote
    // one. That leaves two pairs, stored as four elements.
    TypeRows({{" /a ", "  B:/a"}, {"/same", " /same "}, {"/only", "  "}, {"", "C:/x"}, {"/c", "C:/c"}});
    Executable()->setText(" /opt/my frisa ");
    m_Page.SavePreferences(&m_Pack);
    EXPECT_EQ(GetPrefixTranslationList(&m_Pack), (QStringList{"/a", "B:/a", "/c", "C:/c"}));
    EXPECT_EQ(GetDefaultFrisaExec(&m_Pack), " /opt/my frisa ");
}

TEST_F(CFrisaPreferencesWidgetTest, RemovingRemovesEveryRowWithASelectedCell)
{
    m_Page.LoadPreferences(&m_Pack);
    TypeRows({{"/0", "L0"}, {"/1", "L1"}, {"/2", "L2"}, {"/3", "L3"}});
    QItemSelectionModel *selection = Table()->selectionModel();
    // Row 1 is selected in both cells but must go only once, or "/2" would follow it. Row 3 moves
    // up to index 2 if row 1 is removed first, so the order of removal matters.
    selection->select(Table()->model()->index(1, 0), QItemSelectionModel::Select);
    selection->select(Table()->model()->index(1, 1), QItemSelectionModel::Select);
    selection->select(Table()->model()->index(3, 1), QItemSelectionModel::Select);
    Click("m_pRemovePrefixB");
    EXPECT_EQ(Rows(), (QStringList{"/0|L0", "/2|L2"}));
}

TEST_F(CFrisaPreferencesWidgetTest, AClearedExecutableStoresNothingSoNewSimulationsGetNoSolver)
{
    SetDefaultFrisaExec("/opt/frisa", &m_Pack);
    m_Page.LoadPreferences(&m_Pack);
    Executable()->clear();
    m_Page.SavePreferences(&m_Pack);
    // The other two keys keep their defaults too.
    EXPECT_TRUE(m_Pack.IsEmpty());
}

TEST_F(CFrisaPreferencesWidgetTest, TheBrowseButtonTakesTheChosenFileAndACancelKeepsTheText)
{
    m_Page.LoadPreferences(&m_Pack);
    Executable()->setText("/before");
    CScriptedPromptService prompts;
    // The answers are used in order: the first click gets the path, the second an invalid
    // QVariant, which acts as a cancel.
    prompts.Answer(QStringList{"/opt/frisa/bin/solver"});
    prompts.Answer(QVariant());
    Click("m_pFrisaB");
    EXPECT_EQ(Executable()->text(), "/opt/frisa/bin/solver");
    Click("m_pFrisaB");
    EXPECT_EQ(Executable()->text(), "/opt/frisa/bin/solver");
    // Two prompts prove that the second click did ask, so the text stayed because of the cancel.
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts().first().kind, "open");
    EXPECT_EQ(prompts.Prompts().first().text, "Select solver path");
    EXPECT_EQ(prompts.Prompts().first().filter, "All Files (*)");
}
} // namespace
