#pragma once

#include <QString>
#include <QtGlobal>

class CSolution;
class CSolutionCGNS;

// The solution readers that the storages call to fill themselves, and that
// the masks ask for the precision of a file. The readers in use are
// process-wide: the file readers install themselves; until then every load
// fails and every file is single precision.
class ISolutionReaders
{
public:
    virtual ~ISolutionReaders() = default;

    // Fills a structured solution storage from its file, block index and
    // solution index. Returns 0 loaded, 2 out of memory, 3 failed.
    virtual qint32 ReadStructuredSolution(CSolution &storage) = 0;
    // Fills a CGNS solution from the files of its list. Returns 0 loaded,
    // 2 out of memory, 3 or 5 failed.
    virtual qint32 LoadCgnsField(CSolutionCGNS &solution) = 0;
    // 1 for a double-precision solution file, 0 for every other file.
    virtual qint32 GetSolutionFilePrecision(const QString &path) = 0;

    static ISolutionReaders &Instance();
    // Null goes back to the readers that read nothing. The caller keeps
    // ownership.
    static void Install(ISolutionReaders *readers);
};
