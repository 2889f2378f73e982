#pragma once

#include "foundation/TFlatHashMap.h"

#include <QVector>

#include <vector>

class ISelectable;

// The registered selectables, each filed under its view, the view and its
// simulation, the view and its item, and the view and its serial. Each of
// these lists runs in the order of registration and is linked through the
// entries, which lie in one array beside flat tables of the lists' ends,
// so filing and unfiling a selectable allocate nothing once the arrays
// have grown. The ids are those the selectable had when it was filed.
class CSelectableIndex
{
public:
    bool Contains(const ISelectable *selectable) const;
    // False when the selectable is filed already.
    bool Add(ISelectable *selectable);
    // False when the selectable is not filed.
    bool Remove(const ISelectable *selectable);

    // The views in the order their first selectable was filed; a view stays
    // listed once empty.
    const std::vector<qint64> &GetViewIds() const { return m_ViewIds; }
    // Simulation -1 gives every selectable of the view.
    QVector<ISelectable *> List(qint64 viewId, qint64 simulationId) const;
    // The first selectable of the view with the serial (and the simulation,
    // unless -1), null when none.
    ISelectable *FindBySerial(qint64 viewId, qint64 simulationId, qint64 serial) const;
    // Calls visit with each selectable of the view with the item id (and the
    // simulation, unless -1), in order, until it returns true; whether it did.
    template <typename Visit>
    bool VisitItem(qint64 viewId, qint64 simulationId, qint64 itemId, const Visit &visit) const
    {
        const SEnds *ends = m_Lists[kItemList].Find(SKey{viewId, itemId});
        for (int n = ends ? ends->first : -1; n != -1; n = m_Entries[std::size_t(n)].next[kItemList]) {
            const SEntry &entry = m_Entries[std::size_t(n)];
            if ((simulationId == -1 || entry.simulationId == simulationId) && visit(entry.selectable))
                return true;
        }
        return false;
    }

private:
    enum EList { kViewList, kSimulationList, kItemList, kSerialList, kListCount };
    struct SKey
    {
        qint64 viewId = 0;
        qint64 id = 0;
        bool operator==(const SKey &other) const { return viewId == other.viewId && id == other.id; }
    };
    struct SKeyHash
    {
        // Ids counted up give hashes counted up (see the lists' runs).
        quint64 operator()(const SKey &key) const
        {
            return quint64(key.id) + quint64(key.viewId) * 0x9E3779B97F4A7C15ull;
        }
    };
    struct SEnds
    {
        int first = -1;
        int last = -1;
        int count = 0;
    };
    struct SEntry
    {
        ISelectable *selectable = nullptr;
        qint64 viewId = -1;
        qint64 simulationId = -1;
        qint64 itemId = -1;
        qint64 serial = -1;
        int previous[kListCount] = {-1, -1, -1, -1};
        int next[kListCount] = {-1, -1, -1, -1};
    };
    // The lists of one view lie in the order of their ids, so that the undo's
    // visits by id order walk the tables.
    using Lists = TFlatHashMap<SKey, SEnds, SKeyHash, true>;

    SKey KeyOf(const SEntry &entry, int list) const;
    void Link(int index, int list);
    void Unlink(int index, int list);
    QVector<ISelectable *> Collect(const SEnds *ends, int list) const;

    std::vector<SEntry> m_Entries;
    std::vector<int> m_FreeEntries;
    // The ends of the lists, by view and the simulation, item or serial (0
    // for the view lists); an emptied list is dropped.
    Lists m_Lists[kListCount];
    TFlatHashMap<const ISelectable *, int, SAddressHash> m_EntryOf;
    std::vector<qint64> m_ViewIds;
};
