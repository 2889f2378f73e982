/*
 * Copies a solution's node values in one pass when it offers them as an array, else fetches them
 * node by node.
 */
#include "selection/tracing/CNodeValueArray.h"

#include "data/solution/ISolution.h"

#include <algorithm>

void CNodeValueArray::Load(ISolution *solution, qint64 count)
{
    // Cleared first, so a null solution or a count of zero leaves no old values behind.
    m_Values.clear();
    if (!solution || count <= 0)
        return;
    m_Values.resize(size_t(count));
    solution->GetValue(0); // loads the values
    if (const double *values = solution->GetValueArray()) {
        std::copy(values, values + count, m_Values.begin());
        return;
    }
    for (qint64 node = 0; node < count; ++node)
        m_Values[size_t(node)] = solution->GetValue(node);
}
