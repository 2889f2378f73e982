#pragma once

#include "io/cgns/file/CHdf5ChildListing.h"
#include "io/cgns/file/CHdf5NodeCheck.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class CCgnsLinkCheck;
class CHdf5OpenCheck;

// The nodes of an open CGNS file as the library's node-level interface
// reads them, ADF and HDF5 files alike and whatever library version wrote
// them. Children are listed once per parent and kept, and so are the data
// type, dimensions and small data of a node once read (the file is only
// read); every node id the library handed out is released on Close. Used
// by CCgnsFile only, under its lock.
class CCgnsNodeTree
{
public:
    // Children the library is asked for before they are counted (ADF
    // files, HDF5 nodes that are not walked).
    static constexpr int kFirstListing = 32;

    struct SNode
    {
        double id = 0;
        QByteArray name;
        QByteArray label;
    };

    CCgnsNodeTree();
    ~CCgnsNodeTree();
    CCgnsNodeTree(const CCgnsNodeTree &) = delete;
    CCgnsNodeTree &operator=(const CCgnsNodeTree &) = delete;

    // Opens the file by a name the library may copy anywhere (a short one);
    // `checked`, the open check of an HDF5 file, is released once the
    // library has opened the file. An HDF5 file open elsewhere in the
    // process shares its handle (CCgnsReadHandles).
    bool Open(const QByteArray &name, CHdf5OpenCheck *checked = nullptr);
    bool Close();
    bool IsOpen() const { return m_nHandle >= 0; }
    int Handle() const { return m_nHandle; }
    double Root() const { return m_dRoot; }
    // Bytes of the file, which bound what its arrays and child tables can
    // hold (those of a node reached through a link, its own file's).
    void SetFileSize(qint64 bytes) { m_nFileSize = bytes; }
    // Why a node read so far was left out or refused, the library not
    // being able to read it safely ("a child of 'Base' is damaged: its name
    // takes 600 bytes, more than the 33 CGNS allows"): the first found in
    // the whole open, whatever read found it; empty when none was. For a
    // check of the file as a whole.
    QString Damage() const;
    // A point in the questions asked of the tree, from which Damage and
    // ReadFailure tell what those asked after it met.
    quint64 Mark() const;
    // The damage the questions asked since the mark met: a node they read,
    // or a listing of children they were given, that was found damaged then
    // or before (the first they met); empty when they met none. What the
    // reads of one zone meet is not what another zone holds.
    QString Damage(quint64 since) const;
    // Why the last read of a node's data since the mark failed ("the data
    // of 'CoordinateX' cannot be read: <the library's error>", "CoordinateX
    // of zone 'Box' in base 'Base' cannot be held: ..."); empty when none
    // did.
    QString ReadFailure(quint64 since) const;
    // The listed node as damage reasons name it, with its zone and base
    // ("CoordinateX of zone 'Box' in base 'Base'").
    QString Describe(double id) const { return Described(id); }

    // Children in the order the file keeps them; empty when the node has
    // none or they cannot be read.
    const std::vector<SNode> &Children(double parent) const;
    // Lets go of what is kept of the parent's children (their ids, shapes
    // and names), for a walk that is done with them; a later Children
    // lists them anew.
    void Forget(double parent);
    // The same for every node listed below the node, which stays listed
    // with its own shape: a read done with a zone lets go of its nodes.
    void ForgetBelow(double node);
    // The children of the label, in order.
    std::vector<SNode> Children(double parent, const char *label) const;
    // The same ordered by name, those of one name in file order (as the
    // library numbers zones); sorted once and kept with the children.
    const std::vector<SNode> &ChildrenByName(double parent, const char *label) const;
    bool Child(double parent, const char *name, SNode &node) const;
    // The child of the name and label as Child finds it, for a parent whose
    // children a listing of the file, unchanged since, found sound: the
    // listed one when they are listed, else the one child the library looks
    // up by name, checked as Children checks each (ChildRefusal) and kept
    // and released as the listed ones are. False when it is none, a link,
    // of another name or label, or refused, or the parent is reached
    // through a link: the caller then asks Child, which lists them.
    bool CheckedChild(double parent, const char *name, const char *label, SNode &node) const;
    // Children listed so far in the process (Children), each an id the
    // library opened.
    static qint64 ListedCount();
    // The index-th (1-based) child of the label.
    bool ChildOfLabel(double parent, const char *label, int index, SNode &node) const;

    // "I4", "R8", "C1" and so on; empty when unreadable.
    QByteArray DataType(double id) const;
    bool Dimensions(double id, std::vector<qint64> &dims) const;
    // Entries of the node's data; -1 when it has none or they overflow.
    qint64 Entries(double id) const;
    // Whether the node's data may be read as `count` values of `width`
    // bytes: data stored as it is within the file's bytes, data in chunks
    // (which may be left unwritten, holding the fill value) within the
    // memory limit.
    bool MayHold(double id, qint64 count, qint64 width) const;
    // Why it may not, as words that follow "declares N values": ", more
    // than the file holds" or ": they take 8.0 TB, more than ..."; empty
    // when it may. With `held` the caller already holds the values, so only
    // what the file cannot hold is asked.
    QString HoldRefusal(double id, qint64 count, qint64 width, bool held = false) const;
    // Why the node's data is kept in a form the program does not read (its
    // storage, rank or width; CHdf5NodeCheck::DataRefusal, asked once per
    // node), as the user reads it: "Pressure of zone 'Box' in base 'Base'
    // is stored in another file ..."; empty when it may be read, and for
    // ADF files. Its chunks are checked when they are read.
    QString StorageRefusal(double id) const;
    // Why Dimensions fails for the node, said of the node: its storage is
    // refused, or the library does not read its dimensions ("CoordinateX of
    // zone 'Box' in base 'Base' is damaged: its dimensions cannot be read
    // (ADF 64: ...)"), kept as damage too; empty when they read.
    QString DimensionsFault(double id) const;
    // Why a child of the parent that was listed but could not be named
    // cannot be read: an ADF node whose header does not read, named as its
    // parent's child table names it ("GridLocation of boundary condition
    // 'Wall' of zone 'Box' in base 'Base' is damaged: its node header
    // cannot be read (ADF 5: ...)"), kept as damage too; with `name`, only
    // a child of that name. Empty when there is none.
    QString HeaderDamage(double parent, const char *name = nullptr) const;
    // Why the last read of node data on this thread failed, or the last
    // StorageRefusal that refused, in the words the user reads ("Pressure
    // of zone 'Box' in base 'Base' is damaged: ..."), whatever tree it was
    // of; empty when none did since the last call. Taken: a second call
    // gives nothing.
    static QString TakeLastRefusal();
    // Character data as stored.
    QByteArray Characters(double id) const;
    // Character data up to its first NUL, trailing blanks cut.
    QByteArray Text(double id) const;
    // The same into `text` (empty for data that is no text); false when the
    // node's data cannot be read: its storage is refused, its chunks do not
    // hold their bytes or the library fails (the reason in ReadFailure()).
    bool ReadText(double id, QByteArray &text) const;
    // All integers (I4 or I8) of the node as 64-bit ones; false for other
    // types or more than `limit` entries.
    bool Integers(double id, std::vector<qint64> &values, qint64 limit = 1 << 20) const;
    // Entries first .. first + count - 1 (1-based, in storage order) of an
    // R4 or R8 array as 64-bit reals.
    bool ReadReals(double id, qint64 first, qint64 count, double *values) const;
    // The box start[d] .. end[d] (1-based, d < rank, the array's rank) of
    // an R4 or R8 array as 64-bit reals, the first index fastest.
    bool ReadRealBox(double id, int rank, const qint64 start[], const qint64 end[], double *values) const;
    // Entries first .. first + count - 1 of an I4 or I8 array as 64-bit
    // integers, unchanged.
    bool ReadIntegers(double id, qint64 first, qint64 count, qint64 *values) const;
    // The same into 32-bit integers, for the stored type I4 only: false
    // for I8 data, which a caller then reads with ReadIntegers.
    bool ReadNarrowIntegers(double id, qint64 first, qint64 count, qint32 *values) const;

private:
    // The parent's children listed by CHdf5ChildListing, which a cancel
    // interrupts: those of an HDF5 node the checks let through, and of
    // such a link node, the group its link leads to walked. Unwalked for
    // others, which the library lists.
    CHdf5ChildListing::EListed Walk(double parent, std::vector<double> &ids) const;
    // The ids of the parent's children as the library lists them; false,
    // none kept and the fault kept (Unlisted), when they cannot be counted
    // or listed.
    bool ListThroughLibrary(double parent, std::vector<double> &ids) const;
    // Appends the ids of the children after the first ids.size() ones;
    // false when they cannot be counted or listed, or are more than the
    // file can hold (the ids listed stay in `ids`).
    bool ListRest(double parent, std::vector<double> &ids) const;
    // Bytes of the file that the node's children and data lie in: that
    // its link reaches, or that it was reached in (m_fileOf), else the
    // tree's own.
    qint64 FileBytes(double id) const;
    // Forget, for a listing that stops half way; the children CheckedChild
    // opened of the parent go too.
    void Release(double parent) const;
    // Lets go of the node's id and of what is kept of it.
    void ReleaseNode(double id) const;
    // Keeps why the children of the parent, which declares some, could
    // not be listed.
    void Unlisted(double parent) const;
    // Why the library must not read the child just listed; empty when it
    // may. Its name, label and type as the check read them into `text`
    // (HDF5 files only).
    // The child lies in file `within` of the link check; the file its link
    // leads to into `reached`.
    QString ChildRefusal(double id, CHdf5NodeCheck::SNodeText &text, int within, int &reached) const;
    // Names the child of that id, which ChildRefusal let through, into
    // `node` as the file holds it (from `text` where the check read it) and
    // keeps its name and parent; false, `node` unnamed, when the library
    // cannot read its name or label.
    bool Name(double parent, double id, const CHdf5NodeCheck::SNodeText &text, SNode &node) const;
    // The one copy kept of a text that many nodes share (a label, a data
    // type), so that each node holds no copy of its own.
    QByteArray Shared(const QByteArray &text) const;
    // Keeps the damage found, met by the question that found it: what
    // `node` is, and why; its index among those kept. A refusal for memory
    // is kept as the read failure instead, -1.
    int Damaged(const QString &node, const QString &reason) const;
    // The same of a child of `parent` that was left out, or of the
    // parent's child table: met again by each question given the parent's
    // children.
    void DamagedListing(double parent, const QString &node, const QString &reason) const;
    // Counts the kept damage as met by the question asked now.
    void Met(int damage) const;
    // The same for the damage of the parent's listing: what was left out of
    // it is met again by each question given its children. Its first damage
    // stands for all: the others, met with it, would come after it.
    void MetListing(double parent) const;
    // Keeps why the read of the node's data failed (the library's error
    // when `why` is empty); false.
    bool ReadFailed(double id, const QString &why = QString()) const;
    // Keeps why the library must not read the node's data as its damage
    // (Damaged) and read failure; false.
    bool Refused(double id, const QString &refusal) const;
    // Whether the storage check refused the node's data (HDF5 files), the
    // refusal kept as Refused keeps it; for a read that is asked of it.
    bool StorageRefused(double id) const;
    // The node for a damage reason, with the boundary condition or section,
    // zone and base it lies in ("CoordinateX of zone 'Box' in base 'Base'",
    // "GridLocation of boundary condition 'Wall' of zone 'Box' in base
    // 'Base'", "section 'Cells' of zone 'Box' in base 'Base'", "zone 'Box'
    // in base 'Base'", "base 'Base'", "node 'CGNSLibraryVersion'").
    QString Described(double id) const;
    // The same for a child of `parent` that was not listed; `name` null
    // when it could not be read.
    QString DescribedChild(double parent, const QByteArray &name) const;
    // The name the parent's child table gives the child of that id, empty
    // when none does (ADF files only, whose ids are disk addresses).
    QByteArray TableName(double parent, double id) const;
    struct SNamed;
    QString Described(const SNamed &node) const;
    // Whether the library may read the values of the node's data, asked
    // before each read: the storage check let it through and, for chunked
    // data, each stored chunk holds its bytes (checked once, inflated
    // under that bound); else the reason is kept as its damage and read
    // failure.
    bool MayRead(double id) const;
    // Characters into `text` (empty for data that is no text); false, as
    // ReadText, when the node's data cannot be read.
    bool ReadCharacters(double id, QByteArray &text) const;
    // Reads the box of the node's values from its chunks as they are
    // checked (CHdf5NodeCheck::ChunkRead; the first read of the node looks
    // up every place of its chunk grid, and one of the `whole` data checks
    // every chunk), for HDF5 data stored in chunks. True with `read`
    // false when the library is to read them (other storage, a form the
    // library converts itself, ADF files); false when they must not be
    // read, the reason kept as for MayRead.
    bool ReadChunks(double id, const CHdf5NodeCheck::SValues &box, bool whole, bool &read) const;
    // Reads entries first .. first + count - 1 in their stored type.
    bool ReadStored(double id, qint64 first, qint64 count, qint64 total, void *values) const;

    // Whole arrays of at most this many bytes are kept once read.
    static constexpr qint64 kKeptDataBytes = 256;

    // The data type, dimensions and small data of a node, as far as they
    // were read.
    struct SShape
    {
        QByteArray type;
        bool typed = false;
        std::vector<qint64> dims;
        bool dimensioned = false;
        QByteArray data;
        bool read = false;
        // HDF5 files: the type of a listed node that the node check let
        // through and that is no link, and what the data check found.
        QByteArray checkedType;
        bool checked = false;
        // A link node that the node and link checks let through.
        bool checkedLink = false;
        bool inspected = false;
        QString refusal;
        // Data stored in chunks, whether they were all checked, and
        // whether every place of their grid was looked up.
        bool chunked = false;
        bool chunksChecked = false;
        bool chunksWalked = false;
        // The damage kept of a data type that is not one of CGNS, which
        // DataType then gives as none; -1 for none.
        int typeDamage = -1;
    };
    // The node's shape with what the HDF5 data check found of it (its
    // refusal, or its type, dimensions and small data), checked once.
    SShape &Inspected(double id) const;

    // Where the children of a parent of many lie by name (the first of
    // each) and by label (in order), so that finding one takes no scan.
    struct SChildIndex
    {
        QHash<QByteArray, int> byName;
        QHash<QByteArray, std::vector<int>> byLabel;
    };
    // The index of a parent of more than kFirstListing children; null for
    // fewer, which are scanned.
    const SChildIndex *Index(double parent) const;

    int m_nHandle = -1;
    bool m_bHdf5 = false;
    double m_dRoot = 0;
    QByteArray m_name;
    // The damage found, in the order found, each with the count of
    // questions (m_nAsked) when it was last met; a damage is met once
    // since the latest mark.
    struct SDamage
    {
        QString text;
        quint64 met = 0;
    };
    mutable std::vector<SDamage> m_damages;
    mutable QHash<QString, int> m_damageIndex;
    // The first damage of each parent's listing of children.
    mutable std::map<double, int> m_listingDamage;
    mutable quint64 m_nAsked = 0;
    mutable quint64 m_nMark = 0;
    mutable QString m_readFailure;
    mutable quint64 m_nFailed = 0;
    // What a damage reason names of a listed node: its name, label and
    // parent.
    struct SNamed
    {
        QByteArray name;
        QByteArray label;
        double parent = 0;
    };
    mutable std::map<double, SNamed> m_names;
    qint64 m_nFileSize = 0;
    mutable std::map<double, std::vector<SNode>> m_children;
    // The children CheckedChild opened one by one, by parent.
    mutable std::map<double, std::vector<SNode>> m_opened;
    mutable std::map<double, SShape> m_shapes;
    mutable std::map<double, SChildIndex> m_index;
    // ChildrenByName by parent and label.
    mutable std::map<std::pair<double, QByteArray>, std::vector<SNode>> m_byName;
    mutable QSet<QByteArray> m_shared;
    // Follows the file's links before the library does.
    std::unique_ptr<CCgnsLinkCheck> m_links;
    // The file (of m_links) that a listed node reached through a link lies
    // in; nodes of the file itself are not kept.
    mutable std::map<double, int> m_fileOf;
};
