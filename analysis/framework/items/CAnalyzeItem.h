#pragma once

#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/pack/CDataSource.h"
#include "foundation/pack/IAnalyzeItem.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>

class CAnalyzeItemWidget;
class CDataFilter;
class ISelectable;
class QMimeData;

// Base of every analysis item: an ordered list of data sources, each bound
// to one data filter whose use it holds. The position of a source in the
// list is the data source index of every signal and widget call.
class CAnalyzeItem : public QObject, public CDataPropertyPack, public IAnalyzeItem
{
    Q_OBJECT

public:
    // Type 9 asks for no particular filter type when selectables are added.
    static constexpr int AnyFilterType = 9;

    CAnalyzeItem();
    ~CAnalyzeItem() override;

    virtual void BuildProperties();
    qint64 GetId() const override { return ItemId; }
    // Also the owner of every data source; set by the manager only.
    void SetId(qint64 id);
    int GetType() const { return Type; }
    QByteArray IdentityKey() const override;
    virtual bool MatchesIdentityKey(const QByteArray &key) const;
    // The first registered work table that mirrors this item; -1 for none.
    virtual qint64 LinkedItemId() const;

    // Widget 0 or 1, made on first use by the items that show one.
    virtual CAnalyzeItemWidget *Widget(int index);
    virtual void ShowContextMenu();
    // Rebuilds the widget the first time it is shown.
    void RefreshWidgetOnce(int index);

    void SetSupportedDataFilterTypes(const QVector<qint64> &types);
    QVector<qint64> SupportedDataFilterTypes() const;
    virtual QStringList AxisNames() const { return {}; }
    virtual qint64 DataSelectionStepCount() const { return 1; }
    virtual QStringList AdditionalAxisNames() const { return {}; }
    // Least and greatest number of column ids per source; -1: no maximum.
    virtual QPoint DataCoordinateCountRange() const { return QPoint(2, -1); }
    virtual QVector<qint64> DefaultDataIds(const CDataFilter *filter, const ISelectable *selectable) const;
    // An item whose data sources are fixed dies with its filters.
    virtual bool HasFixedDataSource() const { return false; }
    virtual bool IsPlot() const { return true; }
    virtual bool IsLinkedTable() const { return false; }
    virtual bool SelectsBothAxes() const { return true; }

    // Mirroring another item: its filters' sources, or its column ids.
    void SyncDataSourcesFromItem(qint64 otherId);
    void SyncDataIdsFromItem(qint64 otherId, qint64 index);

    void SetName(const QString &name);
    // The name, or "<view kind>: <columns or type> [<n> Items]" without one.
    QString DisplayName() const;

    // A source the item cannot show is dropped by AddDataSource.
    virtual bool InitDataSourceProperties(CDataSource &source);
    virtual void DataSourcesChanged() {}
    qint64 DataSourceCount() const { return m_Sources.size(); }
    qint64 DataSourceFilterId(qint64 index) const;
    CDataSource DataSourceCopy(qint64 index) const { return DataSourceAt(index); }
    const CDataSource &DataSourceAt(qint64 index) const;
    CDataSource *MutableDataSourceAt(qint64 index);
    // Gives the source the next colour of the default colormap and raises
    // its filter's use count.
    void AddDataSource(CDataSource source);
    // Releases the filter's use; the last release deletes the filter.
    void RemoveDataSource(qint64 index);
    // Replace or rebind a source in place; use counts stay as they are.
    void SetDataSource(qint64 index, const CDataSource &source);
    void SetDataSourceFilterId(qint64 index, qint64 filterId);
    // Indexes of the sources reading the filter, highest first.
    QVector<qint64> IndexesOfDataFilter(qint64 filterId) const;
    void EmitDataSourceDataIdChanged(qint64 index);

    // Text of every source's shown columns, the remaining samples only.
    virtual QString ExportData() const;

    // Drops: the dragged selectables of an item panel that offer a filter
    // type the item supports.
    virtual QVector<qint64> AcceptedSelectables(const QMimeData *data) const;
    virtual bool CanDropMimeData(const QMimeData *data) const;
    virtual void DropMimeData(const QMimeData *data);
    // Makes a filter and a data source for each selectable (by serial).
    virtual void AddDataFromSelectables(const QVector<qint64> &serials, int filterType);

    // Asks for the column ids of a new source: (filter, both axes, window
    // title, item id, preset) gives the ids chosen, empty when cancelled.
    using CoordinateChooser = std::function<QVector<qint64>(const CDataFilter *, bool, const QString &, qint64,
                                                            const QVector<qint64> &)>;
    static void SetCoordinateChooser(const CoordinateChooser &chooser);
    static QVector<qint64> ChooseCoordinates(const CDataFilter *filter, bool bothAxes, const QString &title,
                                             qint64 itemId, const QVector<qint64> &preset);

    // Pack, identity number, type and the source records. Load refuses
    // damaged bytes and a pack that does not load; a source record whose
    // filter is not registered is dropped.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    qint64 IndexOfDataSource(const CDataSource *source) const override;
    void DataSourcePropertyButtonPressed(qint64 index, const QString &property) override;
    void DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                            const QString &parameter) override;

    qint64 ItemId = -1;
    qint64 IdentityNumber = 0;
    QString Name;
    int Type = 8;

signals:
    void SignalItemActivated(qint64 nItemId);
    void SignalItemSelected(qint64 nItemId);
    void SignalItemDataSourceCountChanged(qint64 nItemId);
    void SignalDataSourceDataIdChanged(qint64 nItemId, qint64 nDataSourceIndex);
    void SignalItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName, QString sParameterName);
    void SignalDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                  QString sParameterName);

public slots:
    void SlotDataFilterDeleted(qint64 nDataFilterId);
    void SlotSampleCountChanged(qint64 nDataFilterId, qint64 nSampleCount);
    void SlotSampleDataChanged(qint64 nDataFilterId);
    void SlotSampleSelectionChanged(qint64 nDataFilterId, qint64 nSampleIndex, qint64 nSourceItemId);
    void SlotSampleSelected(qint64 nDataFilterId, QVector<qint64> nSampleIndexList, qint64 nSourceItemId);
    void SlotSampleVisibleChanged(qint64 nDataFilterId, qint64 nSampleIndex);
    void SlotSampleVisibleChanged(qint64 nDataFilterId, QVector<qint64> nSampleIndexList);

protected:
    // The widgets the subclass's Widget made; either may be null.
    QPointer<CAnalyzeItemWidget> m_Widgets[2];
    bool m_Refreshed[2] = {false, false};

private:
    // Calls the operation on widget 0, then widget 1, for every source of
    // the filter.
    void ForEachWidget(const std::function<void(CAnalyzeItemWidget *)> &call) const;
    void ForEachSourceWidget(qint64 filterId, const std::function<void(CAnalyzeItemWidget *, qint64)> &call) const;

    QVector<CDataSource> m_Sources;
};
