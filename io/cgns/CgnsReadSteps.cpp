/*
 * Passes opening and closing on to CCgnsFile and turns a failure into one log line and a false
 * result, so callers need not log it themselves.
 */
#include "io/cgns/CgnsReadSteps.h"

#include "foundation/CDebugLog.h"
#include "io/cgns/CCgnsFile.h"

bool OpenCgnsForReading(CCgnsFile &file, const QString &path)
{
    if (file.Open(path))
        return true;
    DebugLog(QStringLiteral("Failed to open for reading file: %1").arg(path), 0, false, false);
    return false;
}

bool CloseCgnsAfterReading(CCgnsFile &file)
{
    if (file.Close())
        return true;
    DebugLog(QStringLiteral("failed to close CGNS file: %1").arg(CCgnsFile::LastError()), 2, false, false);
    return false;
}
