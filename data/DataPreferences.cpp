/*
 * Lets any thread read two preferences while only the main thread touches CPreferences, by keeping
 * the last value read there in an atomic.
 */
#include "data/DataPreferences.h"

#include "core/preferences/CPreferences.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

// Other threads see these defaults until the main thread first reads the preference.
std::atomic<qint64> g_memoryLimit{PreferenceKey::MemoryLimitByte.Default};
std::atomic<double> g_angleLimit{PreferenceKey::AngleLimit.Default};

bool OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Before the application object exists, every calling thread counts as the main one.
    return app == nullptr || QThread::currentThread() == app->thread();
}

template <typename T>
T ReadPreference(const SPreferenceKey<T> &key, std::atomic<T> &cache)
{
    if (OnMainThread())
        cache.store(CPreferences::Instance().Get(key));
    return cache.load();
}

} // namespace

qint64 MemoryLimitPreference()
{
    return ReadPreference(PreferenceKey::MemoryLimitByte, g_memoryLimit);
}

double AngleLimitPreference()
{
    return ReadPreference(PreferenceKey::AngleLimit, g_angleLimit);
}
