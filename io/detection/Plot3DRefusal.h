#pragma once

#include <QString>

// Why a file that the detection refused is no PLOT3D grid or solution file,
// naming the file: a missing or unreadable file says so; a text file is
// named as one (a solution file that reads completely as formatted PLOT3D
// as such); otherwise, of the binary layouts whose header reads, the size
// nearest the file's beside the file's size, noting zero padding after the
// last record of that layout.
QString DescribeRefusedPlot3DGrid(const QString &path);
QString DescribeRefusedPlot3DSolution(const QString &path);

// Why the grid reader cannot load the file as a structured grid, or empty
// when it can (binary PLOT3D or structured CGNS).
QString DescribeUnloadableStructuredGrid(const QString &path);

// Whether the start of the file holds text only (no control bytes other
// than white space); false for an empty or unreadable file.
bool IsTextFile(const QString &path);
