/*
 * Keeps typed values and nested packs under dotted keys, and turns the whole tree into one
 * positional byte record and back. The typed getters and setters forward to GetValue and SetValue,
 * which peel one part off the key per level and, at the last level, let Table pick the pair of
 * name and value lists for the type. Each pair of lists runs in parallel, so an entry is added or
 * removed in both at the same index. Long name lists are searched through indexes made on first
 * need, which is why single names go in and out through AppendName and RemoveName. Loading fills a
 * separate pack first and takes over its contents once the whole record has been read.
 */
#include "foundation/pack/CDataPack.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "foundation/pack/CPackNameIndex.h"
#include "foundation/pack/CPackTextForm.h"
#include "foundation/pack/RefuseOnBadAlloc.h"

#include <QDataStream>

#include <type_traits>

namespace {

// Deeper records than this are refused as damaged rather than recursed into.
const int kMaxLoadDepth = 512;
// An empty base record and its byte-array length: the least a child takes.
const qint64 kMinChildBytes = 104;

// The table that each value type lives in while a pack is in typed mode.
template <typename T>
struct Table;

// Binds a value type to its two member lists through pointers to members, so that GetValue and
// SetValue can be written once for all types. The list number picks the slot in SNameIndexes and
// has no bearing on the order in the stream.
#define MORVA_PACK_TABLE(Type, ValuesType, Prefix, List)                                           \
    template <>                                                                                    \
    struct Table<Type> {                                                                           \
        using Values = ValuesType;                                                                 \
        static constexpr int list = List;                                                          \
        static constexpr QStringList CDataPack::*names = &CDataPack::Prefix##Names;                \
        static constexpr Values CDataPack::*values = &CDataPack::Prefix##Values;                   \
    };

// The numbers must stay distinct and below kChildList (13), or two lists would share one name
// index. TransformNames has no entry here, so GetValue and SetValue cannot reach that table; it is
// just copied, saved, loaded and counted by IsEmpty.
MORVA_PACK_TABLE(QString, QStringList, String, 0)
MORVA_PACK_TABLE(double, QVector<double>, Double, 1)
MORVA_PACK_TABLE(qint64, QVector<qint64>, Int, 2)
MORVA_PACK_TABLE(bool, QVector<bool>, Bool, 3)
MORVA_PACK_TABLE(QPoint, QVector<QPoint>, Point, 4)
MORVA_PACK_TABLE(QPointF, QVector<QPointF>, PointF, 5)
MORVA_PACK_TABLE(QColor, QVector<QColor>, Color, 6)
MORVA_PACK_TABLE(QFont, QVector<QFont>, Font, 7)
MORVA_PACK_TABLE(QVector<qint64>, QVector<QVector<qint64>>, IntList, 8)
MORVA_PACK_TABLE(QStringList, QVector<QStringList>, StringList, 9)
MORVA_PACK_TABLE(IVector3D, QVector<IVector3D>, IVector3D, 10)
MORVA_PACK_TABLE(DVector3D, QVector<DVector3D>, DVector3D, 11)
MORVA_PACK_TABLE(DMatrix4x4, QVector<DMatrix4x4>, Matrix, 12)

#undef MORVA_PACK_TABLE

// Splits a key at its first "." into the child it passes through and the
// rest. Returns false when the key names an entry of the pack itself: no
// ".", or the only "." is the last character (it stays in the name).
bool SplitKey(const QString &key, QString &head, QString &rest)
{
    // "BC.3.BCType" gives head "BC" and rest "3.BCType"; the caller hands the rest to the child,
    // which splits it again. "BC." has its first dot at the end and stays one name. When the
    // result is false, head and rest are left untouched.
    const int dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0 || dot == key.size() - 1)
        return false;
    head = key.left(dot);
    rest = key.mid(dot + 1);
    return true;
}

// Declared ahead because ReadChildren and ReadRecord call each other, once per level of nesting.
bool ReadRecord(const QByteArray &bytes, CDataPack &into, int depth);

// Names, a count equal to theirs, then each value as readOne reads it.
template <typename Container, typename ReadOne>
bool ReadTableWith(CCheckedStreamReader &in, QStringList &names, Container &values,
                   qint64 minBytesEach, const ReadOne &readOne)
{
    // The order of the tests matters: the names must be read before their number can be compared
    // with the count. Refusing a differing count is what keeps the two lists equally long, which
    // lookups by index depend on.
    qint64 count = 0;
    if (!in.ReadStringList(names) || !in.ReadCount(count, minBytesEach) || count != names.size())
        return false;
    values.clear();
    for (qint64 n = 0; n < count; ++n) {
        typename Container::value_type value;
        if (!readOne(value))
            return false;
        values.append(value);
    }
    return true;
}

// For values that the stream operator reads without further checks. The caller gives the smallest
// size of one element, such as 8 bytes for a double or 16 for a QPointF with its two doubles, so
// that a count too large for the bytes left fails before the loop starts.
template <typename T>
bool ReadTable(CCheckedStreamReader &in, QStringList &names, QVector<T> &values,
               qint64 minBytesEach)
{
    return ReadTableWith(in, names, values, minBytesEach, [&](T &v) { return in.Read(v); });
}

// Names, then exactly one value per name with no count of its own.
template <typename T>
bool ReadUncountedTable(CCheckedStreamReader &in, QStringList &names, QVector<T> &values)
{
    // The number of names stands in for the missing count. Nothing checks in advance that the
    // values fit, but ReadValues appends one at a time and stops at the first read that fails.
    return in.ReadStringList(names) && in.ReadValues(values, names.size());
}

bool ReadColorTable(CCheckedStreamReader &in, CDataPack &into)
{
    // A colour record: model byte and five 16-bit fields.
    return ReadTableWith(in, into.ColorNames, into.ColorValues, 11,
                         [&](QColor &color) { return in.ReadColor(color); });
}

bool ReadFontTable(CCheckedStreamReader &in, CDataPack &into)
{
    // A font record: two texts, fixed fields and a list of families.
    return ReadTableWith(in, into.FontNames, into.FontValues, 43,
                         [&](QFont &font) { return in.ReadFont(font); });
}

bool ReadIntListTable(CCheckedStreamReader &in, CDataPack &into)
{
    // An inner list may be empty, so its 4-byte count is the least it takes; ReadVector then
    // checks that inner count against 8 bytes per integer.
    return ReadTableWith(in, into.IntListNames, into.IntListValues, 4,
                         [&](QVector<qint64> &list) { return in.ReadVector(list, 8); });
}

bool ReadStringListTable(CCheckedStreamReader &in, CDataPack &into)
{
    return ReadTableWith(in, into.StringListNames, into.StringListValues, 4,
                         [&](QStringList &list) { return in.ReadStringList(list); });
}

bool ReadChildren(CCheckedStreamReader &in, CDataPack &into, int depth)
{
    // The 104 bytes are 25 list counts of 4 bytes each, two for each of the ten counted tables,
    // one for each of the four uncounted ones and one for the child names, plus the 4-byte length
    // in front of the record. Ten child names thus need at least 1040 bytes to follow. A table
    // added to the record changes this sum.
    if (!in.ReadStringList(into.ChildNames)
        || !in.CheckCount(into.ChildNames.size(), kMinChildBytes))
        return false;
    into.Children.clear();
    // Reserved up front so that children never move once loaded.
    into.Children.reserve(into.ChildNames.size());
    // The child is put in its final place before it is filled, because reading it stores its
    // address as the Parent of its own children. Filling a local pack and appending it afterwards
    // would need those pointers set again.
    for (int n = 0; n < into.ChildNames.size(); ++n) {
        // A view into the record's own bytes: nested records are read in
        // place, however deep, with no copy per level.
        QByteArray bytes;
        if (!in.ReadByteArrayView(bytes))
            return false;
        into.Children.append(CDataPack());
        CDataPack &child = into.Children.last();
        if (!ReadRecord(bytes, child, depth + 1))
            return false;
        child.Parent = &into;
    }
    return true;
}

// Reads one base record into a fresh pack; false when the bytes are
// damaged, truncated or inconsistent.
bool ReadRecord(const QByteArray &bytes, CDataPack &into, int depth)
{
    // The outermost record has depth 0, so 512 levels of children below it are accepted and the
    // next one is refused.
    if (depth > kMaxLoadDepth)
        return false;
    // The stream object must outlive the reader, which holds just a reference to it.
    CByteArrayReadStream stream(bytes);
    CCheckedStreamReader in(stream.Stream());
    // The chain follows the byte order that WriteContents produces and stops at the first failure,
    // leaving the pack partly filled; Load therefore never passes its own pack. The string table
    // is two plain string lists, so its lengths are compared here instead of in ReadTableWith.
    return in.ReadStringList(into.StringNames) && in.ReadStringList(into.StringValues)
           && into.StringValues.size() == into.StringNames.size()
           && ReadTable(in, into.DoubleNames, into.DoubleValues, 8)
           && ReadTable(in, into.IntNames, into.IntValues, 8)
           && ReadTable(in, into.BoolNames, into.BoolValues, 1)
           && ReadTable(in, into.PointNames, into.PointValues, 8)
           && ReadTable(in, into.PointFNames, into.PointFValues, 16)
           && ReadColorTable(in, into)
           && ReadFontTable(in, into)
           && ReadIntListTable(in, into) && ReadStringListTable(in, into)
           && ReadUncountedTable(in, into.IVector3DNames, into.IVector3DValues)
           && ReadUncountedTable(in, into.DVector3DNames, into.DVector3DValues)
           && ReadUncountedTable(in, into.MatrixNames, into.MatrixValues)
           && ReadUncountedTable(in, into.TransformNames, into.TransformValues)
           && ReadChildren(in, into, depth);
}

// Counterpart of ReadUncountedTable. The reader takes the number of values from the names, so a
// list of another length would shift everything that follows it in the record.
template <typename T>
void WriteUncounted(QDataStream &out, const QStringList &names, const QVector<T> &values)
{
    out << names;
    for (const T &value : values)
        out << value;
}

} // namespace

// One slot for each of the 13 list numbers in Table and one for the child names. A pack gets all
// the slots at once, the first time any of its lists is searched at kMinIndexed names or more.
struct CDataPack::SNameIndexes {
    CPackNameIndex lists[kNameLists];
};

CDataPack::CDataPack() = default;

CDataPack::CDataPack(const CDataPack &source)
{
    CopyFrom(source);
}

CDataPack &CDataPack::operator=(const CDataPack &source)
{
    return CopyFrom(source);
}

// Goes through the move assignment, so the children are adopted by the new address. Being noexcept
// lets containers that check for it move packs when they grow, instead of copying whole subtrees.
CDataPack::CDataPack(CDataPack &&source) noexcept
{
    *this = std::move(source);
}

CDataPack &CDataPack::operator=(CDataPack &&source) noexcept
{
    if (&source == this)
        return *this;
    // The flags and Parent are read before the contents are taken, since the source may be one of
    // this pack's own children and be destroyed by that step. Afterwards a surviving source has no
    // children but still has its tables.
    TextModeFlag = source.TextModeFlag;
    Parent = source.Parent;
    ChangedFlag = source.ChangedFlag;
    TakeContentsFrom(source);
    return *this;
}

CDataPack::~CDataPack()
{
    delete m_pNameIndexes.load();
}

int CDataPack::FindName(int list, const QStringList &names, const QString &name) const
{
    // Short lists are searched directly and never cause an index to be made. Either way the result
    // is the position in the names list, which is also the position of the value or child, or -1.
    if (names.size() < CPackNameIndex::kMinIndexed)
        return names.indexOf(name);
    // The acquire pairs with the release in the exchange below, so a thread that sees the pointer
    // also sees the finished object behind it.
    SNameIndexes *indexes = m_pNameIndexes.load(std::memory_order_acquire);
    if (!indexes) {
        // Lookups are const and may race to make the indexes: one wins.
        auto *made = new SNameIndexes;
        // When another thread was first, the failed exchange puts that thread's pointer into
        // indexes, so it is set on both branches and just the surplus object is deleted.
        if (m_pNameIndexes.compare_exchange_strong(indexes, made, std::memory_order_acq_rel))
            indexes = made;
        else
            delete made;
    }
    return indexes->lists[list].Find(names, name);
}

// Adding a name does not make the indexes; but once they exist, the change goes through the slot
// of this list, however short the list is, so that list and index change together.
void CDataPack::AppendName(int list, QStringList &names, const QString &name)
{
    if (SNameIndexes *indexes = m_pNameIndexes.load(std::memory_order_acquire))
        indexes->lists[list].Append(names, name);
    else
        names.append(name);
}

void CDataPack::RemoveName(int list, QStringList &names, int index)
{
    if (SNameIndexes *indexes = m_pNameIndexes.load(std::memory_order_acquire))
        indexes->lists[list].RemoveAt(names, index);
    else
        names.removeAt(index);
}

// The copy takes the source's Parent as well, even though that pack does not hold the copy. Code
// that stores a copy as a child must set Parent afterwards, as AdoptChildren and StoreChild do.
CDataPack &CDataPack::CopyFrom(const CDataPack &source)
{
    if (&source == this)
        return *this;
    // The source may lie inside this pack's subtree, or this pack inside
    // the source's: copy its children before anything here changes, and
    // replace this pack's children last.
    QVector<CDataPack> children;
    children.reserve(source.Children.size());
    for (const CDataPack &child : source.Children)
        children.append(child);
    const QStringList childNames = source.ChildNames;
    TextModeFlag = source.TextModeFlag;
    Parent = source.GetParent();
    CopyTablesFrom(source);
    ChangedFlag = source.ChangedFlag;
    ChildNames = childNames;
    Children = std::move(children);
    AdoptChildren();
    return *this;
}

void CDataPack::Assign(const CDataPack &source)
{
    CopyFrom(source);
}

// The Qt lists are implicitly shared, so each assignment shares the data until one side changes
// it, and this stays cheap for large tables. The name indexes are neither copied nor reset here. A
// new table must be added here too, or copies and loaded packs would lose it.
void CDataPack::CopyTablesFrom(const CDataPack &source)
{
    StringNames = source.StringNames;
    StringValues = source.StringValues;
    DoubleNames = source.DoubleNames;
    DoubleValues = source.DoubleValues;
    IntNames = source.IntNames;
    IntValues = source.IntValues;
    BoolNames = source.BoolNames;
    BoolValues = source.BoolValues;
    PointNames = source.PointNames;
    PointValues = source.PointValues;
    PointFNames = source.PointFNames;
    PointFValues = source.PointFValues;
    ColorNames = source.ColorNames;
    ColorValues = source.ColorValues;
    FontNames = source.FontNames;
    FontValues = source.FontValues;
    IntListNames = source.IntListNames;
    IntListValues = source.IntListValues;
    IVector3DNames = source.IVector3DNames;
    IVector3DValues = source.IVector3DValues;
    DVector3DNames = source.DVector3DNames;
    DVector3DValues = source.DVector3DValues;
    StringListNames = source.StringListNames;
    StringListValues = source.StringListValues;
    MatrixNames = source.MatrixNames;
    MatrixValues = source.MatrixValues;
    TransformNames = source.TransformNames;
    TransformValues = source.TransformValues;
}

// Leaves both flags and Parent alone; callers that want them changed set them on their own.
void CDataPack::TakeContentsFrom(CDataPack &source)
{
    CopyTablesFrom(source);
    // Emptied out of the source first: replacing this pack's children may
    // destroy the source when it is one of them.
    QStringList childNames = std::move(source.ChildNames);
    QVector<CDataPack> children = std::move(source.Children);
    source.ChildNames.clear();
    source.Children.clear();
    ChildNames = std::move(childNames);
    Children = std::move(children);
    AdoptChildren();
}

// One level is enough: the list is moved as a whole, so the children keep their addresses and the
// Parent pointers of the grandchildren still hold.
void CDataPack::AdoptChildren()
{
    for (CDataPack &child : Children)
        child.Parent = this;
}

QByteArray CDataPack::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteContents(out);
    return bytes;
}

// The scope of the inline array spans the contents, which puts them inside the byte array that
// ReadChildren takes back as a view. WriteContents is not virtual, so a child is written in the
// base form whatever Save does in a derived class.
void CDataPack::WriteRecord(QDataStream &out) const
{
    CInlineByteArray record(out);
    WriteContents(out);
}

// The record has no tags, so this order is the format and must match ReadRecord step for step.
// Streaming a QVector writes its count first, while the last four tables go through WriteUncounted
// and have none. All child names come before the first child record, because ReadChildren reads
// them in one go.
void CDataPack::WriteContents(QDataStream &out) const
{
    out << StringNames << StringValues;
    out << DoubleNames << DoubleValues;
    out << IntNames << IntValues;
    out << BoolNames << BoolValues;
    out << PointNames << PointValues;
    out << PointFNames << PointFValues;
    out << ColorNames << ColorValues;
    out << FontNames << FontValues;
    out << IntListNames << IntListValues;
    out << StringListNames << StringListValues;
    WriteUncounted(out, IVector3DNames, IVector3DValues);
    WriteUncounted(out, DVector3DNames, DVector3DValues);
    WriteUncounted(out, MatrixNames, MatrixValues);
    WriteUncounted(out, TransformNames, TransformValues);
    out << ChildNames;
    // Each child's record lies inside this one's bytes.
    for (const CDataPack &child : Children)
        child.WriteRecord(out);
}

bool CDataPack::Load(const QByteArray &bytes, double version)
{
    // The base record does not depend on the version; derived records do.
    Q_UNUSED(version);
    // Reading into a separate pack is what leaves this one unchanged when the record turns out to
    // be damaged halfway.
    CDataPack loaded;
    if (!RefuseOnBadAlloc([&] { return ReadRecord(bytes, loaded, 0); }))
        return false;
    // The record holds no flags, so the loaded children start with text mode off and the direct
    // ones take this pack's setting below.
    TakeContentsFrom(loaded);
    for (CDataPack &child : Children)
        child.TextModeFlag = TextModeFlag;
    return true;
}

// Looks at the names alone, which is enough because each value list is as long as its names.
// PruneChild relies on this to decide what may go: a child that still holds an empty child is not
// empty itself, and a table left out here could be dropped with its entries.
bool CDataPack::IsEmpty() const
{
    return StringNames.isEmpty() && DoubleNames.isEmpty() && IntNames.isEmpty()
           && BoolNames.isEmpty() && PointNames.isEmpty() && PointFNames.isEmpty()
           && ColorNames.isEmpty() && FontNames.isEmpty() && IntListNames.isEmpty()
           && IVector3DNames.isEmpty() && DVector3DNames.isEmpty() && StringListNames.isEmpty()
           && MatrixNames.isEmpty() && TransformNames.isEmpty() && ChildNames.isEmpty();
}

void CDataPack::SetParent(CDataPack *pack)
{
    Parent = pack;
}

CDataPack *CDataPack::GetParent() const
{
    return Parent;
}

int CDataPack::IndexOfChild(const QString &name) const
{
    return FindName(kChildList, ChildNames, name);
}

// For "BC.3" this finds "BC" here and then asks that child for "3". The pointer leads into
// Children and holds only until that list changes.
const CDataPack *CDataPack::FindChild(const QString &path) const
{
    QString head;
    QString rest;
    if (SplitKey(path, head, rest)) {
        const int i = IndexOfChild(head);
        return i < 0 ? nullptr : Children.at(i).FindChild(rest);
    }
    const int i = IndexOfChild(path);
    return i < 0 ? nullptr : &Children.at(i);
}

const CDataPack *CDataPack::FindPackAt(const QString &path) const
{
    return path.isEmpty() ? this : FindChild(path);
}

QStringList CDataPack::GetChildNames(const QString &path) const
{
    const CDataPack *pack = FindPackAt(path);
    return pack ? pack->ChildNames : QStringList();
}

// Children named "3", "abc" and "12" give 3 and 12. A number beyond the 32-bit range does not
// convert and is skipped like any other text.
QVector<qint64> CDataPack::GetChildIds(const QString &path) const
{
    QVector<qint64> ids;
    for (const QString &name : GetChildNames(path)) {
        bool ok = false;
        const int id = name.toInt(&ok, 10);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QStringList CDataPack::GetDoubleNames(const QString &path) const
{
    const CDataPack *pack = FindPackAt(path);
    return pack ? pack->DoubleNames : QStringList();
}

// Neither looks for an existing child of that name nor splits it at dots, so callers search with
// IndexOfChild first to keep names unique. Growing the list may move the other children, so
// references to them must be fetched again by index.
int CDataPack::AddChild(const QString &name)
{
    AppendName(kChildList, ChildNames, name);
    MakeChildren(1);
    return Children.size() - 1;
}

int CDataPack::AddChildren(const QStringList &names)
{
    const int first = Children.size();
    // The list grows apart from its index, which it thereby makes stale.
    ChildNames.append(names);
    MakeChildren(names.size());
    return first;
}

void CDataPack::MakeChildren(int count)
{
    // Made in place rather than moved in.
    const int first = Children.size();
    // Growing may relocate the children already there. Their constructors carry Parent over and
    // adopt their own children again, so just the new ones need setting up here.
    Children.resize(first + count);
    for (int n = first; n < Children.size(); ++n) {
        Children[n].Parent = this;
        Children[n].TextModeFlag = TextModeFlag;
    }
}

// An index out of range is ignored. Name and child are removed at the same position, which moves
// the later children down by one and makes indexes taken earlier wrong for them.
void CDataPack::PruneChild(int index)
{
    if (index < 0 || index >= Children.size() || !Children.at(index).IsEmpty())
        return;
    RemoveName(kChildList, ChildNames, index);
    Children.removeAt(index);
    // The last child gone, the lists give their room back.
    if (Children.isEmpty()) {
        Children = QVector<CDataPack>();
        ChildNames = QStringList();
    }
}

CDataPack CDataPack::GetChild(const QString &path) const
{
    const CDataPack *child = FindChild(path);
    return child ? *child : CDataPack();
}

void CDataPack::SetChild(const QString &path, const CDataPack &pack)
{
    // Copied first: the pack may be part of this tree.
    CDataPack copy(pack);
    // One copy serves the whole path: StoreChild passes it down by reference and the last level
    // takes its contents.
    StoreChild(path, copy);
}

// Missing levels are created even when the stored pack is empty, and nothing is pruned on the way
// back, unlike in SetValue.
void CDataPack::StoreChild(const QString &path, CDataPack &copy)
{
    QString head;
    QString rest;
    if (SplitKey(path, head, rest)) {
        int i = IndexOfChild(head);
        if (i < 0)
            i = AddChild(head);
        Children[i].StoreChild(rest, copy);
        return;
    }
    int i = IndexOfChild(path);
    if (i < 0)
        i = AddChild(path);
    CDataPack &child = Children[i];
    // Taking the contents leaves the flags alone, so they are set from the copy: the child gets
    // the text mode of the stored pack, not that of its new parent.
    child.TakeContentsFrom(copy);
    child.TextModeFlag = copy.TextModeFlag;
    child.ChangedFlag = copy.ChangedFlag;
    child.Parent = this;
}

QString CDataPack::GetGroupString(const QString &group, const QString &name,
                                  const QString &defaultValue) const
{
    // The two-argument form fills both places in one pass, so a "%2" inside the group is not
    // replaced by the name. The group may be a path itself: "BC.3" with "BCType" reads
    // "BC.3.BCType".
    return GetString(QStringLiteral("%1.%2").arg(group, name), defaultValue);
}

bool CDataPack::GetGroupBool(const QString &group, const QString &name, bool defaultValue) const
{
    return GetBool(QStringLiteral("%1.%2").arg(group, name), defaultValue);
}

qint64 CDataPack::GetGroupInt(const QString &group, const QString &name, qint64 defaultValue) const
{
    return GetInt(QStringLiteral("%1.%2").arg(group, name), defaultValue);
}

double CDataPack::GetGroupDouble(const QString &group, const QString &name, double defaultValue) const
{
    return GetDouble(QStringLiteral("%1.%2").arg(group, name), defaultValue);
}

void CDataPack::SetGroupDouble(const QString &group, const QString &name, double value, double defaultValue)
{
    SetDouble(QStringLiteral("%1.%2").arg(group, name), value, defaultValue);
}

void CDataPack::SetGroupInt64(const QString &group, const QString &name, qint64 value, qint64 defaultValue)
{
    SetInt(QStringLiteral("%1.%2").arg(group, name), value, defaultValue);
}

void CDataPack::SetGroupBool(const QString &group, const QString &name, bool value, bool defaultValue)
{
    SetBool(QStringLiteral("%1.%2").arg(group, name), value, defaultValue);
}

template <typename T>
T CDataPack::GetValue(const QString &key, const T &defaultValue) const
{
    // Strings are left out because the text branch itself reads through GetValue for QString,
    // which would otherwise call itself without end. The key is passed on whole, so once a pack in
    // text mode is met, the packs below it are searched in their string tables whatever their own
    // flag says.
    if constexpr (!std::is_same<T, QString>::value) {
        if (TextModeFlag)
            return CPackTextForm::Read(GetString(key, QString()), defaultValue);
    }
    QString head;
    QString rest;
    if (SplitKey(key, head, rest)) {
        const int i = IndexOfChild(head);
        return i < 0 ? defaultValue : Children.at(i).GetValue<T>(rest, defaultValue);
    }
    const int i = FindName(Table<T>::list, this->*Table<T>::names, key);
    const typename Table<T>::Values &values = this->*Table<T>::values;
    // The second test covers a value list shorter than its names, which the public lists make
    // possible; such an entry reads as the default.
    return i >= 0 && i < values.size() ? T(values.at(i)) : defaultValue;
}

template <typename T>
void CDataPack::SetValue(const QString &key, const T &value, const T &defaultValue)
{
    if constexpr (!std::is_same<T, QString>::value) {
        if (TextModeFlag) {
            // Both value and default become text first, so the string setter compares those texts
            // to decide whether the entry is stored or removed.
            SetString(key, CPackTextForm::ValueText(value, defaultValue),
                      CPackTextForm::DefaultText(defaultValue));
            return;
        }
    }
    QString head;
    QString rest;
    if (SplitKey(key, head, rest)) {
        int i = IndexOfChild(head);
        // A default into a child not there leaves nothing to store.
        if (i < 0 && value == defaultValue)
            return;
        if (i < 0)
            i = AddChild(head);
        // Pruning runs as the calls return, deepest level first. Setting "BC.3.BCType" from 5 back
        // to its default 0 removes the entry, then "3" from "BC", then "BC" from this pack,
        // provided nothing else is in them. The index stays right meanwhile, because the call
        // below changes the child's own lists and not this one.
        Children[i].SetValue<T>(rest, value, defaultValue);
        PruneChild(i);
        return;
    }
    QStringList &names = this->*Table<T>::names;
    typename Table<T>::Values &values = this->*Table<T>::values;
    const int i = FindName(Table<T>::list, names, key);
    // A missing entry counts as the default, so the flag tells whether the value as read changes:
    // 5 set to 7 gives true, 7 set to 7 gives false, and so does a default set where nothing is
    // stored. Packs passed on the way keep their flags.
    const T previous = i >= 0 ? T(values.at(i)) : defaultValue;
    ChangedFlag = !(previous == value);
    const bool isDefault = value == defaultValue;
    // The default given in this call decides what is dropped, so readers must pass the same one: 0
    // set with default 0 leaves no entry, and a later read with default 7 returns 7.
    if (i >= 0 && isDefault) {
        RemoveName(Table<T>::list, names, i);
        values.removeAt(i);
    } else if (i >= 0) {
        values[i] = value;
    } else if (!isDefault) {
        AppendName(Table<T>::list, names, key);
        values.append(value);
    }
}

// The type of the default picks the instance of GetValue, and with it the table; the other getters
// and setters below work the same way. A further value type needs a Table entry as well as such a
// pair.
QString CDataPack::GetString(const QString &key, const QString &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetString(const QString &key, const QString &value, const QString &defaultValue)
{
    SetValue(key, value, defaultValue);
}

double CDataPack::GetDouble(const QString &key, double defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetDouble(const QString &key, double value, double defaultValue)
{
    SetValue(key, value, defaultValue);
}

qint64 CDataPack::GetInt(const QString &key, qint64 defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetInt(const QString &key, qint64 value, qint64 defaultValue)
{
    SetValue(key, value, defaultValue);
}

bool CDataPack::GetBool(const QString &key, bool defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetBool(const QString &key, bool value, bool defaultValue)
{
    SetValue(key, value, defaultValue);
}

QPoint CDataPack::GetPoint(const QString &key, const QPoint &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetPoint(const QString &key, const QPoint &value, const QPoint &defaultValue)
{
    SetValue(key, value, defaultValue);
}

QPointF CDataPack::GetPointF(const QString &key, const QPointF &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetPointF(const QString &key, const QPointF &value, const QPointF &defaultValue)
{
    SetValue(key, value, defaultValue);
}

QColor CDataPack::GetColor(const QString &key, const QColor &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetColor(const QString &key, const QColor &value, const QColor &defaultValue)
{
    SetValue(key, value, defaultValue);
}

QFont CDataPack::GetFont(const QString &key, const QFont &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetFont(const QString &key, const QFont &value, const QFont &defaultValue)
{
    SetValue(key, value, defaultValue);
}

QVector<qint64> CDataPack::GetIntList(const QString &key,
                                      const QVector<qint64> &defaultValue) const
{
    return GetValue(key, defaultValue);
}

// A list is one value: it is compared with the default as a whole, so one differing element stores
// the complete list.
void CDataPack::SetIntList(const QString &key, const QVector<qint64> &value,
                           const QVector<qint64> &defaultValue)
{
    SetValue(key, value, defaultValue);
}

QStringList CDataPack::GetStringList(const QString &key, const QStringList &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetStringList(const QString &key, const QStringList &value,
                              const QStringList &defaultValue)
{
    SetValue(key, value, defaultValue);
}

IVector3D CDataPack::GetIVector3D(const QString &key, const IVector3D &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetIVector3D(const QString &key, const IVector3D &value,
                             const IVector3D &defaultValue)
{
    SetValue(key, value, defaultValue);
}

DVector3D CDataPack::GetDVector3D(const QString &key, const DVector3D &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetDVector3D(const QString &key, const DVector3D &value,
                             const DVector3D &defaultValue)
{
    SetValue(key, value, defaultValue);
}

DMatrix4x4 CDataPack::GetMatrix(const QString &key, const DMatrix4x4 &defaultValue) const
{
    return GetValue(key, defaultValue);
}

void CDataPack::SetMatrix(const QString &key, const DMatrix4x4 &value,
                          const DMatrix4x4 &defaultValue)
{
    SetValue(key, value, defaultValue);
}

// (1, 2, 3) and (4, 5, 6) become 1, 2, 3, 4, 5, 6, the order ToIVector3D expects. Neither this nor
// the other three conversions touches the pack.
QVector<qint64> CDataPack::FlattenIVector3D(const QVector<IVector3D> &list) const
{
    QVector<qint64> flat;
    flat.reserve(3 * list.size());
    for (const IVector3D &v : list)
        flat << v.i << v.j << v.k;
    return flat;
}

QVector<IVector3D> CDataPack::ToIVector3D(const QVector<qint64> &list) const
{
    QVector<IVector3D> triples;
    triples.reserve(list.size() / 3);
    // With seven numbers the loop runs at 0 and 3 and stops at 6, since 6 + 2 is not below 7, so
    // the seventh is dropped. Fewer than three numbers give an empty list.
    for (int n = 0; n + 2 < list.size(); n += 3)
        triples.append(IVector3D::Set(list[n], list[n + 1], list[n + 2]));
    return triples;
}

QVector<DVector3D> CDataPack::ToDVector3D(const QVector<double> &list) const
{
    QVector<DVector3D> triples;
    triples.reserve(list.size() / 3);
    // The bound tests the last index of the triple, so list[n + 2] always exists inside the loop.
    for (int n = 0; n + 2 < list.size(); n += 3)
        triples.append(DVector3D::Set(list[n], list[n + 1], list[n + 2]));
    return triples;
}

// Gives three numbers per vector in the order x, y, z, so ToDVector3D restores the same number of
// vectors.
QVector<double> CDataPack::FlattenDVector3D(const QVector<DVector3D> &list) const
{
    QVector<double> flat;
    flat.reserve(3 * list.size());
    for (const DVector3D &v : list)
        flat << v.x << v.y << v.z;
    return flat;
}
