#pragma once

#include <QVector>
#include <QWidget>

class CAnalyzeItem;
class CDataFilter;

// Base of the widgets that show one analysis item. The widget knows its item
// by id only and looks it up whenever it needs it, so a widget that outlives
// its item stops reacting. Drops of selectables go to the item; a double
// click activates it.
class CAnalyzeItemWidget : public QWidget
{
    Q_OBJECT

public:
    CAnalyzeItemWidget(qint64 itemId, QWidget *parent);

    virtual void SetItemId(qint64 itemId) { m_nItemId = itemId; }
    virtual qint64 ItemId() const { return m_nItemId; }
    virtual void Rebuild() = 0;
    // Every index is a data source index of the item.
    virtual void DataSourceAdded(qint64 index) = 0;
    virtual void DataSourceRemoved(qint64 index) = 0;
    virtual void DataSourceChanged(qint64 index) = 0;
    virtual void SampleCountChanged(qint64 index, qint64 sampleCount) = 0;
    virtual void SampleDataChanged(qint64 index) = 0;
    virtual void SamplesSelected(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId) = 0;
    // Sample -1 stands for all samples.
    virtual void SampleSelectionChanged(qint64 index, qint64 sample, qint64 sourceItemId) = 0;
    virtual void SamplesVisibleChanged(qint64 index, const QVector<qint64> &samples) = 0;
    virtual void SampleVisibleChanged(qint64 index, qint64 sample) = 0;

    // The shown item, null once it is gone.
    CAnalyzeItem *Item() const;
    // The filter of the item's source at the index; null when the item, the
    // source or the filter is gone.
    CDataFilter *DataFilterOfSource(qint64 index) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The widget a drag comes from; null for drags from other programs.
    virtual const QObject *DropSource(const QDropEvent *event) const;

private:
    qint64 m_nItemId = -1;
};
