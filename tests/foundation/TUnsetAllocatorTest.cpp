#include "foundation/TUnsetAllocator.h"

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <memory>
#include <string>
#include <type_traits>

namespace {

static_assert(std::is_same<std::allocator_traits<TUnsetAllocator<int>>::rebind_alloc<double>,
                           TUnsetAllocator<double>>::value,
              "a rebound allocator must leave entries unset too");

// Fills the list, shrinks it to nothing and grows it again in the same
// storage: the entries must still hold what was written before.
template <typename T>
void ExpectRegrownEntriesUntouched(const T &first, const T &step)
{
    TUnsetVector<T> list;
    list.resize(8);
    T value = first;
    for (T &entry : list) {
        entry = value;
        value = value + step;
    }
    const T *storage = list.data();
    list.resize(0);
    list.resize(8);
    ASSERT_EQ(list.data(), storage);
    value = first;
    for (size_t n = 0; n < list.size(); ++n) {
        EXPECT_EQ(list[n], value) << n;
        value = value + step;
    }
}

TEST(UnsetAllocator, GrowingLeavesTheNewEntriesOfPlainTypesUnwritten)
{
    {
        SCOPED_TRACE("integers");
        ExpectRegrownEntriesUntouched<qint64>(-5, 3);
    }
    {
        SCOPED_TRACE("vectors whose members start at zero");
        ExpectRegrownEntriesUntouched(DVector3D{1.5, -2, 3}, DVector3D{0.25, 1, -1});
        ExpectRegrownEntriesUntouched(IVector3D{7, -8, 9}, IVector3D{1, 2, 3});
    }
}

// A type whose default value must be made: it is not trivially copyable.
struct SNamed
{
    std::string text = "made";
};

TEST(UnsetAllocator, EntriesFromValuesAndOfOtherTypesAreMadeAsUsual)
{
    TUnsetVector<IVector3D> filled(3, IVector3D{1, 2, 3});
    filled.push_back(IVector3D{4, 5, 6});
    filled.emplace_back(IVector3D{});
    filled.resize(7, IVector3D{-1, -1, -1});
    const std::vector<IVector3D> expected = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {4, 5, 6},
                                             {0, 0, 0}, {-1, -1, -1}, {-1, -1, -1}};
    ASSERT_EQ(filled.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(filled[n], expected[n]) << n;
    // A copy and a list grown past its storage keep every entry.
    TUnsetVector<IVector3D> copy = filled;
    copy.reserve(4 * copy.capacity());
    EXPECT_EQ(copy, filled);

    TUnsetVector<SNamed> named;
    named.resize(2);
    named.front().text = "changed";
    named.resize(0);
    named.resize(3);
    for (const SNamed &entry : named)
        EXPECT_EQ(entry.text, "made");
}

} // namespace
