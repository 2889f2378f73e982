// The item panel of a test simulation in a view: headings in the module's
// order, boundary groups, the filter, the counts, selection in step both
// ways, the drag record and the display-file choice.
#include "gui/panels/CItemPanel.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTableWidget.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/widgets/CTreeWidget.h"
#include "gui/widgets/fitting/CElidedLabel.h"
#include "foundation/PlainToolTip.h"
#include "selection/CSelectableManager.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/selection/CTestSelectable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>

namespace
{
// A view id of this suite's own; no main window is made, so the tests name the view themselves.
constexpr qint64 kView = 391;
// The categories are single bits, so that a mask can hold several of them at once.
constexpr qint64 kBlocks = 1;
constexpr qint64 kSurfaces = 4;
constexpr qint64 kBoundaries = 32;

// Runs a real panel on a test simulation. Opening the simulation in the view provides the panel,
// which is then found as the view's object for that simulation; the module's settings decide which
// headings it shows.
class CItemPanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        m_pModule = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
        ASSERT_NE(m_pModule, nullptr);
        // Set before the simulation is opened, so that the panel finds them when it is made. The
        // order is not that of the numbers (4, 1, 32), which lets a test tell the module's order
        // from a sorted one.
        m_pModule->m_ItemTypes = {kSurfaces, kBlocks, kBoundaries};
        m_pModule->m_BoundaryCategories = {kBoundaries};
        m_pModule->m_CategoryNames = {{kBlocks, "Blocks"}, {kSurfaces, "Surfaces"}, {kBoundaries, "Boundaries"}};
        // All bits set, so every category counts as checked.
        m_pModule->m_nCheckedMask = -1;
        m_nSimulationId = OpenTestSimulation(kView, &m_pSimulation);
        m_pPanel = qobject_cast<CItemPanel *>(CSimulationManager::Instance()->FindViewObject(kView, m_nSimulationId));
        ASSERT_NE(m_pPanel, nullptr);
    }
    void TearDown() override
    {
        // The selectables go while the panel and its view still exist, as their removal concerns
        // both. The module is shared by the suite, so its settings are put back after that.
        m_Selectables.clear();
        CSimulationManager::Instance()->RemoveView(kView);
        m_pModule->m_ItemTypes = {1, 32};
        m_pModule->m_BoundaryCategories.clear();
        m_pModule->m_CategoryNames.clear();
        m_pModule->m_nCheckedMask = 0;
        m_pModule->m_bCanReload = false;
    }
    // Makes a selectable, lists it with its text and returns it; the fixture keeps ownership, so
    // the pointer holds until TearDown. The calls follow the order in which a running program
    // tells the panel: created, then updated, then filtered by category.
    CTestSelectable *Add(qint64 mask, const QString &name, qint64 item)
    {
        auto selectable = std::make_unique<CTestSelectable>(mask, m_nSimulationId, kView, item);
        selectable->SetColumnCount(1);
        selectable->SetColumnText(0, name);
        CTestSelectable *raw = selectable.get();
        m_Selectables.push_back(std::move(selectable));
        // The panel listed it when it was made; the texts come as an update.
        m_pPanel->SlotSelectableCreated(raw);
        m_pPanel->UpdateSelectable(raw);
        // Without a main window no category is active; the module checks all.
        m_pPanel->ApplyCategoryMask();
        return raw;
    }
    QStringList Children(const QTreeWidgetItem *item) const
    {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts.append(item->child(i)->text(0));
        return texts;
    }
    // The texts of the top entries as shown, with their counts where they have any.
    QStringList Headings() const
    {
        QStringList texts;
        for (int i = 0; i < m_pPanel->GetCategoryTree()->topLevelItemCount(); ++i)
            texts.append(m_pPanel->GetCategoryTree()->topLevelItem(i)->text(0));
        return texts;
    }

    CTestModule *m_pModule = nullptr;
    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
    CItemPanel *m_pPanel = nullptr;
    // Owns what Add makes; the tests hold plain pointers into it.
    std::vector<std::unique_ptr<CTestSelectable>> m_Selectables;
};
} // namespace

// The selected state is set on the selectable, and ResetSelection then brings both trees in line
// with it. The count reads "1 / 3" and not "1 / 4", because the unoffered entry is left out, and a
// heading without entries shows its bare name.
TEST_F(CItemPanelTest, HeadingsFollowTheModulesOrderAndCountTheSelectedEntries)
{
    EXPECT_EQ(Headings(), (QStringList{"Surfaces", "Blocks", "Boundaries"}));
    Add(kBlocks, "block 1", 1);
    CTestSelectable *second = Add(kBlocks, "block 2", 2);
    Add(kBlocks, "block 3", 3);
    Add(0, "unoffered", 4); // a kind the module does not offer is not shown
    second->SetSelected(true);
    m_pPanel->ResetSelection();
    EXPECT_EQ(Headings(), (QStringList{"Surfaces", "Blocks (1 / 3)", "Boundaries"}));
    EXPECT_TRUE(m_pPanel->FindCategoryEntry(second)->isSelected());
    EXPECT_TRUE(m_pPanel->FindHierarchyEntry(second)->isSelected());
}

// "  outlet " and "outlet" fall into one group once trimmed, and an empty name goes to "Unnamed".
// The order ignores case: by character codes "outlet" would come after "Wall", as small letters
// follow capitals.
TEST_F(CItemPanelTest, BoundaryEntriesGroupByTheirTrimmedFirstColumnInNameOrder)
{
    Add(kBoundaries, "Wall", 1);
    Add(kBoundaries, "  outlet ", 2);
    Add(kBoundaries, "Inlet", 3);
    Add(kBoundaries, "outlet", 4);
    Add(kBoundaries, "", 5);
    const QTreeWidgetItem *heading = m_pPanel->FindHeading(kBoundaries);
    ASSERT_NE(heading, nullptr);
    QStringList groups;
    // The bare group name is read from the user data, since the shown text also carries the count.
    for (int i = 0; i < heading->childCount(); ++i)
        groups.append(heading->child(i)->data(0, Qt::UserRole).toString());
    EXPECT_EQ(groups, (QStringList{"Inlet", "outlet", "Unnamed", "Wall"}));
    EXPECT_EQ(heading->child(1)->text(0), "outlet (0 / 2)");
}

// "WAL" matches "wall_2" in spite of its case. Entries that do not match are hidden and not
// removed, in both trees, so clearing the text brings them back.
TEST_F(CItemPanelTest, TheFilterShowsEntriesWhoseTextContainsItInAnyCase)
{
    CTestSelectable *wall = Add(kBlocks, "wall_2", 1);
    CTestSelectable *inlet = Add(kBlocks, "inlet", 2);
    m_pPanel->GetFilterEdit()->setText("WAL");
    EXPECT_FALSE(m_pPanel->FindCategoryEntry(wall)->isHidden());
    EXPECT_TRUE(m_pPanel->FindCategoryEntry(inlet)->isHidden());
    EXPECT_TRUE(m_pPanel->FindHierarchyEntry(inlet)->isHidden());
    m_pPanel->GetFilterEdit()->clear();
    EXPECT_FALSE(m_pPanel->FindCategoryEntry(inlet)->isHidden());
}

// The other direction from ResetSelection: selecting the entry alone has to reach the selectable,
// the hierarchy tree and the heading's count, with no further call from the test.
TEST_F(CItemPanelTest, SelectingInTheCategoryTreeSelectsTheSelectablesAndTheHierarchyFollows)
{
    CTestSelectable *first = Add(kBlocks, "a", 1);
    CTestSelectable *second = Add(kBlocks, "b", 2);
    m_pPanel->FindCategoryEntry(second)->setSelected(true);
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(m_pPanel->FindHierarchyEntry(second)->isSelected());
    EXPECT_EQ(m_pPanel->FindHeading(kBlocks)->text(0), "Blocks (1 / 2)");
}

TEST_F(CItemPanelTest, TheDragRecordHasItsOwnTypeAndCarriesTheDraggedSelectables)
{
    // The item id 7 is unlike the category and the position of the entry, so the record cannot
    // carry the right number by chance.
    CTestSelectable *block = Add(kBlocks, "a", 7);
    // A heading dragged alone gives a valid record that names the view and simulation but no
    // selectable. The test takes ownership of the data returned.
    const std::unique_ptr<QMimeData> heading(
        m_pPanel->CreateTreeMimeData(CItemPanel::kCategoryTreeId, {m_pPanel->FindHeading(kBlocks)}));
    // Qt's own item-view type must be absent, as ordinary Qt item views accept it and could take
    // the drop as plain rows.
    EXPECT_FALSE(heading->hasFormat("application/x-qabstractitemmodeldatalist"));
    SSelectableDragRecord record;
    ASSERT_TRUE(SSelectableDragRecord::Read(heading.get(), record));
    EXPECT_EQ(record.marker, -1);
    EXPECT_EQ(record.viewId, kView);
    EXPECT_EQ(record.simulationId, m_nSimulationId);
    EXPECT_TRUE(record.itemIds.isEmpty() && record.masks.isEmpty() && record.serials.isEmpty());

    // The heading is dragged along with its entry and adds nothing: the three lists run parallel
    // with one element each. The record is reused from the read before, so the read also has to
    // replace what it held.
    const std::unique_ptr<QMimeData> entry(m_pPanel->CreateTreeMimeData(
        CItemPanel::kCategoryTreeId, {m_pPanel->FindHeading(kBlocks), m_pPanel->FindCategoryEntry(block)}));
    ASSERT_TRUE(SSelectableDragRecord::Read(entry.get(), record));
    EXPECT_EQ(record.itemIds, QVector<qint64>{7});
    EXPECT_EQ(record.masks, QVector<qint64>{kBlocks});
    EXPECT_EQ(record.serials, QVector<qint64>{block->GetSerial()});
    // A dock's subject table takes it.
    CTableWidget table;
    table.setColumnCount(1);
    EXPECT_TRUE(table.model()->canDropMimeData(entry.get(), Qt::CopyAction, 0, 0, QModelIndex()));

    // Cut, padded, oversized and foreign records are refused and change nothing.
    const QByteArray bytes = entry->data(SSelectableDragRecord::kMimeType);
    // A record head written by hand: marker, view, simulation, and then a count of 2^30 entries
    // with no entry behind it. The reader must not trust the count over the bytes present.
    QByteArray huge;
    QDataStream stream(&huge, QIODevice::WriteOnly);
    stream << qint64(-1) << kView << m_nSimulationId << qint32(1 << 30);
    const struct
    {
        const char *format;
        QByteArray bytes;
    } refused[] = {{SSelectableDragRecord::kMimeType, bytes.left(bytes.size() - 1)},
                   {SSelectableDragRecord::kMimeType, bytes + QByteArray(1, '\0')},
                   {SSelectableDragRecord::kMimeType, huge},
                   {"application/x-qabstractitemmodeldatalist", bytes}};
    // The last case holds sound bytes under Qt's own type, so it is the type that has to refuse
    // it. The view id 5 differs from kView and shows whether a refused record has been written to.
    for (const auto &r : refused) {
        QMimeData data;
        data.setData(r.format, r.bytes);
        SSelectableDragRecord untouched;
        untouched.viewId = 5;
        EXPECT_FALSE(SSelectableDragRecord::Read(&data, untouched)) << r.bytes.size();
        EXPECT_EQ(untouched.viewId, 5);
    }
}

// The panel laid narrower than its "Refresh Simulation" and "Display
// Files" headings: each shows its text cut with "…" and the whole as its
// tool tip; laid wide again, whole and without a tip.
TEST_F(CItemPanelTest, TheActionRowsHeadingsCutAtANarrowPanelTellTheirWholeTextAsATip)
{
    // Set before SetSimulationId, which brings the panel's action rows in line with what the
    // module can do.
    m_pModule->m_bCanReload = true;
    m_pPanel->SetSimulationId(m_nSimulationId);
    m_pPanel->show();
    const struct
    {
        const char *name;
        const char *text;
    } cases[] = {{"m_pRefreshSimulationT", "Refresh Simulation"}, {"m_pDispFilesT", "Display Files"}};
    // The narrow width comes first and the same labels are then widened, so the second pass also
    // checks that the cut and its tip are taken back.
    for (const int width : {120, 600}) {
        m_pPanel->resize(width, 400);
        // Lets the pending layout events run, so that the labels have their new widths when they
        // are measured.
        QCoreApplication::processEvents();
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            auto *label = m_pPanel->findChild<CElidedLabel *>(c.name);
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(label->isVisible());
            EXPECT_EQ(label->text(), c.text);
            // Makes the label paint at its present width before its state is read.
            label->grab();
            // Works out from the font whether the text fits, independently of the label's own
            // answer.
            const bool cut = label->fontMetrics().horizontalAdvance(c.text) > label->contentsRect().width();
            // Makes sure that the two widths really produce one cut and one whole text with the
            // font in use; without it the checks below could pass with the cut case never reached.
            EXPECT_EQ(cut, width == 120);
            EXPECT_EQ(label->IsElided(), cut);
            EXPECT_EQ(label->toolTip(), cut ? PlainToolTip(c.text) : QString());
        }
    }
    m_pPanel->hide();
}

// The files lie in the directory and one level below it, with one of another kind among them.
// "notes.txt" must not be offered, and the others appear by bare file name.
TEST_F(CItemPanelTest, DisplayFilesListsTheDirectorysFilesWithTheCurrentOneFirst)
{
    QTemporaryDir directory;
    ASSERT_TRUE(QDir(directory.path()).mkdir("sub"));
    const QStringList files = {directory.filePath("a.disp"), directory.filePath("current.disp"),
                               directory.filePath("sub/b.disp"), directory.filePath("notes.txt")};
    // Empty files will do, as the test simulation just records the path it is asked to load.
    for (const QString &path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    m_pSimulation->SetString("Directory", directory.path(), QString());
    m_pSimulation->SetDisplayFile(files.at(1));
    // As with the headings, the module's ability to reload has to be set before SetSimulationId
    // for the button to appear.
    m_pModule->m_bCanReload = true;
    m_pPanel->SetSimulationId(m_nSimulationId);
    auto *button = m_pPanel->findChild<QWidget *>("m_pDispFilesB");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isHidden());

    CScriptedPromptService prompts;
    prompts.Answer(QVariant()); // "Skip"
    // Calls the button's slot by name, so the test needs no shown and laid out panel to click on.
    QMetaObject::invokeMethod(m_pPanel, "on_m_pDispFilesB_clicked");
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().at(0).title, "Select Display File");
    // The current file leads the list and is the row set in bold.
    EXPECT_EQ(prompts.Prompts().at(0).options, (QStringList{"current.disp", "b.disp", "a.disp"}));
    EXPECT_EQ(prompts.Prompts().at(0).boldRow, 0);
    // Skipping must load nothing, which is checked before a second prompt is answered.
    EXPECT_TRUE(m_pSimulation->m_LoadedDisplayFiles.isEmpty());

    // Row 1 of the list is "b.disp", so the file in the subdirectory is the one to load, with its
    // full path although the prompt shows its name alone.
    prompts.Answer(1);
    QMetaObject::invokeMethod(m_pPanel, "on_m_pDispFilesB_clicked");
    ASSERT_EQ(m_pSimulation->m_LoadedDisplayFiles.size(), 1);
    EXPECT_EQ(m_pSimulation->m_LoadedDisplayFiles.at(0), qMakePair(files.at(2), kView));

    QMetaObject::invokeMethod(m_pPanel, "on_m_pRefreshSimulationB_clicked");
    EXPECT_EQ(m_pModule->m_Reloaded, QVector<qint64>{m_nSimulationId});
}

namespace
{
// One selectable of the shuffle test, described apart from the object, so that it can be deleted
// and made again from the same data.
struct SListedItem
{
    qint64 mask;
    QString name;
    qint64 itemId; // also the item order; equal ids tie
    int parent;    // index of the parent item, -1 for none
};

// What the panel lists, worked out the simple way: entries arrive without texts (so boundaries first go to
// "Unnamed"), are placed before the first later item order, and move to the end of their named group when
// their texts come; a deleted item's hierarchy children, let go, go to the top.
class CListingModel
{
public:
    // The parents start at -1 because an item has no place in the panel until it is created.
    explicit CListingModel(const QVector<SListedItem> &items) : m_Items(items), m_PanelParent(items.size(), -1) {}

    // Mirrors the moment a selectable is made. Equal ids stay in order of arrival, since the new
    // entry goes before the first strictly later one: into ids 1, 3, 3 a 2 goes to position 1 and
    // another 3 goes to the end.
    void Create(int i)
    {
        const SListedItem &item = m_Items.at(i);
        // A list is found by category and group name. Categories without groups use an empty name,
        // and a boundary starts in "Unnamed" because its text is not known yet.
        QVector<int> &list = m_Lists[{item.mask, item.mask == kBoundaries ? QString("Unnamed") : QString()}];
        const auto later = std::find_if(list.begin(), list.end(),
                                        [this, &item](int other) { return m_Items.at(other).itemId > item.itemId; });
        list.insert(later, i);
        m_Alive.insert(i);
        const int parent = item.parent;
        // The parent counts only if it is alive now; an index of -1 is not in the set either and
        // gives the top level.
        m_PanelParent[i] = m_Alive.contains(parent) ? parent : -1;
        // Children made before their parent were placed at the top and move below it now.
        for (int child : m_Alive) {
            if (m_Items.at(child).parent == i)
                m_PanelParent[child] = i;
        }
    }
    // Mirrors the update that brings the text. A boundary goes to the end of its named group
    // whatever its item id, so the order there is that of arrival until Relist sorts it anew. One
    // that stays in "Unnamed" keeps its place.
    void TakeTexts(int i)
    {
        const SListedItem &item = m_Items.at(i);
        if (item.mask != kBoundaries)
            return;
        const QString trimmed = item.name.trimmed();
        const QString group = trimmed.isEmpty() ? QString("Unnamed") : trimmed;
        if (group == "Unnamed")
            return;
        // Taken out of its old list first, as the entry must stand in one group at a time.
        Remove(i);
        m_Lists[{item.mask, group}].append(i);
    }
    // Mirrors the deletion of a selectable. Its children stay listed and move to the top; they
    // return below it if it is created again, as Create looks at the described parent and not at
    // the panel's.
    void Delete(int i)
    {
        Remove(i);
        m_Alive.remove(i);
        for (int child : m_Alive) {
            if (m_PanelParent.at(child) == i)
                m_PanelParent[child] = -1;
        }
    }
    // A fresh listing in the given order, as the panel builds when it is made.
    void Relist(const QVector<int> &order)
    {
        // Only the category lists are rebuilt; the hierarchy's parents and the set of live items
        // stay as they are. The names are known this time, so boundaries go straight to their
        // groups and are placed there by item id, unlike in TakeTexts.
        m_Lists.clear();
        for (int i : order) {
            const SListedItem &item = m_Items.at(i);
            const QString trimmed = item.name.trimmed();
            QString group;
            if (item.mask == kBoundaries)
                group = trimmed.isEmpty() ? QString("Unnamed") : trimmed;
            QVector<int> &list = m_Lists[{item.mask, group}];
            const auto later = std::find_if(list.begin(), list.end(), [this, &item](int other) {
                return m_Items.at(other).itemId > item.itemId;
            });
            list.insert(later, i);
        }
    }
    // Headings, groups and entries, one line each, a selection count standing in for the panel's own.
    QStringList CategoryLines(const std::function<bool(int)> &selected) const
    {
        QStringList lines;
        // The same order the fixture gives the module, not the order of the map's keys.
        const QVector<QPair<qint64, QString>> headings = {
            {kSurfaces, "Surfaces"}, {kBlocks, "Blocks"}, {kBoundaries, "Boundaries"}};
        for (const auto &heading : headings) {
            QStringList below;
            int all = 0;
            int chosen = 0;
            QStringList groups;
            for (auto it = m_Lists.begin(); it != m_Lists.end(); ++it) {
                // Lists emptied by deletions remain in the map and must not show up as groups.
                if (it->first.first == heading.first && !it->second.isEmpty())
                    groups.append(it->first.second);
            }
            std::sort(groups.begin(), groups.end(), [](const QString &a, const QString &b) {
                // Compares without case first and uses case just to settle a tie, so "Wall" and
                // "wall" stand next to each other as two groups, the capital first.
                const int order = QString::compare(a, b, Qt::CaseInsensitive);
                return order != 0 ? order < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
            });
            for (const QString &group : groups) {
                const QVector<int> &list = m_Lists.at({heading.first, group});
                const int groupChosen = int(std::count_if(list.begin(), list.end(), selected));
                // Boundaries have one level more: the group's line with its count is indented by
                // two spaces and its entries by four, matching the depth in the panel's tree.
                if (heading.first == kBoundaries)
                    below.append(QString("  %1 (%2 / %3)").arg(group).arg(groupChosen).arg(list.size()));
                for (int i : list)
                    below.append(QString(heading.first == kBoundaries ? "    %1" : "  %1").arg(m_Items.at(i).name));
                all += list.size();
                chosen += groupChosen;
            }
            // A heading shows a count only when it has entries, so an emptied one goes back to its
            // bare name.
            lines.append(all > 0 ? QString("%1 (%2 / %3)").arg(heading.second).arg(chosen).arg(all)
                                 : heading.second);
            lines += below;
        }
        return lines;
    }
    const QSet<int> &Alive() const { return m_Alive; }
    int PanelParent(int i) const { return m_PanelParent.at(i); }

private:
    // Tries every list, so the callers need not know which group holds the entry at the moment.
    void Remove(int i)
    {
        for (auto &list : m_Lists)
            list.second.removeAll(i);
    }

    QVector<SListedItem> m_Items;
    std::map<QPair<qint64, QString>, QVector<int>> m_Lists;
    QSet<int> m_Alive;
    // Where the entry hangs in the panel now, -1 for the top. It differs from the described parent
    // while that parent does not exist.
    QVector<int> m_PanelParent;
};

// Writes the tree out as text with two spaces for each level, the same form as
// CListingModel::CategoryLines, so that a difference shows as a readable line.
QStringList PanelCategoryLines(const CItemPanel *panel)
{
    QStringList lines;
    // A lambda cannot name itself, so it is handed to itself as the last argument in order to
    // recurse.
    const auto walk = [&lines](const QTreeWidgetItem *item, int depth, const auto &self) -> void {
        lines.append(QString(depth * 2, ' ') + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            self(item->child(i), depth + 1, self);
    };
    for (int i = 0; i < panel->GetCategoryTree()->topLevelItemCount(); ++i)
        walk(panel->GetCategoryTree()->topLevelItem(i), 0, walk);
    return lines;
}

// Counts the item itself and everything below it.
int NodeCount(const QTreeWidgetItem *item)
{
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i)
        count += NodeCount(item->child(i));
    return count;
}
} // namespace

// Runs the panel and the simple model through the same steps and compares them after each one. The
// cases share one panel, so every case has to end with it empty for the next to start clean.
TEST_F(CItemPanelTest, ShuffledCreationsDeletionsAndRecreationsKeepBothTreesInStep)
{
    QVector<SListedItem> blocks;
    QVector<SListedItem> boundaries;
    QVector<SListedItem> nested;
    const QStringList groupNames = {"Wall", "wall", "Inlet", "  outlet ", "outlet", "", "Zeta", "alpha"};
    const qint64 masks[] = {kBlocks, kBoundaries, kSurfaces};
    // Fourteen items share few item ids, so ties are common: the blocks get 1, 2, 3, 4, 1 and so
    // on. In the nested set item 0 is the root, 1 to 3 hang below it, 4 to 6 below item 1, and the
    // categories alternate so that parents and children differ in kind.
    for (int i = 0; i < 14; ++i) {
        blocks.append({kBlocks, QString("block %1").arg(i), 1 + (i * 5) % 4, -1});
        boundaries.append({kBoundaries, groupNames.at(i % groupNames.size()), 1 + (i * 3) % 5, -1});
        nested.append({masks[i % 3], QString("part %1").arg(i), 1 + i % 3, i == 0 ? -1 : (i - 1) / 3});
    }
    const struct
    {
        const char *label;
        QVector<SListedItem> items;
        // A fixed seed, so that a failing order comes up again on the next run.
        unsigned seed;
    } cases[] = {{"ungrouped with tied orders", blocks, 3},
                 {"grouped by name", boundaries, 5},
                 {"parents and children of every kind", nested, 11}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const int n = c.items.size();
        CListingModel model(c.items);
        std::map<int, std::unique_ptr<CTestSelectable>> made;
        // The selectable is built without text, which the panel lists at once; the model's Create
        // stands for that moment. Name and parent follow, and the update then lets the panel move
        // the entry, which TakeTexts mirrors.
        const auto create = [&](int i) {
            const SListedItem &item = c.items.at(i);
            auto selectable = std::make_unique<CTestSelectable>(item.mask, m_nSimulationId, kView, item.itemId);
            model.Create(i);
            selectable->SetColumnCount(1);
            selectable->SetColumnText(0, item.name);
            // In a shuffled order the parent may not exist yet; the parent index -1 is never a key
            // of the map.
            if (made.count(item.parent))
                made.at(item.parent)->AddChild(selectable.get(), false);
            CTestSelectable *raw = selectable.get();
            made[i] = std::move(selectable);
            m_pPanel->UpdateSelectable(raw);
            model.TakeTexts(i);
            // Children made earlier are attached now, and each gets an update, so that the panel
            // moves its node below the new parent.
            for (auto &child : made) {
                if (c.items.at(child.first).parent == i) {
                    raw->AddChild(child.second.get(), false);
                    m_pPanel->UpdateSelectable(child.second.get());
                }
            }
            m_pPanel->ApplyCategoryMask();
        };
        const auto destroy = [&](int i) {
            // Destroying the selectable is all the test does; the panel has to drop the entries by
            // itself.
            made.erase(i);
            model.Delete(i);
        };
        // Compares the category tree line by line and the hierarchy node by node. An ASSERT in
        // here leaves this lambda only, and the steps after it still run.
        const auto check = [&](const char *step) {
            SCOPED_TRACE(step);
            // The model does not track selection, so its counts use the panel's own entries. That
            // makes the last check of the loop necessary, which holds those entries against the
            // selectables.
            const auto selected = [&](int i) { return m_pPanel->FindCategoryEntry(made.at(i).get())->isSelected(); };
            EXPECT_EQ(PanelCategoryLines(m_pPanel), model.CategoryLines(selected));
            int nodes = 0;
            for (int i = 0; i < m_pPanel->GetHierarchyTree()->topLevelItemCount(); ++i)
                nodes += NodeCount(m_pPanel->GetHierarchyTree()->topLevelItem(i));
            // The lookups below find missing nodes but not surplus ones; the total catches a node
            // left behind by a deletion or listed twice.
            EXPECT_EQ(nodes, model.Alive().size());
            for (int i : model.Alive()) {
                const CTestSelectable *selectable = made.at(i).get();
                const QTreeWidgetItem *node = m_pPanel->FindHierarchyEntry(selectable);
                ASSERT_NE(node, nullptr) << i;
                EXPECT_EQ(node->text(0), c.items.at(i).name) << i;
                const int parent = model.PanelParent(i);
                EXPECT_EQ(node->parent(), parent < 0 ? nullptr : m_pPanel->FindHierarchyEntry(made.at(parent).get()))
                    << i;
                EXPECT_EQ(m_pPanel->FindCategoryEntry(selectable)->isSelected(), selectable->IsSelected()) << i;
            }
        };

        QVector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(c.seed));
        for (int i : order)
            create(i);
        check("created in a shuffled order");
        // Takes positions 0, 3, 6, 9 and 12 of the shuffled order, so the selection is spread over
        // groups and levels.
        for (int k = 0; k < n; k += 3)
            made.at(order.at(k))->SetSelected(true);
        m_pPanel->ResetSelection();
        check("some selected");
        // With 14 items, n / 3 is 4, so positions 4 to 7 go. Parents among them leave live
        // children behind, which is the case the hierarchy has to handle.
        const QVector<int> middle = order.mid(n / 3, n / 3);
        for (int i : middle)
            destroy(i);
        check("the middle third deleted");
        // Coming back in reverse order gives tied entries a new order of arrival and lets parents
        // find children that are already there.
        for (auto it = middle.rbegin(); it != middle.rend(); ++it)
            create(*it);
        check("recreated in reverse");
        QVector<int> listed;
        // The panel relists in the manager's order, which the test does not know beforehand. The
        // pointers are turned back into item indices so that the model can repeat that order.
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(kView, m_nSimulationId)) {
            for (const auto &entry : made) {
                if (entry.second.get() == selectable)
                    listed.append(entry.first);
            }
        }
        // A fresh listing puts boundaries by item id where earlier updates had put them last, so
        // the model is relisted along with the panel before the comparison.
        m_pPanel->Rebuild();
        model.Relist(listed);
        check("listed afresh");
        // From the last listed back, as an undo deletes them.
        for (int k = listed.size() - 1; k >= listed.size() / 2; --k)
            destroy(listed.at(k));
        check("the later half deleted from the last back");
        // Another shuffle for the rest, with a seed of its own so that the order is not that of
        // the creations. Half of the items are already gone and are skipped.
        std::shuffle(order.begin(), order.end(), std::mt19937(c.seed + 1));
        for (int i : order) {
            if (made.count(i))
                destroy(i);
        }
        check("all deleted");
        // Nothing may be left at the top of the hierarchy, neither an item nor a child moved there
        // when its parent was deleted.
        EXPECT_EQ(m_pPanel->GetHierarchyTree()->topLevelItemCount(), 0);
    }
}
