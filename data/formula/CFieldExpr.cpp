/*
 * Gives each expression a distinct serial from an atomic counter starting at 1, and maps shapes to
 * component counts.
 */
#include "data/formula/CFieldExpr.h"

#include <atomic>

int FieldExprComponentCount(int shape)
{
    switch (shape) {
    case FieldExprVector:
        return 3;
    case FieldExprTensor:
        return 9;
    default:
        return 1;
    }
}

CFieldExpr::CFieldExpr()
    : m_serial(NextSerial())
{
}

std::int64_t CFieldExpr::NextSerial()
{
    static std::atomic<std::int64_t> counter{0};
    return ++counter;
}
