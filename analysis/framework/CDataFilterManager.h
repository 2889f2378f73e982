#pragma once

#include "analysis/framework/CDataFilter.h"
#include "foundation/pack/IDataFilterRegistry.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

// Owns the data filters, gives each its id (one more than the last listed
// filter's, 1 for the first) and relays their signals under the same names.
class CDataFilterManager : public QObject, public IDataFilterRegistry
{
    Q_OBJECT

public:
    static CDataFilterManager *Instance();
    ~CDataFilterManager() override;

    void AddDataFilter(CDataFilter *filter);
    void ConnectFilterSignals(CDataFilter *filter, bool connectSignals);
    // Deletes every filter of that id; signals the id in any case.
    void DeleteDataFilter(qint64 id);
    CDataFilter *FindDataFilter(qint64 id) const override;
    CDataFilter *FindDataFilterByIdentityKey(const QByteArray &key) const override;
    const QVector<CDataFilter *> &DataFilters() const { return m_Filters; }

signals:
    void SignalDataFilterDeleted(qint64 nId);
    void SignalSampleCountChanged(qint64 nId, qint64 nSampleCount);
    void SignalSampleDataChanged(qint64 nId);
    void SignalSampleSelectionChanged(qint64 nId, qint64 nSampleIndex, qint64 nSourceItemId);
    void SignalSampleSelected(qint64 nId, QVector<qint64> nSampleIndexList, qint64 nSourceItemId);
    void SignalSampleVisibleChanged(qint64 nId, qint64 nSampleIndex);
    void SignalSampleVisibleChanged(qint64 nId, QVector<qint64> nSampleIndexList);
    void SignalPropertyParameterChanged(qint64 nId, QString sPropertyName, QString sParameterName);

private:
    CDataFilterManager();

    QVector<CDataFilter *> m_Filters;
};
