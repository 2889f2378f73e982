/*
 * Keeps one byte array per kind in two parallel lists, matched by position.
 */
#include "foundation/CDockInputMemory.h"

CDockInputMemory &CDockInputMemory::Instance()
{
    static CDockInputMemory memory;
    return memory;
}

QByteArray CDockInputMemory::Get(qint64 kind) const
{
    const int index = Kinds.indexOf(kind);
    return index < 0 ? QByteArray() : Inputs.at(index);
}

void CDockInputMemory::Store(qint64 kind, const QByteArray &bytes)
{
    const int index = Kinds.indexOf(kind);
    if (index < 0) {
        // Both lists grow together; otherwise Get would return another kind's bytes.
        Kinds.append(kind);
        Inputs.append(bytes);
    } else {
        Inputs[index] = bytes;
    }
}
