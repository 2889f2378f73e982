#pragma once

#include "data/memory/SMemoryFigures.h"

#include <QString>
#include <QtGlobal>

// What bounds the room a load has.
enum class EMemoryBound
{
    None,
    MemoryLimit,
    ControlGroup,
    AddressSpace,
    DataSize,
    Machine,
};

// The bytes a load may still take and what bounds them.
struct SMemoryRoom
{
    // -1 when nothing bounds them.
    qint64 bytes = -1;
    EMemoryBound bound = EMemoryBound::None;

    // The least room the figures leave, each limit less what is held of
    // it (none below 0); on a tie the first of the order of EMemoryBound.
    static SMemoryRoom Least(const SMemoryFigures &figures);
    // The room's bound after `taken` of its bytes, for a user: "the 2.0 GB
    // the Memory Limit leaves", "the 1.5 GB this process's address-space
    // limit (ulimit -v) leaves"; empty when nothing bounds it. `exact`
    // gives the bytes whole, as Size does.
    QString Words(qint64 taken = 0, bool exact = false) const;
    // "6.0 GB", "512 bytes"; with `exact` "6442450944 bytes".
    static QString Size(qint64 bytes, bool exact = false);
};
