// The import browser's rows: families of numbered frames, single files,
// layout batches with their parts and the folder's solver case; what each
// row selects and when Open is offered.
#include "modules/kelvo/dialogs/CKelvoCgnsImportDialog.h"

#include "support/gui/ShownText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// The tests lay files out in a temporary folder, open the import dialog on it and compare its
// rows, details text, Open button and selection with the expected ones. Write and Touch come
// before Open, because the dialog is handed the folder when it is built. Open fills the widget
// pointers through which Choose, TopNames and the tests work, so it has to run before them. A
// second Open in a test replaces the dialog, and rows fetched earlier die with the old one.
void Write(const QString &path, const QByteArray &text = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class CKelvoCgnsImportDialogTest : public ::testing::Test
{
protected:
    QString File(const QString &name) const { return QDir(m_Folder.path()).absoluteFilePath(name); }
    void Touch(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            Write(File(QString::fromLatin1(name)));
    }
    // The value goes straight to the dialog's constructor. With 1 an .echo file in the folder gets
    // a row of its own, with 0 it gets none.
    void Open(int offerCase = 0)
    {
        m_pDialog.reset(new CKelvoCgnsImportDialog(m_Folder.path(), offerCase));
        m_pInputs = m_pDialog->findChild<QTreeWidget *>(QStringLiteral("sourceFamilies"));
        m_pDetails = m_pDialog->findChild<QPlainTextEdit *>(QStringLiteral("sourceDetails"));
        for (QPushButton *button : m_pDialog->findChildren<QPushButton *>()) {
            // The mnemonic ampersand is removed from a copy of the text, so both "&Open" and
            // "Open" match and the button keeps its label.
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("Open"))
                m_pOpen = button;
        }
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_NE(m_pInputs, nullptr);
        ASSERT_NE(m_pDetails, nullptr);
        ASSERT_NE(m_pOpen, nullptr);
    }
    QStringList Row(const QTreeWidgetItem *row) const { return {row->text(0), row->text(1), row->text(2)}; }
    QStringList TopNames() const
    {
        QStringList names;
        for (int n = 0; n < m_pInputs->topLevelItemCount(); ++n)
            names.append(m_pInputs->topLevelItem(n)->text(0));
        return names;
    }
    void Choose(QTreeWidgetItem *row) { m_pInputs->setCurrentItem(row); }
    const SKelvoSourceSelection &Selection() const { return m_pDialog->GetSelection(); }

    // Declared before the dialog and so destroyed after it: the folder still exists while the
    // dialog is torn down.
    QTemporaryDir m_Folder;
    std::unique_ptr<CKelvoCgnsImportDialog> m_pDialog;
    // The three widgets belong to the dialog and are valid only until the next Open.
    QTreeWidget *m_pInputs = nullptr;
    QPlainTextEdit *m_pDetails = nullptr;
    QPushButton *m_pOpen = nullptr;
};

TEST_F(CKelvoCgnsImportDialogTest, EmptyFolderOffersNothing)
{
    Open(1);
    EXPECT_EQ(m_pInputs->topLevelItemCount(), 0);
    EXPECT_EQ(m_pDetails->toPlainText(), "No CGNS or fvlayout inputs in this folder.");
    EXPECT_FALSE(m_pOpen->isEnabled());
    EXPECT_EQ(m_pDialog->windowTitle(), "Open Kelvo CGNS input");
}

TEST_F(CKelvoCgnsImportDialogTest, NumberedFilesFormFamiliesInFrameOrder)
{
    // Sorted as text, flow10 would come before flow2; the numeric order 1, 2, 10 is what the child
    // rows must show. run.cgns has no number and stays apart from run2.cgns.
    Touch({"flow1.cgns", "flow2.cgns", "flow10.cgns", "run2.cgns", "run.cgns"});
    Open();
    ASSERT_EQ(TopNames(), (QStringList{"flow<N>.cgns", "run.cgns", "run<N>.cgns"}));
    QTreeWidgetItem *flow = m_pInputs->topLevelItem(0);
    EXPECT_EQ(Row(flow), (QStringList{"flow<N>.cgns", "3", "1 ... 10"}));
    ASSERT_EQ(flow->childCount(), 3);
    EXPECT_EQ(Row(flow->child(0)), (QStringList{"flow1.cgns", "", "1"}));
    EXPECT_EQ(Row(flow->child(1)), (QStringList{"flow2.cgns", "", "2"}));
    EXPECT_EQ(Row(flow->child(2)), (QStringList{"flow10.cgns", "", "10"}));
    EXPECT_EQ(Row(m_pInputs->topLevelItem(1)), (QStringList{"run.cgns", "1", "Single"}));
    // One numbered file is enough for a family, whose range then starts and ends at the same
    // frame.
    EXPECT_EQ(Row(m_pInputs->topLevelItem(2)), (QStringList{"run<N>.cgns", "1", "2 ... 2"}));
    EXPECT_EQ(m_pDetails->toPlainText(), "Select an input to see its files.");
    EXPECT_FALSE(m_pOpen->isEnabled());

    Choose(flow);
    EXPECT_TRUE(m_pOpen->isEnabled());
    EXPECT_EQ(Selection().familyPattern, "flow<N>.cgns");
    // The keys are the numbers in the file names, not positions: the third file is stored under
    // 10.
    EXPECT_EQ(Selection().frames,
              (KelvoFrameMap{{1, File("flow1.cgns")}, {2, File("flow2.cgns")}, {10, File("flow10.cgns")}}));
    EXPECT_EQ(m_pDetails->toPlainText(),
              "Refresh reloads this listed selection.\n\nflow1.cgns\nflow2.cgns\nflow10.cgns");

    Choose(flow->child(1));
    // A single file drops the pattern but keeps its frame number, here 2.
    EXPECT_TRUE(Selection().familyPattern.isEmpty());
    EXPECT_EQ(Selection().frames, (KelvoFrameMap{{2, File("flow2.cgns")}}));
    EXPECT_EQ(m_pDetails->toPlainText(), "flow2.cgns");

    Choose(m_pInputs->topLevelItem(1));
    // A file without a number is stored as frame 0.
    EXPECT_EQ(Selection().frames, (KelvoFrameMap{{0, File("run.cgns")}}));
    EXPECT_TRUE(m_pOpen->isEnabled());
}

TEST_F(CKelvoCgnsImportDialogTest, LayoutHidesItsPartsAndNeedsThemAll)
{
    Touch({"part1.cgns", "part2.cgns"});
    Write(File("case.fvlayout"), "part1.cgns\npart2.cgns\n");
    Open();
    // The parts would form a family part<N>.cgns by their names, yet being listed in the layout
    // takes them off the top level.
    ASSERT_EQ(TopNames(), (QStringList{"case.fvlayout"}));
    QTreeWidgetItem *layout = m_pInputs->topLevelItem(0);
    EXPECT_EQ(Row(layout), (QStringList{"case.fvlayout", "2 parts", "Single"}));
    ASSERT_EQ(layout->childCount(), 2);
    EXPECT_EQ(Row(layout->child(0)), (QStringList{"part1.cgns", "CGNS part", ""}));
    EXPECT_FALSE(layout->child(0)->flags() & Qt::ItemIsSelectable);
    Choose(layout);
    EXPECT_TRUE(m_pOpen->isEnabled());
    EXPECT_EQ(Selection().frames, (KelvoFrameMap{{0, File("case.fvlayout")}}));
    EXPECT_EQ(m_pDetails->toPlainText(),
              QStringLiteral("case.fvlayout\n  %1\n  %2").arg(File("part1.cgns"), File("part2.cgns")));

    // Activating a part does nothing.
    emit m_pInputs->itemActivated(layout->child(0), 0);
    // A dialog that was never finished has the result 0, which equals Rejected, so this shows that
    // the activation did not accept it.
    EXPECT_EQ(m_pDialog->result(), QDialog::Rejected);

    QFile::remove(File("part2.cgns"));
    Open();
    // The row is fetched again, since the earlier layout pointer went with the first dialog.
    Choose(m_pInputs->topLevelItem(0));
    EXPECT_TRUE(m_pDetails->toPlainText().contains("  Missing: " + File("part2.cgns")));
    EXPECT_FALSE(m_pOpen->isEnabled());
}

TEST_F(CKelvoCgnsImportDialogTest, DuplicateFramesBlockTheFamilyButNotItsFiles)
{
    // Names of markup, which the row's tool tip shows as they are.
    Touch({"<b>a01.cgns", "<b>a1.cgns"});
    Open();
    QTreeWidgetItem *family = m_pInputs->topLevelItem(0);
    // 01 and 1 both read as frame 1, so one frame would have two files.
    const QString message = "Duplicate frame number 1: <b>a01.cgns and <b>a1.cgns";
    EXPECT_EQ(ShownToolTip(family->toolTip(0)), message);
    Choose(family);
    EXPECT_FALSE(m_pOpen->isEnabled());
    // A blocked family leaves no frames behind in the selection, not even one of the two files.
    EXPECT_TRUE(Selection().frames.isEmpty());
    EXPECT_EQ(m_pDetails->toPlainText(), message + "\nSelect an individual file or correct the duplicate numbering.");
    for (int child = 0; child < family->childCount(); ++child) {
        Choose(family->child(child));
        EXPECT_TRUE(m_pOpen->isEnabled()) << child;
        EXPECT_EQ(Selection().frames.size(), 1);
    }
}

TEST_F(CKelvoCgnsImportDialogTest, TypedMissingFolderKeepsTheRows)
{
    Touch({"flow1.cgns", "flow2.cgns"});
    Open();
    Choose(m_pInputs->topLevelItem(0));
    auto *folder = m_pDialog->findChild<QLineEdit *>(QStringLiteral("sourceDirectory"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(), QDir(m_Folder.path()).absolutePath());
    const QString missing = File("gone");
    folder->setText(missing);
    // setText emits neither returnPressed nor editingFinished, so the key press is what submits
    // the typed folder.
    QTest::keyClick(folder, Qt::Key_Return);
    EXPECT_EQ(m_pDetails->toPlainText(), "Folder not found: " + missing);
    // The family chosen before is still listed, but it can't be opened while the typed folder is
    // missing.
    EXPECT_FALSE(m_pOpen->isEnabled());
    EXPECT_EQ(TopNames(), (QStringList{"flow<N>.cgns"}));
}

TEST_F(CKelvoCgnsImportDialogTest, EchoFileIsThePreselectedCase)
{
    Touch({"x.echo", "grid.cgns"});
    Open(1);
    ASSERT_EQ(TopNames(), (QStringList{"Kelvo case: x.echo", "grid.cgns"}));
    // No Choose has run: the case row is current as soon as the dialog opens, and Open is enabled
    // with it.
    EXPECT_EQ(m_pInputs->currentItem(), m_pInputs->topLevelItem(0));
    EXPECT_TRUE(m_pOpen->isEnabled());
    EXPECT_EQ(Selection().caseText, File("x.echo"));
    // A case fills caseText and leaves the frames empty, where the CGNS rows fill the frames.
    EXPECT_TRUE(Selection().frames.isEmpty());
    EXPECT_EQ(m_pDetails->toPlainText(), File("x.echo"));

    Open(0);
    EXPECT_EQ(TopNames(), (QStringList{"grid.cgns"}));
}

TEST_F(CKelvoCgnsImportDialogTest, ActivatingAnOpenableRowAccepts)
{
    Touch({"flow1.cgns", "flow2.cgns"});
    Open();
    Choose(m_pInputs->topLevelItem(0));
    // The signal is emitted by hand, so the row is made current first, as a real activation would
    // have done.
    emit m_pInputs->itemActivated(m_pInputs->topLevelItem(0), 0);
    EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
}
} // namespace
