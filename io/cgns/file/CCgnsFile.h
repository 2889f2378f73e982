#pragma once

#include "io/cgns/file/CCgnsNodeTree.h"
#include "io/cgns/file/CCgnsOpenScope.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <map>
#include <memory>
#include <vector>

// The only caller of the CGNS library. An object holds the process-wide
// CGNS lock (CGNSAccessMutex) from its construction to its destruction and
// closes the file it opened, if still open, when it goes. Files are read
// through the library's node-level interface, which reads ADF and HDF5
// files of every library version, and opened by a short name through a
// descriptor of their folder, so no path reaches a fixed-size buffer of the
// library and links resolve against the file's own folder. Regular files
// only are opened, without waiting; each node is checked before the
// library reads it (CCgnsNodeTree). Sizes
// and indices are handed out as 64-bit integers whatever the library's
// build.
class CCgnsFile
{
public:
    enum ZoneKind_e
    {
        ZoneKindOther = 0,
        ZoneKindStructured = 1,
        ZoneKindUnstructured = 2,
    };

    struct SZoneSize
    {
        QString name;
        int indexDimension = 0;
        // Vertex sizes, cell sizes and boundary vertex sizes, indexDimension
        // values each, in that order.
        std::vector<qint64> sizes;
    };

    // The array a structured read covers: the core node or cell counts per
    // index direction and the rind planes stored below and above the core
    // (low and high per direction, as the file declares them).
    struct SBlockExtent
    {
        int indexDimension = 0;
        qint64 core[3] = {1, 1, 1};
        int rind[6] = {0, 0, 0, 0, 0, 0};

        // Entries stored along direction d, rinds included.
        qint64 Stored(int d) const { return core[d] + rind[2 * d] + rind[2 * d + 1]; }
        // Entries of the whole stored array; -1 when it has none or the
        // count would not fit in 64 bits.
        qint64 StoredCount() const;
    };

    struct SZoneRef
    {
        int base = 0;
        int zone = 0;
    };

    // A boundary condition of a zone.
    struct SBoundaryCondition
    {
        QString name;
        // PointSetType_t and GridLocation_t codes (kPointRange and so on).
        int pointSetType = 0;
        qint64 pointCount = 0;
        int location = 0;
        // BCType_t code.
        int type = 0;
    };

    // One step of a path below a base: a node label ("Zone_t",
    // "ReferenceState_t") and its 1-based index among the children of
    // that label.
    struct SNodeStep
    {
        const char *label = nullptr;
        int index = 1;
    };

    // A data array of the node the last GoTo reached.
    struct SArrayInfo
    {
        QString name;
        // DataType_t code.
        int dataType = 0;
        // Entries per dimension.
        std::vector<qint64> dims;
        // Entries of the whole array; -1 when there are none or the count
        // does not fit in 64 bits.
        qint64 Count() const;
    };

    // DataType_t, AngleUnits_t and TemperatureUnits_t codes.
    static constexpr int kRealDouble = 4;
    static constexpr int kAngleRadian = 3;
    static constexpr int kTemperatureCelsius = 3;
    static constexpr int kTemperatureRankine = 4;
    static constexpr int kTemperatureFahrenheit = 5;

    // GridLocation_t and PointSetType_t codes of the CGNS standard.
    static constexpr int kLocationVertex = 2;
    static constexpr int kLocationCellCenter = 3;
    static constexpr int kLocationFaceCenter = 4;
    static constexpr int kLocationIFaceCenter = 5;
    static constexpr int kLocationKFaceCenter = 7;
    static constexpr int kPointList = 2;
    static constexpr int kPointRange = 4;

    // Bytes of an array from which on it is read straight from the file
    // when the file keeps it as a plain run.
    static constexpr qint64 kStoredRunBytes = qint64(1) << 20;

    // An element section of an unstructured zone.
    struct SSection
    {
        QString name;
        // CGNS ElementType_t code.
        int elementType = 0;
        // 1-based element numbers of its first and last element.
        qint64 first = 0;
        qint64 last = 0;
    };

    CCgnsFile();
    ~CCgnsFile();
    CCgnsFile(const CCgnsFile &) = delete;
    // The path the open file was opened by.
    const QString &FilePath() const { return m_path; }
    CCgnsFile &operator=(const CCgnsFile &) = delete;

    // Opens the file for reading; the path is used unchanged. A refused
    // file leaves the reason in LastError(): not a CGNS file, shorter than
    // its header says, or of a library version that is not read.
    bool Open(const QString &path);
    // Why the open file cannot be read as a grid, empty when it can: it
    // has no base, or no base has a zone.
    QString ZoneRefusal() const;
    // Why a node read so far was left out as the library cannot read it
    // safely, the first in the whole open, whatever read found it (an open
    // may be shared, CCgnsOpenScope); empty when none was. For a check of
    // the file as a whole.
    QString Damage() const { return m_tree ? m_tree->Damage() : QString(); }
    // A point in the reads of the open file, from which Damage(since) and
    // ReadFailure(since) tell what the reads after it met: a refusal is
    // that of what it refuses, not of what another zone of the file holds
    // (CCgnsNodeTree::Mark).
    quint64 Mark() const { return m_tree ? m_tree->Mark() : 0; }
    // The damage of a node the reads since the mark met, the first they
    // met; empty when they met none.
    QString Damage(quint64 since) const { return m_tree ? m_tree->Damage(since) : QString(); }
    // Why the last read of a node's data since the mark failed; empty when
    // none did.
    QString ReadFailure(quint64 since) const { return m_tree ? m_tree->ReadFailure(since) : QString(); }
    // Closes the open file; false when the library reports a failure.
    bool Close();
    bool IsOpen() const { return m_tree && m_tree->IsOpen(); }

    bool Version(float &version) const;
    bool BaseCount(int &count) const;
    bool BaseDimensions(int base, int &cellDimension, int &physicalDimension) const;
    bool BaseName(int base, QString &name) const;
    bool ZoneCount(int base, int &count) const;
    // Every zone of every base in base order, then zone order; false when
    // a count failed (its base, or every base, is missing from the list).
    bool ListZones(std::vector<SZoneRef> &zones) const;
    bool ZoneKind(int base, int zone, ZoneKind_e &kind) const;
    // Why the zone is of ZoneKindOther, for a user: "the ZoneType of zone
    // 'Box' in base 'Base' holds 'Unstructurd', which is neither Structured
    // nor Unstructured" (or "zone ... has no ZoneType"); empty when it is
    // structured or unstructured.
    QString ZoneKindFault(int base, int zone) const;
    // The kind of the first zone, in ListZones order, that is structured or
    // unstructured; ZoneKindOther when there is none (failed queries skip).
    ZoneKind_e FirstZoneKind() const;
    bool ZoneSize(int base, int zone, SZoneSize &size) const;
    // The zone's name, which reads where its sizes may not.
    bool ZoneName(int base, int zone, QString &name) const;
    // The zone as refusals name it: "zone 'Box' in base 'Base'", its
    // numbers where a name does not read ("zone 2 of base 1").
    QString ZonePlace(int base, int zone) const;
    // Lets go of the nodes read below the zone (CCgnsNodeTree::ForgetBelow),
    // for a read of one block that is done with it: the open file an open
    // scope keeps holds its zones' list, not what was read of each. A later
    // read of the zone lists and checks them anew.
    void ForgetZone(int base, int zone) const;

    bool CoordinateCount(int base, int zone, int &count) const;
    // Reads vertices 1 .. count of the named coordinate array ("CoordinateX"
    // and so on) as 64-bit reals, whatever their stored precision; those of
    // an unstructured zone follow the rind planes its GridCoordinates
    // stores below them, as the CGNS library counts them. False when the
    // array does not store them and those planes.
    bool ReadCoordinate(int base, int zone, const char *name, qint64 count, double *values) const;
    // A plain run (see CgnsStoredRuns.h) of a large array, which a read
    // may take as read already: `read` is the byte offset of the run that
    // was read into the caller's array before (-1 for none) and `inZone`
    // what that read found of its node numbers. The read sets `found` to
    // the offset of the array's run, -1 when it has none.
    struct SStoredRun
    {
        qint64 read = -1;
        bool inZone = false;
        qint64 found = -1;
    };

    // Whether the named coordinate array that ReadCoordinate reads stores
    // at least `count` entries besides its rind planes, as its stored
    // dimensions say and the file's size can hold, so that a count the
    // zone declares is checked before anything is allocated for it; true
    // for a count of 0.
    bool StoresCoordinate(int base, int zone, const char *name, qint64 count) const;
    // Why the named coordinate array of the zone cannot be read, though
    // its node reads: it holds a scalar or other than reals (R4 or R8), has
    // more dimensions than the zone's vertex index, declares more values
    // than the file holds ("CoordinateX of zone 'Box' in base 'Base' has
    // rank 12, ..."), or, in an unstructured zone, stores fewer than its
    // vertices and the rind planes of its GridCoordinates, or those planes
    // do not read; empty otherwise.
    QString CoordinateFault(int base, int zone, const char *name) const;
    // ReadCoordinate of "CoordinateX", "CoordinateY" and "CoordinateZ" into
    // the three targets (a null one is skipped). Large arrays the file
    // keeps as plain runs of 64-bit reals are read straight into the
    // targets on several threads, or taken as read where `runs` says so.
    bool ReadCoordinates(int base, int zone, qint64 count, double *const values[3],
                         SStoredRun *runs = nullptr) const;
    // Rind planes of the zone's first GridCoordinates node; all 0 when it
    // declares none.
    bool CoordinateRind(int base, int zone, int rind[6]) const;
    // Reads the whole stored array of a structured zone's coordinate
    // (extent.StoredCount() 64-bit reals, i fastest), rinds included.
    bool ReadBlockCoordinate(int base, int zone, const char *name, const SBlockExtent &extent, double *values) const;

    // Flow solutions (FlowSolution_t nodes) of a zone, numbered from 1.
    bool SolutionCount(int base, int zone, int &count) const;
    // The solution's name and where its fields lie: 1 vertices, 2 cell
    // centres, 0 any other location (its GridLocation_t code in
    // *gridLocation when asked).
    bool SolutionInfo(int base, int zone, int solution, QString &name, int &location,
                      int *gridLocation = nullptr) const;
    // Rind planes of the solution; all 0 when it declares none.
    bool SolutionRind(int base, int zone, int solution, int rind[6]) const;
    // What a listing of a solution's children found of the node its field
    // reads find by label: whether it has a Rind, and the name of its first.
    struct SSolutionNodes
    {
        bool listed = false;
        bool rind = false;
        QByteArray rindName;
    };
    // Those of the solution, from its children as listed; `listed` false
    // when they cannot be listed.
    void ListedSolutionNodes(int base, int zone, int solution, SSolutionNodes &nodes) const;
    // For a solution whose children a whole listing of the file, unchanged
    // since, checked and found sound, those nodes found then: the reads of
    // its fields (FieldShape, SolutionRind, ReadFieldEntries) then open
    // and check the one child they ask for by name instead of listing the
    // others (CCgnsNodeTree::CheckedChild), until the file is closed.
    void VouchSolution(int base, int zone, int solution, const SSolutionNodes &nodes) const;
    bool FieldCount(int base, int zone, int solution, int &count) const;
    bool FieldName(int base, int zone, int solution, int field, QString &name) const;
    // Why the field's array is not read: its data is kept in a form the
    // program does not read (CCgnsNodeTree::StorageRefusal), said of the
    // field, its zone and base; empty when it may be read.
    QString FieldRefusal(int base, int zone, int solution, int field) const;
    // The named field's data type ("R8", "I4"...), stored dimensions and
    // the words that name it ("Pressure of zone 'Box' in base 'Base'");
    // false when it is no field of the solution or its dimensions do not
    // read.
    bool FieldShape(int base, int zone, int solution, const char *name, QByteArray &type, std::vector<qint64> &dims,
                    QString &what) const;
    // Reads entries 1 .. count of a field of an unstructured zone's
    // solution as 64-bit reals, whatever their stored precision.
    bool ReadField(int base, int zone, int solution, const char *name, qint64 count, double *values) const;
    // Reads entries first .. first + count - 1 of a field of an unstructured
    // zone's solution as 64-bit reals, from reals or integers (I4, I8) as
    // the library converts them.
    bool ReadFieldEntries(int base, int zone, int solution, const char *name, qint64 first, qint64 count,
                          double *values) const;
    // Reads the whole stored array of a structured zone's field, as
    // ReadBlockCoordinate.
    bool ReadBlockField(int base, int zone, int solution, const char *name, const SBlockExtent &extent,
                        double *values) const;

    // The conditions of the zone's ZoneBC, 0 without one; false, the reason
    // in LastError(), when a child of its ZoneBC has an ADF header that does
    // not read (a condition that would be left out).
    bool BoundaryConditionCount(int base, int zone, int &count) const;
    // The condition's name, type, point set and location; false, the
    // reason in LastError(), when they cannot be read: a child whose ADF
    // header does not read, no point set, a point set whose dimensions do
    // not read (its storage named), or a GridLocation that names no grid
    // location (Location, strict). No other condition may then take its
    // faces.
    bool BoundaryCondition(int base, int zone, int condition, SBoundaryCondition &info) const;
    // The condition's points, pointCount times the zone's index dimension
    // values (for a PointRange its first and last index); false, the
    // reason in LastError() in words that follow "holds an unreadable
    // PointList of N points: ", when they cannot be read or held.
    bool ReadBoundaryConditionPoints(int base, int zone, int condition, std::vector<qint64> &points) const;

    // Node-level reading: GoTo sets the library's position at a node below
    // the base; the array, unit and family-name queries then read there.
    bool GoTo(int base, const std::vector<SNodeStep> &path) const;
    bool ArrayCount(int &count) const;
    bool ArrayInfo(int array, SArrayInfo &info) const;
    // Reads the whole array as 64-bit reals; false, with `values` empty,
    // when the file is too small to hold that many entries of the array's
    // type or they cannot be allocated.
    bool ReadArray(int array, std::vector<double> &values) const;
    // The same into an array of at most 2^31 - 1 values.
    bool ReadArray(int array, QVector<double> &values) const;
    // AngleUnits_t and TemperatureUnits_t of the node's DimensionalUnits.
    bool Units(int &angle, int &temperature) const;
    bool FamilyName(QString &name) const;

    bool FamilyCount(int base, int &count) const;
    // The family's name and the number of its family boundary conditions.
    bool Family(int base, int family, QString &name, int &conditions) const;
    // The BCType_t of the family's boundary condition.
    bool FamilyConditionType(int base, int family, int condition, int &type) const;
    // The library's names of BCType_t and PointSetType_t codes.
    static QString BCTypeName(int type);
    static QString PointSetTypeName(int type);
    // The library's name of a GridLocation_t code; the number for unknown
    // codes.
    static QString GridLocationName(int code);
    // The library's name of an ElementType_t code; the number for unknown
    // codes.
    static QString ElementTypeName(int type);
    // What data of the node-level type holds, as refusals name it:
    // "integers (I4)", "reals (R8)", "text (C1)", "no data" (MT or none),
    // "values of type X4".
    static QString HeldKind(const QByteArray &type);
    // Dimensions as a refusal names them: "4 x 0".
    static QString DimensionsText(const std::vector<qint64> &dims);

    bool SectionCount(int base, int zone, int &count) const;
    bool Section(int base, int zone, int section, SSection &info) const;
    // Entries of the section's connectivity (for MIXED sections each
    // element's type code followed by its node numbers); false, the reason
    // in LastError(), when it has none or declares more than the file
    // holds, so that nothing is sized by such a count.
    bool ElementDataSize(int base, int zone, int section, qint64 &size) const;
    // Why the section's data cannot hold the elements its range numbers
    // (its arrays do not match the range and element type, or declare
    // more entries than the file holds), naming the section; empty when
    // they can. Arrays sized by the range are sized after this check.
    QString SectionDataFault(int base, int zone, int section) const;
    // Reads the connectivity into `values`, which holds `size` entries, the
    // ElementDataSize of the section; false, with nothing read, for a
    // section whose stored arrays do not match its range and size.
    bool ReadElements(int base, int zone, int section, qint64 *values, qint64 size) const;
    // Reads the connectivity of a section of one element type with a fixed
    // node count as ReadElements, each node number n stored as the 0-based
    // index n - 1; inZone tells whether every number lay in 1 .. vertices.
    // A large section kept as a plain run of 32-bit numbers is read
    // straight from the file on several threads, or taken as read where
    // `run` says so.
    bool ReadNodeIndexes(int base, int zone, int section, qint64 *values, qint64 size, qint64 vertices,
                         bool &inZone, SStoredRun *run = nullptr) const;
    // Reads the connectivity of elements first .. last (1-based element
    // numbers within the section's range) of a section of one element type
    // with a fixed node count; `values` holds `size` entries, the element
    // count times that node count.
    bool ReadElementRange(int base, int zone, int section, qint64 first, qint64 last, qint64 *values,
                          qint64 size) const;
    // Nodes of one element of the type; false for types without a fixed
    // node count (MIXED, NGON_n, NFACE_n) and unknown codes.
    static bool NodesPerElement(int elementType, int &count);

    // The reason of the last refusal or failed read.
    static QString LastError();
    // The same for a failed read of the solution's named field; when the
    // library gave no reason, that the field's node (its path and file
    // named) does not read, and that the file may have changed since it
    // was read.
    QString FieldFailure(int base, int zone, int solution, const char *name) const;
    // Why the last read of a node's data on this thread failed, or a field
    // was refused (FieldRefusal), as the user reads it; empty when none
    // did since the last call (CCgnsNodeTree::TakeLastRefusal).
    static QString TakeReadRefusal() { return CCgnsNodeTree::TakeLastRefusal(); }
    // Files of library versions below this one are read.
    static constexpr float kNewestVersion = 5.0f;
    // Whether the file opens as a CGNS file (takes the lock).
    static bool IsCgnsFile(const QString &path);
    // Files opened so far in the process.
    static qint64 OpenCount();
    // Children of nodes listed so far in the process, each an id the
    // library opened (CCgnsNodeTree::ListedCount).
    static qint64 ListedChildCount() { return CCgnsNodeTree::ListedCount(); }

private:
    template <typename TValues>
    bool ReadArrayInto(int array, TValues &values, qint64 most) const;
    using SNode = CCgnsNodeTree::SNode;
    bool Fail(const QString &reason) const;
    bool BaseNode(int base, SNode &node) const;
    bool ZoneNode(int base, int zone, SNode &node) const;
    // 1 for unstructured zones, the rank of the sizes for structured ones.
    bool IndexDimension(int base, int zone, int &dimension) const;
    bool CoordinatesNode(int base, int zone, SNode &node) const;
    // The rind planes below and above an unstructured zone's vertices in
    // its coordinate arrays; 0 for other zones; false when its Rind does
    // not read.
    bool VertexRind(int base, int zone, qint64 &below, qint64 &above) const;
    // The named coordinate array and its rind planes below, when it stores
    // `count` vertices besides its rind planes.
    bool StoredVertices(int base, int zone, const char *name, qint64 count, SNode &node, qint64 &below) const;
    // Why an unstructured zone's coordinate array (`what`, of `values`
    // entries) in the grid does not store exactly its vertices and the
    // grid's rind planes; empty when it does.
    QString StoredCountFault(int base, int zone, const SNode &grid, const QString &what, qint64 values) const;
    bool SolutionNode(int base, int zone, int solution, SNode &node) const;
    // The solution's DataArray_t child of the name: the one child opened
    // and checked by name for a vouched solution (VouchSolution), else
    // found among its listed children.
    bool FieldNode(int base, int zone, int solution, const char *name, SNode &array) const;
    // What VouchSolution keeps of the solution; null when it is not
    // vouched for.
    const SSolutionNodes *Vouched(int base, int zone, int solution) const;
    bool ConditionNode(int base, int zone, int condition, SNode &node) const;
    bool SectionNode(int base, int zone, int section, SNode &node) const;
    // The node's GridLocation_t code into `code`, `fallback` when it has
    // none (a child of another label, whatever its name, is none); false,
    // the reason in LastError(), when its GridLocation's text is kept but
    // cannot be read (refused or damaged). With `strict`, one that names no
    // grid location (no data, other data than text, a text of none) is
    // refused too, naming it, as the CGNS library refuses it.
    bool Location(double node, int fallback, int &code, bool strict = false) const;
    // The condition's point-set node and PointSetType_t code as the file
    // stores it (ElementRange and ElementList included).
    bool PointSet(double condition, SNode &node, int &type) const;
    // The ElementConnectivity and, where stored, ElementStartOffset nodes
    // of a section.
    bool SectionArrays(int base, int zone, const SSection &info, SNode &connectivity, bool &offsets,
                       SNode &offsetNode) const;
    // Whether they are what the section's range says, so that reads fill
    // exactly the caller's buffers: the connectivity is 1-D, of the node
    // count of the range for one element type, and the offsets hold one
    // entry more than the section has elements.
    bool SectionArraysMatch(const SSection &info, const SNode &connectivity, bool offsets,
                            const SNode &offsetNode) const;
    // ReadNodeIndexes of a large section, whose elements are read in pieces
    // into two small buffers in turn; pool tasks convert each piece into
    // `values` while the next one is read.
    bool ReadNodeIndexPieces(const SNode &connectivity, const SSection &info, int nodes, qint64 *values,
                             qint64 vertices, bool &inZone) const;
    // The HDF5 path of the zone's child node of that name; empty when the
    // base or zone cannot be read.
    QByteArray ZoneNodePath(int base, int zone, const QString &name) const;
    // Rind planes of the node; zeros when it has none.
    bool ReadRind(double node, int indexDimension, int rind[6]) const;
    // The same from its Rind node.
    bool ReadRindValues(double rindNode, int indexDimension, int rind[6]) const;
    // Reads the array of a structured read of the node, whose parent
    // stores the rind planes `stored`: the extent's rinds lie within them.
    bool ReadBlockArray(double node, const int stored[6], const SBlockExtent &extent, double *values) const;
    // The zones of a base, ordered by name as the library numbers them.
    const std::vector<SNode> &Zones(int base) const;

    std::shared_ptr<CCgnsNodeTree> m_tree;
    // The file as a CCgnsOpenScope keeps it, which then owns the tree and
    // the descriptor.
    std::shared_ptr<CCgnsOpenScope::SOpenFile> m_shared;
    // The descriptors of the file and its folder, and the name that reaches
    // the library ("/proc/self/fd/<folder>/<name>").
    int m_nDescriptor = -1;
    int m_nFolder = -1;
    QByteArray m_openName;
    QString m_path;
    float m_fVersion = 0;
    // The node GoTo reached.
    mutable double m_dHere = 0;
    mutable bool m_bHere = false;
    // Bytes of the open file, which bound the entries its arrays can hold.
    qint64 m_nFileSize = 0;
    // The solutions vouched for (VouchSolution) by base, zone and solution.
    mutable std::map<std::array<int, 3>, SSolutionNodes> m_vouched;
};
