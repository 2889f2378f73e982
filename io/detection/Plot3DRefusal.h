#pragma once

#include <QString>

// Why a file that the detection refused is no PLOT3D grid or solution file,
// naming the file: for the first binary layout (in the probes' order) whose
// header reads, the size that header asks for beside the file's size.
QString DescribeRefusedPlot3DGrid(const QString &path);
QString DescribeRefusedPlot3DSolution(const QString &path);
