#pragma once

#include <QMutex>

#include <memory>

// The value made for the last key asked, kept until another key is asked.
// Safe for any number of threads: the value is made under the lock, once per
// key, and each caller keeps the value it got.
template <typename Key, typename Value>
class TLastKeyCache
{
public:
    template <typename Make>
    std::shared_ptr<const Value> Find(const Key &key, const Make &make)
    {
        QMutexLocker lock(&m_Mutex);
        if (!m_pValue || !(m_Key == key)) {
            // The old value goes first, so that both are never held at once.
            m_pValue.reset();
            m_pValue = make();
            m_Key = key;
        }
        return m_pValue;
    }

private:
    QMutex m_Mutex;
    Key m_Key{};
    std::shared_ptr<const Value> m_pValue;
};
