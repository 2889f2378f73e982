/*
 * Holds one cached field together with the older fields that users may still be reading. Load
 * installs a new field and retires the previous one, Unload and FreeRetiredFields release memory,
 * and UpdateAccountedBytes reports size changes to the memory manager. The entry's mutex guards
 * the pointers, the stale flag and the accounted size.
 */
#include "data/gradients/CGradientFieldEntry.h"

#include "data/gradients/CGradientFieldCache.h"
#include "data/gradients/IGradientField.h"
#include "data/memory/CMemoryManager.h"

#include <QMutexLocker>

CGradientFieldEntry::CGradientFieldEntry(const SGradientFieldKey &key) : m_key(key)
{
}

CGradientFieldEntry::~CGradientFieldEntry()
{
    CMemoryManager::Instance().Unregister(this);
    delete m_pField;
    qDeleteAll(m_retiredFields);
}

qint64 CGradientFieldEntry::CountBytesLocked() const
{
    qint64 bytes = m_pField ? m_pField->GetMemoryBytes() : 0;
    for (const IGradientField *retired : m_retiredFields)
        bytes += retired->GetMemoryBytes();
    return bytes;
}

qint64 CGradientFieldEntry::GetLoadedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return CountBytesLocked();
}

void CGradientFieldEntry::UpdateAccountedBytes()
{
    qint64 delta = 0;
    {
        QMutexLocker lock(&m_mutex);
        const qint64 bytes = CountBytesLocked();
        // Reports the change since the last call: with 100 bytes accounted and 160 now held, 60
        // are added.
        delta = bytes - m_nAccountedBytes;
        m_nAccountedBytes = bytes;
    }
    CMemoryManager::Instance().AddBytes(delta);
}

qint32 CGradientFieldEntry::Load()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_pField && !m_bStale)
            return LoadStateLoaded;
    }
    // Computed without the mutex, so GetField does not wait for it. Two loads may therefore both
    // compute, and the later one retires the earlier one's field.
    IGradientField *computed = CGradientFieldCache::ComputeField(m_key);
    if (!computed)
        return LoadStateFailed;
    {
        QMutexLocker lock(&m_mutex);
        // The stale field, or one a concurrent load installed meanwhile,
        // may still be read by users that hold the entry.
        if (m_pField)
            m_retiredFields.append(m_pField);
        m_pField = computed;
        m_bStale = false;
        SetRequiredBytes(computed->GetMemoryBytes());
        SetLoaded(true);
    }
    UpdateAccountedBytes();
    return LoadStateLoaded;
}

void CGradientFieldEntry::Unload()
{
    // The pointers are taken out under the mutex and deleted after it is released.
    IGradientField *field = nullptr;
    QVector<IGradientField *> retired;
    {
        QMutexLocker lock(&m_mutex);
        field = m_pField;
        m_pField = nullptr;
        retired.swap(m_retiredFields);
        // With nothing accounted, the next load reports its full size.
        m_nAccountedBytes = 0;
    }
    delete field;
    qDeleteAll(retired);
}

IGradientField *CGradientFieldEntry::GetField()
{
    QMutexLocker lock(&m_mutex);
    return m_pField;
}

bool CGradientFieldEntry::IsStale()
{
    QMutexLocker lock(&m_mutex);
    return m_bStale;
}

void CGradientFieldEntry::MarkStale()
{
    QMutexLocker lock(&m_mutex);
    m_bStale = true;
}

void CGradientFieldEntry::FreeRetiredFields()
{
    QVector<IGradientField *> retired;
    {
        QMutexLocker lock(&m_mutex);
        retired.swap(m_retiredFields);
    }
    if (retired.isEmpty())
        return;
    qDeleteAll(retired);
    UpdateAccountedBytes();
}
