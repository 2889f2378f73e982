#pragma once

#include <QString>

#include <vector>

// Writes small CGNS files with the CGNS library for reader tests: one base
// per entry of bases, each with zones of the given kinds (2 x 2 x 2 nodes
// for structured zones, one hexahedron for unstructured ones), coordinates
// only.
class CCgnsTestFile
{
public:
    enum ZoneKind_e
    {
        Structured,
        Unstructured,
    };

    static bool Write(const QString &path, const std::vector<std::vector<ZoneKind_e>> &bases);
};
