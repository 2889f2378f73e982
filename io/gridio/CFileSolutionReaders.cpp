/*
 * Hands each solution read to a CSolutionIO made for that one call, so no reader state carries
 * over between loads. The file precision needs only the detected type code.
 */
#include "io/gridio/CFileSolutionReaders.h"

#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/gridio/CSolutionIO.h"

namespace {

// The readers object is a static local, so the installed pointer outlives this initializer.
[[maybe_unused]] const bool g_installed = [] {
    static CFileSolutionReaders readers;
    ISolutionReaders::Install(&readers);
    return true;
}();

} // namespace

qint32 CFileSolutionReaders::ReadStructuredSolution(CSolution &storage)
{
    CSolutionIO reader;
    return reader.ReadStructuredSolution(storage);
}

qint32 CFileSolutionReaders::LoadCgnsField(CSolutionCGNS &solution)
{
    CSolutionIO reader;
    return reader.LoadCgnsField(solution);
}

qint32 CFileSolutionReaders::GetSolutionFilePrecision(const QString &path)
{
    return GetSolutionCodePrecision(DetectSolutionFileType(path));
}
