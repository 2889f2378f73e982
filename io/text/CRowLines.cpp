/*
 * Appending extends the last run or starts another, popping undoes that, and lookup bisects the
 * runs by first row.
 */
#include "io/text/CRowLines.h"

#include <algorithm>

void CRowLines::push_back(int line)
{
    if (m_Runs.empty() || line != back() + 1)
        m_Runs.push_back(SRun{m_nRows, line});
    ++m_nRows;
}

void CRowLines::pop_back()
{
    // Counted down first, so a run left without rows is dropped.
    --m_nRows;
    if (m_Runs.back().firstRow == m_nRows)
        m_Runs.pop_back();
}

int CRowLines::operator[](std::size_t row) const
{
    const auto after = std::upper_bound(m_Runs.begin(), m_Runs.end(), row,
                                        [](std::size_t r, const SRun &run) { return r < run.firstRow; });
    const SRun &run = *(after - 1);
    return run.firstLine + static_cast<int>(row - run.firstRow);
}
