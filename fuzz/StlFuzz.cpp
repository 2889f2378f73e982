// STL files, ASCII or binary, through ReadStl.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "io/stl/StlReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QString path = dir.Write(QStringLiteral("input.stl"), FuzzBytes(data, size));
    StlReadResult result;
    const bool read = ReadStl(result, path);
    // The check works both ways: a success that leaves an error text fails it, and so does a
    // refusal without one.
    FuzzCheck(read == result.Error.isEmpty(), "a read STL file has no error, a refused one has one");
    return 0;
}
