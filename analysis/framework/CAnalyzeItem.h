#pragma once

#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/pack/CDataSource.h"
#include "foundation/pack/IAnalyzeItem.h"

#include <QObject>
#include <QVector>

// Base of every analysis item: an ordered list of data sources, each bound
// to one data filter whose use it holds. The position of a source in the
// list is the data source index of every signal and widget call.
class CAnalyzeItem : public QObject, public CDataPropertyPack, public IAnalyzeItem
{
    Q_OBJECT

public:
    CAnalyzeItem();
    ~CAnalyzeItem() override;

    qint64 GetId() const override { return ItemId; }
    // Also the owner of every data source; set by the manager only.
    void SetId(qint64 id);
    int GetType() const { return Type; }
    QByteArray IdentityKey() const override;
    virtual bool MatchesIdentityKey(const QByteArray &key) const;
    // An item whose data sources are fixed dies with its filters.
    virtual bool HasFixedDataSource() const { return false; }
    // A source the item cannot show is dropped by AddDataSource.
    virtual bool InitDataSourceProperties(CDataSource &) { return true; }
    virtual void DataSourcesChanged() {}

    qint64 DataSourceCount() const { return m_Sources.size(); }
    qint64 DataSourceFilterId(qint64 index) const;
    const CDataSource &DataSourceAt(qint64 index) const;
    CDataSource *MutableDataSourceAt(qint64 index);
    // Gives the source the next colour of the default colormap and raises
    // its filter's use count.
    void AddDataSource(CDataSource source);
    // Releases the filter's use; the last release deletes the filter.
    void RemoveDataSource(qint64 index);

    // Text of every source's shown columns, the remaining samples only.
    virtual QString ExportData() const;

    qint64 IndexOfDataSource(const CDataSource *source) const override;
    void DataSourcePropertyButtonPressed(qint64 index, const QString &property) override;
    void DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                            const QString &parameter) override;

    qint64 ItemId = -1;
    qint64 IdentityNumber = 0;
    QString Name;
    int Type = 8;

signals:
    void SignalItemDataSourceCountChanged(qint64 nItemId);
    void SignalDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                  QString sParameterName);

public slots:
    void SlotDataFilterDeleted(qint64 nDataFilterId);

private:
    QVector<CDataSource> m_Sources;
};
