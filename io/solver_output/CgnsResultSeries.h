#pragma once

#include <QString>
#include <QStringList>

// The unstructured solvers write their results as one CGNS file or as a set
// of them listed in a FieldView layout file (".fvlayout"), one per time step
// in a transient run. These functions turn a result path into the CGNS files
// behind it. They run on worker threads too (type detection, grid loads):
// failures come back to the caller and the debug log, never as a dialog.

// Title and text the GUI shows when a layout file cannot be read.
QString FvlayoutReadErrorTitle();
QString FvlayoutReadErrorText();

// The path alone when its suffix is "cgns" in any letter case (the file is
// not opened), else ReadFvlayout(path).
QStringList FindCgnsResultFiles(const QString &path, QString *error = nullptr);

// The CGNS files the layout names: every trimmed line that ends in ".cgns"
// (any case), in file order, resolved with ResolveCgnsSeriesFile. A layout
// that does not open gives an empty list, FvlayoutReadErrorText() in *error
// and a debug-log line; otherwise *error is cleared.
QStringList ReadFvlayout(const QString &layoutPath, QString *error = nullptr);

// The name resolved beside the reference file. When that file does not
// exist, the other form of a time-step suffix ("flow.t0005.cgns" and
// "flow-t0005.cgns", digits kept as written) is tried; a drive-letter or
// network-share path of another machine that does not exist here is looked
// for by its file name beside the reference file. Without any match the
// first candidate is returned, although it does not exist.
QString ResolveCgnsSeriesFile(const QString &name, const QString &referenceFile);

// A relative name (separators normalised) joined to the absolute folder of
// the reference file with the platform's separator; an absolute name as it
// is.
QString ResolvePathBesideFile(const QString &name, const QString &referenceFile);
