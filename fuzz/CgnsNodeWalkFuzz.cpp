// The trial walk of an ADF file's nodes, run in a child of this process for
// each input as the program runs it in its helper, morva-cgns-trial, one
// process per file: a failed ADF open leaves the library's file table
// behind for the next open to stop on. The child's coverage comes back to
// the fuzzer.
#include "CFuzzForkedRun.h"
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "io/cgns/file/CgnsFileSignature.h"
#include "io/cgns/file/CgnsNodeWalk.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Nodes walked at most, so that one input stays quick.
constexpr qint64 kMaxNodes = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray name = QFile::encodeName(dir.Write(QStringLiteral("input.cgns"), FuzzBytes(data, size)));
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    const SCgnsFileCheck check = CheckCgnsFileBytes(descriptor, qint64(size));
    ::close(descriptor);
    // HDF5 files are walked in the program itself, without a trial; a file
    // the check refuses never reaches the walk.
    if (check.kind != ECgnsFileKind::Adf || !CgnsFileCheckRefusal(check, qint64(size)).isEmpty())
        return 0;
    CFuzzForkedRun::Run([&] {
        const SCgnsWalkResult result = WalkCgnsFileNodes(name, qint64(size), kMaxNodes);
        FuzzCheck(result.verdict != ECgnsWalkVerdict::Refused || !result.reason.isEmpty(),
                  "a refusal of the walk has no reason");
    });
    return 0;
}
