#pragma once

#include "foundation/geometry/DMatrix4x4.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/geometry/STransformMatrix.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

class QDataStream;

// Typed, hierarchical key/value store. Keys are dotted paths whose leading
// parts name child packs ("Run.SolverPath", "BC.3.BCType"). Every setter
// takes the default the value is read with: a value equal to it is not
// stored, and setting an entry back to it removes the entry, so a pack holds
// only what differs from the defaults. Setters create the children they need
// and drop children they leave empty; getters never create anything.
//
// In text mode (TextModeFlag) every typed value is kept as text in the
// string table. Each pack reached along a key decides by its own flag.
//
// Invariants: each names list is as long as its values list; a name occurs
// once per table; every child's Parent is the pack that holds it.
class CDataPack
{
public:
    CDataPack();
    CDataPack(const CDataPack &source);
    CDataPack &operator=(const CDataPack &source);
    // Moving hands the subtree over without copying it; the children then
    // name the new pack as their Parent.
    CDataPack(CDataPack &&source) noexcept;
    CDataPack &operator=(CDataPack &&source) noexcept;
    virtual ~CDataPack();

    // Makes this pack equal to the source: tables, children (whose Parent
    // becomes this pack), both flags, and the source's Parent.
    CDataPack &CopyFrom(const CDataPack &source);
    virtual void Assign(const CDataPack &source);

    // Positional stream form of the tables and children. Load replaces the
    // tables and children only when the whole record reads soundly; on
    // damaged or truncated bytes it returns false and changes nothing. The
    // flags and Parent of this pack are kept.
    virtual QByteArray Save() const;
    virtual bool Load(const QByteArray &bytes, double version);
    // Writes this pack's own record, as CDataPack::Save gives it, into the
    // stream as one byte array (what out << CDataPack::Save() writes) with
    // no array per pack; the stream's device must be seekable.
    void WriteRecord(QDataStream &out) const;

    // True when every table and the child list are empty.
    virtual bool IsEmpty() const;
    virtual void SetParent(CDataPack *pack);
    virtual CDataPack *GetParent() const;

    // Names of the children of the pack at the path (empty path: this pack).
    virtual QStringList GetChildNames(const QString &path) const;
    // Those child names that read as 32-bit base-10 integers, in order.
    virtual QVector<qint64> GetChildIds(const QString &path) const;

    // Exchanges children a and b of the pack at the path (empty: this
    // pack); with keepNames the names stay and only the contents move.
    virtual void SwapChildren(const QString &path, qint64 a, qint64 b, bool keepNames);

    virtual QVector<qint64> FlattenIVector3D(const QVector<IVector3D> &list) const;
    // One triple per three numbers; a trailing incomplete triple is dropped.
    virtual QVector<IVector3D> ToIVector3D(const QVector<qint64> &list) const;
    virtual QVector<DVector3D> ToDVector3D(const QVector<double> &list) const;
    virtual QVector<double> FlattenDVector3D(const QVector<DVector3D> &list) const;

    // GetString of "group.name".
    virtual QString GetGroupString(const QString &group, const QString &name,
                                   const QString &defaultValue) const;
    // The same for the other kinds, each on the key "group.name".
    bool GetGroupBool(const QString &group, const QString &name, bool defaultValue) const;
    qint64 GetGroupInt(const QString &group, const QString &name, qint64 defaultValue) const;
    double GetGroupDouble(const QString &group, const QString &name, double defaultValue) const;
    void SetGroupDouble(const QString &group, const QString &name, double value, double defaultValue);
    void SetGroupInt64(const QString &group, const QString &name, qint64 value, qint64 defaultValue);
    void SetGroupBool(const QString &group, const QString &name, bool value, bool defaultValue);

    // A copy of the child at the path; an empty pack when there is none.
    virtual CDataPack GetChild(const QString &path) const;
    // Stores a copy of the pack as the child at the path, creating the
    // children on the way; an existing child keeps its name and place.
    virtual void SetChild(const QString &path, const CDataPack &pack);

    // The index in Children of the child of that name (no path), -1 when there is none.
    int IndexOfChild(const QString &name) const;
    // Appends an empty child (this pack's text mode) and returns its index.
    int AddChild(const QString &name);
    // AddChild for each name in one append, which leaves the child name index to be rebuilt when next
    // asked; returns the index of the first.
    int AddChildren(const QStringList &names);
    // Removes the child at the index when it is empty.
    void PruneChild(int index);
    QStringList GetDoubleNames(const QString &path) const;

    QString GetString(const QString &key, const QString &defaultValue) const;
    void SetString(const QString &key, const QString &value, const QString &defaultValue);
    double GetDouble(const QString &key, double defaultValue) const;
    void SetDouble(const QString &key, double value, double defaultValue);
    qint64 GetInt(const QString &key, qint64 defaultValue) const;
    void SetInt(const QString &key, qint64 value, qint64 defaultValue);
    bool GetBool(const QString &key, bool defaultValue) const;
    void SetBool(const QString &key, bool value, bool defaultValue);
    QPoint GetPoint(const QString &key, const QPoint &defaultValue) const;
    void SetPoint(const QString &key, const QPoint &value, const QPoint &defaultValue);
    QPointF GetPointF(const QString &key, const QPointF &defaultValue) const;
    void SetPointF(const QString &key, const QPointF &value, const QPointF &defaultValue);
    QColor GetColor(const QString &key, const QColor &defaultValue) const;
    void SetColor(const QString &key, const QColor &value, const QColor &defaultValue);
    QFont GetFont(const QString &key, const QFont &defaultValue) const;
    void SetFont(const QString &key, const QFont &value, const QFont &defaultValue);
    QVector<qint64> GetIntList(const QString &key, const QVector<qint64> &defaultValue) const;
    void SetIntList(const QString &key, const QVector<qint64> &value,
                    const QVector<qint64> &defaultValue);
    QStringList GetStringList(const QString &key, const QStringList &defaultValue) const;
    void SetStringList(const QString &key, const QStringList &value,
                       const QStringList &defaultValue);
    IVector3D GetIVector3D(const QString &key, const IVector3D &defaultValue) const;
    void SetIVector3D(const QString &key, const IVector3D &value, const IVector3D &defaultValue);
    DVector3D GetDVector3D(const QString &key, const DVector3D &defaultValue) const;
    void SetDVector3D(const QString &key, const DVector3D &value, const DVector3D &defaultValue);
    DMatrix4x4 GetMatrix(const QString &key, const DMatrix4x4 &defaultValue) const;
    void SetMatrix(const QString &key, const DMatrix4x4 &value, const DMatrix4x4 &defaultValue);

    // Path-wide operations. A path part that is exactly "*" stands for
    // every child (or, as the last part, every entry) at its level.
    // Removes the children the path names; values stay, nothing is pruned.
    void RemoveChild(const QString &path);
    // Brings the integers the path names into [min, max] (an empty range
    // gives max); 999999 marks an unset value and is left alone.
    void ClampInt(const QString &path, qint64 min, qint64 max, qint64 defaultValue);
    // The same per component; an unset component (999999) becomes the
    // default's.
    void ClampIVector3D(const QString &path, const IVector3D &min, const IVector3D &max,
                        const IVector3D &defaultValue);
    // Adds the offset to every numeric child name the path names.
    void OffsetChildIds(const QString &path, qint64 offset);
    // Renames children level by level; a name already taken stops it.
    void RenameChild(const QString &oldPath, const QString &newPath);

    bool TextModeFlag = false;
    CDataPack *Parent = nullptr;
    QStringList StringNames;
    QStringList StringValues;
    QStringList DoubleNames;
    QVector<double> DoubleValues;
    QStringList IntNames;
    QVector<qint64> IntValues;
    QStringList BoolNames;
    QVector<bool> BoolValues;
    QStringList PointNames;
    QVector<QPoint> PointValues;
    QStringList PointFNames;
    QVector<QPointF> PointFValues;
    QStringList ColorNames;
    QVector<QColor> ColorValues;
    QStringList FontNames;
    QVector<QFont> FontValues;
    QStringList IntListNames;
    QVector<QVector<qint64>> IntListValues;
    QStringList IVector3DNames;
    QVector<IVector3D> IVector3DValues;
    QStringList DVector3DNames;
    QVector<DVector3D> DVector3DValues;
    QStringList StringListNames;
    QVector<QStringList> StringListValues;
    QStringList MatrixNames;
    QVector<DMatrix4x4> MatrixValues;
    QStringList TransformNames;
    QVector<STransformMatrix> TransformValues;
    QStringList ChildNames;
    QVector<CDataPack> Children;
    // Whether the last set that reached this pack's own tables changed the
    // value read back.
    bool ChangedFlag = true;

private:
    // One name index per table and one for the child names, made when a
    // list first grows long; not copied.
    struct SNameIndexes;
    enum ENameList { kChildList = 13, kNameLists = 14 };

    template <typename T>
    T GetValue(const QString &key, const T &defaultValue) const;
    template <typename T>
    void SetValue(const QString &key, const T &value, const T &defaultValue);

    void WriteContents(QDataStream &out) const;
    void CopyTablesFrom(const CDataPack &source);
    // Takes the source's tables and children, which become this pack's.
    void TakeContentsFrom(CDataPack &source);
    void StoreChild(const QString &path, CDataPack &copy);
    // The child named by the whole path, or null.
    const CDataPack *FindChild(const QString &path) const;
    // The pack whose lists a path names: this pack for the empty path.
    const CDataPack *FindPackAt(const QString &path) const;
    void AdoptChildren();
    // Makes count empty children (this pack's text mode) at the end of Children.
    void MakeChildren(int count);

    // Walks a path for the path-wide operations; returns whether a value
    // was set below, so the children passed through can be pruned.
    template <typename LastLevel>
    bool WalkPath(const QString &path, bool pruneAfterSet, const LastLevel &lastLevel);

    int FindName(int list, const QStringList &names, const QString &name) const;
    void AppendName(int list, QStringList &names, const QString &name);
    void RemoveName(int list, QStringList &names, int index);

    mutable std::atomic<SNameIndexes *> m_pNameIndexes{nullptr};
};
