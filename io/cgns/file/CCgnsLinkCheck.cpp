#include "io/cgns/file/CCgnsLinkCheck.h"

#include "foundation/VisibleControls.h"
#include "io/cgns/file/CCgnsReadHandles.h"
#include "io/cgns/file/CHdf5NodeCheck.h"
#include "io/cgns/file/CHdf5OpenCheck.h"
#include "io/cgns/file/CgnsFileSignature.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

// Last: its error codes are plain macros.
#include <ADF.h>

static_assert(CCgnsLinkCheck::kMaxDepth == ADF_MAXIMUM_LINK_DEPTH, "chains end where the ADF layer ends them");

namespace {

// An ADF link's file and node names, as CCgnsNodeTree reads them.
constexpr int kLinkBuffer = 8192;

QString Shown(const QByteArray &text)
{
    return VisibleControls(QString::fromLocal8Bit(text));
}

// The file's name after its last slash.
QByteArray BaseName(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

bool Identify(const QByteArray &name, dev_t &device, ino_t &inode, qint64 &size)
{
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    device = status.st_dev;
    inode = status.st_ino;
    size = qint64(status.st_size);
    return true;
}

} // namespace

CCgnsLinkCheck::CCgnsLinkCheck(int handle, const QByteArray &name, bool hdf5) : m_bHdf5(hdf5)
{
    SFile file;
    file.handle = handle;
    file.name = name;
    file.shown = BaseName(name);
    file.folder = SCgnsNameFolder::Of(name);
    Identify(name, file.device, file.inode, file.size);
    m_files.push_back(file);
}

CCgnsLinkCheck::~CCgnsLinkCheck()
{
    for (size_t f = 1; f < m_files.size(); ++f)
        CCgnsReadHandles::Close(m_files[f].handle);
}

bool CCgnsLinkCheck::Target(double id, STarget &target) const
{
    // A node id names its file to the library, whichever handle asks.
    const int handle = m_files.front().handle;
    int length = 0;
    if (cgio_is_link(handle, id, &length) != CG_OK || length <= 0 || length >= kLinkBuffer)
        return false;
    std::vector<char> file(kLinkBuffer, '\0');
    std::vector<char> path(kLinkBuffer, '\0');
    if (cgio_get_link(handle, id, file.data(), path.data()) != CG_OK)
        return false;
    target.file = QByteArray(file.data());
    target.path = QByteArray(path.data());
    return true;
}

QString CCgnsLinkCheck::Named(const STarget &target)
{
    if (target.file.isEmpty())
        return QStringLiteral("its link to node '%1'").arg(Shown(target.path));
    return QStringLiteral("its link to node '%1' of '%2'").arg(Shown(target.path), Shown(target.file));
}

QString CCgnsLinkCheck::Refusal(double id, int within, int &reached)
{
    reached = within;
    STarget target;
    if (!Target(id, target))
        return QString();
    const QByteArray key = QByteArray::number(within) + '\n' + target.file + '\n' + target.path;
    const auto known = m_known.find(key);
    if (known != m_known.end()) {
        reached = known->second.second;
        return known->second.first;
    }
    // A file that is missing or no regular file is named as the node
    // checks name it.
    QString refusal = CHdf5NodeCheck::LinkTargetRefusal(m_files[size_t(within)].name, target.file);
    if (refusal.isEmpty()) {
        const QString why = Follow(target, within, reached);
        if (!why.isEmpty())
            refusal = Named(target) + QStringLiteral(" cannot be followed: ") + why;
    }
    m_known[key] = {refusal, reached};
    return refusal;
}

bool CCgnsLinkCheck::Leads(int from, int to, const std::vector<std::pair<int, int>> &more) const
{
    std::set<std::pair<int, int>> leads = m_leads;
    leads.insert(more.begin(), more.end());
    std::vector<int> waiting{from};
    std::set<int> seen{from};
    while (!waiting.empty()) {
        const int at = waiting.back();
        waiting.pop_back();
        if (at == to)
            return true;
        for (auto lead = leads.lower_bound({at, 0}); lead != leads.end() && lead->first == at; ++lead) {
            if (seen.insert(lead->second).second)
                waiting.push_back(lead->second);
        }
    }
    return false;
}

QString CCgnsLinkCheck::Opened(int from, const QByteArray &name, int &file)
{
    const SFile &origin = m_files[size_t(from)];
    QString refusal = CHdf5NodeCheck::LinkTargetRefusal(origin.name, name);
    if (!refusal.isEmpty())
        return refusal;
    // The names the library tries: a relative one beside the linking file,
    // then in the working folder.
    std::vector<QByteArray> tried;
    const int slash = origin.name.lastIndexOf('/');
    if (!name.startsWith('/') && slash >= 0)
        tried.push_back(origin.name.left(slash + 1) + name);
    tried.push_back(name);
    SFile found;
    for (const QByteArray &candidate : tried) {
        if (Identify(candidate, found.device, found.inode, found.size)) {
            found.name = candidate;
            break;
        }
    }
    if (found.name.isEmpty())
        return QStringLiteral("'%1' does not exist").arg(Shown(name));
    found.folder = SCgnsNameFolder::Of(found.name);
    // A file by another name in another folder is another to the ADF
    // layer, whose links it follows beside that name; HDF5 chains end in
    // the file the link reaches.
    for (size_t f = 0; f < m_files.size(); ++f) {
        if (m_files[f].device == found.device && m_files[f].inode == found.inode &&
            (m_bHdf5 || m_files[f].folder == found.folder)) {
            file = int(f);
            return QString();
        }
    }
    const int descriptor = ::open(found.name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status = {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return QStringLiteral("'%1' cannot be read").arg(Shown(name));
    }
    const SCgnsFileCheck check = CheckCgnsFileBytes(descriptor, qint64(status.st_size));
    ::close(descriptor);
    if (check.kind == ECgnsFileKind::Hdf5 && !m_bHdf5)
        return QStringLiteral("'%1' is an HDF5 file, which a link from an ADF file does not reach").arg(Shown(name));
    if (check.kind == ECgnsFileKind::Adf && m_bHdf5)
        return QStringLiteral("'%1' is an ADF file, which a link from an HDF5 file does not reach").arg(Shown(name));
    refusal = CgnsFileCheckRefusal(check, qint64(status.st_size));
    if (!refusal.isEmpty())
        return QStringLiteral("'%1' is %2").arg(Shown(name), refusal);
    // What the library's open of an HDF5 file would leave open is not
    // asked of it (CHdf5OpenCheck).
    CHdf5OpenCheck hdf5(found.name, m_bHdf5);
    if (hdf5.Verdict() == CHdf5OpenCheck::EVerdict::FileUnopened)
        return QStringLiteral("the CGNS library cannot open '%1' (HDF5 does not open it)").arg(Shown(name));
    if (hdf5.Verdict() == CHdf5OpenCheck::EVerdict::RootUnopened)
        return CHdf5OpenCheck::RootRefusal(Shown(name));
    CCgnsReadHandles::SHandle opened;
    const CCgnsReadHandles::EOpened open = CCgnsReadHandles::Open(found.name, &hdf5, opened);
    if (open == CCgnsReadHandles::EOpened::RootUnopened)
        return CHdf5OpenCheck::RootRefusal(Shown(name));
    if (open != CCgnsReadHandles::EOpened::Opened) {
        char message[CGIO_MAX_ERROR_LENGTH + 1] = {};
        cgio_error_message(message);
        return QStringLiteral("the CGNS library cannot open '%1' (%2)")
            .arg(Shown(name), message[0] ? QString::fromLocal8Bit(message) : QStringLiteral("no CGNS error reported"));
    }
    found.handle = opened.handle;
    found.shown = name;
    file = int(m_files.size());
    m_files.push_back(found);
    return QString();
}

QString CCgnsLinkCheck::TableDamage(const SFile &file, double id) const
{
    if (m_bHdf5)
        return QString();
    const auto known = m_adfTables.find(id);
    if (known != m_adfTables.end())
        return known->second;
    return m_adfTables[id] = ReadTableDamage(file, id);
}

QString CCgnsLinkCheck::ReadTableDamage(const SFile &file, double id)
{
    // An ADF node id holds the byte where the node's record lies (its
    // block times 4096 and its offset) below its file's number.
    quint64 bits = 0;
    static_assert(sizeof(bits) == sizeof(id), "ADF node ids are 64 bits");
    std::memcpy(&bits, &id, sizeof(bits));
    const qint64 record = qint64(bits & ((quint64(1) << 44) - 1));
    const int descriptor = ::open(file.name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return QString();
    // The record: its tag, name and label of 32 characters, its child
    // count and table entries of 8 hexadecimal digits, and where its table
    // lies (a block of 8 and an offset of 4). The table: its tag, where it
    // ends, then an entry of a name and a place (44 bytes) per child.
    char node[96] = {};
    char head[16] = {};
    bool known = ::pread(descriptor, node, sizeof(node), record) == ssize_t(sizeof(node)) &&
                 std::memcmp(node, "NoDe", 4) == 0;
    const auto number = [](const char *digits, int count, bool &ok) {
        return QByteArray(digits, count).toLongLong(&ok, 16);
    };
    const auto place = [&](const char *digits, bool &ok) {
        bool offset = false;
        const qint64 at = number(digits, 8, ok) * 4096 + number(digits + 8, 4, offset);
        ok = ok && offset;
        return at;
    };
    bool counted = false;
    bool placed = false;
    const qint64 entries = known ? number(node + 76, 8, counted) : 0;
    const qint64 table = known ? place(node + 84, placed) : 0;
    // Records the layer cannot read are refused by it, with its error.
    if (!known || !counted || !placed || entries <= 0) {
        ::close(descriptor);
        return QString();
    }
    const bool headed = ::pread(descriptor, head, sizeof(head), table) == ssize_t(sizeof(head)) &&
                        std::memcmp(head, "SNTb", 4) == 0;
    ::close(descriptor);
    bool ended = false;
    const qint64 end = headed ? place(head + 4, ended) : 0;
    const qint64 expected = table + 16 + entries * 44;
    if (!headed || !ended)
        return QStringLiteral("its child table at byte %1 cannot be read").arg(table);
    if (end != expected)
        return QStringLiteral("its child table of %1 entries says it ends at byte %2, not at %3")
            .arg(entries)
            .arg(end)
            .arg(expected);
    return QString();
}

bool CCgnsLinkCheck::Child(const SFile &file, double parent, const QByteArray &name, double &child,
                           QString &damage) const
{
    // ADF ids stay valid while the file is open: each parent is listed
    // once, however many links pass it.
    if (!m_bHdf5) {
        auto listed = m_adfChildren.find(parent);
        if (listed == m_adfChildren.end())
            listed = m_adfChildren.emplace(parent, AdfChildren(file, parent)).first;
        const auto found = listed->second.constFind(name);
        if (found == listed->second.constEnd())
            return false;
        child = found.value();
        return true;
    }
    std::vector<double> ids;
    if (!ChildIds(file, parent, ids))
        return false;
    bool found = false;
    for (const double id : ids) {
        // The texts the library would copy unchecked, checked first.
        CHdf5NodeCheck::SNodeText text;
        const QString refusal = CHdf5NodeCheck::NodeRefusal(id, &text);
        const QByteArray &named = text.name;
        if (!found && named == name && !refusal.isEmpty())
            damage = refusal;
        if (!found && damage.isEmpty() && named == name) {
            found = true;
            child = id;
        } else {
            cgio_release_id(file.handle, id);
        }
    }
    return found;
}

bool CCgnsLinkCheck::ChildIds(const SFile &file, double parent, std::vector<double> &ids)
{
    // Each child takes a node record in the file.
    int count = 0;
    if (cgio_number_children(file.handle, parent, &count) != CG_OK || count <= 0 ||
        (file.size > 0 && count > file.size / 32))
        return false;
    ids.assign(size_t(count), 0.0);
    int listed = 0;
    if (cgio_children_ids(file.handle, parent, 1, count, &listed, ids.data()) != CG_OK || listed < 0 ||
        listed > count)
        return false;
    ids.resize(size_t(listed));
    return true;
}

QHash<QByteArray, double> CCgnsLinkCheck::AdfChildren(const SFile &file, double parent)
{
    QHash<QByteArray, double> children;
    std::vector<double> ids;
    if (!ChildIds(file, parent, ids))
        return children;
    for (const double id : ids) {
        char text[CGIO_MAX_NAME_LENGTH + 1] = {};
        if (cgio_get_name(file.handle, id, text) != CG_OK)
            continue;
        const QByteArray named(text, int(strnlen(text, CGIO_MAX_NAME_LENGTH)));
        if (!children.contains(named))
            children.insert(named, id);
    }
    return children;
}

QString CCgnsLinkCheck::Follow(STarget target, int within, int &reached)
{
    int here = within;
    std::set<std::pair<int, QByteArray>> visited;
    std::vector<std::pair<int, int>> hops;
    // The targets passed on the way and the links followed to each.
    std::vector<std::pair<std::pair<int, QByteArray>, int>> passed;
    const auto ended = [&](int depth, int file) {
        m_leads.insert(hops.begin(), hops.end());
        for (const auto &target : passed)
            m_ends[target.first] = {depth - target.second, file};
        reached = file;
        return QString();
    };
    for (int depth = 1;; ++depth) {
        if (depth > kMaxDepth)
            return QStringLiteral("its links nest more than %1 deep").arg(kMaxDepth);
        int there = here;
        if (!target.file.isEmpty()) {
            const QString refusal = Opened(here, target.file, there);
            if (!refusal.isEmpty())
                return refusal;
            if (m_bHdf5 && there == here)
                return QStringLiteral("it names its own file, which the CGNS library does not open again through a "
                                      "link");
        }
        const SFile &file = m_files[size_t(there)];
        // A file that the chain's links lead back to, or that leads back
        // to them, has the ADF layer close its files in a circle.
        if (there != here && Leads(there, here, hops))
            return QStringLiteral("its links lead from '%1' to '%2' and back").arg(Shown(m_files[size_t(here)].shown),
                                                                              Shown(file.shown));
        if (there != here)
            hops.push_back({here, there});
        if (!visited.insert({there, target.path}).second)
            return QStringLiteral("its links form a cycle: node '%1' of '%2' is reached twice")
                .arg(Shown(target.path), Shown(file.shown));
        // An ADF target an earlier chain passed ends as it did, so that
        // many links into one chain follow it once.
        const auto end = m_bHdf5 ? m_ends.end() : m_ends.find({there, target.path});
        if (end != m_ends.end()) {
            if (depth + end->second.first > kMaxDepth)
                return QStringLiteral("its links nest more than %1 deep").arg(kMaxDepth);
            return ended(depth + end->second.first, end->second.second);
        }
        if (!m_bHdf5)
            passed.push_back({{there, target.path}, depth});
        double root = 0;
        if (cgio_get_root_id(file.handle, &root) != CG_OK)
            return QStringLiteral("the root of '%1' cannot be read").arg(Shown(file.shown));
        const QString rootDamage = m_bHdf5 ? CHdf5NodeCheck::NodeRefusal(root) : QString();
        if (!rootDamage.isEmpty())
            return QStringLiteral("the root of '%1' is damaged: %2").arg(Shown(file.shown), rootDamage);
        double id = root;
        // HDF5 ids are the library's open groups; the root stays open.
        const auto release = [&](double node) {
            if (m_bHdf5 && node != root)
                cgio_release_id(file.handle, node);
        };
        const QList<QByteArray> parts = target.path.split('/');
        // The ADF layer takes "." for a name, as HDF5 does not, and finds
        // no node by a path of slashes only.
        const bool nameless =
            std::all_of(parts.begin(), parts.end(), [](const QByteArray &part) { return part.isEmpty(); });
        if (!m_bHdf5 && nameless)
            return QStringLiteral("its path names no node below the root of '%1'").arg(Shown(file.shown));
        bool linked = false;
        for (int p = 0; p < parts.size() && !linked; ++p) {
            if (parts[p].isEmpty() || (m_bHdf5 && parts[p] == "."))
                continue;
            const QString table = TableDamage(file, id);
            if (!table.isEmpty()) {
                release(id);
                QByteArray above;
                for (int q = 0; q < p; ++q) {
                    if (!parts[q].isEmpty())
                        above += '/' + parts[q];
                }
                return QStringLiteral("node '%1' of '%2' on its way is damaged: %3")
                    .arg(Shown(above.isEmpty() ? QByteArray("/") : above), Shown(file.shown), table);
            }
            double child = 0;
            QString damage;
            const bool found = Child(file, id, parts[p], child, damage);
            release(id);
            if (!damage.isEmpty())
                return QStringLiteral("node '%1' of '%2' is damaged: %3")
                    .arg(Shown(target.path), Shown(file.shown), damage);
            if (!found)
                return QStringLiteral("'%1' has no node '%2'").arg(Shown(file.shown), Shown(target.path));
            id = child;
            STarget next;
            if (!Target(id, next))
                continue;
            if (m_bHdf5) {
                release(id);
                return QStringLiteral("node '%1' of '%2' on its way is itself a link (to node '%3'%4), which the "
                                      "CGNS library does not follow in an HDF5 file")
                    .arg(Shown(target.path), Shown(file.shown), Shown(next.path),
                         next.file.isEmpty() ? QString() : QStringLiteral(" of '%1'").arg(Shown(next.file)));
            }
            // The rest of the path lies below the link's target.
            QByteArray rest;
            for (int q = p + 1; q < parts.size(); ++q) {
                if (!parts[q].isEmpty())
                    rest += '/' + parts[q];
            }
            next.path += rest;
            target = next;
            linked = true;
        }
        release(id);
        here = there;
        if (!linked)
            return ended(depth, there);
    }
}
