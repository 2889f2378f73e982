#pragma once

#include "foundation/SFileStamp.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

class CCgnsNodeTree;

// While a scope lives (one Analyze or import), a CGNS file is opened once:
// every CCgnsFile that opens the same unchanged path in that time shares
// the open file and the nodes read of it. At most kKeptFiles files are
// kept, the least recently used closed first, so that a folder of any
// number of files holds few descriptors; a file read again after that is
// opened again. The last scope to go closes the files. Scopes may nest;
// the registry is used under the CGNS lock.
class CCgnsOpenScope
{
public:
    static constexpr int kKeptFiles = 64;

    CCgnsOpenScope();
    ~CCgnsOpenScope();
    CCgnsOpenScope(const CCgnsOpenScope &) = delete;
    CCgnsOpenScope &operator=(const CCgnsOpenScope &) = delete;

    // A file kept open for the scopes.
    struct SOpenFile
    {
        std::shared_ptr<CCgnsNodeTree> tree;
        SFileStamp stamp;
        int descriptor = -1;
        // The file's folder, which the open name goes through.
        int folder = -1;
        QByteArray openName;
        qint64 size = 0;
        float version = 0;
        ~SOpenFile();
    };

    // The file kept for the path when a scope lives and it is unchanged;
    // null else. The caller holds the CGNS lock.
    static std::shared_ptr<SOpenFile> Find(const QString &path);
    // Keeps the file for the path when a scope lives; false (the caller
    // keeps the file) when none does.
    static bool Keep(const QString &path, std::shared_ptr<SOpenFile> file);
    // Closes the file kept for the path, which a caller will not read again
    // in the scope: each file kept open slows the opens and closes of the
    // others in the library. A CCgnsFile still reading it keeps it open
    // until it closes.
    static void Release(const QString &path);
};
