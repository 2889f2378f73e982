#include "io/cgns/file/CCgnsOpenScope.h"

#include "io/cgns/file/CCgnsNodeTree.h"
#include "io/gridio/CGridIO.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SKeptFile
{
    std::shared_ptr<CCgnsOpenScope::SOpenFile> file;
    // When it was last kept or found.
    quint64 used = 0;
};

struct SRegistry
{
    int depth = 0;
    quint64 uses = 0;
    std::map<QString, SKeptFile> files;
    // Whether the event loop is to close the files, and the uses when it
    // was asked to.
    bool closing = false;
    quint64 usesAtClose = 0;
    // The application whose end closes them.
    QPointer<QCoreApplication> watched;
};

SRegistry &Registry()
{
    static SRegistry registry;
    return registry;
}

bool OnMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

// Whether this is the main thread running its event loop, where a gesture
// reads.
bool InEventLoop()
{
    return OnMainThread() && QThread::currentThread()->loopLevel() > 0;
}

// Closes the files from the main thread's event loop once a turn of it
// went by without a read of them (the gesture's posted work, the views'
// paints among them, done), no scope living: a timer of no interval that
// runs again while the files are read. A reader holding the lock on
// another thread leaves them to a later turn.
void CloseWhenIdle();

// Closes the files the loop kept; the library is not to be called once
// the application has gone.
void CloseAll()
{
    QMutexLocker lock(&CGNSAccessMutex());
    Registry().files.clear();
}

void CloseAtIdle(SRegistry &registry)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (registry.watched != application) {
        registry.watched = application;
        QObject::connect(application, &QCoreApplication::aboutToQuit, &CloseAll);
        QObject::connect(application, &QObject::destroyed, &CloseAll);
    }
    if (registry.closing)
        return;
    registry.closing = true;
    registry.usesAtClose = registry.uses;
    QTimer::singleShot(0, application, &CloseWhenIdle);
}

void CloseWhenIdle()
{
    QRecursiveMutex &lock = CGNSAccessMutex();
    SRegistry &registry = Registry();
    if (!lock.tryLock()) {
        QTimer::singleShot(0, QCoreApplication::instance(), &CloseWhenIdle);
        return;
    }
    registry.closing = false;
    if (registry.uses != registry.usesAtClose)
        CloseAtIdle(registry);
    else if (registry.depth == 0)
        registry.files.clear();
    // else the last scope to go closes them, or leaves them to the loop.
    lock.unlock();
}

CCgnsOpenScope::SOpenFile::SIdentity IdentityOfStatus(const struct stat &status)
{
    CCgnsOpenScope::SOpenFile::SIdentity identity;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return identity;
}

} // namespace

bool CCgnsOpenScope::SOpenFile::SIdentity::operator==(const SIdentity &other) const
{
    return device == other.device && inode == other.inode && size == other.size && changedNs == other.changedNs &&
           modifiedNs == other.modifiedNs;
}

CCgnsOpenScope::SOpenFile::SIdentity CCgnsOpenScope::SOpenFile::IdentityOf(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 ? IdentityOfStatus(status) : SIdentity();
}

CCgnsOpenScope::SOpenFile::SIdentity CCgnsOpenScope::SOpenFile::IdentityOf(const QString &path)
{
    return IdentityOf(QFile::encodeName(path));
}

CCgnsOpenScope::SOpenFile::SIdentity CCgnsOpenScope::SOpenFile::IdentityOf(const QByteArray &name)
{
    struct stat status = {};
    return ::stat(name.constData(), &status) == 0 ? IdentityOfStatus(status) : SIdentity();
}

CCgnsOpenScope::SOpenFile::~SOpenFile()
{
    if (tree)
        tree->Close();
    if (descriptor >= 0)
        ::close(descriptor);
    if (folder >= 0)
        ::close(folder);
}

CCgnsOpenScope::CCgnsOpenScope()
{
    QMutexLocker lock(&CGNSAccessMutex());
    ++Registry().depth;
}

CCgnsOpenScope::~CCgnsOpenScope()
{
    QMutexLocker lock(&CGNSAccessMutex());
    SRegistry &registry = Registry();
    if (--registry.depth > 0)
        return;
    // The event loop's gesture goes on with the files open.
    if (InEventLoop())
        CloseAtIdle(registry);
    else
        registry.files.clear();
}

std::shared_ptr<CCgnsOpenScope::SOpenFile> CCgnsOpenScope::Find(const QString &path)
{
    SRegistry &registry = Registry();
    // The files a loop left open when it ended are not read past it.
    if (registry.depth == 0 && OnMainThread() && !InEventLoop())
        registry.files.clear();
    const auto found = registry.files.find(path);
    if (found == registry.files.end())
        return nullptr;
    if (!(found->second.file->identity == SOpenFile::IdentityOf(path))) {
        registry.files.erase(found);
        return nullptr;
    }
    found->second.used = ++registry.uses;
    return found->second.file;
}

bool CCgnsOpenScope::Keep(const QString &path, std::shared_ptr<SOpenFile> file)
{
    SRegistry &registry = Registry();
    if (registry.depth == 0) {
        if (!InEventLoop())
            return false;
        CloseAtIdle(registry);
    }
    registry.files[path] = SKeptFile{std::move(file), ++registry.uses};
    if (registry.files.size() > size_t(kKeptFiles)) {
        // The least recently used goes; a CCgnsFile that still reads it
        // keeps it open until it closes.
        auto oldest = registry.files.begin();
        for (auto kept = registry.files.begin(); kept != registry.files.end(); ++kept) {
            if (kept->second.used < oldest->second.used)
                oldest = kept;
        }
        registry.files.erase(oldest);
    }
    return true;
}

void CCgnsOpenScope::Release(const QString &path)
{
    QMutexLocker lock(&CGNSAccessMutex());
    Registry().files.erase(path);
}
