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

    // The library's text for its last error.
    static QString LastError();
    // Whether the library takes the file for a CGNS file (takes the lock).
    static bool IsCgnsFile(const QString &path);

private:
    int m_handle = -1;
};
