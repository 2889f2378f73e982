#include "foundation/pack/CPackNameIndex.h"

#include <QMutexLocker>

int CPackNameIndex::Find(const QStringList &names, const QString &name) const
{
    if (names.size() < kMinIndexed)
        return names.indexOf(name);
    QMutexLocker lock(&m_Lock);
    if (!m_Names.isSharedWith(names)) {
        m_Names = names;
        m_First.clear();
        m_First.reserve(names.size());
        // From the back, so that the first occurrence stays.
        for (int i = names.size() - 1; i >= 0; --i)
            m_First.insert(names.at(i), i);
    }
    return m_First.value(name, -1);
}

void CPackNameIndex::Append(QStringList &names, const QString &name)
{
    QMutexLocker lock(&m_Lock);
    const bool current = m_Names.isSharedWith(names);
    // Let go of the shared copy first, so that the list grows in place.
    m_Names = QStringList();
    names.append(name);
    if (!current) {
        m_First.clear();
        return;
    }
    if (!m_First.contains(name))
        m_First.insert(name, names.size() - 1);
    m_Names = names;
}

void CPackNameIndex::RemoveAt(QStringList &names, int index)
{
    QMutexLocker lock(&m_Lock);
    m_Names = QStringList();
    m_First.clear();
    names.removeAt(index);
}
