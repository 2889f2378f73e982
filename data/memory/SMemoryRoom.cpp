/*
 * Reduces the figures read for this process to the one bound that leaves a load the least room,
 * then words that bound for a user. Least builds the room that Words later describes, and Size
 * formats its number. A negative room means no bound, while 0 means a bound already used up.
 */
#include "data/memory/SMemoryRoom.h"

#include <QLocale>

#include <algorithm>
#include <initializer_list>
#include <utility>

SMemoryRoom SMemoryRoom::Least(const SMemoryFigures &figures)
{
    const auto left = [](qint64 limit, qint64 held) {
        return limit < 0 ? qint64(-1) : std::max<qint64>(0, limit - std::max<qint64>(0, held));
    };
    SMemoryRoom room;
    // The Memory Limit takes 0 as none, so it turns into -1 here. With a group limit of 8 GB, 3 GB
    // held, 6 GB free on the machine and no other limit, the rooms are 5 and 6 and ControlGroup
    // wins.
    for (const auto &[bound, bytes] : std::initializer_list<std::pair<EMemoryBound, qint64>>{
             {EMemoryBound::MemoryLimit, figures.memoryLimit > 0 ? figures.memoryLimit : -1},
             {EMemoryBound::ControlGroup, left(figures.groupLimit, figures.groupHeld)},
             {EMemoryBound::AddressSpace, left(figures.addressLimit, figures.addressHeld)},
             {EMemoryBound::DataSize, left(figures.dataLimit, figures.dataHeld)},
             {EMemoryBound::Machine, figures.machineFree},
         }) {
        // Only a strictly smaller room replaces the one kept, so the order of the list settles
        // ties.
        if (bytes >= 0 && (room.bytes < 0 || bytes < room.bytes))
            room = SMemoryRoom{bytes, bound};
    }
    return room;
}

QString SMemoryRoom::Size(qint64 bytes, bool exact)
{
    return exact ? QStringLiteral("%1 bytes").arg(bytes)
                 : QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString SMemoryRoom::Words(qint64 taken, bool exact) const
{
    const QString size = Size(std::max<qint64>(0, bytes - std::max<qint64>(0, taken)), exact);
    switch (bound) {
    case EMemoryBound::None:
        break;
    case EMemoryBound::MemoryLimit:
        return QStringLiteral("the %1 the Memory Limit leaves").arg(size);
    case EMemoryBound::ControlGroup:
        return QStringLiteral("the %1 the memory limit of this process's job or container leaves").arg(size);
    case EMemoryBound::AddressSpace:
        return QStringLiteral("the %1 this process's address-space limit (ulimit -v) leaves").arg(size);
    case EMemoryBound::DataSize:
        return QStringLiteral("the %1 this process's data-size limit (ulimit -d) leaves").arg(size);
    case EMemoryBound::Machine:
        return QStringLiteral("the %1 of memory this machine has free").arg(size);
    }
    return QString();
}
