#pragma once

#include <QString>

// Why a CGNS file cannot be imported, empty when it can: it opens as a CGNS
// file, its zones are unstructured, and the zones its blocks would be made
// of read as grids from `source` (the file or a layout listing it first).
QString CgnsImportRefusal(const QString &cgnsFile, const QString &source);

// Whether a CGNS file can be imported, as CgnsImportRefusal says. Otherwise
// the user is told why in a box titled by the gesture that reads it
// (CReadProgress::Title: "CGNS" for Analyze... > CGNS, "Analyze Error" for
// a module's Analyze, "Import CGNS Files Error" for an import and outside a
// gesture) and false is returned, before anything is made of it.
bool ReadableCgnsOrTellWhy(const QString &cgnsFile, const QString &source);
