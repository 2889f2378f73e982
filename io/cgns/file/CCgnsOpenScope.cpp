#include "io/cgns/file/CCgnsOpenScope.h"

#include "io/cgns/file/CCgnsNodeTree.h"
#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <unistd.h>

namespace {

struct SRegistry
{
    int depth = 0;
    std::map<QString, std::shared_ptr<CCgnsOpenScope::SOpenFile>> files;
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
    if (found->second->stamp != SFileStamp::Of(path)) {
        registry.files.erase(found);
        return nullptr;
    }
    return found->second;
}

bool CCgnsOpenScope::Keep(const QString &path, std::shared_ptr<SOpenFile> file)
{
    SRegistry &registry = Registry();
    if (registry.depth == 0)
        return false;
    registry.files[path] = std::move(file);
    return true;
}
