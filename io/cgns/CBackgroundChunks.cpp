/*
 * Queues one pool task per chunk and keeps its future until Wait has seen it finish.
 */
#include "io/cgns/CBackgroundChunks.h"

#include <QThreadPool>
#include <QtConcurrent>

CBackgroundChunks::~CBackgroundChunks()
{
    Wait();
}

void CBackgroundChunks::Start(const std::vector<std::pair<qint64, qint64>> &chunks,
                              const std::function<void(qint64, qint64)> &body)
{
    // Each task copies body and chunk, so both arguments may go before it runs.
    for (const auto &chunk : chunks)
        m_futures.append(
            QtConcurrent::run(QThreadPool::globalInstance(), [body, chunk] { body(chunk.first, chunk.second); }));
}

void CBackgroundChunks::Wait()
{
    for (QFuture<void> &future : m_futures)
        future.waitForFinished();
    m_futures.clear();
}
