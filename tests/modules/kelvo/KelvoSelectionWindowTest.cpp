// What a selection of many rows leaves selected, in Kelvo's and Tarno's
// real main window, on a grid of a few face conditions: a condition's row
// clicked in the item panel, then Ctrl+A, the Selection menu's commands,
// the conditions' heading, Ctrl-clicks and a range in the panel's trees and
// a rubber band over the view; each time the selectable manager and both
// trees of the panel hold exactly the same selectables selected, and the
// conditions' heading counts them. A condition selected while its category
// is unchecked keeps its selection, in its greyed rows too.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/ISelectable.h"
#include "core/modules/CUnstructuredModule.h"
#include "core/simulation/ISimulation.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/io/ManyBoundaryCgnsFiles.h"
#include "support/view/ViewInput.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace
{
constexpr qint64 kConditions = 6;

using SelectableSet = QSet<const ISelectable *>;

class KelvoSelectionWindowTest : public CModuleWindowFixture
{
protected:
    // A new simulation of the module given the grid through "CGNS...",
    // its conditions listed; false (with a failure) when it is not.
    bool Import(const QString &module)
    {
        const QString grid = m_Root.filePath(module + ".cgns");
        EXPECT_TRUE(WriteManyBoundaries(grid, false, kConditions));
        ISimulation *simulation = NewSimulation(module);
        if (!simulation || !ImportCgns(grid))
            return false;
        m_nSimulationId = simulation->GetSimulationId();
        m_pPanel = FindItemPanel(*m_Window, m_nViewId, m_nSimulationId);
        const auto *unstructured = dynamic_cast<const CUnstructuredModule *>(
            FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()));
        if (!m_pPanel || !unstructured) {
            ADD_FAILURE() << "no item panel or no unstructured module";
            return false;
        }
        m_nConditionCategory = unstructured->GetBoundaryConditionCategory();
        m_Conditions.clear();
        for (ISelectable *selectable : All()) {
            if (selectable->GetMask() == m_nConditionCategory)
                m_Conditions.append(selectable);
        }
        EXPECT_EQ(m_Conditions.size(), kConditions);
        EXPECT_GT(All().size(), kConditions);
        return m_Conditions.size() == kConditions;
    }

    QVector<ISelectable *> All() const
    {
        return CSelectableManager::Instance()->GetSelectableList(m_nViewId, m_nSimulationId);
    }
    SelectableSet AllSet() const
    {
        const QVector<ISelectable *> all = All();
        return SelectableSet(all.begin(), all.end());
    }
    SelectableSet ConditionSet() const { return SelectableSet(m_Conditions.begin(), m_Conditions.end()); }

    // The selectable manager and both trees hold exactly `expected`
    // selected, no heading or other row besides, and the conditions'
    // heading counts the selected conditions.
    void ExpectSelected(const SelectableSet &expected) const
    {
        const QVector<ISelectable *> all = All();
        for (const ISelectable *selectable : all) {
            const bool wanted = expected.contains(selectable);
            const QTreeWidgetItem *entry = m_pPanel->FindCategoryEntry(selectable);
            const QTreeWidgetItem *node = m_pPanel->FindHierarchyEntry(selectable);
            ASSERT_TRUE(entry && node) << selectable->GetSerial();
            EXPECT_EQ(selectable->IsSelected(), wanted) << selectable->GetSerial();
            EXPECT_EQ(entry->isSelected(), wanted) << selectable->GetSerial();
            EXPECT_EQ(node->isSelected(), wanted) << selectable->GetSerial();
        }
        // The greyed rows of an unchecked category are not the toolkit's
        // selected items, but they are the panel's.
        int enabled = 0;
        for (const ISelectable *selectable : expected)
            enabled += m_pPanel->FindCategoryEntry(selectable)->flags().testFlag(Qt::ItemIsEnabled) ? 1 : 0;
        EXPECT_EQ(m_pPanel->GetCategoryTree()->selectedItems().size(), enabled);
        EXPECT_EQ(m_pPanel->GetHierarchyTree()->selectedItems().size(), enabled);
        const SelectableSet conditions = ConditionSet();
        const int selectedConditions = int((expected & conditions).size());
        EXPECT_TRUE(m_pPanel->FindHeading(m_nConditionCategory)
                        ->text(0)
                        .endsWith(QString(" (%1 / %2)").arg(selectedConditions).arg(kConditions)))
            << m_pPanel->FindHeading(m_nConditionCategory)->text(0).toStdString();
        EXPECT_EQ(CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, m_nSimulationId, -1).size(),
                  expected.size());
    }

    bool Choose(const QString &command) const
    {
        return ChooseShownMenuPath(*m_Window, {"Selection", command});
    }

    // Clicks the row of the tree at its place, scrolled to, with the
    // modifiers; the tree takes no click while it animates an opening, so
    // the click is made again until `taken` holds.
    bool ClickRow(CTreeWidget *tree, QTreeWidgetItem *row, Qt::KeyboardModifiers modifiers,
                  const std::function<bool()> &taken) const
    {
        tree->scrollToItem(row);
        return WaitUntil([&] {
            if (taken())
                return true;
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(row).center());
            return taken();
        });
    }

    QTemporaryDir m_Root;
    qint64 m_nSimulationId = -1;
    qint64 m_nConditionCategory = -1;
    CItemPanel *m_pPanel = nullptr;
    QVector<ISelectable *> m_Conditions;
};

const char *const kModules[] = {"Kelvo", "Tarno"};
} // namespace

TEST_F(KelvoSelectionWindowTest, SelectAllAndTheOtherCommandsSelectTheSameRowsInThePanelAsInTheManager)
{
    ASSERT_TRUE(m_Root.isValid());
    for (const QString module : kModules) {
        SCOPED_TRACE(module.toStdString());
        ASSERT_TRUE(Import(module));
        ASSERT_TRUE(ClickItemPanelEntries(*m_pPanel, {m_Conditions.at(1)}));
        ExpectSelected({m_Conditions.at(1)});

        // Ctrl+A where the user is, in the panel's tree.
        CTreeWidget *tree = m_pPanel->GetCategoryTree();
        QApplication::setActiveWindow(m_Window.get());
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ExpectSelected(AllSet());

        const struct
        {
            const char *command;
            bool all;
        } commands[] = {{"Toggle Selection", false}, {"Toggle Selection", true}, {"Deselect All", false},
                        {"Select All", true},        {"Select All", true},       {"Deselect All", false}};
        for (const auto &c : commands) {
            SCOPED_TRACE(c.command);
            ASSERT_TRUE(Choose(c.command));
            ExpectSelected(c.all ? AllSet() : SelectableSet());
        }
    }
}

TEST_F(KelvoSelectionWindowTest, TheHeadingCtrlClicksARangeAndARubberBandSelectTheSameRowsInThePanelAsInTheManager)
{
    ASSERT_TRUE(m_Root.isValid());
    for (const QString module : kModules) {
        SCOPED_TRACE(module.toStdString());
        ASSERT_TRUE(Import(module));
        ASSERT_TRUE(ClickItemPanelEntries(*m_pPanel, {m_Conditions.first()}));

        const auto row = [this](int n) { return m_pPanel->FindCategoryEntry(m_Conditions.at(n)); };
        const auto selected = [this](int n) { return m_Conditions.at(n)->IsSelected(); };

        // The conditions' heading takes every condition.
        CTreeWidget *categories = m_pPanel->GetCategoryTree();
        QTreeWidgetItem *heading = m_pPanel->FindHeading(m_nConditionCategory);
        ASSERT_TRUE(ClickRow(categories, heading, Qt::NoModifier, [&] { return selected(kConditions - 1); }));
        ExpectSelected(ConditionSet());

        // Ctrl-clicks take one out and put it back.
        ASSERT_TRUE(ClickRow(categories, row(2), Qt::ControlModifier, [&] { return !selected(2); }));
        ExpectSelected(ConditionSet() - SelectableSet{m_Conditions.at(2)});
        ASSERT_TRUE(ClickRow(categories, row(2), Qt::ControlModifier, [&] { return selected(2); }));
        ExpectSelected(ConditionSet());

        // A click, a Ctrl-click and a Shift-click from there: the range
        // joins what was selected before it.
        ASSERT_TRUE(ClickRow(categories, row(0), Qt::NoModifier, [&] { return !selected(1); }));
        ASSERT_TRUE(ClickRow(categories, row(2), Qt::ControlModifier, [&] { return selected(2); }));
        ASSERT_TRUE(ClickRow(categories, row(4), Qt::ShiftModifier, [&] { return selected(4); }));
        {
            SCOPED_TRACE("a click, a Ctrl-click and a Shift-click");
            ExpectSelected({m_Conditions.at(0), m_Conditions.at(2), m_Conditions.at(3), m_Conditions.at(4)});
        }

        // A range in the hierarchy, from its first row to its last.
        m_pPanel->findChild<QRadioButton *>("m_pHierarchyViewCB")->click();
        CTreeWidget *hierarchy = m_pPanel->GetHierarchyTree();
        hierarchy->expandAll();
        QTreeWidgetItem *first = hierarchy->topLevelItem(0);
        QTreeWidgetItem *last = hierarchy->topLevelItem(hierarchy->topLevelItemCount() - 1);
        while (last->childCount() > 0)
            last = last->child(last->childCount() - 1);
        ASSERT_TRUE(ClickRow(hierarchy, first, Qt::NoModifier, [&] { return first->isSelected() && !selected(0); }));
        ASSERT_TRUE(ClickRow(hierarchy, last, Qt::ShiftModifier, [&] { return selected(0); }));
        {
            SCOPED_TRACE("a range in the hierarchy");
            ExpectSelected(AllSet());
        }
        m_pPanel->findChild<QRadioButton *>("m_pCategoryViewCB")->click();

        // A rubber band over the whole view, nothing selected before: it
        // touches every condition's face.
        ASSERT_TRUE(Choose("Deselect All"));
        ExpectSelected({});
        auto *view = m_Window->findChild<COpenGLDrawer *>();
        const QPoint from(2, 2);
        const QPoint to(view->width() - 3, view->height() - 3);
        SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        SCOPED_TRACE("a rubber band");
        ExpectSelected(ConditionSet());
    }
}

TEST_F(KelvoSelectionWindowTest, AConditionSelectedWhileItsCategoryIsUncheckedStaysSelectedInItsGreyedRows)
{
    ASSERT_TRUE(m_Root.isValid());
    for (const QString module : kModules) {
        SCOPED_TRACE(module.toStdString());
        ASSERT_TRUE(Import(module));
        ASSERT_TRUE(ClickItemPanelEntries(*m_pPanel, {m_Conditions.at(3)}));
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Selection", "Mask", "Boundary Conditions"}));
        ASSERT_FALSE(m_pPanel->FindCategoryEntry(m_Conditions.at(3))->flags().testFlag(Qt::ItemIsEnabled));

        // Select All takes the checked categories and leaves the condition as it was.
        ASSERT_TRUE(Choose("Select All"));
        const SelectableSet others = AllSet() - ConditionSet();
        ExpectSelected(others + SelectableSet{m_Conditions.at(3)});

        // A Ctrl-click keeps what the greyed rows hold.
        CTreeWidget *categories = m_pPanel->GetCategoryTree();
        const ISelectable *other = *others.begin();
        QTreeWidgetItem *otherRow = m_pPanel->FindCategoryEntry(other);
        ASSERT_TRUE(ClickRow(categories, otherRow, Qt::ControlModifier, [&] { return !other->IsSelected(); }));
        ExpectSelected(others - SelectableSet{other} + SelectableSet{m_Conditions.at(3)});

        // Deselect All clears the greyed rows too.
        ASSERT_TRUE(Choose("Deselect All"));
        ExpectSelected({});
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Selection", "Mask", "Boundary Conditions"}));
    }
}
