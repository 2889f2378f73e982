#pragma once

#include "data/gradients/SGradientFieldKey.h"
#include "data/memory/CMemoryItem.h"

#include <QMutex>
#include <QVector>

class IGradientField;

// One cached gradient field, a memory-managed item: the field is computed
// on the first load, freed when the memory manager evicts the unused entry
// and computed again at the next load. An entry removed from the cache
// while in use goes stale: its field stays valid for the current users and
// the next load computes a new one, retiring the old until nobody uses the
// entry any more. The entry accounts its bytes with the memory manager
// itself; its Load is called directly, not through the manager.
class CGradientFieldEntry : public CMemoryItem
{
public:
    explicit CGradientFieldEntry(const SGradientFieldKey &key);
    // Leaves the memory manager, then frees every field.
    ~CGradientFieldEntry() override;

    const SGradientFieldKey &GetKey() const { return m_key; }

    qint64 GetLoadedBytes() const override;
    // 0 with a current field; 3 when the field cannot be computed (not
    // remembered: the next load tries again).
    qint32 Load() override;
    void Unload() override;

    // The current field, or null; it stays valid while the caller holds a use.
    IGradientField *GetField();
    bool IsStale();
    void MarkStale();
    // Frees the retired fields and accounts the change; for when nobody
    // uses the entry.
    void FreeRetiredFields();

private:
    // Callers hold the mutex.
    qint64 CountBytesLocked() const;
    void UpdateAccountedBytes();

    SGradientFieldKey m_key;
    IGradientField *m_pField = nullptr;
    bool m_bStale = false;
    qint64 m_nAccountedBytes = 0;
    QVector<IGradientField *> m_retiredFields;
    mutable QMutex m_mutex;
};
