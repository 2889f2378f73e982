// The restart files' reader: bytes read as a simulation or a complete
// restart file must be exactly what the writer makes of what was read, and
// bytes refused must leave the record given as it was.
#include "FuzzEnvironment.h"

#include "gui/mainwindow/CRestartFileReader.h"
#include "gui/mainwindow/CRestartFileWriter.h"

namespace {

constexpr qint64 kUntouched = -77;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    SSimulationRestart simulation;
    simulation.moduleType = kUntouched;
    if (CRestartFileReader::ReadSimulationRestart(bytes, simulation) == CRestartFileReader::Result_e::Read)
        FuzzCheck(CRestartFileWriter::WriteSimulationRestart(simulation) == bytes,
                  "a simulation restart file read writes back the same bytes");
    else
        FuzzCheck(simulation.moduleType == kUntouched, "a refused simulation restart file changes nothing");

    SCompleteRestart complete;
    complete.nextPaneId = kUntouched;
    if (CRestartFileReader::ReadCompleteRestart(bytes, complete) == CRestartFileReader::Result_e::Read)
        FuzzCheck(CRestartFileWriter::WriteCompleteRestart(complete) == bytes,
                  "a complete restart file read writes back the same bytes");
    else
        FuzzCheck(complete.nextPaneId == kUntouched, "a refused complete restart file changes nothing");
    return 0;
}
