#include "data/memory/CProcessMemoryReader.h"

#include "data/memory/CMemoryBudget.h"
#include "data/memory/CMemoryManager.h"
#include "support/io/CAddressSpaceLimitedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include <sys/resource.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;

// A stand-in control group folder holding the files given.
QString GroupFolder(const QTemporaryDir &root, const QString &name, const std::map<QString, QByteArray> &files)
{
    const QString folder = root.filePath(name);
    QDir().mkpath(folder);
    for (const auto &[file, text] : files) {
        QFile out(folder + '/' + file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            return QString();
    }
    return folder;
}

QByteArray Bytes(qint64 bytes)
{
    return QByteArray::number(bytes) + '\n';
}

} // namespace

// The group's limit is the least room over the group and its ancestors,
// each its memory.max (or v1's limit) less its use without the page cache
// the kernel drops first; "max" and v1's largest count are no limit.
TEST(ProcessMemoryReaderTest, AControlGroupIsBoundByTheLeastRoomOfItAndItsAncestors)
{
    QTemporaryDir root;
    const QByteArray v1None = "9223372036854771712\n";
    const struct
    {
        const char *name;
        std::vector<std::map<QString, QByteArray>> folders;
        qint64 limit;
        qint64 held;
    } cases[] = {
        {"no limit in v2", {{{"memory.max", "max\n"}, {"memory.current", Bytes(kMiB)}}}, -1, 0},
        {"a v2 ancestor's limit, its inactive page cache not held",
         {{{"memory.max", "max\n"}},
          {{"memory.max", Bytes(4096 * kMiB)},
           {"memory.current", Bytes(3072 * kMiB)},
           {"memory.stat",
            "anon 10\nfile 2000\ninactive_file " + QByteArray::number(1024 * kMiB) + "\nactive_file 5\n"}}},
         4096 * kMiB, 2048 * kMiB},
        {"the group's own limit leaves more than its ancestor's",
         {{{"memory.max", Bytes(1024 * kMiB)}, {"memory.current", Bytes(512 * kMiB)}},
          {{"memory.max", Bytes(4096 * kMiB)}, {"memory.current", Bytes(4000 * kMiB)}}},
         4096 * kMiB, 4000 * kMiB},
        {"v1's memory controller",
         {{{"memory.limit_in_bytes", v1None}, {"memory.usage_in_bytes", Bytes(kMiB)}},
          {{"memory.limit_in_bytes", Bytes(2048 * kMiB)},
           {"memory.usage_in_bytes", Bytes(1024 * kMiB)},
           {"memory.stat", "cache 1\ninactive_file 7\ntotal_inactive_file " + QByteArray::number(256 * kMiB) + "\n"}}},
         2048 * kMiB, 768 * kMiB},
        {"a folder without the files", {{}}, -1, 0},
        {"more page cache than use", {{{"memory.max", Bytes(kMiB)}, {"memory.current", Bytes(10)},
                                       {"memory.stat", "inactive_file 100\n"}}},
         kMiB, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList folders;
        for (const auto &files : c.folders)
            folders.append(GroupFolder(root, QStringLiteral("case%1/level%2").arg(n).arg(folders.size()), files));
        ++n;
        const SMemoryFigures figures = CProcessMemoryReader(folders).Read(0);
        EXPECT_EQ(figures.groupLimit, c.limit);
        EXPECT_EQ(figures.groupHeld, c.held);
    }
}

// A load under a job's memory.max that leaves less than anything else is
// refused naming the job's or container's limit.
TEST(ProcessMemoryReaderTest, ABudgetUnderAControlGroupNamesItsLimit)
{
    QTemporaryDir root;
    const QString group =
        GroupFolder(root, "job", {{"memory.max", Bytes(64 * kMiB)}, {"memory.current", Bytes(32 * kMiB)}});
    CMemoryManager::Instance().SetMemoryLimit(0);
    const CMemoryBudget budget{CProcessMemoryReader({group})};
    EXPECT_EQ(budget.Room().bound, EMemoryBound::ControlGroup);
    EXPECT_EQ(budget.Left(), 32 * kMiB);
    EXPECT_EQ(budget.Refusal(64 * kMiB, 1).toStdString(),
              "they take 64.0 MB, more than the 32.0 MB the memory limit of this process's job or container leaves");
}

// Bytes a load holds already count against the Memory Limit, which what the
// process holds does not lessen, and not again against a control group's
// limit, whose use holds them.
TEST(ProcessMemoryReaderTest, BytesHeldCountAgainstTheMemoryLimitAlone)
{
    QTemporaryDir root;
    const QString group =
        GroupFolder(root, "job", {{"memory.max", Bytes(64 * kMiB)}, {"memory.current", Bytes(32 * kMiB)}});
    const struct
    {
        const char *name;
        qint64 memoryLimit;
        EMemoryBound bound;
        qint64 left;
        const char *refusal;
    } cases[] = {
        {"under the group's limit", 0, EMemoryBound::ControlGroup, 32 * kMiB,
         "they take 40.0 MB, more than the 32.0 MB the memory limit of this process's job or container leaves"},
        {"under the Memory Limit", 48 * kMiB, EMemoryBound::MemoryLimit, 28 * kMiB,
         "they take 40.0 MB, more than the 28.0 MB the Memory Limit leaves"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryManager::Instance().SetMemoryLimit(c.memoryLimit);
        CMemoryBudget budget{CProcessMemoryReader({group})};
        budget.Held(20 * kMiB);
        EXPECT_EQ(budget.Room().bound, c.bound);
        EXPECT_EQ(budget.Left(), c.left);
        EXPECT_TRUE(budget.Fits(c.left, 1));
        EXPECT_FALSE(budget.Fits(c.left + 1, 1));
        EXPECT_EQ(budget.Refusal(40 * kMiB, 1).toStdString(), c.refusal);
    }
    CMemoryManager::Instance().SetMemoryLimit(0);
    CMemoryBudget limited(1000);
    limited.Held(600);
    EXPECT_TRUE(limited.Fits(400, 1));
    EXPECT_FALSE(limited.Fits(401, 1));
}

// Totals up to a megabyte are held to the Memory Limit alone, so that a
// budget made per item reads nothing; a larger one reads the limits.
TEST(ProcessMemoryReaderTest, ABudgetReadsTheLimitsOnlyForMoreThanAMegabyte)
{
    QTemporaryDir root;
    const QString group =
        GroupFolder(root, "job", {{"memory.max", Bytes(64 * 1024)}, {"memory.current", Bytes(0)}});
    CMemoryManager::Instance().SetMemoryLimit(0);
    CMemoryBudget budget{CProcessMemoryReader({group})};
    EXPECT_TRUE(budget.Take(512 * 1024, 1));
    EXPECT_TRUE(budget.Fits(512 * 1024, 1));
    EXPECT_FALSE(budget.Fits(512 * 1024 + 1, 1));
    EXPECT_EQ(budget.Room().bound, EMemoryBound::ControlGroup);
    CMemoryManager::Instance().SetMemoryLimit(1000);
    EXPECT_FALSE(CMemoryBudget{CProcessMemoryReader({group})}.Fits(1001, 1));
    CMemoryManager::Instance().SetMemoryLimit(0);
}

// The folders of the process's group: its v2 group and v1 memory
// controller's under their mounts, up to each mount; a group its mount does
// not show is the mount's root, as in a container.
TEST(ProcessMemoryReaderTest, TheGroupFoldersAreFoundUnderTheirMounts)
{
    QTemporaryDir root;
    const QString unified = root.filePath("unified");
    const QString memory = root.filePath("mem ory");
    QDir().mkpath(unified + "/job/step");
    QDir().mkpath(memory + "/inner");
    const QByteArray escaped = QFile::encodeName(root.path()) + "/mem\\040ory";
    const QByteArray v2 = "46 36 0:42 / " + QFile::encodeName(unified) + " rw,relatime - cgroup2 cgroup2 rw\n";
    const QByteArray v1 = "40 36 0:36 / " + escaped + " rw,relatime - cgroup cgroup rw,memory\n";
    const QByteArray bound = "40 36 0:36 /docker/abc " + escaped + " rw,relatime shared:5 - cgroup cgroup rw,memory\n";
    const QByteArray cpu = "37 36 0:33 / " + QFile::encodeName(unified) + "/job rw - cgroup cgroup rw,cpu\n";
    const struct
    {
        const char *name;
        QByteArray cgroup;
        QByteArray mountinfo;
        QStringList folders;
    } cases[] = {
        {"a v2 group and its ancestors", "0::/job/step\n", v2 + cpu,
         {unified + "/job/step", unified + "/job", unified}},
        {"a v1 group the mount does not show", "4:memory:/docker/abc\n3:cpu:/job\n", v1 + cpu, {memory}},
        {"a v1 mount of a group's tree", "4:cpuacct,memory:/docker/abc/inner\n", bound, {memory + "/inner", memory}},
        {"both hierarchies", "4:memory:/inner\n0::/job\n", v1 + v2,
         {memory + "/inner", memory, unified + "/job", unified}},
        {"no memory hierarchy mounted", "0::/job\n", cpu, {}},
        {"no group", "", v2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CProcessMemoryReader::GroupFoldersOf(c.cgroup, c.mountinfo), c.folders);
    }
}

// In a child whose address-space or data limit is set, the budget's room
// is what the limit leaves beside what the child holds: an allocation of a
// little less than the room succeeds, one of a little more fails.
TEST(ProcessMemoryReaderTest, TheRoomUnderAProcessLimitIsWhatAnAllocationCanGet)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space cannot be limited here";
    CMemoryManager::Instance().SetMemoryLimit(0);
    const struct
    {
        const char *name;
        // An address-space limit this far above what the child maps, then
        // a data limit this far above its data (none for 0).
        qint64 addressRoom;
        qint64 dataRoom;
        EMemoryBound bound;
    } cases[] = {
        {"an address-space limit", 512 * kMiB, 0, EMemoryBound::AddressSpace},
        {"a data limit below it", 1024 * kMiB, 256 * kMiB, EMemoryBound::DataSize},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString outcome = CAddressSpaceLimitedChild::Run(c.addressRoom, [&c]() -> QString {
            const CProcessMemoryReader reader{QStringList()};
            if (c.dataRoom > 0) {
                rlimit limit{};
                limit.rlim_cur = rlim_t(reader.Read(0).dataHeld + c.dataRoom);
                limit.rlim_max = limit.rlim_cur;
                if (setrlimit(RLIMIT_DATA, &limit) != 0)
                    return QStringLiteral("the data limit was not set");
            }
            const CMemoryBudget budget(reader);
            if (budget.Room().bound != c.bound)
                return QStringLiteral("bound by %1").arg(budget.Bound());
            // The limit's room less what the child mapped since it was set.
            const qint64 room = budget.Left();
            const qint64 expected = c.dataRoom > 0 ? c.dataRoom : c.addressRoom;
            if (room > expected || room < expected - 64 * kMiB)
                return QStringLiteral("a room of %1 bytes, not about %2").arg(room).arg(expected);
            void *fits = std::malloc(size_t(room - 32 * kMiB));
            std::free(fits);
            void *past = std::malloc(size_t(room + 32 * kMiB));
            std::free(past);
            if (fits == nullptr || past != nullptr)
                return QStringLiteral("%1 of %2 bytes allocated").arg(fits ? "more" : "less").arg(room);
            return QString();
        });
        EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
    }
}
