/*
 * Exercises a viewer pane that shows one analyze item: dropping items on it, its title and
 * headline, the split menu, closing and exporting. Drag data is built from real drag records and
 * handed straight to the pane's event handlers, while scripted prompts and a dialog driver answer
 * what the pane would ask a user. The tables come from small filters with known values, so
 * exported text can be checked line by line. Items and simulations live in shared managers, which
 * are reset after every test.
 */
#include "analysis/CAnalyzeItemViewer.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "analysis/framework/items/SAnalyzeItemDragRecord.h"
#include "analysis/framework/tables/CTableItem.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/docks/SSelectableDragRecord.h"

#include "support/CFileSizeLimit.h"
#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ShownText.h"
#include "support/gui/TModalDialogDriver.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A pane whose drags come from this process unless told otherwise.
class CTestViewer : public CAnalyzeItemViewer
{
public:
    // With the default type the pane starts without an item; with type 0 it makes a new table of
    // its own, which the closing test uses.
    explicit CTestViewer(qint64 viewId = 1, qint64 type = -1) : CAnalyzeItemViewer(viewId, 4, type) {}
    // Calls the enter handler directly and reports its verdict. The event starts out refused, so a
    // true result can come only from the handler accepting it.
    bool Enter(const QMimeData &data)
    {
        QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        dragEnterEvent(&event);
        return event.isAccepted();
    }
    // Goes to the drop handler without an enter event before it, so the handler has to turn down
    // unsuitable data by itself.
    void Drop(const QMimeData &data)
    {
        QDropEvent event(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
    }
    // Qt gives a null source for drags that come from another application. A synthetic event has
    // no real source, so this stands in for both origins, switched by FromProcess.
    const QObject *DropSource(const QDropEvent *) const override { return FromProcess ? this : nullptr; }
    bool FromProcess = true;
};

// The caller owns the returned data and must keep it alive while an event points to it.
std::unique_ptr<QMimeData> ItemDrag(const QVector<qint64> &ids)
{
    SAnalyzeItemDragRecord record;
    record.itemIds = ids;
    return std::unique_ptr<QMimeData>(record.ToMimeData());
}

// A table reading column 0 of a filter of the values.
CTableItem *NewTable(const QVector<double> &values)
{
    // The table gets the source last, after the source knows both the filter and its column, so it
    // never sees a half-filled one.
    auto *table = new CTableItem(true);
    auto *filter = new CTestDataFilter(values, true);
    CDataSource source(table->ItemId, filter->FilterId);
    source.SetColumnData({0}, 0);
    table->AddDataSource(source);
    return table;
}

class AnalyzeItemViewerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetAnalysis();
        ResetSimulationManager();
    }
};
} // namespace

TEST_F(AnalyzeItemViewerTest, OneDroppedItemShowsOnceAndIsAnnouncedEveryTime)
{
    CTableItem *table = NewTable({1, 2});
    CTestViewer pane;
    EXPECT_EQ(pane.Title(), "Not Data");
    QSignalSpy loaded(&pane, &IAnalyzeItemViewer::SignalAnalyzeItemLoaded);
    const std::unique_ptr<QMimeData> one = ItemDrag({table->ItemId});
    ASSERT_TRUE(pane.Enter(*one));
    pane.Drop(*one);
    QWidget *shown = pane.GetItemWidget();
    // The pane shows the table's widget at index 0 itself, not a copy, and so becomes an ancestor
    // of a widget that belongs to the item.
    ASSERT_EQ(shown, table->Widget(0));
    EXPECT_TRUE(pane.isAncestorOf(shown));
    EXPECT_EQ(pane.Title(), "Table: f [1 Items]");
    // Dropping the item that is already shown keeps the widget but still announces the load, hence
    // two signals for two drops.
    pane.Drop(*one);
    EXPECT_EQ(loaded.count(), 2);
    // Index 1 picks the second announcement, and its second argument carries the item's id.
    EXPECT_EQ(loaded.at(1).at(1).toLongLong(), table->ItemId);
    EXPECT_EQ(pane.GetItemWidget(), shown);

    // Deleting the item empties the pane and leaves its widget to the item.
    CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(table->ItemId);
    EXPECT_EQ(pane.GetItemWidget(), nullptr);
    EXPECT_EQ(pane.Title(), "Not Data");
    // The widget is still readable after the deletion, so the pane has to release it instead of
    // destroying it as its child.
    EXPECT_FALSE(pane.isAncestorOf(shown));
}

// The pane's headline names the item as the user named it, never as markup.
TEST_F(AnalyzeItemViewerTest, TheHeadlineShowsTheItemsNameAsItIs)
{
    CTableItem *table = NewTable({1});
    CTestViewer pane;
    pane.Drop(*ItemDrag({table->ItemId}));
    // The name changes after the drop, so the headline must follow a rename of the item on show as
    // well as leave the tags unread.
    table->SetName("<h1>y</h1>");
    const auto *headline = pane.findChild<QLabel *>("m_pViewName");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(ShownText(*headline).toStdString(), "<h1>y</h1>");
}

TEST_F(AnalyzeItemViewerTest, DragsOfSeveralItemsForeignTypesOrOtherProgramsAreRefused)
{
    CTableItem *first = NewTable({1});
    CTableItem *second = NewTable({2});
    CTestViewer pane;
    // Carries the bytes of a valid record under a general item-view type, so a refusal can be due
    // to the type alone and not to the content.
    QMimeData generic;
    generic.setData("application/x-qabstractitemmodeldatalist", ItemDrag({first->ItemId})->data(
                                                                     SSelectableDragRecord::kMimeType));
    // The first row is a drag that is accepted; each of the others changes one thing about it, the
    // number of items or the origin, so the cause of a refusal is clear.
    const struct
    {
        const char *name;
        std::unique_ptr<QMimeData> data;
        bool fromProcess;
        bool accepted;
    } cases[] = {
        {"one item", ItemDrag({first->ItemId}), true, true},
        {"two items", ItemDrag({first->ItemId, second->ItemId}), true, false},
        {"another program", ItemDrag({first->ItemId}), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pane.FromProcess = c.fromProcess;
        EXPECT_EQ(pane.Enter(*c.data), c.accepted);
    }
    // The last case left the pane refusing foreign drags. Without this reset the checks below
    // would pass for that reason instead of their own.
    pane.FromProcess = true;
    EXPECT_FALSE(pane.Enter(generic));
    // Two items are dropped without asking first, and the pane must stay empty.
    pane.Drop(*ItemDrag({first->ItemId, second->ItemId}));
    EXPECT_EQ(pane.GetItemWidget(), nullptr);

    // Padded or cut records are no records.
    QByteArray bytes = ItemDrag({first->ItemId})->data(SSelectableDragRecord::kMimeType);
    SAnalyzeItemDragRecord record;
    // One byte too many and one too few: the record has to match its length exactly to be read.
    for (const QByteArray &damaged : {bytes + "x", bytes.left(bytes.size() - 1)}) {
        QMimeData data;
        data.setData(SSelectableDragRecord::kMimeType, damaged);
        EXPECT_FALSE(SAnalyzeItemDragRecord::Read(&data, record));
    }
}

TEST_F(AnalyzeItemViewerTest, TimeHistoryIsOfferedOnlyForASimulationWithSeveralTimes)
{
    // The rows stand for no simulation at all, one with a single time and one with two, the
    // smallest number that makes a history.
    const struct
    {
        int times;
        bool open;
        bool enabled;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.times);
        if (c.open) {
            CTestSimulation *simulation = nullptr;
            // The simulation is made active before the pane exists, and the pointer filled in here
            // is used to add the times 0, 1 and so on.
            CSimulationManager::Instance()->SetActiveSimulation(1, OpenTestSimulation(1, &simulation));
            for (int t = 0; t < c.times; ++t)
                simulation->AddTime(t, t);
        }
        CTestViewer pane;
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            QMenu *menu = pane.SplitMenu(orientation);
            // Emitted as it would be just before the menu opens, so that entries which are brought
            // up to date at that moment have their final state when read.
            emit menu->aboutToShow();
            QAction *history = nullptr;
            for (QAction *action : menu->findChildren<QAction *>())
                if (action->text() == "Time History")
                    history = action;
            ASSERT_NE(history, nullptr);
            EXPECT_EQ(history->isEnabled(), c.enabled);
        }
        // Without this the next case would start with the simulation of this one still active.
        ResetSimulationManager();
    }
}

TEST_F(AnalyzeItemViewerTest, APaneOfANewCustomTableAsksBeforeDeletingIt)
{
    const struct
    {
        QMessageBox::StandardButton answer;
        bool kept;
    } cases[] = {{QMessageBox::No, true}, {QMessageBox::Yes, false}};
    for (const auto &c : cases) {
        CTestViewer pane(1, 0);
        // The id is kept apart from the pane, because it is needed to look the table up once the
        // view has closed.
        const qint64 id = pane.m_nAnalyzeItemId;
        ASSERT_NE(CAnalyzeItemManager::Instance()->FindAnalyzeItem(id), nullptr);
        EXPECT_EQ(pane.Title(), "Table: No Data [0 Items]");
        CScriptedPromptService prompts;
        prompts.Answer(int(c.answer));
        QSignalSpy closed(&pane, &IAnalyzeItemViewer::SignalClose);
        pane.CloseView();
        EXPECT_EQ(prompts.Titles(), QStringList{"Delete Analyze Item"});
        // The view closes after either answer; the answer decides only whether the table survives
        // in the manager.
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(CAnalyzeItemManager::Instance()->FindAnalyzeItem(id) != nullptr, c.kept);
    }
}

TEST_F(AnalyzeItemViewerTest, ExportWritesTheItemsTextAndKeepsTheEarlierFileWhenWritingFails)
{
    CTableItem *table = NewTable({1, 2, 3});
    CTestViewer pane;
    pane.SetAnalyzeItem(table->ItemId, true, true);
    QTemporaryDir root;
    const QString path = root.filePath("export.txt");
    CScriptedPromptService prompts;
    // Queues the path that the file prompt will return, so no real file dialog opens.
    prompts.Answer(QStringList{path});
    pane.ExportData();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), table->ExportData());
    written.close();

    // A path below a plain file cannot be opened, not even by the superuser.
    prompts.Answer(QStringList{path + "/inner.txt"});
    pane.ExportData();
    {
        // Under this limit the file can still be opened but the text does not fit, which reaches
        // the write failure and not the open failure above. The block ends the limit before the
        // file is read again.
        const CFileSizeLimit limit(8);
        // If the limit could not be set, the export would succeed and the checks on the kept file
        // would prove nothing.
        ASSERT_TRUE(limit.IsActive());
        prompts.Answer(QStringList{path});
        pane.ExportData();
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The failed write was aimed at the path of the first export, whose full text must still be
    // there and not an empty or cut file.
    EXPECT_EQ(QString::fromUtf8(kept.readAll()), table->ExportData());
    for (const QString &title : prompts.Titles())
        EXPECT_EQ(title, "Export Data");
    // Three exports ask for a path and two of them report an error: 3 + 2 = 5 prompts, all under
    // the same title.
    EXPECT_EQ(prompts.Titles().size(), 5);
    QStringList messages;
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
        if (prompt.kind == "critical")
            messages.append(prompt.text);
    // The order follows the calls: first the path that cannot be opened, then the file that cannot
    // be written.
    EXPECT_EQ(messages,
              (QStringList{"Failed to open the selected file for writing", "Failed to write the selected file"}));
}

// With two data sources the export asks in a check list which to write, both
// ticked at first; the one left ticked is written alone.
TEST_F(AnalyzeItemViewerTest, ExportOfTwoSourcesWritesTheSourcesLeftTickedInTheCheckList)
{
    CTableItem *table = NewTable({1, 2, 3});
    auto *second = new CTestDataFilter({7, 8}, true);
    CDataSource source(table->ItemId, second->FilterId);
    source.SetColumnData({0}, 0);
    table->AddDataSource(source);
    ASSERT_EQ(table->DataSourceCount(), 2);
    CTestViewer pane;
    pane.SetAnalyzeItem(table->ItemId, true, true);
    QTemporaryDir root;
    const QString path = root.filePath("export.txt");
    QString title, headline;
    QStringList names;
    QVector<bool> ticked;
    // Has to be set up before the export starts, because the modal check list holds ExportData
    // until its OK button is pressed. What the list showed is copied into the locals, as the
    // dialog may be gone when they are checked.
    TModalDialogDriver<CCheckList> choose([&](CCheckList *list) {
        title = list->windowTitle();
        headline = list->findChild<QLabel *>("m_pHeadlineT")->text();
        for (QTreeWidgetItem *entry : list->GetEntryItems()) {
            names.append(entry->text(0));
            ticked.append(entry->checkState(0) == Qt::Checked);
        }
        // The entries are recorded before this change. Unticking the first leaves the source with
        // 7 and 8, which differs from the first in both values and length.
        list->GetEntryItems().at(0)->setCheckState(0, Qt::Unchecked);
        list->findChild<QPushButton *>("m_pOKB")->click();
    });
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    pane.ExportData();
    // Without this check a dialog that never appeared would show up only as empty strings further
    // down.
    EXPECT_TRUE(choose.Driven());
    EXPECT_EQ(title, "Export Data");
    EXPECT_EQ(headline, "Select datasource to export");
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(ticked, (QVector<bool>{true, true}));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n');
    // One heading line and the two values, with no line break at the end, which would give a
    // fourth, empty entry.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith("# ")) << lines.at(0).toStdString();
    EXPECT_EQ(lines.mid(1), (QStringList{"7", "8"}));
}
