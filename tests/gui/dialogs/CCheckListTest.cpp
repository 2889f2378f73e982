/*
 * Fills the check list dialog from selectables of a test simulation, or from plain names, and
 * drives it through its tree items and buttons. The fixture owns the selectables, gives the test
 * module its category names and points the user settings at a temporary directory. A test adds
 * selectables first, then fills the dialog, ticks or selects entries, presses a button and reads
 * the result, which holds serials or, for names, indices. Column widths and window geometry pass
 * from one dialog to the next through the redirected settings.
 */
#include "gui/dialogs/CCheckList.h"

#include "core/modules/CModuleRegistry.h"
#include "foundation/PlainToolTip.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"

#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qint64 kView = 3;

// Each test gets its own simulation and an empty settings directory, while the registered module
// is shared by the whole suite. Whatever a test changes on the module therefore has to be undone
// in TearDown.
class CheckListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.isValid());
        // From here on the dialog's stored widths and geometry land in the temporary directory, so
        // a test starts from the defaults and leaves the user's own settings alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_Settings.path());
        m_pModule = static_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
        ASSERT_NE(m_pModule, nullptr);
        // The keys are masks and the names become the category titles. 6 is 2 | 4, so the Faces
        // category spans the masks of both Walls and Inlets.
        m_pModule->m_CategoryNames = {{1, "Blocks"}, {2, "Walls"}, {4, "Inlets"}, {6, "Faces"}, {32, "Logs"}};
        m_nSimulationId = OpenTestSimulation(kView);
    }
    void TearDown() override
    {
        // The selectables were created for the simulation, so they go before it is reset.
        m_Selectables.clear();
        m_pModule->m_CategoryNames.clear();
        ResetSimulationManager();
        // The path is static state of QSettings and would otherwise still name the temporary
        // directory after m_Settings has removed it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // The fixture keeps ownership and the returned pointer stays valid until TearDown: the vector
    // holds unique_ptrs, so its growth does not move the objects.
    CTestSelectable *Add(qint64 mask, const QString &name, qint64 itemOrder)
    {
        m_Selectables.push_back(std::make_unique<CTestSelectable>(mask, m_nSimulationId, kView, itemOrder));
        CTestSelectable *selectable = m_Selectables.back().get();
        selectable->SetColumnText(0, name);
        selectable->SetItemOrder(itemOrder);
        return selectable;
    }
    // The button is looked up by its object name, which must exist in the dialog because the
    // pointer is used unchecked.
    static void Click(CCheckList &dialog, const char *button)
    {
        dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }
    // Goes through the entries of all categories in tree order, so a selectable listed under two
    // categories contributes its text twice.
    static QStringList EntryTexts(const CCheckList &dialog)
    {
        QStringList texts;
        for (const QTreeWidgetItem *entry : dialog.GetEntryItems())
            texts.append(entry->text(0));
        return texts;
    }

    QTemporaryDir m_Settings;
    CTestModule *m_pModule = nullptr;
    qint64 m_nSimulationId = -1;
    std::vector<std::unique_ptr<CTestSelectable>> m_Selectables;
};

} // namespace

TEST_F(CheckListTest, ACategoryCountsItsTickedEntries)
{
    // The item orders 3, 1, 2 differ from the order of creation, so the expected sequence b, c, a
    // can only come from sorting.
    const qint64 a = Add(1, "a", 3)->GetSerial();
    const qint64 b = Add(1, "b", 1)->GetSerial();
    const qint64 c = Add(1, "c", 2)->GetSerial();
    Add(32, "log", 1);
    CCheckList dialog;
    // Mask 32 is not asked for, so the log stays out. The two lists at the end hold the serials
    // that start ticked and those that start disabled.
    dialog.FillWithSimulationSelectables(true, m_nSimulationId, kView, "Pick", {1, 4}, {a}, {});
    ASSERT_EQ(dialog.GetCategoryItems().size(), 1); // no entries of category 4
    QTreeWidgetItem *category = dialog.GetCategoryItems().at(0);
    EXPECT_EQ(category->text(0), "Blocks (1 / 3)");
    EXPECT_EQ(category->checkState(0), Qt::PartiallyChecked);
    // Entries follow the item order.
    EXPECT_EQ(EntryTexts(dialog), (QStringList{"b", "c", "a"}));

    struct Step
    {
        int entry;
        Qt::CheckState state;
        const char *text;
        Qt::CheckState category;
    };
    // Each row builds on the state the one before it left, starting with only a ticked. Entry 0 is
    // b, 1 is c and 2 is a, so the count runs 2, 3, 2, 1, 0.
    const Step steps[] = {
        {0, Qt::Checked, "Blocks (2 / 3)", Qt::PartiallyChecked},
        {1, Qt::Checked, "Blocks (3 / 3)", Qt::Checked},
        {2, Qt::Unchecked, "Blocks (2 / 3)", Qt::PartiallyChecked},
        {0, Qt::Unchecked, "Blocks (1 / 3)", Qt::PartiallyChecked},
        {1, Qt::Unchecked, "Blocks (0 / 3)", Qt::Unchecked},
    };
    for (const Step &step : steps) {
        dialog.GetEntryItems().at(step.entry)->setCheckState(0, step.state);
        EXPECT_EQ(category->text(0), step.text) << step.entry;
        EXPECT_EQ(category->checkState(0), step.category) << step.entry;
    }
    // The steps left nothing ticked, so c alone makes up the result.
    dialog.GetEntryItems().at(1)->setCheckState(0, Qt::Checked);
    Click(dialog, "m_pOKB");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResult(), QVector<qint64>{c});
    // With equal serials the comparison above could not tell which entry was returned.
    EXPECT_NE(b, c);
}

TEST_F(CheckListTest, TickingACategoryTicksHiddenAndDisabledEntries)
{
    const qint64 a = Add(1, "alpha", 1)->GetSerial();
    const qint64 b = Add(1, "beta", 2)->GetSerial();
    const qint64 c = Add(1, "gamma", 3)->GetSerial();
    CCheckList dialog;
    // Starts with alpha ticked and beta disabled; together with the filter below this gives one
    // entry of each kind: visible, disabled and hidden.
    dialog.FillWithSimulationSelectables(true, m_nSimulationId, kView, "Pick", {1}, {a}, {b});
    EXPECT_FALSE(dialog.GetEntryItems().at(1)->flags() & Qt::ItemIsEnabled);
    // The filter ignores case: ALP keeps alpha and hides gamma, and the category stays because one
    // of its entries is still visible.
    dialog.findChild<QLineEdit *>("m_pFilterE")->setText("ALP");
    EXPECT_FALSE(dialog.GetEntryItems().at(0)->isHidden());
    EXPECT_TRUE(dialog.GetEntryItems().at(2)->isHidden());
    EXPECT_FALSE(dialog.GetCategoryItems().at(0)->isHidden());

    // Ticking the category goes through to its entries whatever their state, so the count goes
    // from 1 to 3.
    dialog.GetCategoryItems().at(0)->setCheckState(0, Qt::Checked);
    for (const QTreeWidgetItem *entry : dialog.GetEntryItems())
        EXPECT_EQ(entry->checkState(0), Qt::Checked) << entry->text(0).toStdString();
    EXPECT_EQ(dialog.GetCategoryItems().at(0)->text(0), "Blocks (3 / 3)");
    // Hidden entries still count.
    Click(dialog, "m_pOKB");
    EXPECT_EQ(dialog.GetResult(), (QVector<qint64>{a, b, c}));
    dialog.findChild<QLineEdit *>("m_pFilterE")->clear();
    EXPECT_FALSE(dialog.GetEntryItems().at(2)->isHidden());
}

TEST_F(CheckListTest, CheckAndUncheckActOnTheSelectedEntries)
{
    Add(1, "a", 1);
    Add(1, "b", 2);
    Add(32, "c", 1);
    Add(32, "d", 2);
    CCheckList dialog;
    dialog.FillWithSimulationSelectables(true, m_nSimulationId, kView, "Pick", {1, 32}, {}, {});
    // Tree order is a, b under Blocks, then c, d under Logs. Selecting an entry highlights it and
    // does not tick it; the two buttons turn the highlight into ticks.
    const QVector<QTreeWidgetItem *> entries = dialog.GetEntryItems();
    ASSERT_EQ(entries.size(), 4);
    entries.at(0)->setSelected(true);
    entries.at(2)->setSelected(true);
    entries.at(3)->setSelected(true);
    // Acts on a, c and d. The unselected b keeps its empty box, which leaves Blocks at 1 of 2.
    Click(dialog, "m_pCheckB");
    EXPECT_EQ(dialog.GetCategoryItems().at(0)->text(0), "Blocks (1 / 2)");
    EXPECT_EQ(dialog.GetCategoryItems().at(1)->text(0), "Logs (2 / 2)");
    EXPECT_EQ(entries.at(1)->checkState(0), Qt::Unchecked);
    // With c no longer selected, the Uncheck button reaches only a and d: Logs drops to 1 of 2 and
    // Blocks to none.
    entries.at(2)->setSelected(false);
    Click(dialog, "m_pUncheckB");
    EXPECT_EQ(dialog.GetCategoryItems().at(1)->text(0), "Logs (1 / 2)");
    EXPECT_EQ(dialog.GetCategoryItems().at(0)->checkState(0), Qt::Unchecked);
}

TEST_F(CheckListTest, SelectionModeReturnsTheSelectedEntriesWithoutCounts)
{
    const qint64 a = Add(1, "a", 1)->GetSerial();
    Add(1, "b", 2);
    const qint64 c = Add(1, "c", 3)->GetSerial();
    CCheckList dialog;
    // Needed for the visibility checks below: the children of a window that is not shown count as
    // invisible, and the checks would then pass for any mode.
    dialog.show();
    // The leading false asks for selection instead of ticks, so the title carries no count.
    dialog.FillWithSimulationSelectables(false, m_nSimulationId, kView, "Pick", {1}, {a}, {});
    EXPECT_FALSE(dialog.findChild<QPushButton *>("m_pCheckB")->isVisible());
    EXPECT_FALSE(dialog.findChild<QPushButton *>("m_pUncheckB")->isVisible());
    EXPECT_EQ(dialog.GetCategoryItems().at(0)->text(0), "Blocks");
    dialog.GetEntryItems().at(2)->setSelected(true);
    dialog.GetEntryItems().at(0)->setSelected(true);
    Click(dialog, "m_pOKB");
    EXPECT_EQ(dialog.GetResult(), (QVector<qint64>{a, c}));
}

// Boundary names alike at their start, longer than the column kept from an
// earlier use: the column widens so each reads whole, every entry has its
// whole text as its tool tip, and the categories stay folded.
TEST_F(CheckListTest, EntriesAlikeAtTheirStartReadWholeAndTellTheirTextAsATip)
{
    // Has to be written and synced before the dialog is constructed, because the constructor
    // restores the column width from this entry, as the check for 60 confirms.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "BRELIN", "MORVA");
    settings.setValue("checklistcolumn0", 60);
    settings.sync();
    const QStringList names = {"Ilo_Seg 1 <Block 1>, the lower wall", "Ilo_Seg 1 <Block 2>, the lower wall"};
    QVector<ISelectable *> walls;
    for (int i = 0; i < names.size(); ++i)
        walls.append(Add(2, names.at(i), i));
    CCheckList dialog;
    ASSERT_EQ(dialog.GetTree()->columnWidth(0), 60);
    // Takes the selectables themselves and derives the categories from their masks, here the
    // single category Walls.
    dialog.FillWithAllSelectables(true, m_nSimulationId, kView, "Select desired items", walls, {}, {});
    ASSERT_EQ(dialog.GetEntryItems().size(), names.size());
    ASSERT_EQ(dialog.GetCategoryItems().size(), 1);
    EXPECT_FALSE(dialog.GetCategoryItems().at(0)->isExpanded());
    const QFontMetrics metrics(dialog.GetTree()->font());
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        QTreeWidgetItem *entry = dialog.GetEntryItems().at(i);
        EXPECT_EQ(entry->text(0), names.at(i));
        // The names contain angle brackets, which Qt can take for rich text in a tool tip, so the
        // expected tip goes through PlainToolTip too.
        EXPECT_EQ(entry->toolTip(0), PlainToolTip(names.at(i)));
        // Strictly wider than the bare text, since indentation and the check box take up room in
        // the same column.
        EXPECT_GT(dialog.GetTree()->columnWidth(0), metrics.horizontalAdvance(names.at(i)));
    }
}

TEST_F(CheckListTest, ASelectableListedUnderTwoMasksIsReturnedOnce)
{
    // A category lists the selectables whose mask lies within its own. Mask 2 is part of 6, so the
    // wall appears under Walls and Faces; mask 6 is not part of 2, so the face appears under Faces
    // only.
    CTestSelectable *wall = Add(2, "wall", 1);
    CTestSelectable *face = Add(6, "face", 2);
    Add(0, "no mask", 3);
    CCheckList dialog;
    // The face is passed first, yet the category of mask 2 has to come before that of mask 6.
    dialog.FillWithAllSelectables(true, m_nSimulationId, kView, "Pick", {face, wall},
                                  {wall->GetSerial(), face->GetSerial()}, {});
    ASSERT_EQ(dialog.GetCategoryItems().size(), 2);
    EXPECT_EQ(dialog.GetCategoryItems().at(0)->text(0), "Walls (1 / 1)");
    EXPECT_EQ(dialog.GetCategoryItems().at(1)->text(0), "Faces (2 / 2)");
    EXPECT_EQ(EntryTexts(dialog), (QStringList{"wall", "wall", "face"}));
    Click(dialog, "m_pOKB");
    // Three ticked entries, but only two serials: the second entry of the wall adds nothing.
    EXPECT_EQ(dialog.GetResult(), (QVector<qint64>{wall->GetSerial(), face->GetSerial()}));
}

TEST_F(CheckListTest, CategoriesOfBaseMasksGroupByTheSelectablesOwnMasks)
{
    CTestSelectable *wall = Add(2, "wall", 1);
    // The base mask is what the request for category 1 is matched against, while the title comes
    // from the selectable's own mask 2.
    wall->SetInt("BaseMask", 1, 0);
    CTestSelectable *inlet = Add(4, "inlet", 1);
    inlet->SetInt("BaseMask", 1, 0);
    // Has mask 2 but no base mask, so it stays out; otherwise Walls would read (0 / 2).
    Add(2, "other", 1);
    CCheckList dialog;
    dialog.FillWithSelectablesOfCategories(true, m_nSimulationId, kView, "Pick", {1}, {}, {});
    ASSERT_EQ(dialog.GetCategoryItems().size(), 2);
    EXPECT_EQ(dialog.GetCategoryItems().at(0)->text(0), "Walls (0 / 1)");
    EXPECT_EQ(dialog.GetCategoryItems().at(1)->text(0), "Inlets (0 / 1)");
}

TEST_F(CheckListTest, NamesStartTickedUnlessTheirFlagSaysOtherwise)
{
    CCheckList dialog;
    // Without flags each name starts ticked. The result holds positions in the name list, so
    // unticking "two" leaves 0 and 2.
    dialog.FillWithNames(true, {"one", "two", "three"}, {}, "Sources");
    dialog.GetEntryItems().at(1)->setCheckState(0, Qt::Unchecked);
    Click(dialog, "m_pOKB");
    EXPECT_EQ(dialog.GetResult(), (QVector<qint64>{0, 2}));

    CCheckList flagged;
    // The flag list may be shorter than the names. Its single false unticks "one", and the names
    // without a flag start ticked.
    flagged.FillWithNames(true, {"one", "two", "three"}, {false}, "Sources");
    Click(flagged, "m_pOKB");
    EXPECT_EQ(flagged.GetResult(), (QVector<qint64>{1, 2}));
}

TEST_F(CheckListTest, PlaneSubjectsAreTheCuttableSelectablesOfTheModulesCategories)
{
    // Five selectables, of which two survive: cycle is turned down by the predicate, owner is the
    // selectable the intersector belongs to, and uncut cannot be cut by a plane.
    CTestSelectable *block = Add(1, "block", 1);
    block->SetCanCalculatePlaneIntersection(true);
    CTestSelectable *log = Add(32, "log", 1);
    log->SetCanCalculatePlaneIntersection(true);
    CTestSelectable *cycle = Add(32, "cycle", 2);
    cycle->SetCanCalculatePlaneIntersection(true);
    CTestSelectable *owner = Add(1, "owner", 2);
    owner->SetCanCalculatePlaneIntersection(true);
    Add(1, "uncut", 3);

    // Derives from the intersector to append to m_Subjects directly, which puts the log among the
    // subjects before the dialog is filled.
    struct CSubjects : CPlaneIntersector
    {
        using CPlaneIntersector::CPlaneIntersector;
        void Ask(qint64 serial) { m_Subjects.append(serial); }
    } intersector(m_nSimulationId, kView, owner->GetSerial());
    intersector.Ask(log->GetSerial());

    CCheckList dialog;
    // The predicate names the selectables to leave out, not those to keep.
    dialog.FillWithPlaneIntersectionSubjects(
        intersector, [&](const ISelectable *selectable) { return selectable == cycle; });
    EXPECT_EQ(dialog.windowTitle(), "Modify Coordinate Surface");
    EXPECT_EQ(EntryTexts(dialog), (QStringList{"block", "log"}));
    // The log was already a subject, so it starts ticked.
    EXPECT_EQ(dialog.GetCategoryItems().at(1)->text(0), "Logs (1 / 1)");
}

TEST_F(CheckListTest, AWidenedColumnKeepsItsWidthAfterCancel)
{
    {
        // This dialog is gone before the next one is built, so the width of 260 has to outlive it.
        CCheckList dialog;
        // 150 is the width without a stored entry, which the empty settings directory of the
        // fixture ensures.
        EXPECT_EQ(dialog.GetTree()->columnWidth(0), 150);
        EXPECT_EQ(dialog.GetTree()->columnWidth(1), 150);
        dialog.GetTree()->setColumnWidth(0, 260);
        Click(dialog, "m_pCancelB");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.GetResult().isEmpty());
    }
    CCheckList next;
    EXPECT_EQ(next.GetTree()->columnWidth(0), 260);
    EXPECT_EQ(next.GetTree()->columnWidth(1), 150);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "BRELIN", "MORVA");
    // The window geometry is stored as well, although the first dialog was cancelled.
    EXPECT_FALSE(settings.value("checklistwindowgeometry").toByteArray().isEmpty());
}

// And ISO surfaces, which no plane cuts.
TEST_F(CheckListTest, PlaneSubjectsLeaveOutCoordinateSurfacesThatWouldCutTheOwner)
{
    CTestSelectable *block = Add(1, "block", 1);
    block->SetCanCalculatePlaneIntersection(true);
    auto owner = std::make_unique<CCoordinateSurfaceSelectable>(1, m_nSimulationId, kView, -1, true);
    auto cutter = std::make_unique<CCoordinateSurfaceSelectable>(1, m_nSimulationId, kView, -1, true);
    auto other = std::make_unique<CCoordinateSurfaceSelectable>(1, m_nSimulationId, kView, -1, true);
    const auto iso = std::make_unique<CISOSurfaceSelectable>(1, m_nSimulationId, kView, -1, true);
    // The ISO surface reports that it supports plane intersection, so its absence from the list
    // cannot be put down to that answer.
    ASSERT_TRUE(iso->SupportsPlaneIntersection());
    // The cutter now cuts the owner. Offering it as a subject of the owner would close a loop in
    // which each surface depends on the other.
    cutter->GetIntersector()->AddSubject(owner->GetSerial());
    CCheckList dialog;
    // Called without a predicate, so the dialog itself has to detect the loop and leave out the
    // owner, the cutter and the ISO surface.
    dialog.FillWithPlaneIntersectionSubjects(*owner->GetIntersector());
    // The cutter reaches the owner through its own subject.
    const QStringList expected{other->GetColumnText(0), "block"};
    EXPECT_EQ(EntryTexts(dialog), expected);
}
