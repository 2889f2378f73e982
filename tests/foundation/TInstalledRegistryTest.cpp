/*
 * Checks how registries are installed per interface: Install hands back the one installed before,
 * Current gives the present one, and destroying an installed registry withdraws it. The stub
 * classes find nothing, since only their addresses are compared.
 */
#include "foundation/pack/IAnalyzeItemRegistry.h"
#include "foundation/pack/IDataFilterRegistry.h"

#include <gtest/gtest.h>

namespace {

class CEmptyItemRegistry : public IAnalyzeItemRegistry
{
public:
    IAnalyzeItem *FindAnalyzeItem(qint64) const override { return nullptr; }
    IAnalyzeItem *FindAnalyzeItemByIdentityKey(const QByteArray &) const override { return nullptr; }
};

class CEmptyFilterRegistry : public IDataFilterRegistry
{
public:
    IDataFilter *FindDataFilter(qint64) const override { return nullptr; }
    IDataFilter *FindDataFilterByIdentityKey(const QByteArray &) const override { return nullptr; }
};

TEST(TInstalledRegistry, InstallsOneRegistryPerInterface)
{
    CEmptyItemRegistry items;
    CEmptyFilterRegistry filters;
    // Null is expected as the previous registry, so no earlier test may leave one installed.
    EXPECT_EQ(IAnalyzeItemRegistry::Install(&items), nullptr);
    EXPECT_EQ(IDataFilterRegistry::Current(), nullptr);
    EXPECT_EQ(IDataFilterRegistry::Install(&filters), nullptr);
    EXPECT_EQ(IAnalyzeItemRegistry::Current(), &items);
    EXPECT_EQ(IDataFilterRegistry::Current(), &filters);
    EXPECT_EQ(IAnalyzeItemRegistry::Install(nullptr), &items);
    EXPECT_EQ(IDataFilterRegistry::Install(nullptr), &filters);
}

TEST(TInstalledRegistry, DestroyedRegistryIsNoLongerInstalled)
{
    CEmptyItemRegistry other;
    {
        CEmptyItemRegistry gone;
        IAnalyzeItemRegistry::Install(&gone);
    }
    EXPECT_EQ(IAnalyzeItemRegistry::Current(), nullptr);

    IAnalyzeItemRegistry::Install(&other);
    {
        // Destroying a registry that was never installed must leave the installed one in place.
        CEmptyItemRegistry notInstalled;
    }
    EXPECT_EQ(IAnalyzeItemRegistry::Current(), &other);
    // Leaves nothing installed for whichever test runs next.
    IAnalyzeItemRegistry::Install(nullptr);
}

} // namespace
