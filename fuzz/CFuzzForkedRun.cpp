/*
 * Runs a piece of work in a forked child and brings its coverage counters back. The counter
 * regions are found once, from the section headers of the loaded ELF objects, and one shared
 * mapping is sized to hold them all. The child copies its regions into that mapping before it
 * exits; the parent waits, merges them, clears the mapping and only then judges the exit status.
 * Both sides walk the regions in the same order, which is what makes the offsets agree.
 */
#include "CFuzzForkedRun.h"

#include <elf.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a compiler without __has_feature could not parse it. If the
// check below also holds, the repeated definition is identical and therefore allowed.
#define MORVA_FUZZ_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVA_FUZZ_LEAK_CHECK 1
#endif
#ifdef MORVA_FUZZ_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The child's exit code when LeakSanitizer found memory it lost.
constexpr int kLeakExitCode = 23;

// LeakSanitizer's check of the child's heap, which it would otherwise never
// make: the child ends with _exit. Its report goes to the standard error.
bool ChildLeaked()
{
#ifdef MORVA_FUZZ_LEAK_CHECK
    // The recoverable check returns its result instead of ending the process, so the child can
    // choose its own exit code.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

// One object's counters as they lie in this process's memory, one byte each.
struct SRegion
{
    uint8_t *start = nullptr;
    size_t size = 0;
};

// The __sancov_cntrs section of the ELF file, as its section headers place
// it; false when it has none.
bool CounterSection(const std::string &path, uint64_t &address, uint64_t &size)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return false;
    Elf64_Ehdr header;
    // Copied out because the bytes of a string need not be aligned for the ELF structures.
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shoff + uint64_t(header.e_shnum) * sizeof(Elf64_Shdr) >
                                                         bytes.size() ||
        header.e_shstrndx >= header.e_shnum)
        return false;
    const auto section = [&](size_t index) {
        Elf64_Shdr entry;
        std::memcpy(&entry, bytes.data() + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof(entry));
        return entry;
    };
    const Elf64_Shdr names = section(header.e_shstrndx);
    for (size_t s = 0; s < header.e_shnum; ++s) {
        const Elf64_Shdr entry = section(s);
        // sh_name is an offset into the section of names. An offset past the end of the file is
        // skipped; within it, the string's closing zero stops strcmp at the latest.
        if (names.sh_offset + entry.sh_name >= bytes.size())
            continue;
        if (std::strcmp(bytes.c_str() + names.sh_offset + entry.sh_name, "__sancov_cntrs") == 0) {
            address = entry.sh_addr;
            size = entry.sh_size;
            return true;
        }
    }
    return false;
}

int AddRegion(dl_phdr_info *info, size_t, void *data)
{
    // The main program is listed with an empty name, so its file is reached through
    // /proc/self/exe. An object whose name opens no file yields no bytes and is passed over.
    const std::string path = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : "/proc/self/exe";
    uint64_t address = 0;
    uint64_t size = 0;
    if (CounterSection(path, address, size) && size > 0)
        static_cast<std::vector<SRegion> *>(data)->push_back(
            {reinterpret_cast<uint8_t *>(info->dlpi_addr + address), size_t(size)});
    // Zero lets dl_iterate_phdr go on to the next object.
    return 0;
}

const std::vector<SRegion> &Regions()
{
    // Searched on the first call only; objects loaded later are not included.
    static const std::vector<SRegion> regions = [] {
        std::vector<SRegion> found;
        dl_iterate_phdr(AddRegion, &found);
        return found;
    }();
    return regions;
}

// Where the child leaves its counters: one shared mapping for all regions.
uint8_t *Shared(size_t &bytes)
{
    static size_t total = 0;
    static uint8_t *shared = [] {
        for (const SRegion &region : Regions())
            total += region.size;
        // mmap refuses a length of zero, so without counters there is no mapping. Run then skips
        // the copy and the merge but still runs the work.
        void *mapped = total == 0 ? nullptr
                                  : ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return mapped == MAP_FAILED ? nullptr : static_cast<uint8_t *>(mapped);
    }();
    bytes = total;
    return shared;
}

} // namespace

void CFuzzForkedRun::Run(const std::function<void()> &work)
{
    size_t bytes = 0;
    // Must come before the fork: a mapping first made in the child would not be seen here.
    uint8_t *shared = Shared(bytes);
    // Otherwise the child would inherit unwritten output and could write it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::fprintf(stderr, "fuzz: cannot fork the input's run: %s\n", std::strerror(errno));
        std::abort();
    }
    // The child asks to be killed when its parent dies, so that a run that hangs does not outlive
    // the fuzzer.
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        work();
        if (shared) {
            size_t at = 0;
            for (const SRegion &region : Regions()) {
                std::memcpy(shared + at, region.start, region.size);
                at += region.size;
            }
        }
        ::_exit(ChildLeaked() ? kLeakExitCode : 0);
    }
    int status = 0;
    // A signal handled by this process can interrupt the wait, which is then taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (shared) {
        size_t at = 0;
        for (const SRegion &region : Regions()) {
            // The child began with a copy of these counters, so adding would count the earlier
            // hits twice. With 3 here and 5 from the child, the result is 5, not 8.
            for (size_t i = 0; i < region.size; ++i)
                region.start[i] = std::max(region.start[i], shared[at + i]);
            at += region.size;
        }
        // A later child that dies before its copy then leaves zeros, which change nothing in the
        // merge.
        std::memset(shared, 0, bytes);
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "fuzz: the input's run ended on signal %d (%s)\n", WTERMSIG(status),
                     strsignal(WTERMSIG(status)));
        std::abort();
    }
    // Must precede the general test below, which would also match this code and report it as a
    // plain failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kLeakExitCode) {
        std::fprintf(stderr, "fuzz: the input's run leaked memory (LeakSanitizer's report above)\n");
        std::abort();
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "fuzz: the input's run ended with exit code %d\n", WEXITSTATUS(status));
        std::abort();
    }
}
