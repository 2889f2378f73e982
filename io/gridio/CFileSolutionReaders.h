#pragma once

#include "data/solution/ISolutionReaders.h"

// The readers that fill solution storages from solution files through
// CSolutionIO; installed when the library is loaded.
class CFileSolutionReaders : public ISolutionReaders
{
public:
    qint32 ReadStructuredSolution(CSolution &storage) override;
    qint32 LoadCgnsField(CSolutionCGNS &solution) override;
    // By the file's solution type code.
    qint32 GetSolutionFilePrecision(const QString &path) override;
};
