/*
 * Answers name lookups from a hash that is rebuilt under the lock when the load, the count or the
 * address of the first name differs.
 */
#include "data/grid/CBoundaryNameIndex.h"

qint64 CBoundaryNameIndex::Position(const QStringList &names, quint64 load, const QString &name)
{
    QMutexLocker lock(&m_lock);
    const QString *first = names.isEmpty() ? nullptr : &names.constFirst();
    if (load != m_nLoad || names.size() != m_nCount || first != m_pFirst) {
        m_positions.clear();
        m_positions.reserve(names.size());
        // Runs backwards so that the first of equal names is inserted last and stays.
        for (int n = names.size() - 1; n >= 0; --n)
            m_positions.insert(names.at(n), n);
        m_nLoad = load;
        m_nCount = names.size();
        m_pFirst = first;
    }
    return m_positions.value(name, -1);
}
