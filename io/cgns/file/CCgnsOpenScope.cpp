#include "io/cgns/file/CCgnsOpenScope.h"

#include "io/cgns/file/CCgnsNodeTree.h"
#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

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
};

SRegistry &Registry()
{
    static SRegistry registry;
    return registry;
}

} // namespace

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
    if (--registry.depth == 0)
        registry.files.clear();
}

std::shared_ptr<CCgnsOpenScope::SOpenFile> CCgnsOpenScope::Find(const QString &path)
{
    SRegistry &registry = Registry();
    const auto found = registry.files.find(path);
    if (registry.depth == 0 || found == registry.files.end())
        return nullptr;
    if (found->second.file->stamp != SFileStamp::Of(path)) {
        registry.files.erase(found);
        return nullptr;
    }
    found->second.used = ++registry.uses;
    return found->second.file;
}

bool CCgnsOpenScope::Keep(const QString &path, std::shared_ptr<SOpenFile> file)
{
    SRegistry &registry = Registry();
    if (registry.depth == 0)
        return false;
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
