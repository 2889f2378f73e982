// Reference records: selectables designated by mask, item and identity.
#include "selection/CSelectableManager.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSelectable.h"

#include <QDataStream>

#include <algorithm>

namespace
{
// Mask, view, then three byte arrays of at least their length each.
constexpr qint64 kMinEntryBytes = 8 + 8 + 3 * 4;
} // namespace

// Each serial gives one entry, even if it is -1 or unknown, so the count written first holds. An
// entry without a selectable has mask 0, view -1 and an empty identity, by which the reader skips
// it.
QByteArray CSelectableManager::WriteSelectableRefs(const QVector<qint64> &serials) const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // The cast fixes the count at eight bytes, the width ReadSelectableRefs reads, whatever type
    // size() returns.
    out << qint64(serials.size());
    for (const qint64 serial : serials) {
        const ISelectable *selectable = serial == -1 ? nullptr : FindSelectable(-1, -1, serial);
        const qint64 simulationId = selectable ? selectable->GetSimulationId() : -1;
        out << (selectable ? selectable->GetMask() : qint64(0)) << (selectable ? selectable->GetViewId() : qint64(-1));
        const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
        out << (simulation ? simulation->SaveRestartData() : QByteArray());
        out << CSelectable::ItemIdentityOf(selectable);
        out << (selectable ? selectable->SaveIdentity() : QByteArray());
    }
    return record;
}

// Binds saved entries to the selectables of the view and simulation passed in. The stored view and
// simulation data do not choose where to look; they are read only to reach the fields behind them.
// Two entries that designate the same selectable give its serial twice.
QVector<qint64> CSelectableManager::ReadSelectableRefs(const QByteArray &record, qint64 viewId, qint64 simulationId,
                                                       const QVector<qint64> *subjects) const
{
    QVector<qint64> serials;
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    qint64 count = 0;
    if (!reader.Read(count) || count <= 0)
        return serials;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // A cut record binds its whole entries only.
    for (qint64 n = 0; n < count && reader.CheckCount(1, kMinEntryBytes); ++n) {
        qint64 mask = 0;
        qint64 storedView = -1;
        QByteArray simulationData;
        QByteArray itemIdentity;
        QByteArray identity;
        // The reads must follow the order in which WriteSelectableRefs writes the fields, as
        // nothing in the record names them.
        if (!reader.Read(mask) || !reader.Read(storedView) || !reader.ReadByteArray(simulationData) ||
            !reader.ReadByteArray(itemIdentity) || !reader.ReadByteArray(identity))
            break;
        if (identity.isEmpty())
            continue;
        // Without a simulation the item id is -1, and the lookup below then covers the selectables
        // filed under item -1.
        const qint64 itemId = simulation ? simulation->FindItemByIdentity(itemIdentity) : -1;
        const qint64 serial =
            ResolveIdentity(GetItemSelectables(viewId, simulationId, itemId, mask), identity, subjects);
        if (serial != -1)
            serials.append(serial);
    }
    return serials;
}

qint64 CSelectableManager::ResolveIdentity(const QVector<ISelectable *> &candidates, const QByteArray &identity,
                                           const QVector<qint64> *subjects)
{
    QVector<qint64> matches;
    for (ISelectable *candidate : candidates) {
        if (!candidate || !candidate->MatchesIdentity(identity))
            continue;
        const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(candidate);
        // Any match that is not a coordinate surface decides at once, even if a surface matched
        // before it.
        if (!surface)
            return candidate->GetSerial();
        bool bind = true;
        if (subjects) {
            CByteArrayReadStream inReader(identity);
            QDataStream &in = inReader.Stream();
            QByteArray base;
            QByteArray plane;
            in >> base >> plane;
            // The stream being at its end after two arrays means the identity carries nothing
            // further, and only then are the subjects compared. A longer identity binds on
            // MatchesIdentity alone.
            if (in.atEnd()) {
                QVector<qint64> wanted = *subjects;
                QVector<qint64> current = surface->GetIntersector()->GetSubjects();
                // Both lists are sorted copies, so order does not count: 7, 3 equals 3, 7. Repeats
                // do count: 3, 3 differs from 3.
                std::sort(wanted.begin(), wanted.end());
                std::sort(current.begin(), current.end());
                bind = wanted == current;
            }
        }
        if (!bind)
            continue;
        matches.append(candidate->GetSerial());
        if (matches.size() > 1) {
            qWarning("CSelectableManager: saved coordinate-surface identity is ambiguous; refusing to bind");
            break;
        }
    }
    // One match gives its serial; none, or the two at which the loop stops, give -1.
    return matches.size() == 1 ? matches.first() : -1;
}

qint64 CSelectableManager::FindByItemName(qint64 viewId, qint64 simulationId, qint64 mask, const QString &name) const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (name.isEmpty() || !simulation)
        return -1;
    // The list is in registry order, so among several items of the same name the selectable
    // registered first is taken within a view.
    for (const ISelectable *candidate : GetSelectablesByMask(viewId, simulationId, mask, false)) {
        const CItem *item = simulation->FindItem(candidate->GetItemId(), -1);
        if (item && item->GetName(0) == name)
            return candidate->GetSerial();
    }
    return -1;
}

// Selectables whose item is not found or has an empty name are left out. Serials 11, 12 and 15 on
// items named A, B and A give A with 11, 15 and B with 12. The hash itself has no order, so only
// the place within a name's list may be relied on.
QHash<QString, QVector<qint64>> CSelectableManager::GroupByItemName(qint64 viewId, qint64 simulationId,
                                                                    qint64 mask) const
{
    QHash<QString, QVector<qint64>> groups;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return groups;
    for (const ISelectable *candidate : GetSelectablesByMask(viewId, simulationId, mask, false)) {
        const CItem *item = simulation->FindItem(candidate->GetItemId(), -1);
        if (item && !item->GetName(0).isEmpty())
            groups[item->GetName(0)].append(candidate->GetSerial());
    }
    return groups;
}
