#pragma once

#include <QString>

// Whether a CGNS file can be imported: it opens as a CGNS file and the
// zones its blocks would be made of read as grids from `source` (the file
// or a layout listing it first). Otherwise the user is told why in an
// "Import CGNS Files Error" box and false is returned, before anything is
// made of it.
bool ReadableCgnsOrTellWhy(const QString &cgnsFile, const QString &source);
