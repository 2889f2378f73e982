/*
 * Checks how the tightest of several memory bounds is chosen and put into words. Each case builds
 * a set of figures with the helpers below, passes it to SMemoryRoom::Least and compares the bytes
 * left, the bound that set them and the sentence that names it. The helpers take figures and
 * return a changed copy, so calls can be nested to put several bounds in one case.
 */
#include "data/memory/SMemoryRoom.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kGiB = qint64(1) << 30;

// A memory limit of 0 and a free amount of -1 both mean that the bound does not apply. The other
// figures keep their defaults, which bound nothing either.
SMemoryFigures Figures(qint64 memoryLimit, qint64 machineFree)
{
    SMemoryFigures figures;
    figures.memoryLimit = memoryLimit;
    figures.machineFree = machineFree;
    return figures;
}

// The figures with a limit and what is held of it, as `limit` and `held`
// name them.
SMemoryFigures With(SMemoryFigures figures, qint64 SMemoryFigures::*limit, qint64 SMemoryFigures::*held,
                    qint64 limitBytes, qint64 heldBytes)
{
    figures.*limit = limitBytes;
    figures.*held = heldBytes;
    return figures;
}

// Nests with the helpers below: Data(Address(Figures(0, 20 * kGiB), 3 * kGiB, kGiB), kGiB, 256 *
// kMiB) leaves 20 GiB, 2 GiB and 768 MiB, and the last is the least.
SMemoryFigures Address(const SMemoryFigures &figures, qint64 limit, qint64 held)
{
    return With(figures, &SMemoryFigures::addressLimit, &SMemoryFigures::addressHeld, limit, held);
}

SMemoryFigures Data(const SMemoryFigures &figures, qint64 limit, qint64 held)
{
    return With(figures, &SMemoryFigures::dataLimit, &SMemoryFigures::dataHeld, limit, held);
}

SMemoryFigures Group(const SMemoryFigures &figures, qint64 limit, qint64 held)
{
    return With(figures, &SMemoryFigures::groupLimit, &SMemoryFigures::groupHeld, limit, held);
}

} // namespace

// The room is the least each bound leaves, its limit less what is held of
// it, and its words name that bound and what it leaves.
TEST(MemoryRoomTest, TheLeastRoomIsNamedByItsBound)
{
    const struct
    {
        const char *name;
        SMemoryFigures figures;
        // -1 says that nothing bounds the room, while 0 says that a bound is used up. A limit of 1
        // GiB with 1.5 GiB held must therefore give 0 and not a negative number.
        qint64 bytes;
        // On equal room the Memory Limit is named: 3 GiB less 1 GiB held leaves the group the same
        // 2 GiB as the limit. The Memory Limit counts in full, with nothing the process holds
        // taken off.
        EMemoryBound bound;
        const char *words;
    } cases[] = {
        {"nothing told", Figures(0, -1), -1, EMemoryBound::None, ""},
        {"the Memory Limit alone", Figures(2 * kGiB, -1), 2 * kGiB, EMemoryBound::MemoryLimit,
         "the 2.0 GB the Memory Limit leaves"},
        {"the machine's free memory under a larger Memory Limit", Figures(100 * kGiB, 21 * kGiB), 21 * kGiB,
         EMemoryBound::Machine, "the 21.0 GB of memory this machine has free"},
        {"an address-space limit less the virtual size", Address(Figures(0, 20 * kGiB), 3 * kGiB, kGiB), 2 * kGiB,
         EMemoryBound::AddressSpace, "the 2.0 GB this process's address-space limit (ulimit -v) leaves"},
        {"a data limit below the address-space room",
         Data(Address(Figures(0, 20 * kGiB), 3 * kGiB, kGiB), kGiB, 256 * kMiB), 768 * kMiB, EMemoryBound::DataSize,
         "the 768.0 MB this process's data-size limit (ulimit -d) leaves"},
        {"a control group's memory.max less its use", Group(Figures(8 * kGiB, 20 * kGiB), 4 * kGiB, 3584 * kMiB),
         512 * kMiB, EMemoryBound::ControlGroup,
         "the 512.0 MB the memory limit of this process's job or container leaves"},
        {"more held than the limit", Address(Figures(0, 20 * kGiB), kGiB, 3 * kGiB / 2), 0, EMemoryBound::AddressSpace,
         "the 0 bytes this process's address-space limit (ulimit -v) leaves"},
        {"the Memory Limit is not less what the process holds", Address(Figures(kGiB, -1), 8 * kGiB, 6 * kGiB), kGiB,
         EMemoryBound::MemoryLimit, "the 1.0 GB the Memory Limit leaves"},
        {"a tie names the Memory Limit", Group(Figures(2 * kGiB, -1), 3 * kGiB, kGiB), 2 * kGiB,
         EMemoryBound::MemoryLimit, "the 2.0 GB the Memory Limit leaves"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SMemoryRoom room = SMemoryRoom::Least(c.figures);
        EXPECT_EQ(room.bytes, c.bytes);
        EXPECT_EQ(room.bound, c.bound);
        // Compared as a std::string so that a mismatch prints readable text.
        EXPECT_EQ(room.Words().toStdString(), c.words);
    }
    // What a load took comes off what the words say is left.
    EXPECT_EQ(SMemoryRoom::Least(Figures(2 * kGiB, -1)).Words(512 * kMiB).toStdString(),
              "the 1.5 GB the Memory Limit leaves");
}
