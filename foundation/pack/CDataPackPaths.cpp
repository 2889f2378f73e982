// The path-wide operations of the property pack: removal, clamps, id
// offsets, renames and swaps along paths with "*" levels.
#include "foundation/pack/CDataPack.h"

namespace {

// Constant-initialised: packs may be used by other static initialisers.
constexpr QLatin1String kWildcard("*", 1);
const qint64 kUnset = 999999;

// The head and rest of a path of the path-wide operations; the rest is
// empty at the last level.
void SplitPath(const QString &path, QString &head, QString &rest)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    head = dot < 0 ? path : path.left(dot);
    rest = dot < 0 ? QString() : path.mid(dot + 1);
}

// The names a last level visits: every name of the list for "*".
QStringList NamesToVisit(const QString &head, const QStringList &list)
{
    return head == kWildcard ? list : QStringList{head};
}

} // namespace

template <typename LastLevel>
bool CDataPack::WalkPath(const QString &path, bool pruneAfterSet, const LastLevel &lastLevel)
{
    QString head;
    QString rest;
    SplitPath(path, head, rest);
    if (rest.isEmpty())
        return lastLevel(*this, head);
    bool setBelow = false;
    if (head == kWildcard) {
        // Every child once, by position, also when names repeat.
        for (int i = 0; i < Children.size();) {
            const int before = Children.size();
            const bool set = Children[i].WalkPath(rest, pruneAfterSet, lastLevel);
            setBelow = setBelow || set;
            if (set && pruneAfterSet)
                PruneChild(i);
            if (Children.size() == before)
                ++i;
        }
        return setBelow;
    }
    const int i = IndexOfChild(head);
    if (i < 0)
        return false;
    setBelow = Children[i].WalkPath(rest, pruneAfterSet, lastLevel);
    if (setBelow && pruneAfterSet)
        PruneChild(i);
    return setBelow;
}

void CDataPack::RemoveChild(const QString &path)
{
    WalkPath(path, false, [](CDataPack &pack, const QString &head) {
        for (const QString &name : NamesToVisit(head, pack.ChildNames)) {
            const int i = pack.IndexOfChild(name);
            if (i >= 0) {
                pack.ChildNames.removeAt(i);
                pack.Children.removeAt(i);
            }
        }
        return false;
    });
}

void CDataPack::ClampInt(const QString &path, qint64 min, qint64 max, qint64 defaultValue)
{
    WalkPath(path, true, [=](CDataPack &pack, const QString &head) {
        bool set = false;
        for (const QString &name : NamesToVisit(head, pack.IntNames)) {
            const qint64 v = pack.GetInt(name, kUnset);
            if (v == kUnset || (min <= v && v <= max))
                continue;
            const qint64 clamped = v < min && min <= max ? min : max;
            pack.SetInt(name, clamped, defaultValue);
            set = true;
        }
        return set;
    });
}

void CDataPack::ClampIVector3D(const QString &path, const IVector3D &min, const IVector3D &max,
                               const IVector3D &defaultValue)
{
    const auto clampComponent = [](qint64 v, qint64 lo, qint64 hi, qint64 unsetValue) {
        if (v == kUnset)
            return unsetValue;
        const qint64 raised = v < lo ? lo : v;
        return raised >= hi ? hi : raised;
    };
    WalkPath(path, true, [&](CDataPack &pack, const QString &head) {
        bool set = false;
        for (const QString &name : NamesToVisit(head, pack.IVector3DNames)) {
            const IVector3D v = pack.GetIVector3D(name, IVector3D::Set(kUnset, kUnset, kUnset));
            const IVector3D clamped =
                IVector3D::Set(clampComponent(v.i, min.i, max.i, defaultValue.i),
                               clampComponent(v.j, min.j, max.j, defaultValue.j),
                               clampComponent(v.k, min.k, max.k, defaultValue.k));
            pack.SetIVector3D(name, clamped, defaultValue);
            set = true;
        }
        return set;
    });
}

void CDataPack::OffsetChildIds(const QString &path, qint64 offset)
{
    WalkPath(path, false, [offset](CDataPack &pack, const QString &head) {
        const auto renumber = [&](int i) {
            bool ok = false;
            const int id = pack.ChildNames.at(i).toInt(&ok, 10);
            if (ok)
                pack.ChildNames[i] = QString::number(qint64(id) + offset);
        };
        if (head == kWildcard) {
            // By position, so a new name that equals a name still to be
            // visited cannot make one child be renumbered twice.
            for (int i = 0; i < pack.ChildNames.size(); ++i)
                renumber(i);
        } else {
            const int i = pack.IndexOfChild(head);
            if (i >= 0)
                renumber(i);
        }
        return false;
    });
}

void CDataPack::RenameChild(const QString &oldPath, const QString &newPath)
{
    QString oldHead;
    QString oldRest;
    QString newHead;
    QString newRest;
    SplitPath(oldPath, oldHead, oldRest);
    SplitPath(newPath, newHead, newRest);
    const int i = IndexOfChild(oldHead);
    if (i < 0)
        return;
    if (oldPath.count(QLatin1Char('.')) != newPath.count(QLatin1Char('.')))
        return;
    if (oldHead != newHead) {
        if (IndexOfChild(newHead) >= 0)
            return;
        ChildNames[i] = newHead;
    }
    if (oldRest != newRest)
        Children[i].RenameChild(oldRest, newRest);
}

void CDataPack::SwapChildren(const QString &path, qint64 a, qint64 b, bool keepNames)
{
    if (!path.isEmpty()) {
        QString head;
        QString rest;
        SplitPath(path, head, rest);
        const int i = IndexOfChild(head);
        if (i >= 0)
            Children[i].SwapChildren(rest, a, b, keepNames);
        return;
    }
    const qint64 n = Children.size();
    if (a < 0 || a >= n || b < 0 || b >= n || a == b)
        return;
    const int ia = int(a);
    const int ib = int(b);
    const CDataPack first(Children.at(ia));
    Children[ia].CopyFrom(Children.at(ib));
    Children[ib].CopyFrom(first);
    Children[ia].Parent = this;
    Children[ib].Parent = this;
    if (!keepNames)
        ChildNames.swapItemsAt(ia, ib);
}
