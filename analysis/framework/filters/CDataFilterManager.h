#pragma once

#include "analysis/framework/filters/CDataFilter.h"
#include "foundation/pack/IDataFilterRegistry.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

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

    // Builds a registered filter of a type for a restored record from its
    // view, simulation and item ids; null when the record does not suit it.
    using Creator = std::function<CDataFilter *(qint64 viewId, qint64 simulationId, qint64 itemId)>;
    static void SetCreator(int type, const Creator &creator);
    // Builds a registered filter of a type for a dropped selectable; null
    // when the selectable does not suit it.
    using SelectableCreator = std::function<CDataFilter *(ISelectable *selectable)>;
    static void SetSelectableCreator(int type, const SelectableCreator &creator);
    static CDataFilter *CreateForSelectable(int type, ISelectable *selectable);
    // Builds the registered plane-intersection filter over the selectables.
    using PlaneCreator =
        std::function<CDataFilter *(qint64 simulationId, qint64 viewId, const QVector<qint64> &serials)>;
    static void SetPlaneCreator(const PlaneCreator &creator);
    static CDataFilter *CreateForPlane(qint64 simulationId, qint64 viewId, const QVector<qint64> &serials);

    // Every filter with its type, view, simulation and item keys and state.
    QByteArray SaveState();
    // Loads each record into the live filter of its identity key or a new
    // one; then deletes the filters it did not restore that belong to a
    // simulation it restored or to no open simulation.
    bool RestoreState(const QByteArray &data, const QVector<qint64> &savedViewIds,
                      const QVector<qint64> &currentViewIds, double version);
    // The simulations the last restore touched; the analysis item restore
    // keeps the items of the other open simulations.
    const QSet<qint64> &LastRestoredSimulations() const { return m_RestoredSimulations; }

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
    QSet<qint64> m_RestoredSimulations;
};
