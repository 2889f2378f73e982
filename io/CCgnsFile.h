#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The only caller of the CGNS library. An object holds the process-wide
// CGNS lock (CGNSAccessMutex) from its construction to its destruction and
// closes the file it opened, if still open, when it goes. Sizes and indices
// are handed out as 64-bit integers whatever the library's build.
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
    CCgnsFile &operator=(const CCgnsFile &) = delete;

    // Opens the file for reading; the path is used unchanged.
    bool Open(const QString &path);
    // Closes the open file; false when the library reports a failure.
    bool Close();
    bool IsOpen() const { return m_handle >= 0; }

    bool BaseCount(int &count) const;
    bool ZoneCount(int base, int &count) const;
    bool ZoneKind(int base, int zone, ZoneKind_e &kind) const;
    bool ZoneSize(int base, int zone, SZoneSize &size) const;

    bool CoordinateCount(int base, int zone, int &count) const;
    // Reads vertices 1 .. count of the named coordinate array ("CoordinateX"
    // and so on) as 64-bit reals, whatever their stored precision.
    bool ReadCoordinate(int base, int zone, const char *name, qint64 count, double *values) const;
    bool SectionCount(int base, int zone, int &count) const;
    bool Section(int base, int zone, int section, SSection &info) const;
    // Entries of the section's connectivity (for MIXED sections each
    // element's type code followed by its node numbers).
    bool ElementDataSize(int base, int zone, int section, qint64 &size) const;
    // Reads the connectivity into `values`, which holds `size` entries, the
    // ElementDataSize of the section.
    bool ReadElements(int base, int zone, int section, qint64 *values, qint64 size) const;
    // Nodes of one element of the type; false for types without a fixed
    // node count (MIXED, NGON_n, NFACE_n) and unknown codes.
    static bool NodesPerElement(int elementType, int &count);

    // Flow solutions (FlowSolution_t nodes) of a zone, numbered from 1.
    bool SolutionCount(int base, int zone, int &count) const;
    // The solution's name and where its fields lie: 1 vertices, 2 cell
    // centres, 0 any other location.
    bool SolutionInfo(int base, int zone, int solution, QString &name, int &location) const;
    bool FieldCount(int base, int zone, int solution, int &count) const;
    bool FieldName(int base, int zone, int solution, int field, QString &name) const;
    // Reads entries 1 .. count of a field of an unstructured zone's
    // solution as 64-bit reals, whatever their stored precision.
    bool ReadField(int base, int zone, int solution, const char *name, qint64 count, double *values) const;

    // The library's text for its last error.
    static QString LastError();
    // Whether the library takes the file for a CGNS file (takes the lock).
    static bool IsCgnsFile(const QString &path);

private:
    int m_handle = -1;
};
