#pragma once

#include <QFuture>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

// Chunks of work started as tasks on the global thread pool while the
// caller goes on, and waited for by Wait or, at the latest, when the
// object goes. A task not started by then runs on the waiting thread.
class CBackgroundChunks
{
public:
    CBackgroundChunks() = default;
    ~CBackgroundChunks();
    CBackgroundChunks(const CBackgroundChunks &) = delete;
    CBackgroundChunks &operator=(const CBackgroundChunks &) = delete;

    // Starts body(first, end) for every chunk; the body must not throw and
    // what it uses must outlive the wait.
    void Start(const std::vector<std::pair<qint64, qint64>> &chunks, const std::function<void(qint64, qint64)> &body);
    // Returns when every chunk started so far is done.
    void Wait();

private:
    QVector<QFuture<void>> m_futures;
};
