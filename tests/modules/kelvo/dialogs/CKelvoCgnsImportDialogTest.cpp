// The import browser's rows: the solver case when asked for, then the
// folder's families and single files; a family with a numbering problem
// cannot be opened.
#include "modules/kelvo/dialogs/CKelvoCgnsImportDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(CKelvoCgnsImportDialogTest, EachRowSelectsItsInput)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const char *name : {"input/case.echo", "flow_1.cgns", "flow_2.cgns", "grid.cgns", "bad_1.cgns", "bad_01.cgns"})
        Touch(dir.filePath(name));
    CKelvoCgnsImportDialog dialog(folder.path(), 1);
    auto *inputs = dialog.findChild<QTreeWidget *>();
    ASSERT_NE(inputs, nullptr);
    QPushButton *open = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == "Open")
            open = button;
    }
    ASSERT_NE(open, nullptr);
    QStringList rows;
    for (int row = 0; row < inputs->topLevelItemCount(); ++row)
        rows.append(inputs->topLevelItem(row)->text(0));
    EXPECT_EQ(rows, (QStringList{"Solver case", "bad_<N>.cgns", "flow_<N>.cgns", "grid.cgns"}));

    EXPECT_TRUE(open->isEnabled());
    EXPECT_EQ(dialog.GetSelection().caseText, QDir::toNativeSeparators(dir.absolutePath()));
    inputs->setCurrentItem(inputs->topLevelItem(1));
    EXPECT_FALSE(open->isEnabled());
    EXPECT_EQ(inputs->topLevelItem(1)->text(2), "Duplicate frame number 1: bad_01.cgns and bad_1.cgns");
    inputs->setCurrentItem(inputs->topLevelItem(2));
    EXPECT_TRUE(open->isEnabled());
    EXPECT_EQ(dialog.GetSelection().familyPattern, "flow_<N>.cgns");
    EXPECT_EQ(dialog.GetSelection().frames,
              (KelvoFrameMap{{1, dir.absoluteFilePath("flow_1.cgns")}, {2, dir.absoluteFilePath("flow_2.cgns")}}));
    inputs->setCurrentItem(inputs->topLevelItem(3));
    EXPECT_TRUE(dialog.GetSelection().familyPattern.isEmpty());
    EXPECT_EQ(dialog.GetSelection().frames, (KelvoFrameMap{{0, dir.absoluteFilePath("grid.cgns")}}));

    CKelvoCgnsImportDialog withoutCase(folder.path(), 0);
    EXPECT_EQ(withoutCase.findChild<QTreeWidget *>()->topLevelItem(0)->text(0), "bad_<N>.cgns");
}
} // namespace
