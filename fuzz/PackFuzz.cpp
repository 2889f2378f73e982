// The pack loaders: a plain pack, a property pack with descriptors to
// refresh and a data source whose filter is registered. Bytes that load must
// save to bytes that load back to the same pack.
#include "CFuzzFilterRegistry.h"
#include "FuzzEnvironment.h"

#include "foundation/pack/CDataPack.h"
#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/pack/CDataSource.h"

namespace {

constexpr double kVersion = 1.0;

// Loads the bytes into a fresh object; when they load, what it saves loads
// into another fresh object that saves the same bytes.
template <typename Pack>
void LoadAndRoundTrip(const QByteArray &bytes, void (*prepare)(Pack &), const char *what)
{
    Pack pack;
    prepare(pack);
    if (!pack.Load(bytes, kVersion))
        return;
    const QByteArray saved = pack.Save();
    Pack again;
    prepare(again);
    FuzzCheck(again.Load(saved, kVersion), what);
    FuzzCheck(again.Save() == saved, what);
}

void Nothing(CDataPack &) {}
void DescribeSource(CDataSource &source) { DescribeFuzzProperties(source); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    static CFuzzFilterRegistry registry;
    IDataFilterRegistry::Install(&registry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    LoadAndRoundTrip<CDataPack>(bytes, &Nothing, "a saved pack loads back unchanged");
    LoadAndRoundTrip<CDataPropertyPack>(bytes, &DescribeFuzzProperties, "a saved property pack loads back unchanged");
    LoadAndRoundTrip<CDataSource>(bytes, &DescribeSource, "a saved data source loads back unchanged");
    return 0;
}
