#include "io/cgns/file/CCgnsLinkCheck.h"

#include "io/cgns/file/CHdf5NodeCheck.h"
#include "io/cgns/file/CgnsFileSignature.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>

#include <set>
#include <vector>

namespace {

// An ADF link's file and node names, as CCgnsNodeTree reads them.
constexpr int kLinkBuffer = 8192;

QString Shown(const QByteArray &text)
{
    return QString::fromLocal8Bit(text);
}

// The file's name after its last slash.
QByteArray BaseName(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

bool Identify(const QByteArray &name, dev_t &device, ino_t &inode)
{
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    device = status.st_dev;
    inode = status.st_ino;
    return true;
}

} // namespace

CCgnsLinkCheck::CCgnsLinkCheck(int handle, const QByteArray &name, bool hdf5) : m_bHdf5(hdf5)
{
    SFile file;
    file.handle = handle;
    file.name = name;
    file.shown = BaseName(name);
    Identify(name, file.device, file.inode);
    m_files.push_back(file);
}

CCgnsLinkCheck::~CCgnsLinkCheck()
{
    for (size_t f = 1; f < m_files.size(); ++f)
        cgio_close_file(m_files[f].handle);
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
        if (Identify(candidate, found.device, found.inode)) {
            found.name = candidate;
            break;
        }
    }
    if (found.name.isEmpty())
        return QStringLiteral("'%1' does not exist").arg(Shown(name));
    for (size_t f = 0; f < m_files.size(); ++f) {
        if (m_files[f].device == found.device && m_files[f].inode == found.inode) {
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
    if (cgio_open_file(found.name.constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &found.handle) != CG_OK) {
        char message[CGIO_MAX_ERROR_LENGTH + 1] = {};
        cgio_error_message(message);
        return QStringLiteral("the CGNS library cannot open '%1' (%2)")
            .arg(Shown(name), message[0] ? QString::fromLocal8Bit(message) : QStringLiteral("no CGNS error reported"));
    }
    found.shown = name;
    file = int(m_files.size());
    m_files.push_back(found);
    return QString();
}

QString CCgnsLinkCheck::Follow(STarget target, int within, int &reached)
{
    int here = within;
    std::set<std::pair<int, QByteArray>> visited;
    std::vector<std::pair<int, int>> hops;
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
        double root = 0;
        if (cgio_get_root_id(file.handle, &root) != CG_OK)
            return QStringLiteral("the root of '%1' cannot be read").arg(Shown(file.shown));
        double id = root;
        // HDF5 ids are the library's open groups; the root stays open.
        const auto release = [&](double node) {
            if (m_bHdf5 && node != root)
                cgio_release_id(file.handle, node);
        };
        const QList<QByteArray> parts = target.path.split('/');
        bool linked = false;
        for (int p = 0; p < parts.size() && !linked; ++p) {
            if (parts[p].isEmpty() || parts[p] == ".")
                continue;
            double child = 0;
            const bool found = cgio_get_node_id(file.handle, id, parts[p].constData(), &child) == CG_OK;
            release(id);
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
        if (!linked) {
            m_leads.insert(hops.begin(), hops.end());
            reached = there;
            return QString();
        }
    }
}
