// The parameter scope dialog over a simulation's blocks and boundary
// conditions: the tree it builds, what it pre-checks, what OK hands back,
// the group states and the filter.
#include "modules/kelvo/dialogs/CKelvoScopeDialog.h"

#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// Fixture for the dialog: the base scene supplies the simulation, SetUp gives it one block with
// two boundary conditions and one output entry, and a test then calls SetData on m_Dialog and
// reads the resulting tree through Tree, Top and Texts. A test that needs a second block adds it
// before SetData, because the tree is read straight after that call.
class CKelvoScopeDialogTest : public CKelvoSourceScene
{
protected:
    void SetUp() override
    {
        // The rest of SetUp works through m_pSimulation, which comes from the base fixture, so the
        // base set-up has to go first.
        CKelvoSourceScene::SetUp();
        LoadKelvoHelpText();
        m_pFirst = AddBlock("wing");
        // A boundary condition comes into being here just by having a name stored under its id.
        // The ids 0 and 1 are the numbers that later come back as the last part of a scope triple.
        m_pFirst->SetString("BC.0.Name", "lower", QString());
        m_pFirst->SetString("BC.1.Name", "upper", QString());
        // A new entry: the simulation's default entries hold parameters.
        m_nEntry = int(Solver().AddOutputEntry());
    }

    // Creates a block in the simulation and finds it again by the returned id. ASSERT macros need
    // a function that returns void, so a failed lookup is recorded with EXPECT and null is
    // returned.
    CUnsBlock *AddBlock(const QString &name)
    {
        const qint64 id = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
        auto *block = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(id, 0));
        EXPECT_NE(block, nullptr);
        if (block)
            block->SetName(name, 0);
        return block;
    }

    CKelvoSolver &Solver() { return m_pSimulation->GetSolverSettings(); }
    // The dialog's widgets are reached by object name, so renaming m_pDataTree in the form makes
    // this return null.
    QTreeWidget *Tree() const { return m_Dialog.findChild<QTreeWidget *>("m_pDataTree"); }

    // Reads column 0 of the direct children in tree order. It doesn't descend further, so a group
    // of blocks gives the block names and not their parameters.
    static QStringList Texts(QTreeWidgetItem *parent)
    {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts.append(parent->child(i)->text(0));
        return texts;
    }
    QStringList TopTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            texts.append(Tree()->topLevelItem(i)->text(0));
        return texts;
    }
    // Finds a top-level row by its exact text in column 0. It gives null when there is no such
    // row, as happens for a kind without parameters, so tests check the result or the expected
    // names before they use it.
    QTreeWidgetItem *Top(const QString &text) const
    {
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
            if (Tree()->topLevelItem(i)->text(0) == text)
                return Tree()->topLevelItem(i);
        }
        return nullptr;
    }
    void PressOK() { QTest::mouseClick(m_Dialog.findChild<QAbstractButton *>("m_pOKB"), Qt::LeftButton); }

    CUnsBlock *m_pFirst = nullptr;
    int m_nEntry = -1;
    // Constructed with the fixture, so before SetUp has made any block; the dialog learns of the
    // simulation only through SetData.
    CKelvoScopeDialog m_Dialog;
};
} // namespace

TEST_F(CKelvoScopeDialogTest, TwoBlocksInOutputModeGroupBlocksAndTheBCsOfTheOneThatHasThem)
{
    AddBlock("tail");
    m_Dialog.SetData(m_nSimulationId, m_nEntry, 1, {});
    QStringList expected;
    // The expected rows come from the same name tables as the parameters, in order of kind. A kind
    // without parameter names must have no row at all.
    for (qint64 kind = 0; kind < 5; ++kind) {
        if (!KelvoPlotParameterNames(kind).isEmpty())
            expected.append(KelvoScopeNames().at(int(kind)));
    }
    // These two checks guard the Top calls below, whose results are used without a null check.
    ASSERT_TRUE(expected.contains("Blocks"));
    ASSERT_TRUE(expected.contains("Boundary Condition"));
    EXPECT_EQ(TopTexts(), expected);
    QTreeWidgetItem *blocks = Top("Blocks");
    EXPECT_EQ(Texts(blocks), (QStringList{"wing", "tail"}));
    EXPECT_EQ(Texts(blocks->child(1)), KelvoPlotParameterNames(0));
    QTreeWidgetItem *bcs = Top("Boundary Condition");
    // Only "wing" has boundary conditions, so the group lists its two and nothing for "tail".
    EXPECT_EQ(Texts(bcs), (QStringList{"lower", "upper"}));
    EXPECT_EQ(Texts(bcs->child(0)), KelvoPlotParameterNames(1));
    EXPECT_EQ(m_Dialog.windowTitle(), "Select Desired Data");
}

TEST_F(CKelvoScopeDialogTest, OneBlockNamesTheBlocksRow)
{
    m_Dialog.SetData(m_nSimulationId, m_nEntry, 1, {});
    ASSERT_GT(Tree()->topLevelItemCount(), 0);
    // With a single block there is no "Blocks" group: the first row takes the block's own name,
    // and the parameters hang directly below it instead of one level deeper.
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "wing");
    EXPECT_EQ(Texts(Tree()->topLevelItem(0)), KelvoPlotParameterNames(0));
}

TEST_F(CKelvoScopeDialogTest, AParameterForEveryBCIsCheckedUnderEachAndReturnedPerBC)
{
    const QString name = KelvoPlotParameterNames(1).first();
    Solver().SetOutputParameterList(m_nEntry, {name});
    // The parameter list and the scope list run in parallel, so this triple belongs to the one
    // name stored above. Its first part is the kind, 1 for boundary conditions; with 999999 in the
    // other two places the parameter gets checked under both "lower" and "upper".
    Solver().SetOutputScopeInfoList(m_nEntry, {IVector3D::Set(1, 999999, 999999)});
    m_Dialog.SetData(m_nSimulationId, m_nEntry, 1, {});
    QTreeWidgetItem *bcs = Top("Boundary Condition");
    ASSERT_NE(bcs, nullptr);
    for (int i = 0; i < bcs->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bcs->child(i)->child(0)->checkState(0), Qt::Checked);
    }
    PressOK();
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    // One stored entry comes back as two, with the name repeated and each triple now naming the
    // block and the condition. The later row comes first, so id 1 ("upper") precedes id 0
    // ("lower").
    EXPECT_EQ(m_Dialog.GetParameterList(), (QStringList{name, name}));
    const QVector<IVector3D> scopes = m_Dialog.GetScopeInfoList();
    ASSERT_EQ(scopes.size(), 2);
    const qint64 block = m_pFirst->GetId();
    EXPECT_EQ(scopes.at(0), IVector3D::Set(1, block, 1));
    EXPECT_EQ(scopes.at(1), IVector3D::Set(1, block, 0));
}

TEST_F(CKelvoScopeDialogTest, CheckedRowsComeBackLastFirst)
{
    // The search starts at 2 because rows of kinds 0 and 1 hang below blocks and boundary
    // conditions. It stops at the first kind with two parameters, the least that can show an
    // order.
    qint64 kind = 2;
    while (kind < 5 && KelvoPlotParameterNames(kind).size() < 2)
        ++kind;
    ASSERT_LT(kind, 5);
    const QStringList solve = KelvoPlotParameterNames(kind);
    m_Dialog.SetData(m_nSimulationId, m_nEntry, 1, {});
    QTreeWidgetItem *scope = Top(KelvoScopeNames().at(int(kind)));
    ASSERT_NE(scope, nullptr);
    scope->child(0)->setCheckState(0, Qt::Checked);
    scope->child(1)->setCheckState(0, Qt::Checked);
    PressOK();
    EXPECT_EQ(m_Dialog.GetParameterList(), (QStringList{solve.at(1), solve.at(0)}));
    // These kinds belong to no block or condition, so both triples carry 999999 in those places.
    EXPECT_EQ(m_Dialog.GetScopeInfoList(),
              (QVector<IVector3D>{IVector3D::Set(kind, 999999, 999999), IVector3D::Set(kind, 999999, 999999)}));
}

TEST_F(CKelvoScopeDialogTest, CheckAndUncheckSetWholeGroupsAndTheirAncestorsFollow)
{
    m_Dialog.SetData(m_nSimulationId, m_nEntry, 1, {});
    QTreeWidgetItem *bcs = Top("Boundary Condition");
    ASSERT_NE(bcs, nullptr);
    // The Check and Uncheck buttons act on the selected rows, so an earlier selection has to go
    // first.
    Tree()->clearSelection();
    bcs->setSelected(true);
    QTest::mouseClick(m_Dialog.findChild<QAbstractButton *>("m_pCheckB"), Qt::LeftButton);
    EXPECT_EQ(bcs->checkState(0), Qt::Checked);
    EXPECT_EQ(bcs->child(1)->child(0)->checkState(0), Qt::Checked);
    Tree()->clearSelection();
    bcs->child(1)->child(0)->setSelected(true);
    QTest::mouseClick(m_Dialog.findChild<QAbstractButton *>("m_pUncheckB"), Qt::LeftButton);
    EXPECT_EQ(bcs->child(1)->child(0)->checkState(0), Qt::Unchecked);
    // One parameter under "upper" is now unchecked while those under "lower" remain checked, so
    // the group two levels up turns partial.
    EXPECT_EQ(bcs->checkState(0), Qt::PartiallyChecked);
}

TEST_F(CKelvoScopeDialogTest, AFilterMatchingADescriptionKeepsItsAncestors)
{
    m_Dialog.SetData(m_nSimulationId, m_nEntry, 1, {});
    const QStringList descriptions = KelvoPlotParameterDescriptions(1);
    ASSERT_FALSE(descriptions.isEmpty());
    QTreeWidgetItem *bcs = Top("Boundary Condition");
    ASSERT_NE(bcs, nullptr);
    QTreeWidgetItem *target = bcs->child(0)->child(0);
    const QString description = target->text(1);
    ASSERT_FALSE(description.isEmpty());
    // The upper-case text shows that the match ignores case, and it is looked for in column 1, the
    // description.
    m_Dialog.findChild<QLineEdit *>("m_pFilterE")->setText(description.toUpper());
    EXPECT_FALSE(target->isHidden());
    EXPECT_FALSE(bcs->child(0)->isHidden());
    EXPECT_FALSE(bcs->isHidden());
    // "Solve" may stay visible only if it matches too: it has to be absent, hidden, or contain the
    // text in its own description or in one belonging to kind 2.
    EXPECT_TRUE(Top("Solve") == nullptr || Top("Solve")->isHidden() ||
                Top("Solve")->text(1).contains(description, Qt::CaseInsensitive) ||
                KelvoPlotParameterDescriptions(2).join('\n').contains(description, Qt::CaseInsensitive));
    m_Dialog.findChild<QLineEdit *>("m_pFilterE")->clear();
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
        EXPECT_FALSE(Tree()->topLevelItem(i)->isHidden());
}

TEST_F(CKelvoScopeDialogTest, NoSimulationLeavesTheTreeEmptyAndOKReturnsNothing)
{
    // No simulation is added under this id, so SetData finds no blocks to list, and OK still has
    // to work on the empty tree.
    m_Dialog.SetData(987654, 0, 1, {});
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    PressOK();
    EXPECT_TRUE(m_Dialog.GetParameterList().isEmpty());
    EXPECT_TRUE(m_Dialog.GetScopeInfoList().isEmpty());
}
