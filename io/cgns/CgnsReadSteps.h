#pragma once

#include <QString>

class CCgnsFile;

// The opening and closing steps the CGNS readers share, with their log
// lines.

// Opens the path unchanged; a failure logs "Failed to open for reading
// file: <path>" (level 0).
bool OpenCgnsForReading(CCgnsFile &file, const QString &path);
// Closes the file; a failure logs "failed to close CGNS file: <error>"
// (level 2).
bool CloseCgnsAfterReading(CCgnsFile &file);
