#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Sources of Kelvo results by frame: a frame number (time code) to the
// absolute path of a CGNS file, a layout file that lists the frame's
// partition files, or a structural mode file; ascending by frame.
using KelvoFrameMap = QMap<qint64, QString>;
// Boundary-condition name to whether it is a wall.
using KelvoWallMap = QMap<QString, bool>;

// The folder's CGNS files named "…-t<n>.cgns" or "….t<n>.cgns" (the "t"
// lower case) by n; a later file of an equal number replaces an earlier
// one. Empty for a missing folder or fewer frames than the minimum.
KelvoFrameMap FindCgnsTimeSeries(const QString &folder, int minimumFrames = 2);

// The folder's CGNS files that hold a flow solution, as absolute paths; the
// first `most` of them when `most` is not negative (the search stops there).
QStringList FindFlowSolutionFiles(const QString &folder, int most = -1);

// The folder's CGNS files that cannot be read, each as "'name.cgns' -
// <why>", in name order.
QStringList UnreadableCgnsFiles(const QString &folder);

// The layout files by the number of "…-t<n>.fvlayout" or "….t<n>.fvlayout"
// (any letter case); a single file without one is frame 0. False, with
// nothing in frames, when a number is missing, too large or repeated.
bool NumberLayoutFrames(const QStringList &layoutFiles, KelvoFrameMap &frames);

// The number of a layout file named "…-t<n>.fvlayout" or "….t<n>.fvlayout"
// (letter case as written) as a 32-bit number; 0 when the name has none or
// it does not fit.
qint32 LayoutFrameNumber(const QString &fileName);
