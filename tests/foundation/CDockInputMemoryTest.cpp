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

    const struct {
        qint64 kind;
        QByteArray bytes;
    } cases[] = {{0, "translate"}, {1, QByteArray()}, {2, "second"}, {3, QByteArray()}, {-1, QByteArray()}};
    for (const auto &c : cases)
        EXPECT_EQ(memory.Get(c.kind), c.bytes) << "kind " << c.kind;
}

TEST(CDockInputMemory, InstanceIsOneStoreForTheProcess)
{
    CDockInputMemory::Instance().Store(1, "rotate");
    EXPECT_EQ(&CDockInputMemory::Instance(), &CDockInputMemory::Instance());
    EXPECT_EQ(CDockInputMemory::Instance().Get(1), QByteArray("rotate"));
}

} // namespace
