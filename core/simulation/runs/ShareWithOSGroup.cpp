#include "core/simulation/runs/ShareWithOSGroup.h"

#include <QByteArray>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace
{
// The group id of a group name, or of a number when no group has that name.
bool LookUpGroup(const QString &group, gid_t &gid)
{
    const QByteArray name = group.toLocal8Bit();
    long size = sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct group entry;
    struct group *found = nullptr;
    int status = 0;
    while ((status = getgrnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (1u << 24))
        buffer.resize(buffer.size() * 2);
    if (status == 0 && found) {
        gid = found->gr_gid;
        return true;
    }
    bool number = false;
    const uint id = group.toUInt(&number, 10);
    if (number)
        gid = gid_t(id);
    return number;
}

// Changes the group of every entry below the open directory, links
// included as links. Returns false when any change failed; the walk goes on.
bool ChangeGroupBelow(int directory, gid_t gid)
{
    const int listing = dup(directory);
    if (listing < 0)
        return false;
    DIR *entries = fdopendir(listing);
    if (!entries) {
        close(listing);
        return false;
    }
    bool sound = true;
    while (dirent *entry = readdir(entries)) {
        const char *name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        if (fchownat(directory, name, uid_t(-1), gid, AT_SYMLINK_NOFOLLOW) != 0)
            sound = false;
        struct stat info;
        if (fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            sound = false;
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            continue;
        const int child = openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) {
            sound = false;
            continue;
        }
        sound = ChangeGroupBelow(child, gid) && sound;
        close(child);
    }
    closedir(entries);
    return sound;
}
} // namespace

bool ShareWithOSGroup(const QString &path, const QString &group)
{
    if (group.isEmpty())
        return true;
    const QByteArray native = path.toLocal8Bit();
    struct stat info;
    if (path.isEmpty() || lstat(native.constData(), &info) != 0)
        return false;
    if (S_ISLNK(info.st_mode))
        return false;
    gid_t gid = 0;
    if (!LookUpGroup(group, gid))
        return false;

    // The descriptor pins the object that was checked; every change goes
    // through it, so a path swapped for a link meanwhile is not followed.
    const int fd = open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool sound = fstat(fd, &info) == 0;
    if (sound && info.st_uid == geteuid() && info.st_gid != gid) {
        sound = fchown(fd, uid_t(-1), gid) == 0;
        if (S_ISDIR(info.st_mode))
            sound = ChangeGroupBelow(fd, gid) && sound;
        sound = fchmod(fd, 0770) == 0 && sound;
    }
    close(fd);
    return sound;
}
