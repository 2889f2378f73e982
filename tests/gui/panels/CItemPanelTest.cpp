// The item panel of a test simulation in a view: headings in the module's
// order, boundary groups, the filter, the counts, selection in step both
// ways, the drag record and the display-file choice.
#include "gui/panels/CItemPanel.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTableWidget.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/widgets/CTreeWidget.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/selection/CTestSelectable.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 391;
constexpr qint64 kBlocks = 1;
constexpr qint64 kSurfaces = 4;
constexpr qint64 kBoundaries = 32;

class CItemPanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }

    void SetUp() override
    {
        m_pModule = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
        ASSERT_NE(m_pModule, nullptr);
        m_pModule->m_ItemTypes = {kSurfaces, kBlocks, kBoundaries};
        m_pModule->m_BoundaryCategories = {kBoundaries};
        m_pModule->m_CategoryNames = {{kBlocks, "Blocks"}, {kSurfaces, "Surfaces"}, {kBoundaries, "Boundaries"}};
        m_pModule->m_nCheckedMask = -1;
        m_nSimulationId = OpenTestSimulation(kView, &m_pSimulation);
        m_pPanel = qobject_cast<CItemPanel *>(CSimulationManager::Instance()->FindViewObject(kView, m_nSimulationId));
        ASSERT_NE(m_pPanel, nullptr);
    }
    void TearDown() override
    {
        m_Selectables.clear();
        CSimulationManager::Instance()->RemoveView(kView);
        m_pModule->m_ItemTypes = {1, 32};
        m_pModule->m_BoundaryCategories.clear();
        m_pModule->m_CategoryNames.clear();
        m_pModule->m_nCheckedMask = 0;
        m_pModule->m_bCanReload = false;
    }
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
    std::vector<std::unique_ptr<CTestSelectable>> m_Selectables;
};
} // namespace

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
    for (int i = 0; i < heading->childCount(); ++i)
        groups.append(heading->child(i)->data(0, Qt::UserRole).toString());
    EXPECT_EQ(groups, (QStringList{"Inlet", "outlet", "Unnamed", "Wall"}));
    EXPECT_EQ(heading->child(1)->text(0), "outlet (0 / 2)");
}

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
    CTestSelectable *block = Add(kBlocks, "a", 7);
    const std::unique_ptr<QMimeData> heading(
        m_pPanel->CreateTreeMimeData(CItemPanel::kCategoryTreeId, {m_pPanel->FindHeading(kBlocks)}));
    EXPECT_FALSE(heading->hasFormat("application/x-qabstractitemmodeldatalist"));
    SSelectableDragRecord record;
    ASSERT_TRUE(SSelectableDragRecord::Read(heading.get(), record));
    EXPECT_EQ(record.marker, -1);
    EXPECT_EQ(record.viewId, kView);
    EXPECT_EQ(record.simulationId, m_nSimulationId);
    EXPECT_TRUE(record.itemIds.isEmpty() && record.masks.isEmpty() && record.serials.isEmpty());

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
    for (const auto &r : refused) {
        QMimeData data;
        data.setData(r.format, r.bytes);
        SSelectableDragRecord untouched;
        untouched.viewId = 5;
        EXPECT_FALSE(SSelectableDragRecord::Read(&data, untouched)) << r.bytes.size();
        EXPECT_EQ(untouched.viewId, 5);
    }
}

TEST_F(CItemPanelTest, DisplayFilesListsTheDirectorysFilesWithTheCurrentOneFirst)
{
    QTemporaryDir directory;
    ASSERT_TRUE(QDir(directory.path()).mkdir("sub"));
    const QStringList files = {directory.filePath("a.disp"), directory.filePath("current.disp"),
                               directory.filePath("sub/b.disp"), directory.filePath("notes.txt")};
    for (const QString &path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    m_pSimulation->SetString("Directory", directory.path(), QString());
    m_pSimulation->SetDisplayFile(files.at(1));
    m_pModule->m_bCanReload = true;
    m_pPanel->SetSimulationId(m_nSimulationId);
    auto *button = m_pPanel->findChild<QWidget *>("m_pDispFilesB");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isHidden());

    CScriptedPromptService prompts;
    prompts.Answer(QVariant()); // "Skip"
    QMetaObject::invokeMethod(m_pPanel, "on_m_pDispFilesB_clicked");
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().at(0).title, "Select Display File");
    EXPECT_EQ(prompts.Prompts().at(0).options, (QStringList{"current.disp", "b.disp", "a.disp"}));
    EXPECT_EQ(prompts.Prompts().at(0).boldRow, 0);
    EXPECT_TRUE(m_pSimulation->m_LoadedDisplayFiles.isEmpty());

    prompts.Answer(1);
    QMetaObject::invokeMethod(m_pPanel, "on_m_pDispFilesB_clicked");
    ASSERT_EQ(m_pSimulation->m_LoadedDisplayFiles.size(), 1);
    EXPECT_EQ(m_pSimulation->m_LoadedDisplayFiles.at(0), qMakePair(files.at(2), kView));

    QMetaObject::invokeMethod(m_pPanel, "on_m_pRefreshSimulationB_clicked");
    EXPECT_EQ(m_pModule->m_Reloaded, QVector<qint64>{m_nSimulationId});
}
