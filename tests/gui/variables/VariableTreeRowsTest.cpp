/*
 * Checks the rows of the variable tree without a dialog: their order, the separators, the group a
 * variable falls into and the warning icons. A row carries its group number under Qt::UserRole and
 * a separator flag one role further, and sorting goes by group, then separator, then name. Rows
 * are either handed to a QTreeWidget, which then owns them, or held in a unique_ptr and compared
 * directly.
 */
#include "gui/variables/CVariableTreeItem.h"
#include "gui/variables/VariableTreeRows.h"

#include "data/variables/CExpressionVariable.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVectorVariable.h"
#include "support/data/VariableBuilders.h"

#include <QImage>
#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using VariableTreeRowsTest = VariableTest;

// The caller owns the row until a tree takes it over.
CVariableTreeItem *Row(int group, const QString &text)
{
    auto *row = new CVariableTreeItem(group);
    row->setText(0, text);
    return row;
}

QStringList SortedTexts(QTreeWidget &tree)
{
    tree.sortItems(0, Qt::AscendingOrder);
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree.topLevelItem(i);
        // The group goes in front of the text, as in "1:Alpha", so that a row sorted into the
        // wrong group is seen even if the names are in order.
        texts.append(QStringLiteral("%1:%2").arg(item->data(0, Qt::UserRole).toInt()).arg(item->text(0)));
    }
    return texts;
}

TEST_F(VariableTreeRowsTest, RowsSortByGroupSeparatorFirstThenByNameIgnoringCase)
{
    // The rows go in unsorted and with mixed case. Groups 0, 1 and 4 are used, so gaps between
    // group numbers must not matter.
    QTreeWidget tree;
    tree.addTopLevelItem(Row(1, "gamma"));
    tree.addTopLevelItem(CreateGroupSeparator(1));
    tree.addTopLevelItem(Row(0, "zeta"));
    tree.addTopLevelItem(Row(1, "Alpha"));
    tree.addTopLevelItem(Row(0, "Beta"));
    tree.addTopLevelItem(Row(0, "alpha2"));
    tree.addTopLevelItem(Row(4, "aaa"));
    tree.addTopLevelItem(CreateGroupSeparator(4));
    EXPECT_EQ(SortedTexts(tree), (QStringList{"0:alpha2", "0:Beta", "0:zeta", "1:------", "1:Alpha", "1:gamma",
                                              "4:------", "4:aaa"}));

    // The same order descending, and pairwise whatever the side.
    tree.sortItems(0, Qt::DescendingOrder);
    // The eight rows have no ties, so descending is the exact reverse: the last row "aaa" moves to
    // index 0 and the first, "alpha2", to index 7.
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "aaa");
    EXPECT_EQ(tree.topLevelItem(7)->text(0), "alpha2");

    struct Case
    {
        const char *name;
        int leftGroup;
        bool leftSeparator;
        const char *leftText;
        int rightGroup;
        bool rightSeparator;
        const char *rightText;
        bool less;
    };
    // "!" comes before "-" in character order, so a separator that leads it must do so by its flag
    // and not by its text. Equal rows give false on either side, as a strict order for sorting
    // requires.
    const Case cases[] = {
        {"alpha before Beta", 2, false, "alpha", 2, false, "Beta", true},
        {"Beta after alpha", 2, false, "Beta", 2, false, "alpha", false},
        {"group wins over name", 0, false, "zz", 1, false, "aa", true},
        {"separator heads its group", 1, true, "------", 1, false, "!", true},
        {"row after its separator", 1, false, "!", 1, true, "------", false},
        {"separator after the lower group", 1, true, "------", 0, false, "zz", false},
        {"two separators are equal", 3, true, "------", 3, true, "------", false},
        {"equal names", 2, false, "Same", 2, false, "same", false},
    };
    for (const Case &c : cases) {
        // The items belong to no tree here, so each pass has to delete its own pair.
        std::unique_ptr<CVariableTreeItem> left(c.leftSeparator ? CreateGroupSeparator(c.leftGroup)
                                                                : Row(c.leftGroup, c.leftText));
        std::unique_ptr<CVariableTreeItem> right(c.rightSeparator ? CreateGroupSeparator(c.rightGroup)
                                                                  : Row(c.rightGroup, c.rightText));
        EXPECT_EQ(*left < *right, c.less) << c.name;
    }
}

TEST_F(VariableTreeRowsTest, SeparatorsAreGrayUnselectableRowsOfTheirGroup)
{
    std::unique_ptr<CVariableTreeItem> separator(CreateGroupSeparator(3));
    EXPECT_EQ(separator->text(0), "------");
    EXPECT_EQ(separator->text(1), "");
    EXPECT_EQ(separator->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_TRUE(separator->data(0, Qt::UserRole + 1).toBool());
    // Enabled is the only flag, so the row can be neither selected, edited nor dragged.
    EXPECT_EQ(separator->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(separator->foreground(0).color(), QColor(Qt::gray));
    EXPECT_EQ(separator->foreground(1).color(), QColor(Qt::gray));
}

TEST_F(VariableTreeRowsTest, VariablesFallIntoTheirGroups)
{
    const qint64 simulation = OpenTestSimulation();
    IVariable *P = MakeField(simulation, "P");
    // Shares its name with the constant below, to show that the name alone does not make a
    // variable a constant.
    IVariable *fileGamma = MakeField(simulation, "gamma");
    IVariable *u = MakeField(simulation, "u");
    IVariable *v = MakeField(simulation, "v");
    IVariable *w = MakeField(simulation, "w");
    auto *gamma = MakeFormula(simulation, "gamma", {}, "1.4");
    auto *rgas = MakeFormula(simulation, "Rgas", {}, "287");
    // Written in lower case, it misses the constant names and counts as an ordinary user formula,
    // even though it has no inputs.
    auto *lowerPinf = MakeFormula(simulation, "pinf", {}, "1");
    auto *twice = MakeFormula(simulation, "twice", {P->GetId()}, "2 * <P>");
    auto *derived = MakeFormula(simulation, "derived", {P->GetId()}, "3 * <P>");
    // The only difference to "twice" that matters here; it moves the formula from group 4 to group
    // 2.
    derived->SetUserDefined(false);
    const IVector3D components{u->GetId(), v->GetId(), w->GetId()};
    auto *velocity = new CVectorVariable(simulation, components, true);
    auto *vorticity = new CGradientScalarVariable(simulation, 2, components, true);

    struct Case
    {
        const char *name;
        const IVariable *variable;
        int group;
    };
    // A null variable is allowed and gets group 2, the same as a vector or a formula of the
    // program. The gradient has group 3 to itself.
    const Case cases[] = {
        {"missing", nullptr, 2},
        {"file variable", P, 0},
        {"file variable named gamma", fileGamma, 0},
        {"constant gamma", gamma, 1},
        {"constant Rgas", rgas, 1},
        {"constant names are case-sensitive", lowerPinf, 4},
        {"user formula", twice, 4},
        {"formula of the program", derived, 2},
        {"vector", velocity, 2},
        {"gradient", vorticity, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VariableGroup(c.variable), c.group) << c.name;
}

TEST_F(VariableTreeRowsTest, WarningBadgeDrawsTheWarningInTheLowerRightCorner)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The badge is 10 pixels wide in an icon of 16, so it starts at 16 - 10 = 6 in both
    // directions.
    const QImage badged = WarningBadgeIcon(QIcon(red)).pixmap(16, 16).toImage();
    ASSERT_EQ(badged.size(), QSize(16, 16));
    const QImage warning =
        QIcon(":/Icons/warning.png").pixmap(10, 10).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(warning.size(), QSize(10, 10));
    // With an empty icon below it, the badge is drawn on transparent ground and can be compared
    // with the warning picture pixel by pixel.
    const QImage bare = WarningBadgeIcon(QIcon()).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);

    int opaqueBadge = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inBadge = x >= 6 && y >= 6;
            // Pixel (6, 6) of the icon is (0, 0) of the warning and (15, 15) is (9, 9). Outside
            // the badge nothing may be drawn.
            const QColor expected = inBadge ? warning.pixelColor(x - 6, y - 6) : QColor(Qt::transparent);
            const QColor actual = bare.pixelColor(x, y);
            // Drawing rounds colors and alpha slightly, hence the margin of 2.
            EXPECT_NEAR(actual.alpha(), expected.alpha(), 2) << x << "," << y;
            // Colors are compared only where the warning is fully opaque. At its soft edges they
            // mix with the ground, so there just the alpha is checked.
            if (expected.alpha() == 255) {
                ++opaqueBadge;
                EXPECT_NEAR(actual.red(), expected.red(), 2) << x << "," << y;
                EXPECT_NEAR(actual.green(), expected.green(), 2) << x << "," << y;
                EXPECT_NEAR(actual.blue(), expected.blue(), 2) << x << "," << y;
                EXPECT_EQ(badged.pixelColor(x, y).rgb(), actual.rgb()) << x << "," << y;
            } else if (expected.alpha() == 0) {
                // The icon itself shows where the badge leaves it.
                EXPECT_EQ(badged.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
            }
        }
    }
    // Guards against a blank warning picture, which would pass the pixel checks above without
    // showing any badge.
    EXPECT_GT(opaqueBadge, 10);
    EXPECT_FALSE(WarningIcon().isNull());
}

} // namespace
