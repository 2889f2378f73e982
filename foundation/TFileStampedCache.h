#pragma once

#include "foundation/SFileStamp.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <optional>

// Values learnt from files, keyed by path as the caller passed it. An entry
// holds only while the file keeps the stamp it had when the value was read
// (SFileStamp), so a rewritten file is read again. Safe to use
// from several threads.
template <typename T>
class TFileStampedCache
{
public:
    // The value stored for the path if the file still has this stamp.
    std::optional<T> Find(const QString &path, const SFileStamp &stamp) const
    {
        if (!stamp.Exists())
            return std::nullopt;
        QMutexLocker locker(&m_mutex);
        const auto found = m_entries.constFind(path);
        if (found == m_entries.constEnd() || found->stamp != stamp)
            return std::nullopt;
        return found->value;
    }

    std::optional<T> Find(const QString &path) const { return Find(path, SFileStamp::Of(path)); }

    // Stores the value as read from the file with this stamp; nothing is
    // kept for a file that did not exist, nor for a new path while the cache
    // holds its capacity.
    void Store(const QString &path, const SFileStamp &stamp, const T &value)
    {
        if (!stamp.Exists())
            return;
        QMutexLocker locker(&m_mutex);
        if (m_nCapacity >= 0 && m_entries.size() >= m_nCapacity && !m_entries.contains(path))
            return;
        m_entries.insert(path, Entry{stamp, value});
    }

    // The most paths kept; -1, the default, keeps any number.
    void SetCapacity(int capacity)
    {
        QMutexLocker locker(&m_mutex);
        m_nCapacity = capacity;
    }

    void Remove(const QString &path)
    {
        QMutexLocker locker(&m_mutex);
        m_entries.remove(path);
    }

    void Clear()
    {
        QMutexLocker locker(&m_mutex);
        m_entries.clear();
    }

private:
    struct Entry
    {
        SFileStamp stamp;
        T value;
    };

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    int m_nCapacity = -1;
};
