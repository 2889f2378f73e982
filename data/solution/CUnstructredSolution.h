#pragma once

#include "data/solution/ISolution.h"

#include <QMutex>
#include <QStringList>

#include <atomic>

class IGrid;

// The base of the solutions of unstructured zones: one value per node,
// addressed by a 0-based node index. The value range is stored, never
// computed here.
class CUnstructredSolution : public ISolution
{
public:
    CUnstructredSolution();

    qint64 GetBlockIndex() const override { return m_nZoneIndex; }
    qint64 GetSolutionIndex() const override { return m_nSecondKey; }
    qint32 GetPrecision() const override { return m_nPrecision; }
    // The stored pair; compute is ignored.
    SolutionRange GetValueRange(int component, bool compute) override;
    void SetValueRange(int component, const SolutionRange &range) override;

    virtual void Init(const QStringList &fileList, const QString &fileName, qint64 zoneIndex, qint64 secondKey);
    virtual QStringList GetFileList() const { return m_fileList; }
    // The value of a node whose coordinates the given grid holds.
    virtual double GetValueForNode(const qint64 &index, IGrid *grid) = 0;
    virtual qint64 GetNodeCount() const { return m_nNodeCount.load(std::memory_order_acquire); }
    virtual void SetNodeCount(qint64 count) { m_nNodeCount.store(count, std::memory_order_release); }

protected:
    QStringList m_fileList;
    qint64 m_nZoneIndex = 0;
    qint64 m_nSecondKey = 0;
    std::atomic<qint64> m_nNodeCount{0};
    qint32 m_nPrecision = 1;

private:
    SolutionRange m_ranges[3];
    QMutex m_rangeMutex;
};
