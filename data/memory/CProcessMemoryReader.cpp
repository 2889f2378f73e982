#include "data/memory/CProcessMemoryReader.h"

#include "data/memory/SPhysicalMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
// cgroup v1 writes "no limit" as the largest page-aligned 64-bit count; any
// limit past this is none.
constexpr qint64 kNoGroupLimit = qint64(1) << 62;

// The first bytes of a small file (a /proc or cgroup figure) without the
// cost of a QFile; empty when it cannot be read.
QByteArray ReadSmall(const QByteArray &path, int most = 4096)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes(most, '\0');
    qint64 size = 0;
    while (size < most) {
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(most - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += n;
    }
    ::close(fd);
    bytes.truncate(int(size));
    return bytes;
}

// A whole count, or -1.
qint64 Count(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}

qint64 Limit(int resource)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > rlim_t(kMax))
        return -1;
    return qint64(limit.rlim_cur);
}

// The value of a "key value" line of a memory.stat text; 0 when missing.
qint64 StatValue(const QByteArray &stat, const QByteArray &key)
{
    for (const QByteArray &line : stat.split('\n')) {
        if (line.startsWith(key) && line.size() > key.size() && line.at(key.size()) == ' ')
            return std::max<qint64>(0, Count(line.mid(key.size() + 1)));
    }
    return 0;
}

struct SGroupRoom
{
    qint64 limit = -1;
    qint64 held = 0;
};

// A group's limit and what it holds of it; the page cache the kernel drops
// before it refuses the group memory (its inactive file pages) is not held.
SGroupRoom GroupRoom(const QString &folder)
{
    const QByteArray at = QFile::encodeName(folder) + '/';
    SGroupRoom room;
    const QByteArray max = ReadSmall(at + "memory.max").trimmed();
    if (!max.isEmpty()) {
        room.limit = max == "max" ? -1 : Count(max);
        if (room.limit >= 0)
            room.held = Count(ReadSmall(at + "memory.current")) -
                        StatValue(ReadSmall(at + "memory.stat", 1 << 14), "inactive_file");
        return room;
    }
    room.limit = Count(ReadSmall(at + "memory.limit_in_bytes"));
    if (room.limit >= kNoGroupLimit)
        room.limit = -1;
    if (room.limit >= 0)
        room.held = Count(ReadSmall(at + "memory.usage_in_bytes")) -
                    StatValue(ReadSmall(at + "memory.stat", 1 << 14), "total_inactive_file");
    return room;
}

// A mountinfo field with its octal escapes ("\040" for a space) undone.
QByteArray Unescaped(const QByteArray &field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return out;
}

} // namespace

const CProcessMemoryReader &CProcessMemoryReader::Process()
{
    static const CProcessMemoryReader reader(
        GroupFoldersOf(ReadSmall("/proc/self/cgroup", 1 << 16), ReadSmall("/proc/self/mountinfo", 1 << 20)));
    return reader;
}

CProcessMemoryReader::CProcessMemoryReader(QStringList groupFolders) : m_GroupFolders(std::move(groupFolders))
{
}

SMemoryFigures CProcessMemoryReader::Read(qint64 memoryLimit) const
{
    SMemoryFigures figures;
    figures.memoryLimit = memoryLimit;
    // "size resident shared text lib data dt", in pages; data counts the
    // stack too, a little more than RLIMIT_DATA counts.
    const QList<QByteArray> pages = ReadSmall("/proc/self/statm").trimmed().split(' ');
    const qint64 page = sysconf(_SC_PAGESIZE);
    const auto bytes = [&](int field) {
        const qint64 count = pages.size() > field ? Count(pages.at(field)) : -1;
        return count >= 0 && page > 0 && count <= kMax / page ? count * page : qint64(0);
    };
    figures.addressLimit = Limit(RLIMIT_AS);
    figures.addressHeld = bytes(0);
    figures.dataLimit = Limit(RLIMIT_DATA);
    figures.dataHeld = bytes(5);
    // What the kernel can give without swapping, the page cache it can
    // drop counted in and what others hold left out; without that figure,
    // the machine's memory less what this process holds of it.
    const SPhysicalMemory machine = QueryPhysicalMemory();
    if (machine.availableBytes > 0)
        figures.machineFree = machine.availableBytes;
    else if (machine.totalBytes > 0)
        figures.machineFree = std::max<qint64>(0, machine.totalBytes - bytes(1));
    for (const QString &folder : m_GroupFolders) {
        const SGroupRoom room = GroupRoom(folder);
        if (room.limit < 0)
            continue;
        const qint64 held = std::max<qint64>(0, room.held);
        if (figures.groupLimit < 0 || room.limit - held < figures.groupLimit - figures.groupHeld) {
            figures.groupLimit = room.limit;
            figures.groupHeld = held;
        }
    }
    return figures;
}

QStringList CProcessMemoryReader::GroupFoldersOf(const QByteArray &cgroup, const QByteArray &mountinfo)
{
    // The group of each hierarchy: v2's ("0::/path") and v1's memory
    // controller's ("4:memory:/path").
    QByteArray unified;
    QByteArray memory;
    bool hasUnified = false;
    bool hasMemory = false;
    for (const QByteArray &line : cgroup.split('\n')) {
        const int first = line.indexOf(':');
        const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QByteArray path = line.mid(second + 1);
        if (line.left(first) == "0" && controllers.isEmpty()) {
            unified = path;
            hasUnified = true;
        } else if (controllers.split(',').contains("memory")) {
            memory = path;
            hasMemory = true;
        }
    }
    QStringList folders;
    for (const QByteArray &line : mountinfo.split('\n')) {
        // "id parent dev root mountpoint options [optional...] - type source superoptions"
        const QList<QByteArray> fields = line.split(' ');
        const int dash = fields.indexOf("-");
        if (dash < 5 || dash + 1 >= fields.size())
            continue;
        const QByteArray &type = fields.at(dash + 1);
        const bool v2 = type == "cgroup2" && hasUnified;
        const bool v1 = type == "cgroup" && hasMemory && dash + 3 < fields.size() &&
                        fields.at(dash + 3).split(',').contains("memory");
        if (!v2 && !v1)
            continue;
        const QByteArray root = Unescaped(fields.at(3));
        const QString mount = QFile::decodeName(Unescaped(fields.at(4)));
        QByteArray path = v2 ? unified : memory;
        if (root != "/" && (path == root || path.startsWith(root + '/')))
            path = path.mid(root.size());
        QString folder = QDir::cleanPath(mount + QFile::decodeName(path));
        if (!folder.startsWith(mount) || !QFileInfo(folder).isDir())
            folder = mount;
        QStringList chain;
        for (;;) {
            chain.append(folder);
            if (folder.size() <= mount.size())
                break;
            folder = QFileInfo(folder).path();
        }
        folders += chain;
    }
    return folders;
}
