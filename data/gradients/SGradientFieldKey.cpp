/*
 * Builds, compares and hashes the keys that identify gradient fields. The hash folds in the same
 * members that equality compares, one after the other.
 */
#include "data/gradients/SGradientFieldKey.h"

#include <cstring>

namespace {

quint32 HashPart(qint64 value, uint seed)
{
    // Mixes the upper bits into the 32 that are kept; for values from 0 to 2^31 - 1 the shift
    // gives 0 and the value itself goes in.
    return static_cast<quint32>((value >> 31) ^ value) ^ seed;
}

void Fold(quint32 &h, quint32 part)
{
    // The shifts of h make the result depend on the order of the parts, as equality depends on the
    // order of the ids.
    h ^= (h >> 2) + (h << 6) + part + 0x9E3779B9u;
}

} // namespace

bool SGradientFieldKey::operator==(const SGradientFieldKey &other) const
{
    return simulationId == other.simulationId && itemId == other.itemId && time == other.time &&
           variableIds == other.variableIds;
}

uint qHash(const SGradientFieldKey &key, uint seed)
{
    qint64 timeBits = 0;
    std::memcpy(&timeBits, &key.time, sizeof(timeBits));
    quint32 h = HashPart(key.simulationId, seed);
    Fold(h, HashPart(key.itemId, seed));
    Fold(h, HashPart(timeBits, seed));
    for (qint64 id : key.variableIds)
        Fold(h, HashPart(id, seed));
    return h;
}

SGradientFieldKey MakeGradientFieldKey(qint64 simulationId, qint64 itemId, double time, qint64 id1, qint64 id2,
                                       qint64 id3)
{
    SGradientFieldKey key;
    key.simulationId = simulationId;
    key.itemId = itemId;
    key.time = time;
    for (qint64 id : {id1, id2, id3}) {
        // Gaps close up: 7, -1, 9 gives the ids {7, 9}, the same as 7, 9, -1.
        if (id != -1)
            key.variableIds.append(id);
    }
    return key;
}
