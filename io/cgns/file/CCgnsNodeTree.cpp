/*
 * Lists the nodes of an open CGNS file on first demand and keeps each listing, with its ids, until
 * it is released or the file closes. A child is checked before its texts are trusted to the
 * library, and a refused one is left out of the listing and recorded as damage of its parent.
 * Lookups by name or label go through Children(), so they share that listing and its checks. Data
 * reads pass Inspected(), which keeps what it learns in the node's shape. Damages and read
 * failures take stamps from one rising counter, so a caller takes Mark() before a read and asks
 * afterwards what was met since.
 */
#include "io/cgns/file/CCgnsNodeTree.h"

#include "data/memory/CMemoryBudget.h"
#include "data/task/CReadProgress.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/file/CCgnsLinkCheck.h"
#include "io/cgns/file/CCgnsReadHandles.h"
#include "io/cgns/file/CHdf5ChildListing.h"
#include "io/cgns/file/CHdf5NodeCheck.h"
#include "io/cgns/file/CHdf5OpenCheck.h"
#include "io/cgns/file/CHdf5StorageCheck.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Counts over all trees of the process, hence atomic. Ids are added as soon as they are listed, so
// children refused afterwards are counted too.
std::atomic<qint64> s_nListed{0};

// Buffers for the library's names, labels and types: ADF copies at most 32
// characters and a NUL into each, HDF5 what CHdf5NodeCheck let through.
constexpr int kTextBuffer = 64;
// An ADF link's file and node names.
constexpr int kLinkBuffer = 8192;

// The text up to its NUL within `length` bytes, or at most `length` bytes.
QByteArray Terminated(const char *text, int length)
{
    // strnlen stops at `length`, so a text that fills its field without a NUL is not read past its
    // end.
    return QByteArray(text, static_cast<int>(strnlen(text, static_cast<size_t>(length))));
}

bool IsCgnsDataType(const QByteArray &type)
{
    for (const char *known : {"MT", "I4", "I8", "U4", "U8", "R4", "R8", "X4", "X8", "C1", "B1", "LK"}) {
        if (type == known)
            return true;
    }
    return false;
}

// What a node of the label is named as when its children are named by it
// ("boundary condition"); empty for others.
QString OwnerKind(const QByteArray &label)
{
    if (label == "BC_t")
        return QStringLiteral("boundary condition");
    if (label == "Elements_t")
        return QStringLiteral("section");
    return QString();
}

const std::vector<CCgnsNodeTree::SNode> &NoNodes()
{
    // Methods that return a listing by reference need an object that outlives the call when there
    // is no listing to refer to.
    static const std::vector<CCgnsNodeTree::SNode> none;
    return none;
}

} // namespace

CCgnsNodeTree::CCgnsNodeTree() = default;

CCgnsNodeTree::~CCgnsNodeTree()
{
    Close();
}

// A tree already open is closed first, so a failed open leaves the tree closed, not on its former
// file.
bool CCgnsNodeTree::Open(const QByteArray &name, CHdf5OpenCheck *checked)
{
    Close();
    CCgnsReadHandles::SHandle opened;
    if (CCgnsReadHandles::Open(name, checked, opened) != CCgnsReadHandles::EOpened::Opened)
        return false;
    const int handle = opened.handle;
    const double root = opened.root;
    m_bHdf5 = opened.hdf5;
    m_nHandle = handle;
    m_dRoot = root;
    m_name = name;
    m_links = std::make_unique<CCgnsLinkCheck>(handle, name, m_bHdf5);
    if (m_bHdf5) {
        const QString refusal = CHdf5NodeCheck::NodeRefusal(root);
        if (!refusal.isEmpty()) {
            // A damaged root does not fail the open. Its listing is recorded as damaged and
            // entered empty, so Children() finds it known, reports the damage and does not ask the
            // library for children of that root.
            DamagedListing(root, QStringLiteral("the root node"), refusal);
            m_children[root];
        }
    }
    return true;
}

// Gives the index of the damage in m_damages, or -1 for a memory refusal, which is stored as a
// read failure instead. One text has one entry: meeting it again stamps the old entry rather than
// adding another.
int CCgnsNodeTree::Damaged(const QString &node, const QString &reason) const
{
    const QString text = CHdf5StorageCheck::Said(node, reason);
    // Memory that cannot hold the data now is no fault of the node: it is
    // the failure of the read that asked for it.
    if (CHdf5StorageCheck::IsMemoryRefusal(reason)) {
        m_readFailure = text;
        m_nFailed = ++m_nAsked;
        return -1;
    }
    const auto known = m_damageIndex.constFind(text);
    if (known != m_damageIndex.constEnd()) {
        Met(*known);
        return *known;
    }
    const int index = static_cast<int>(m_damages.size());
    m_damages.push_back(SDamage{text, ++m_nAsked});
    m_damageIndex.insert(text, index);
    return index;
}

void CCgnsNodeTree::DamagedListing(double parent, const QString &node, const QString &reason) const
{
    const int index = Damaged(node, reason);
    // emplace keeps the first damage of a parent. With two refused children both are in m_damages,
    // but asking for the kept listing again meets the first one alone.
    if (index >= 0)
        m_listingDamage.emplace(parent, index);
}

// A kept listing runs no checks again. Without this, a read that follows a new Mark() would get a
// listing with children left out and no damage to explain it.
void CCgnsNodeTree::MetListing(double parent) const
{
    if (m_listingDamage.empty())
        return;
    const auto damaged = m_listingDamage.find(parent);
    if (damaged == m_listingDamage.end())
        return;
    Met(damaged->second);
}

void CCgnsNodeTree::Met(int damage) const
{
    ++m_nAsked;
    SDamage &met = m_damages[static_cast<size_t>(damage)];
    // The stamp moves just once after a mark, so the order of first meetings survives. With the
    // mark at 5, a damage stamped 3 and met at 6 becomes 6; met again at 8 it stays 6, ahead of
    // another first met at 7.
    if (met.met <= m_nMark)
        met.met = m_nAsked;
}

quint64 CCgnsNodeTree::Mark() const
{
    // The mark takes a stamp of its own, so whatever is met later has a greater one and compares
    // as after it.
    m_nMark = ++m_nAsked;
    return m_nMark;
}

QString CCgnsNodeTree::Damage() const
{
    // The damage recorded first since the file was opened, whatever marks were taken.
    return m_damages.empty() ? QString() : m_damages.front().text;
}

QString CCgnsNodeTree::Damage(quint64 since) const
{
    // Entries stand in the order they were first recorded, which need not be the order they were
    // met in after `since`, so the smallest stamp is searched for.
    const SDamage *first = nullptr;
    for (const SDamage &damage : m_damages) {
        if (damage.met > since && (first == nullptr || damage.met < first->met))
            first = &damage;
    }
    return first == nullptr ? QString() : first->text;
}

QString CCgnsNodeTree::ReadFailure(quint64 since) const
{
    // One failure text is kept, the latest, whereas Damage(since) gives the earliest.
    return m_nFailed > since ? m_readFailure : QString();
}

namespace {

// Why the last read or listing of this thread refused a node's data.
thread_local QString t_lastRefusal;

} // namespace

QString CCgnsNodeTree::TakeLastRefusal()
{
    // The swap empties the thread's text, so a refusal is handed out once and does not turn up
    // again as the reason of a later read.
    QString refusal;
    refusal.swap(t_lastRefusal);
    return refusal;
}

// With an empty `why` the reason is the library's current error, so this has to follow the failing
// call before another library call. The result is false in all cases, so that a reader can return
// it directly.
bool CCgnsNodeTree::ReadFailed(double id, const QString &why) const
{
    QString reason = why;
    if (reason.isEmpty()) {
        char message[CGIO_MAX_ERROR_LENGTH + 1] = {};
        cgio_error_message(message);
        reason = message[0] ? QString::fromLocal8Bit(message) : QStringLiteral("the CGNS library fails to read it");
    }
    // A storage the program does not read is said of the node itself.
    m_readFailure = CHdf5StorageCheck::IsStatement(reason)
                        ? CHdf5StorageCheck::Said(Described(id), reason)
                        : QStringLiteral("the data of %1 cannot be read: %2").arg(Described(id), reason);
    m_nFailed = ++m_nAsked;
    t_lastRefusal = m_readFailure;
    return false;
}

bool CCgnsNodeTree::Refused(double id, const QString &refusal) const
{
    // The order matters: Damaged() records the fault of the node, ReadFailed() the failure of this
    // read, and since ReadFailed() sets t_lastRefusal as well, the wording wanted here is assigned
    // after it.
    Damaged(Described(id), refusal);
    ReadFailed(id, refusal);
    t_lastRefusal = CHdf5StorageCheck::Said(Described(id), refusal);
    return false;
}

QByteArray CCgnsNodeTree::Shared(const QByteArray &text) const
{
    // Labels and types repeat over many nodes. Handing out the first equal QByteArray lets them
    // all share its buffer.
    const auto known = m_shared.constFind(text);
    if (known != m_shared.constEnd())
        return *known;
    m_shared.insert(text);
    return text;
}

QString CCgnsNodeTree::Described(double id) const
{
    // Name() enters ids here and ReleaseNode() removes them; an id without an entry is described
    // as the root.
    const auto named = m_names.find(id);
    return named == m_names.end() ? QStringLiteral("the root node") : Described(named->second);
}

QString CCgnsNodeTree::Described(const SNamed &node) const
{
    // The boundary condition or section, zone and base above the node,
    // nearest first.
    QString owner;
    QString zone;
    QString base;
    // The climb ends at the first parent without a name entry, which is the root. A node
    // 'GridLocation' below condition 'Wall' gives "GridLocation of boundary condition 'Wall' of
    // zone 'Blk' in base 'B'". An owner counts only if it is met before the zone, and the nearest
    // one wins.
    for (auto up = m_names.find(node.parent); up != m_names.end(); up = m_names.find(up->second.parent)) {
        const QString kind = OwnerKind(up->second.label);
        if (!kind.isEmpty() && owner.isNull() && zone.isNull())
            owner = QStringLiteral("%1 '%2'").arg(kind, VisibleControls(QString::fromUtf8(up->second.name)));
        else if (up->second.label == "Zone_t" && zone.isNull())
            zone = VisibleControls(QString::fromUtf8(up->second.name));
        else if (up->second.label == "CGNSBase_t" && base.isNull())
            base = VisibleControls(QString::fromUtf8(up->second.name));
    }
    const QString name = VisibleControls(QString::fromUtf8(node.name));
    const QString in = base.isNull() ? QString() : QStringLiteral(" in base '%1'").arg(base);
    if (node.label == "CGNSBase_t")
        return QStringLiteral("base '%1'").arg(name);
    if (node.label == "Zone_t")
        return QStringLiteral("zone '%1'%2").arg(name, in);
    if (zone.isNull())
        return QStringLiteral("node '%1'%2").arg(name, in);
    const QString of = QStringLiteral("zone '%1'%2").arg(zone, in);
    if (const QString kind = OwnerKind(node.label); !kind.isEmpty())
        return QStringLiteral("%1 '%2' of %3").arg(kind, name, of);
    if (!owner.isNull())
        return QStringLiteral("%1 of %2 of %3").arg(name, owner, of);
    return QStringLiteral("%1 of %2").arg(name, of);
}

QString CCgnsNodeTree::DescribedChild(double parent, const QByteArray &name) const
{
    if (name.isEmpty())
        return QStringLiteral("a child of %1").arg(Described(parent));
    // A refused child has not been through Name(), so it is described from a temporary entry. Its
    // label is left empty, which makes it a plain node even if it is a zone or a base.
    return Described(SNamed{name, QByteArray(), parent});
}

bool CCgnsNodeTree::Close()
{
    if (!IsOpen())
        return true;
    // The ids are released while the handle is still open, and the handle is closed last, after
    // the link check has closed the files it opened. The stamp counter is not reset, so marks from
    // before the close still compare rightly with later stamps.
    for (const auto *kept : {&m_children, &m_opened}) {
        for (const auto &parent : *kept) {
            for (const SNode &node : parent.second)
                cgio_release_id(m_nHandle, node.id);
        }
    }
    m_children.clear();
    m_opened.clear();
    m_shapes.clear();
    m_index.clear();
    m_byName.clear();
    m_names.clear();
    m_fileOf.clear();
    m_shared.clear();
    m_damages.clear();
    m_damageIndex.clear();
    m_listingDamage.clear();
    m_readFailure.clear();
    m_links.reset();
    const int handle = m_nHandle;
    m_nHandle = -1;
    return CCgnsReadHandles::Close(handle);
}

void CCgnsNodeTree::Forget(double parent)
{
    // Listings kept for nodes further below are not touched by this; ForgetBelow() takes those
    // along.
    Release(parent);
}

void CCgnsNodeTree::ForgetBelow(double node)
{
    // Every listed parent below the node, each before the nodes below it;
    // released in the reverse order, so that no listing outlives its
    // parent's id.
    std::vector<double> parents{node};
    const auto isParent = [this](double id) { return m_children.count(id) != 0 || m_opened.count(id) != 0; };
    // The vector grows inside the loop, so it is walked by index: push_back may move its elements
    // and would invalidate iterators.
    for (size_t next = 0; next < parents.size(); ++next) {
        for (const auto *kept : {&m_children, &m_opened}) {
            const auto listed = kept->find(parents[next]);
            if (listed == kept->end())
                continue;
            for (const SNode &child : listed->second) {
                if (isParent(child.id))
                    parents.push_back(child.id);
            }
        }
    }
    for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent)
        Release(*parent);
}

void CCgnsNodeTree::ReleaseNode(double id) const
{
    // The records go together with the id. Were the library to give the same id out again, a
    // leftover shape or name would be taken for that of the new node.
    m_shapes.erase(id);
    m_names.erase(id);
    m_fileOf.erase(id);
    cgio_release_id(m_nHandle, id);
}

void CCgnsNodeTree::Release(double parent) const
{
    const auto opened = m_opened.find(parent);
    if (opened != m_opened.end()) {
        for (const SNode &node : opened->second)
            ReleaseNode(node.id);
        m_opened.erase(opened);
    }
    const auto known = m_children.find(parent);
    if (known == m_children.end())
        return;
    for (const SNode &node : known->second)
        ReleaseNode(node.id);
    m_children.erase(known);
    m_index.erase(parent);
    m_listingDamage.erase(parent);
    // Keys are ordered by parent, then label, and an empty label sorts first, so the sorted lists
    // of this parent form one run from here. They hold copies of the nodes released above, so
    // their ids are not released a second time.
    for (auto sorted = m_byName.lower_bound({parent, QByteArray()});
         sorted != m_byName.end() && sorted->first.first == parent;)
        sorted = m_byName.erase(sorted);
}

// The reference stays valid until the listing is released or the tree is closed; copy nodes that
// must outlast that. A refused child is missing from the list, and the parent's damage tells why.
const std::vector<CCgnsNodeTree::SNode> &CCgnsNodeTree::Children(double parent) const
{
    if (!IsOpen())
        return NoNodes();
    const auto known = m_children.find(parent);
    if (known != m_children.end()) {
        MetListing(parent);
        return known->second;
    }
    CReadProgress::Step();
    // The entry is made before the listing is tried, so a listing that fails stays as an empty one
    // and is not tried again at each call.
    std::vector<SNode> &nodes = m_children[parent];
    std::vector<double> ids;
    const CHdf5ChildListing::EListed walked = Walk(parent, ids);
    if (walked == CHdf5ChildListing::EListed::Cancelled) {
        Release(parent);
        CReadProgress::Step();
        return NoNodes();
    }
    if (walked == CHdf5ChildListing::EListed::Unwalked && !ListThroughLibrary(parent, ids))
        return nodes;
    s_nListed += qint64(ids.size());
    nodes.reserve(ids.size());
    // Children lie in the file of their parent. Below a followed link that is the file the link
    // reached, by its number in the link check; a parent without an entry lies in the opened file,
    // number 0.
    const auto within = m_fileOf.find(parent);
    const int file = within == m_fileOf.end() ? 0 : within->second;
    for (size_t listedChild = 0; listedChild < ids.size(); ++listedChild) {
        const double id = ids[listedChild];
        // A cancel leaves no half list behind.
        if ((listedChild & 255) == 255 && !CReadProgress::Continue() && CReadProgress::Stopping()) {
            // Release() frees the ids that made it into the listing. Those from this child on are
            // in no list yet and would stay open, so they are released here. The question is asked
            // at children 255, 511 and so on, so short listings do not ask it.
            for (size_t rest = listedChild; rest < ids.size(); ++rest)
                cgio_release_id(m_nHandle, ids[rest]);
            Release(parent);
            CReadProgress::Step();
        }
        CHdf5NodeCheck::SNodeText text;
        int reached = file;
        const QString refusal = ChildRefusal(id, text, file, reached);
        if (!refusal.isEmpty()) {
            DamagedListing(parent, DescribedChild(parent, text.name), refusal);
            cgio_release_id(m_nHandle, id);
            continue;
        }
        SNode node;
        Name(parent, id, text, node);
        // Just the nodes outside the opened file are entered; FileBytes() and the listing of their
        // children read a missing entry as file 0.
        if (reached != 0)
            m_fileOf[id] = reached;
        // Kept even when unnamed, so that its id is released.
        nodes.push_back(node);
    }
    return nodes;
}

bool CCgnsNodeTree::Name(double parent, double id, const CHdf5NodeCheck::SNodeText &text, SNode &node) const
{
    // Names as the nodes hold them: an HDF5 link may be named otherwise.
    // The HDF5 check read the attributes the library would, but for a
    // link, whose label the library takes from its target.
    char name[kTextBuffer] = {};
    char label[kTextBuffer] = {};
    node.id = id;
    // The check has already read these texts, so the library is not called. Marking the shape as
    // checked lets Walk() list this node's children directly and hands the known type to the later
    // data checks.
    if (text.read && text.type != "LK") {
        node.name = text.name.left(CGIO_MAX_NAME_LENGTH);
        node.label = Shared(text.label.left(CGIO_MAX_LABEL_LENGTH));
        m_names[id] = SNamed{node.name, node.label, parent};
        SShape &shape = m_shapes[id];
        shape.checkedType = Shared(text.type);
        shape.checked = true;
        return true;
    }
    // On failure the node keeps its id but gets no name entry, and its name and label stay empty.
    if (cgio_get_name(m_nHandle, node.id, name) != CG_OK || cgio_get_label(m_nHandle, node.id, label) != CG_OK)
        return false;
    node.name = Terminated(name, CGIO_MAX_NAME_LENGTH);
    node.label = Shared(Terminated(label, CGIO_MAX_LABEL_LENGTH));
    m_names[id] = SNamed{node.name, node.label, parent};
    // The node and link checks let the link through.
    if (text.read)
        m_shapes[id].checkedLink = true;
    return true;
}

void CCgnsNodeTree::Unlisted(double parent) const
{
    // The message is fetched before the count is asked for, since that is another library call and
    // may replace the error being explained.
    char message[CGIO_MAX_ERROR_LENGTH + 1] = {};
    cgio_error_message(message);
    int count = 0;
    if (cgio_number_children(m_nHandle, parent, &count) != CG_OK || count <= 0)
        return;
    QString reason;
    const qint64 bytes = FileBytes(parent);
    // At 32 bytes for each child's record, a file of 3200 bytes can hold 100 children; a count of
    // 101 is reported as impossible.
    if (bytes > 0 && count > bytes / 32)
        reason = QStringLiteral("it declares %1 children, more than its file of %2 bytes can hold")
                     .arg(count)
                     .arg(bytes);
    else
        reason = QStringLiteral("it declares %1 children, but its child table cannot be read (%2)")
                     .arg(count)
                     .arg(message[0] ? QString::fromLocal8Bit(message) : QStringLiteral("no CGNS error reported"));
    DamagedListing(parent, Described(parent), reason);
}

QString CCgnsNodeTree::ChildRefusal(double id, CHdf5NodeCheck::SNodeText &text, int within, int &reached) const
{
    if (m_bHdf5) {
        const QString refusal = CHdf5NodeCheck::NodeRefusal(id, &text);
        // The link is followed after its own node has passed the check, and `reached` keeps the
        // caller's value when the child is no link.
        return refusal.isEmpty() && text.type == "LK" ? m_links->Refusal(id, within, reached) : refusal;
    }
    // An ADF link is followed by the library on the node's first read:
    // its chain is followed here first.
    int length = 0;
    if (cgio_is_link(m_nHandle, id, &length) != CG_OK || length <= 0)
        return QString();
    // This has to come before the link check, which takes a link of such length for no link at all
    // and would let it pass without a reason.
    if (length >= kLinkBuffer)
        return QStringLiteral("its link of %1 bytes is longer than CGNS allows").arg(length);
    char name[kTextBuffer] = {};
    // The name is read for the damage text in case the link is refused; Name() reads it again for
    // the listing.
    if (cgio_get_name(m_nHandle, id, name) == CG_OK)
        text.name = Terminated(name, CGIO_MAX_NAME_LENGTH);
    return m_links->Refusal(id, within, reached);
}

qint64 CCgnsNodeTree::FileBytes(double id) const
{
    // A size of 0 or less means unknown to the callers, which then set no bound by it.
    const auto within = m_fileOf.find(id);
    return within == m_fileOf.end() ? m_nFileSize : m_links->FileSize(within->second);
}

CHdf5ChildListing::EListed CCgnsNodeTree::Walk(double parent, std::vector<double> &ids) const
{
    using EListed = CHdf5ChildListing::EListed;
    if (!m_bHdf5)
        return EListed::Unwalked;
    const auto shape = m_shapes.find(parent);
    // A link that passed its checks is listed by way of its target. Other nodes are walked if
    // their texts were checked, and the root because Open() checked it; a damaged root does not
    // get here, as its empty listing is already known. What remains, and all of ADF, is left to
    // the library.
    if (shape != m_shapes.end() && shape->second.checkedLink)
        return CHdf5ChildListing::ListLinked(parent, ids);
    if (parent != m_dRoot && (shape == m_shapes.end() || !shape->second.checked))
        return EListed::Unwalked;
    return CHdf5ChildListing::List(parent, ids) ? EListed::Listed : EListed::Cancelled;
}

bool CCgnsNodeTree::ListThroughLibrary(double parent, std::vector<double> &ids) const
{
    // Most nodes have few children: they are listed without a count first.
    ids.resize(kFirstListing);
    int listed = 0;
    if (cgio_children_ids(m_nHandle, parent, 1, kFirstListing, &listed, ids.data()) != CG_OK || listed < 0 ||
        listed > kFirstListing) {
        ids.clear();
        Unlisted(parent);
        return false;
    }
    ids.resize(static_cast<size_t>(listed));
    // A full first batch may be the whole list or its beginning, so the count is asked for in that
    // case alone.
    if (listed == kFirstListing && !ListRest(parent, ids)) {
        // The damage is recorded before the ids are released, so that the releases cannot replace
        // the library's error first.
        Unlisted(parent);
        for (const double id : ids)
            cgio_release_id(m_nHandle, id);
        ids.clear();
        return false;
    }
    return true;
}

bool CCgnsNodeTree::ListRest(double parent, std::vector<double> &ids) const
{
    const int listed = static_cast<int>(ids.size());
    int count = 0;
    // Each child takes a node record in the file.
    const qint64 bytes = FileBytes(parent);
    // The count is bounded by the file's size before memory is taken for it, since a damaged count
    // could ask for any amount. One below the ids already listed contradicts them and is refused
    // too.
    if (cgio_number_children(m_nHandle, parent, &count) != CG_OK || count < listed ||
        (bytes > 0 && count > bytes / 32))
        return false;
    if (count == listed)
        return true;
    ids.resize(static_cast<size_t>(count));
    int more = 0;
    // The library counts children from 1. With 10 of 14 listed, the call asks for 4 beginning at
    // the 11th and writes them behind the first 10.
    const bool read = cgio_children_ids(m_nHandle, parent, listed + 1, count - listed, &more, ids.data() + listed) ==
                          CG_OK &&
                      more >= 0 && more <= count - listed;
    // After a failure the list shrinks back to the ids that were really given, so the caller
    // releases no zero entries.
    ids.resize(static_cast<size_t>(listed + (read ? more : 0)));
    return read;
}

const CCgnsNodeTree::SChildIndex *CCgnsNodeTree::Index(double parent) const
{
    const std::vector<SNode> &children = Children(parent);
    // Short lists get no index and the callers scan them. The index has to answer as the scan
    // does: the first child of a name wins, and positions under a label keep the order of the
    // listing.
    if (children.size() <= static_cast<size_t>(kFirstListing))
        return nullptr;
    const auto known = m_index.find(parent);
    if (known != m_index.end())
        return &known->second;
    SChildIndex &index = m_index[parent];
    for (int c = 0; c < static_cast<int>(children.size()); ++c) {
        const SNode &child = children[static_cast<size_t>(c)];
        if (!index.byName.contains(child.name))
            index.byName.insert(child.name, c);
        index.byLabel[child.label].push_back(c);
    }
    return &index;
}

std::vector<CCgnsNodeTree::SNode> CCgnsNodeTree::Children(double parent, const char *label) const
{
    std::vector<SNode> found;
    const std::vector<SNode> &children = Children(parent);
    if (const SChildIndex *index = Index(parent)) {
        const auto listed = index->byLabel.constFind(QByteArray(label));
        if (listed != index->byLabel.constEnd()) {
            found.reserve(listed->size());
            for (const int c : *listed)
                found.push_back(children[static_cast<size_t>(c)]);
        }
        return found;
    }
    for (const SNode &node : children) {
        if (node.label == label)
            found.push_back(node);
    }
    return found;
}

const std::vector<CCgnsNodeTree::SNode> &CCgnsNodeTree::ChildrenByName(double parent, const char *label) const
{
    if (!IsOpen())
        return NoNodes();
    const std::pair<double, QByteArray> key{parent, QByteArray(label)};
    const auto known = m_byName.find(key);
    if (known != m_byName.end()) {
        // This way out does not pass Children(), so the damage of the listing has to be met here.
        MetListing(parent);
        return known->second;
    }
    std::vector<SNode> nodes = Children(parent, label);
    // The names are compared as bytes. The stable sort keeps children of equal name in the order
    // of the listing.
    std::stable_sort(nodes.begin(), nodes.end(), [](const SNode &a, const SNode &b) { return a.name < b.name; });
    return m_byName.emplace(key, std::move(nodes)).first->second;
}

qint64 CCgnsNodeTree::ListedCount()
{
    return s_nListed.load();
}

bool CCgnsNodeTree::Child(double parent, const char *name, SNode &node) const
{
    const std::vector<SNode> &children = Children(parent);
    if (const SChildIndex *index = Index(parent)) {
        const auto at = index->byName.constFind(QByteArray(name));
        // `node` is left as it was when no child has the name, here and in the scan below.
        if (at == index->byName.constEnd())
            return false;
        node = children[static_cast<size_t>(*at)];
        return true;
    }
    for (const SNode &child : children) {
        if (child.name == name) {
            node = child;
            return true;
        }
    }
    return false;
}

bool CCgnsNodeTree::ChildOfLabel(double parent, const char *label, int index, SNode &node) const
{
    const std::vector<SNode> &children = Children(parent);
    if (const SChildIndex *listing = Index(parent)) {
        const auto listed = listing->byLabel.constFind(QByteArray(label));
        // `index` counts from 1 among the children of that label: 2 gives the second one, at
        // position 1 of the list. Values below 1 find nothing, as in the scan, where `seen` is at
        // least 1 when compared.
        if (listed == listing->byLabel.constEnd() || index < 1 || static_cast<size_t>(index) > listed->size())
            return false;
        node = children[static_cast<size_t>((*listed)[static_cast<size_t>(index - 1)])];
        return true;
    }
    int seen = 0;
    for (const SNode &child : children) {
        if (child.label == label && ++seen == index) {
            node = child;
            return true;
        }
    }
    return false;
}

bool CCgnsNodeTree::MayHold(double id, qint64 count, qint64 width) const
{
    return HoldRefusal(id, count, width).isEmpty();
}

// Empty when `count` values of `width` bytes may be held. Otherwise the text starts with its own
// comma or colon, ready to be put behind the caller's words.
QString CCgnsNodeTree::HoldRefusal(double id, qint64 count, qint64 width, bool held) const
{
    if (count < 0 || width <= 0)
        return QStringLiteral(", which cannot be counted");
    const SShape &shape = Inspected(id);
    const qint64 bytes = FileBytes(id);
    // Data stored in one piece cannot be larger than its file. Dividing the size avoids an
    // overflow of count times width: a file of 8000 bytes allows 1000 values of 8 bytes. An
    // unknown size refuses nothing.
    if (!shape.chunked)
        return bytes <= 0 || count <= bytes / width ? QString() : QStringLiteral(", more than the file holds");
    // Chunks never written hold the fill value: what the process may use
    // bounds them. Data smaller than a read of the limits costs is not
    // bounded.
    if (held || count <= CMemoryBudget::kUnreadBytes / width)
        return QString();
    const CMemoryBudget budget;
    return budget.Fits(count, width) ? QString() : QStringLiteral(": %1").arg(budget.Refusal(count, width));
}

QString CCgnsNodeTree::StorageRefusal(double id) const
{
    if (!m_bHdf5 || !IsOpen())
        return QString();
    const SShape &shape = Inspected(id);
    if (shape.refusal.isEmpty())
        return QString();
    // The refusal is told to the caller and left for TakeLastRefusal(), but no damage or read
    // failure is stamped, as MayRead() does.
    t_lastRefusal = CHdf5StorageCheck::Said(Described(id), shape.refusal);
    return t_lastRefusal;
}

bool CCgnsNodeTree::MayRead(double id) const
{
    if (!m_bHdf5)
        return true;
    SShape &shape = Inspected(id);
    // The kept refusal is reported at each call, so that a read after a new mark finds it as well.
    if (!shape.refusal.isEmpty())
        return Refused(id, shape.refusal);
    // The chunks are checked when data is about to be read, not on inspection, unless the
    // inspection covered them. A pass is remembered; a refusal is not, so the next read checks
    // again.
    if (!shape.chunked || shape.chunksChecked)
        return true;
    const QString refusal = CHdf5NodeCheck::ChunkRefusal(id, shape.checked ? &shape.checkedType : nullptr);
    if (!refusal.isEmpty())
        return Refused(id, refusal);
    shape.chunksChecked = true;
    return true;
}

CCgnsNodeTree::SShape &CCgnsNodeTree::Inspected(double id) const
{
    SShape &shape = m_shapes[id];
    if (!m_bHdf5 || shape.inspected)
        return shape;
    // Set before the check, so that a refused node is not inspected a second time; its refusal
    // stays in the shape for later calls.
    shape.inspected = true;
    CHdf5NodeCheck::SData data;
    shape.refusal =
        CHdf5NodeCheck::DataRefusal(id, &data, kKeptDataBytes, shape.checked ? &shape.checkedType : nullptr);
    if (!shape.refusal.isEmpty())
        return shape;
    shape.chunked = data.chunked;
    shape.chunksChecked = data.chunksChecked;
    // What the shape already knows is kept. The inspection fills in type, dimensions and values
    // where they are missing, which spares later calls to the library.
    if (!shape.typed && !data.type.isEmpty()) {
        shape.type = Shared(data.type);
        shape.typed = true;
    }
    if (!shape.dimensioned && data.shaped) {
        shape.dims = data.dims;
        shape.dimensioned = true;
    }
    if (!shape.read && data.read) {
        shape.data = data.values;
        shape.read = true;
    }
    return shape;
}

QByteArray CCgnsNodeTree::DataType(double id) const
{
    if (!IsOpen())
        return QByteArray();
    SShape &shape = Inspected(id);
    // The type was cleared when it was found wrong, so the damage index tells this case from a
    // node whose type is just empty.
    if (shape.typeDamage >= 0) {
        Met(shape.typeDamage);
        return QByteArray();
    }
    if (!shape.typed) {
        char type[kTextBuffer] = {};
        // A failed call leaves the type unmarked, so the next call asks the library again, and no
        // damage is recorded.
        if (cgio_get_data_type(m_nHandle, id, type) != CG_OK)
            return QByteArray();
        shape.typed = true;
        shape.type = Terminated(type, kTextBuffer - 1);
    }
    if (!shape.type.isEmpty() && !IsCgnsDataType(shape.type)) {
        shape.typeDamage =
            Damaged(Described(id), QStringLiteral("its data type '%1' is not one of CGNS")
                                       .arg(VisibleControls(QString::fromLatin1(shape.type.left(CGIO_MAX_NAME_LENGTH)))));
        // Callers get an empty type rather than one they cannot size or convert, and the damage
        // carries the explanation.
        shape.type.clear();
    }
    return shape.type;
}
