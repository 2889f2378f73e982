/*
 * Maps stored element codes to the library's current ones, singly or along a MIXED connectivity,
 * and leaves files outside the old version range untouched.
 */
#include "io/cgns/file/CgnsElementNumbering.h"

#include "io/cgns/zones/CNodesPerElement.h"

#include <cgnslib.h>

#include <cmath>

namespace {

constexpr qint64 kOldPyra13 = 13;
constexpr qint64 kOldMixed = 21;

} // namespace

bool HasOldElementNumbering(float version)
{
    // As a float, 3.1 is about 3.0999999; rounding makes it 3100, which keeps such a file out of
    // the old range.
    const long thousandths = std::lround(double(version) * 1000.0);
    return thousandths >= 3000 && thousandths < 3100;
}

qint64 CurrentElementType(qint64 stored, float version)
{
    if (!HasOldElementNumbering(version) || stored < kOldPyra13 || stored > kOldMixed)
        return stored;
    return stored == kOldPyra13 ? qint64(CGNS_ENUMV(PYRA_13)) : stored - 1;
}

void RenumberMixedElements(qint64 *values, qint64 size, float version)
{
    if (!HasOldElementNumbering(version))
        return;
    CNodesPerElement counts;
    for (qint64 at = 0; at < size;) {
        const qint64 type = CurrentElementType(values[at], version);
        // Written before the lookup, so the code that stops the walk is renumbered as well.
        values[at] = type;
        int nodes = 0;
        if (!counts.Get(type, nodes))
            return;
        at += 1 + nodes;
    }
}
