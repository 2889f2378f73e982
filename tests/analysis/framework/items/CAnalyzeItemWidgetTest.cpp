/*
 * Checks what an analysis item tells its widgets and which drags a widget accepts. A filter signal
 * passes through the item, which calls the matching method on both widgets once for each source
 * reading that filter; recording widgets turn these calls into strings that are compared in order.
 * For drags, a hand-built record is sent to the enter handler, and the result depends on its
 * format, its kind, where it started and the filter types of the selectables it names.
 */
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "analysis/framework/tables/CTableItem.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "selection/CSelectableManager.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/selection/CTestSelectable.h"

#include <QDataStream>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Records every call an item makes; drags count as coming from this
// process when a source is set.
class CRecordingWidget : public CAnalyzeItemWidget
{
public:
    explicit CRecordingWidget(qint64 itemId) : CAnalyzeItemWidget(itemId, nullptr) {}

    void Rebuild() override { Calls << "rebuild"; }
    void DataSourceAdded(qint64 i) override { Calls << QString("added %1").arg(i); }
    void DataSourceRemoved(qint64 i) override { Calls << QString("removed %1").arg(i); }
    void DataSourceChanged(qint64 i) override { Calls << QString("changed %1").arg(i); }
    void SampleCountChanged(qint64 i, qint64 n) override { Calls << QString("count %1 %2").arg(i).arg(n); }
    void SampleDataChanged(qint64 i) override { Calls << QString("data %1").arg(i); }
    // Logs how many samples were passed, not which: {0, 1} from 9 on source 2 becomes "selected 2
    // 2 9".
    void SamplesSelected(qint64 i, const QVector<qint64> &s, qint64 from) override
    {
        Calls << QString("selected %1 %2 %3").arg(i).arg(s.size()).arg(from);
    }
    void SampleSelectionChanged(qint64 i, qint64 s, qint64 from) override
    {
        Calls << QString("selection %1 %2 %3").arg(i).arg(s).arg(from);
    }
    void SamplesVisibleChanged(qint64 i, const QVector<qint64> &s) override
    {
        Calls << QString("visibles %1 %2").arg(i).arg(s.size());
    }
    void SampleVisibleChanged(qint64 i, qint64 s) override { Calls << QString("visible %1 %2").arg(i).arg(s); }

    // Opens the protected event handlers to the tests, which can then send events without a real
    // drag.
    void Drop(QDropEvent *event) { dropEvent(event); }
    void DragEnter(QDragEnterEvent *event) { dragEnterEvent(event); }
    // Replaces the lookup of the drag's origin; null stands for a drag from another program.
    const QObject *DropSource(const QDropEvent *) const override { return Source; }

    QStringList Calls;
    const QObject *Source = nullptr;
};

// A table whose two widgets record.
class CRecordedTable : public CTableItem
{
public:
    CRecordedTable() : CTableItem(true) {}
    // Creates the widget on first use and returns the same one afterwards, so its log persists for
    // the life of the item.
    CAnalyzeItemWidget *Widget(int index) override
    {
        if (!m_Widgets[index])
            m_Widgets[index] = new CRecordingWidget(ItemId);
        return m_Widgets[index];
    }
    // The cast holds because Widget above fills the slots with recording widgets.
    CRecordingWidget *Recorder(int index) { return static_cast<CRecordingWidget *>(Widget(index)); }
};

// Writes the fields in the order of a drag record: kind, view, simulation, then three lists of
// equal length. The first two lists are filled with constants, so only the serials tell the
// entries apart.
QByteArray DragBytes(qint64 kind, qint64 viewId, qint64 simulationId, const QVector<qint64> &serials)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kind << viewId << simulationId << QVector<qint64>(serials.size(), 1)
        << QVector<qint64>(serials.size(), 4) << serials;
    return bytes;
}

class AnalyzeItemWidgetTest : public ::testing::Test
{
protected:
    // Analysis is reset while the selectables still exist; they are deleted afterwards.
    void TearDown() override
    {
        ResetAnalysis();
        for (CTestSelectable *selectable : Selectables)
            delete selectable;
    }

    CTestSelectable *NewSelectable(const QVector<qint64> &filterTypes)
    {
        auto *selectable = new CTestSelectable(4, 3, 2, 1);
        selectable->SetAnalyzeDataFilterList(filterTypes);
        Selectables.append(selectable);
        return selectable;
    }

    QVector<CTestSelectable *> Selectables;
};
} // namespace

TEST_F(AnalyzeItemWidgetTest, FilterSignalsReachBothWidgetsForEverySourceOfTheFilter)
{
    auto *item = new CRecordedTable;
    // Both widgets are requested before any source is added, so that they exist when the signals
    // arrive.
    CRecordingWidget *first = item->Recorder(0);
    CRecordingWidget *second = item->Recorder(1);
    auto *filter = new CTestDataFilter({1, 2, 3}, true);
    auto *other = new CTestDataFilter({4}, true);
    item->AddDataSource(CDataSource(item->ItemId, filter->FilterId));
    item->AddDataSource(CDataSource(item->ItemId, other->FilterId));
    item->AddDataSource(CDataSource(item->ItemId, filter->FilterId));
    // Drops the calls made while the sources were added, leaving only those caused by the signals.
    first->Calls.clear();
    second->Calls.clear();

    emit filter->SignalSampleCountChanged(filter->FilterId, 7);
    emit filter->SignalSampleDataChanged(filter->FilterId);
    emit filter->SignalSampleSelected(filter->FilterId, {0, 1}, 9);
    emit filter->SignalSampleSelectionChanged(filter->FilterId, -1, -1);
    emit filter->SignalSampleVisibleChanged(filter->FilterId, QVector<qint64>{2});
    emit filter->SignalSampleVisibleChanged(filter->FilterId, qint64(1));
    // Sources 0 and 2 read the filter and are notified from the highest index down. Source 1 reads
    // the other filter and must not appear.
    const QStringList expected = {"count 2 7",         "count 0 7",     "data 2",      "data 0",
                                  "selected 2 2 9",    "selected 0 2 9", "selection 2 -1 -1",
                                  "selection 0 -1 -1", "visibles 2 1",  "visibles 0 1", "visible 2 1",
                                  "visible 0 1"};
    EXPECT_EQ(first->Calls, expected);
    EXPECT_EQ(second->Calls, expected);

    item->RefreshWidgetOnce(0);
    // The second request is merged into the first, so a single "rebuild" is logged.
    item->RefreshWidgetOnce(0);
    item->RemoveDataSource(1);
    EXPECT_EQ(first->Calls.mid(expected.size()), (QStringList{"rebuild", "removed 1"}));
    // Removing source 1 moves source 2 down to index 1. Index 2 is now past the end and, like -1,
    // gives null.
    EXPECT_EQ(first->DataFilterOfSource(1), filter);
    EXPECT_EQ(first->DataFilterOfSource(2), nullptr);
    EXPECT_EQ(first->DataFilterOfSource(-1), nullptr);
}

TEST_F(AnalyzeItemWidgetTest, ADoubleClickActivatesTheItemWhileItLives)
{
    auto *item = new CRecordedTable;
    // Owned by the test and not by the item, so the widget is still there to be clicked after the
    // item is deleted.
    std::unique_ptr<CRecordingWidget> widget(new CRecordingWidget(item->ItemId));
    QSignalSpy activated(CAnalyzeItemManager::Instance(), SIGNAL(SignalAnalyzeItemActivated(qint64)));
    QTest::mouseDClick(widget.get(), Qt::LeftButton);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toLongLong(), item->ItemId);
    CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(item->ItemId);
    // The widget still holds the id of the deleted item. The click must do nothing, so the count
    // stays 1.
    QTest::mouseDClick(widget.get(), Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(widget->DataFilterOfSource(0), nullptr);
}

TEST_F(AnalyzeItemWidgetTest, DragsAreAcceptedOnlyForItemPanelRecordsOfSupportedSelectables)
{
    auto *item = new CRecordedTable;
    CRecordingWidget *widget = item->Recorder(0);
    QObject panel;
    const qint64 line = NewSelectable({0})->GetSerial();
    // Neither 3 nor 7 is a filter type the table accepts, unlike the 0 of the line above.
    const qint64 stranger = NewSelectable({3, 7})->GetSerial();
    struct SCase
    {
        const char *name;
        const char *type;
        qint64 kind;
        QVector<qint64> serials;
        bool fromProcess;
        bool accepted;
    };
    // Each refused case differs from the first, accepted one in a single field, so a failure
    // points to one condition. The last case shows that one supported selectable is enough.
    const SCase cases[] = {
        {"coordinate line", SSelectableDragRecord::kMimeType, -1, {line}, true, true},
        {"no supported type", SSelectableDragRecord::kMimeType, -1, {stranger}, true, false},
        {"analysis data record", SSelectableDragRecord::kMimeType, -2, {line}, true, false},
        {"generic item-model type", "application/x-qabstractitemmodeldatalist", -1, {line}, true, false},
        {"another program", SSelectableDragRecord::kMimeType, -1, {line}, false, false},
        {"one of two supported", SSelectableDragRecord::kMimeType, -1, {stranger, line}, true, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setData(c.type, DragBytes(c.kind, 2, 3, c.serials));
        widget->Source = c.fromProcess ? &panel : nullptr;
        QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event can only be the handler's doing.
        event.setAccepted(false);
        widget->DragEnter(&event);
        EXPECT_EQ(event.isAccepted(), c.accepted);
    }
    // A null record yields an empty list.
    EXPECT_EQ(item->AcceptedSelectables(nullptr), QVector<qint64>());
}
