#pragma once

#include <QString>

class CCgnsFile;

// What one open of a CGNS file learns for the reads that follow: whether
// it is readable at all (else the reason), the kind of its first typed
// zone, and, kept in the detection caches, its signature, kind and
// unstructured zone counts, so that detection and the read that follow do
// not open it again to ask.
struct SCgnsFileProbe
{
    bool readable = false;
    bool structured = false;
    // Its first zone of a known kind is structured or unstructured.
    bool typed = false;
    // Why the file cannot be read, for the user ("not a CGNS file: ...").
    QString refusal;
};

SCgnsFileProbe ProbeCgnsFile(const QString &path);
// The reason an open file cannot be read as a grid, empty when it can: no
// base, no zone, no zone of a known kind, or an unstructured zone that is
// not 3-D, lacks a coordinate or has a section of an element type the
// readers do not read.
QString CgnsGridRefusal(const CCgnsFile &file);
