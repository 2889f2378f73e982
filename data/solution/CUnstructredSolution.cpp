/*
 * Holds what unstructured solutions share: the identity set by Init and one stored value range per
 * component, unset until given.
 */
#include "data/solution/CUnstructredSolution.h"

#include <QMutexLocker>

CUnstructredSolution::CUnstructredSolution()
{
    for (SolutionRange &range : m_ranges)
        range = UnsetSolutionRange();
}

SolutionRange CUnstructredSolution::GetValueRange(int component, bool)
{
    if (component < 0 || component > 2)
        return UnsetSolutionRange();
    // The pair is copied under the lock, so a concurrent SetValueRange cannot mix old and new
    // bounds.
    QMutexLocker lock(&m_rangeMutex);
    return m_ranges[component];
}

void CUnstructredSolution::SetValueRange(int component, const SolutionRange &range)
{
    if (component < 0 || component > 2)
        return;
    QMutexLocker lock(&m_rangeMutex);
    m_ranges[component] = range;
}

void CUnstructredSolution::Init(const QStringList &fileList, const QString &fileName, qint64 zoneIndex,
                                qint64 secondKey)
{
    m_fileList = fileList;
    m_fileName = fileName;
    m_nZoneIndex = zoneIndex;
    m_nSecondKey = secondKey;
}
