/*
 * Checks a store that keeps the last bytes for each kind, both as an object of its own and as the
 * instance shared by the process.
 */
#include "foundation/CDockInputMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(CDockInputMemory, KeepsTheLastInputOfEachKind)
{
    CDockInputMemory memory;
    EXPECT_TRUE(memory.Get(2).isEmpty());

    memory.Store(2, "first");
    memory.Store(0, "translate");
    memory.Store(2, "second");
    memory.Store(3, QByteArray());

    // Kind 1 was never stored, 3 was stored empty and -1 is no kind used here; all three read back
    // as empty, so Get does not tell them apart.
    const struct {
        qint64 kind;
        QByteArray bytes;
    } cases[] = {{0, "translate"}, {1, QByteArray()}, {2, "second"}, {3, QByteArray()}, {-1, QByteArray()}};
    for (const auto &c : cases)
        EXPECT_EQ(memory.Get(c.kind), c.bytes) << "kind " << c.kind;
}

// A dock's store, made in a call of its own.
void RememberRotation(const QByteArray &bytes)
{
    CDockInputMemory::Instance().Store(1, bytes);
}

TEST(CDockInputMemory, InstanceIsOneStoreForTheProcess)
{
    RememberRotation("rotate");
    CDockInputMemory &store = CDockInputMemory::Instance();
    EXPECT_EQ(store.Get(1), QByteArray("rotate"));
    store.Store(1, "again");
    EXPECT_EQ(CDockInputMemory::Instance().Get(1), QByteArray("again"));
}

} // namespace
