/*
 * Keeps the list of live data filters and turns it into bytes and back, with tables of creator
 * functions through which other code supplies the concrete filter types. A filter enters through
 * AddDataFilter, which numbers it and connects its signals, and leaves through DeleteDataFilter,
 * which undoes both and announces the id. RestoreState reads what SaveState wrote, so both must
 * agree on field order. Creators have to be set before a restore, because a record whose type has
 * none can only go into a filter that is already live.
 */
#include "analysis/framework/filters/CDataFilterManager.h"

#include "analysis/framework/filters/CDataFilter.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CManagerSingletons.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>
#include <QHash>
#include <QSet>

namespace
{
// The table is a function-local static, so it is built on first use and a creator can be set
// during static initialisation, whatever the order of the source files.
QHash<int, CDataFilterManager::Creator> &Creators()
{
    static QHash<int, CDataFilterManager::Creator> creators;
    return creators;
}

QHash<int, CDataFilterManager::SelectableCreator> &SelectableCreators()
{
    static QHash<int, CDataFilterManager::SelectableCreator> creators;
    return creators;
}

CDataFilterManager::PlaneCreator &InstalledPlaneCreator()
{
    static CDataFilterManager::PlaneCreator creator;
    return creator;
}
} // namespace

void CDataFilterManager::SetCreator(int type, const Creator &creator)
{
    if (creator)
        Creators().insert(type, creator);
    else
        Creators().remove(type);
}

void CDataFilterManager::SetSelectableCreator(int type, const SelectableCreator &creator)
{
    if (creator)
        SelectableCreators().insert(type, creator);
    else
        SelectableCreators().remove(type);
}

CDataFilter *CDataFilterManager::CreateForSelectable(int type, ISelectable *selectable)
{
    // An unknown type yields an empty function, which the next line turns into null; value() adds
    // no entry to the table.
    const SelectableCreator creator = SelectableCreators().value(type);
    return creator && selectable ? creator(selectable) : nullptr;
}

void CDataFilterManager::SetPlaneCreator(const PlaneCreator &creator)
{
    InstalledPlaneCreator() = creator;
}

CDataFilter *CDataFilterManager::CreateForPlane(qint64 simulationId, qint64 viewId, const QVector<qint64> &serials)
{
    return InstalledPlaneCreator() ? InstalledPlaneCreator()(simulationId, viewId, serials) : nullptr;
}

CDataFilterManager *CDataFilterManager::Instance()
{
    static CDataFilterManager *instance = [] {
        CManagerSingletons::CreateBefore(ManagerRank_e::DataFilter);
        static CDataFilterManager manager;
        return &manager;
    }();
    return instance;
}

CDataFilterManager::CDataFilterManager()
{
    Install(this);
}

CDataFilterManager::~CDataFilterManager()
{
    // Works on a copy because DeleteDataFilter removes entries from m_Filters during the loop.
    const QVector<CDataFilter *> filters = m_Filters;
    for (CDataFilter *filter : filters)
        DeleteDataFilter(filter->FilterId);
}

void CDataFilterManager::AddDataFilter(CDataFilter *filter)
{
    if (!filter || m_Filters.contains(filter))
        return;
    // Ids rise along the list but can return: with 1, 2, 3, deleting 2 makes the next id 4, while
    // deleting 3 makes it 3 again. An id kept after SignalDataFilterDeleted may therefore name a
    // different filter.
    filter->FilterId = m_Filters.isEmpty() ? 1 : m_Filters.last()->FilterId + 1;
    m_Filters.append(filter);
    ConnectFilterSignals(filter, true);
}

void CDataFilterManager::ConnectFilterSignals(CDataFilter *filter, bool connectSignals)
{
    // These signatures are matched as text at run time, so a changed parameter list must be
    // changed here and in both classes. The text form also tells the two
    // SignalSampleVisibleChanged overloads apart.
    static const char *const relayed[] = {
        SIGNAL(SignalSampleCountChanged(qint64, qint64)),
        SIGNAL(SignalSampleDataChanged(qint64)),
        SIGNAL(SignalSampleSelectionChanged(qint64, qint64, qint64)),
        SIGNAL(SignalSampleSelected(qint64, QVector<qint64>, qint64)),
        SIGNAL(SignalSampleVisibleChanged(qint64, qint64)),
        SIGNAL(SignalSampleVisibleChanged(qint64, QVector<qint64>)),
        SIGNAL(SignalPropertyParameterChanged(qint64, QString, QString)),
    };
    for (const char *signal : relayed) {
        if (connectSignals)
            connect(filter, signal, this, signal, Qt::UniqueConnection);
        else
            disconnect(filter, signal, this, signal);
    }
}

void CDataFilterManager::DeleteDataFilter(qint64 id)
{
    // Runs backwards so that removing an entry does not shift those still to be checked.
    for (int i = m_Filters.size() - 1; i >= 0; --i) {
        CDataFilter *filter = m_Filters.at(i);
        if (filter->FilterId != id)
            continue;
        // Leaves the list before it is destroyed, so a lookup made during destruction cannot
        // return it.
        m_Filters.remove(i);
        ConnectFilterSignals(filter, false);
        delete filter;
    }
    emit SignalDataFilterDeleted(id);
}

CDataFilter *CDataFilterManager::FindDataFilter(qint64 id) const
{
    for (CDataFilter *filter : m_Filters)
        if (filter->FilterId == id)
            return filter;
    return nullptr;
}

CDataFilter *CDataFilterManager::FindDataFilterByIdentityKey(const QByteArray &key) const
{
    for (CDataFilter *filter : m_Filters)
        if (filter->MatchesIdentityKey(key))
            return filter;
    return nullptr;
}

QByteArray CDataFilterManager::SaveState()
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint64(m_Filters.size());
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (int k = 0; k < m_Filters.size(); ++k) {
        CDataFilter *filter = m_Filters.at(k);
        const ISimulation *simulation = simulations->FindSimulation(filter->SimulationId);
        const CItem *item = simulation ? simulation->FindItem(filter->SourceItemId, -1) : nullptr;
        out << qint64(filter->GetType()) << filter->ViewId
            << (simulation ? simulation->SaveRestartData() : QByteArray())
            << (item ? item->SaveIdentity() : QByteArray());
        // Set before Save, which writes the saved position into the state.
        filter->SavedPosition = k;
        out << filter->IdentityKey() << filter->Save();
    }
    return data;
}

bool CDataFilterManager::RestoreState(const QByteArray &data, const QVector<qint64> &savedViewIds,
                                      const QVector<qint64> &currentViewIds, double version)
{
    // The fields stand in the order in which SaveState writes them.
    struct SRecord
    {
        qint64 type = -1;
        qint64 savedView = -1;
        QByteArray simulationKey;
        QByteArray itemKey;
        QByteArray identity;
        QByteArray state;
    };
    // Every record is read before any filter changes, so damaged bytes change nothing.
    CByteArrayReadStream inReader(data);
    QDataStream &in = inReader.Stream();
    qint64 count = 0;
    in >> count;
    // A record takes far more than one byte, so a count above the bytes left must be damaged; this
    // also bounds the loop below.
    if (in.status() != QDataStream::Ok || count < 0 || count > in.device()->bytesAvailable())
        return false;
    QVector<SRecord> records;
    for (qint64 k = 0; k < count; ++k) {
        SRecord record;
        in >> record.type >> record.savedView >> record.simulationKey >> record.itemKey >> record.identity
            >> record.state;
        if (in.status() != QDataStream::Ok)
            return false;
        records.append(record);
    }
    CSimulationManager *simulations = CSimulationManager::Instance();
    QSet<CDataFilter *> restored;
    QSet<qint64> restoredSimulations;
    for (const SRecord &record : qAsConst(records)) {
        // The two view lists run in parallel: with saved ids 4, 7 and current ids 1, 2, a record
        // of view 7 has position 1 and goes to view 2. A view without a partner gives -1, and then
        // no simulation is looked up.
        const int position = savedViewIds.indexOf(record.savedView);
        const qint64 view = position >= 0 && position < currentViewIds.size() ? currentViewIds.at(position) : -1;
        const qint64 simulationId = view == -1 ? -1 : simulations->FindSimulationByRestartData(record.simulationKey);
        const ISimulation *simulation = simulations->FindSimulation(simulationId);
        const qint64 itemId =
            simulation && !record.itemKey.isEmpty() ? simulation->FindItemByIdentity(record.itemKey) : -1;
        // Marked even if no filter comes of the record, so the final sweep still covers this
        // simulation.
        if (simulationId != -1)
            restoredSimulations.insert(simulationId);
        CDataFilter *filter = FindDataFilterByIdentityKey(record.identity);
        const bool live = filter != nullptr;
        if (!filter && Creators().contains(int(record.type)))
            filter = Creators().value(int(record.type))(view, simulationId, itemId);
        if (!filter)
            continue;
        // A live filter counts as restored even when Load refuses the state; a newly created one
        // is deleted in that case.
        if (filter->Load(record.state, version) || live) {
            restored.insert(filter);
            restoredSimulations.insert(filter->SimulationId);
        } else {
            DeleteDataFilter(filter->FilterId);
        }
    }
    // Stored before the sweep, so receivers of its deletion signals already read the new set.
    m_RestoredSimulations = restoredSimulations;
    const QVector<CDataFilter *> filters = m_Filters;
    for (CDataFilter *filter : filters) {
        const bool open = simulations->FindSimulation(filter->SimulationId) != nullptr;
        // If only simulation 1 was restored and 2 is also open, an unrestored filter of 1 goes and
        // one of 2 stays.
        if (!restored.contains(filter) && (!open || restoredSimulations.contains(filter->SimulationId)))
            DeleteDataFilter(filter->FilterId);
    }
    return true;
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::DataFilter,
                                                            [] { CDataFilterManager::Instance(); });
} // namespace
