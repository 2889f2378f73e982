#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

class CCgnsNodeTree;

// While a scope lives (one Analyze or import), a CGNS file is opened once:
// every CCgnsFile that opens the same unchanged path in that time shares
// the open file and the nodes read of it. The main thread's event loop is
// such a scope too: a file it opens, or that a scope ending there leaves,
// stays open until a turn of the loop goes by without a read of it, so
// that a whole gesture (an Analyze and the draw that follows, a
// colouring that reads every block's field, a refresh) opens each file
// once. At most kKeptFiles files are kept, the least recently used closed
// first, so that a folder of any number of files holds few descriptors; a
// file read again after that is opened again. Scopes may nest; the
// registry is used under the CGNS lock. Outside an event loop the last
// scope to go closes the files.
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
        int descriptor = -1;
        // The file's folder, which the open name goes through.
        int folder = -1;
        QByteArray openName;
        qint64 size = 0;
        float version = 0;
        // What the path named when it was opened: a file written anew or
        // replaced since is opened anew.
        struct SIdentity
        {
            quint64 device = 0;
            quint64 inode = 0;
            qint64 size = -1;
            qint64 changedNs = 0;
            qint64 modifiedNs = 0;
            bool operator==(const SIdentity &other) const;
        } identity;
        // What the descriptor, or the path, names now; a size of -1 when
        // nothing.
        static SIdentity IdentityOf(int descriptor);
        static SIdentity IdentityOf(const QString &path);
        static SIdentity IdentityOf(const QByteArray &name);
        ~SOpenFile();
    };

    // The file kept for the path when it is unchanged; null else. The
    // caller holds the CGNS lock.
    static std::shared_ptr<SOpenFile> Find(const QString &path);
    // Keeps the file for the path when a scope lives or the main thread's
    // event loop runs it; false (the caller keeps the file) else.
    static bool Keep(const QString &path, std::shared_ptr<SOpenFile> file);
    // Closes the file kept for the path, which a caller will not read again
    // in the scope: each file kept open slows the opens and closes of the
    // others in the library. A CCgnsFile still reading it keeps it open
    // until it closes.
    static void Release(const QString &path);
};
