#include "io/cgns/file/CCgnsReadHandles.h"

#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/file/CHdf5OpenCheck.h"
#include "io/cgns/file/SCgnsNameFolder.h"
#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>

namespace {

using SIdentity = CCgnsOpenScope::SOpenFile::SIdentity;

struct SShared
{
    CCgnsReadHandles::SHandle opened;
    SIdentity identity;
    // The folder the name was in, which the library follows relative links
    // beside.
    SCgnsNameFolder place;
    // The folder the library's name of the file goes through; -1 for none.
    int folder = -1;
    int users = 0;
    // When the library opened it.
    quint64 order = 0;
};

constexpr char kDescriptors[] = "/proc/self/fd/";

// The name `name` by a folder descriptor of its own, into `folder`, when it
// goes through another descriptor; `name` else.
QByteArray OwnName(const QByteArray &name, int &folder)
{
    folder = -1;
    const int slash = name.lastIndexOf('/');
    if (!name.startsWith(kDescriptors) || slash < 0)
        return name;
    folder = ::open(name.left(slash).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return name;
    return kDescriptors + QByteArray::number(folder) + name.mid(slash);
}

bool SameFile(const SIdentity &one, const SIdentity &other)
{
    return one.device == other.device && one.inode == other.inode;
}

void CloseFolder(int folder)
{
    if (folder >= 0)
        ::close(folder);
}

// What is shared, by handle: few files are open at once.
std::map<int, SShared> &Handles()
{
    static std::map<int, SShared> handles;
    return handles;
}

} // namespace

CCgnsReadHandles::EOpened CCgnsReadHandles::Open(const QByteArray &name, CHdf5OpenCheck *checked, SHandle &opened)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const SIdentity identity =
        checked && checked->Holds() ? CCgnsOpenScope::SOpenFile::IdentityOf(name) : SIdentity();
    const bool shared = identity.size >= 0;
    const SCgnsNameFolder place = shared ? SCgnsNameFolder::Of(name) : SCgnsNameFolder();
    for (auto known = Handles().begin(); shared && known != Handles().end(); ++known) {
        SShared &user = known->second;
        if (user.identity == identity && user.place == place) {
            checked->Release();
            ++user.users;
            opened = user.opened;
            return EOpened::Opened;
        }
    }
    int folder = -1;
    const QByteArray own = shared ? OwnName(name, folder) : name;
    const CHdf5OpenCheck files;
    int handle = -1;
    bool open = cgio_open_file(own.constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &handle) == CG_OK;
    if (checked)
        checked->Release();
    double root = 0;
    if (open && cgio_get_root_id(handle, &root) != CG_OK) {
        cgio_close_file(handle);
        open = false;
    }
    if (!open) {
        CloseFolder(folder);
        return EOpened::Unopened;
    }
    int type = CGIO_FILE_NONE;
    const bool hdf5 = cgio_get_file_type(handle, &type) == CG_OK && type == CGIO_FILE_HDF5;
    // The library cannot close an HDF5 file without its root: the check has
    // closed it.
    if (hdf5 && !files.RootOpened(root)) {
        CloseFolder(folder);
        return EOpened::RootUnopened;
    }
    opened = SHandle{handle, root, hdf5};
    static quint64 s_nOpened = 0;
    if (shared)
        Handles()[handle] = SShared{opened, identity, place, folder, 1, ++s_nOpened};
    return EOpened::Opened;
}

bool CCgnsReadHandles::Close(int handle)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const auto shared = Handles().find(handle);
    if (shared == Handles().end())
        return cgio_close_file(handle) == CG_OK;
    if (--shared->second.users > 0)
        return true;
    // The library's close finds its file by the root among all those HDF5
    // holds open, and takes the first opened handle of a file for any of
    // them: the handles of one file are closed in the order they were
    // opened, each once it has no user.
    const SIdentity file = shared->second.identity;
    bool closed = true;
    for (;;) {
        auto first = Handles().end();
        for (auto other = Handles().begin(); other != Handles().end(); ++other) {
            if (SameFile(other->second.identity, file) &&
                (first == Handles().end() || other->second.order < first->second.order))
                first = other;
        }
        if (first == Handles().end() || first->second.users > 0)
            return closed;
        const bool done = cgio_close_file(first->first) == CG_OK;
        if (first->first == handle)
            closed = done;
        CloseFolder(first->second.folder);
        Handles().erase(first);
    }
}
