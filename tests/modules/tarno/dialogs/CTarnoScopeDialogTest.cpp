// The Tarno scope dialog: which groups the simulation's blocks and boundary
// conditions give, and the checked parameters handed back on OK.
#include "support/modules/tarno/CTarnoScene.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/dialogs/CTarnoScopeDialog.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "modules/tarno/model/TarnoVocabulary.h"

#include <QAbstractButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
class CTarnoScopeDialogTest : public CTarnoScene
{
protected:
    // The base fixture runs first, and the help file is read before a test body asks
    // TarnoLogParameterNames for its lists.
    void SetUp() override
    {
        CTarnoScene::SetUp();
        ReadTarnoHelpFile();
    }

    // Reads column 0 of the top-level items and does not go down into children, so a group nested
    // deeper would not be in the list.
    QStringList TopTexts(const QTreeWidget *tree) const
    {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts.append(tree->topLevelItem(i)->text(0));
        return texts;
    }
};

TEST_F(CTarnoScopeDialogTest, WithoutBlocksThereAreNoBlockOrBoundaryGroups)
{
    CTarnoScopeDialog dialog;
    dialog.FillDataTree(m_nSimulationId, 0, 3);
    const QStringList tops = TopTexts(dialog.findChild<QTreeWidget *>("m_pDataTree"));
    // The tree must still hold other groups. Without this check the two below would also pass on
    // an empty tree.
    EXPECT_FALSE(tops.isEmpty());
    EXPECT_FALSE(tops.contains("Blocks"));
    EXPECT_FALSE(tops.contains("Boundary Condition"));
}

// With one block the group takes the block's own name and the parameters sit directly below it.
// With two, a "Blocks" group holds one row per block, and the parameters move one level down.
TEST_F(CTarnoScopeDialogTest, OneBlockNamesTheGroupAndTwoBlocksGetRowsOfTheirOwn)
{
    // With an empty name list the child counts compared below would match as 0 == 0 and prove
    // nothing.
    ASSERT_FALSE(TarnoLogParameterNames(0).isEmpty());
    AddBlock("B1", Path("B1.cgns"));
    {
        // The inner scope ends this dialog before B2 is added, so the second half starts from a
        // newly filled tree.
        CTarnoScopeDialog dialog;
        dialog.FillDataTree(m_nSimulationId, 0, 3);
        QTreeWidgetItem *top = dialog.findChild<QTreeWidget *>("m_pDataTree")->topLevelItem(0);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->text(0), "B1");
        EXPECT_EQ(top->childCount(), TarnoLogParameterNames(0).size());
    }
    AddBlock("B2", Path("B2.cgns"));
    CTarnoScopeDialog dialog;
    dialog.FillDataTree(m_nSimulationId, 0, 3);
    QTreeWidgetItem *blocks =
        dialog.findChild<QTreeWidget *>("m_pDataTree")->findItems("Blocks", Qt::MatchExactly).value(0);
    ASSERT_NE(blocks, nullptr);
    ASSERT_EQ(blocks->childCount(), 2);
    EXPECT_EQ(blocks->child(0)->text(0), "B1");
    EXPECT_EQ(blocks->child(1)->text(0), "B2");
    EXPECT_EQ(blocks->child(1)->childCount(), TarnoLogParameterNames(0).size());
}

// The parameter list and the scope list run in parallel. "Solve" is checked first and "Ablation
// Gas" second, yet index 0 of both lists is the gas leaf (b, i = 4) and index 1 the solve leaf (a,
// i = 2).
TEST_F(CTarnoScopeDialogTest, OkHandsBackTheCheckedLeavesLastFirst)
{
    CTarnoScopeDialog dialog;
    dialog.FillDataTree(m_nSimulationId, 0, 1);
    auto *tree = dialog.findChild<QTreeWidget *>("m_pDataTree");
    QTreeWidgetItem *solve = tree->findItems("Solve", Qt::MatchExactly).value(0);
    QTreeWidgetItem *gas = tree->findItems("Ablation Gas", Qt::MatchExactly).value(0);
    ASSERT_NE(solve, nullptr);
    ASSERT_NE(gas, nullptr);
    ASSERT_GT(solve->childCount(), 0);
    ASSERT_GT(gas->childCount(), 0);
    const QString a = solve->child(0)->text(0);
    const QString b = gas->child(0)->text(0);
    solve->child(0)->setCheckState(0, Qt::Checked);
    gas->child(0)->setCheckState(0, Qt::Checked);
    // The lists are read after this click, as the dialog hands its result back on OK.
    dialog.findChild<QAbstractButton *>("m_pOKB")->click();
    EXPECT_EQ(dialog.GetParameterList(), (QStringList{b, a}));
    const QVector<IVector3D> scopes = dialog.GetScopeInfoList();
    ASSERT_EQ(scopes.size(), 2);
    EXPECT_EQ(scopes.at(0).i, 4);
    EXPECT_EQ(scopes.at(0).j, 999999);
    EXPECT_EQ(scopes.at(0).k, 999999);
    EXPECT_EQ(scopes.at(1).i, 2);
    EXPECT_EQ(scopes.at(1).j, 999999);
}
} // namespace
