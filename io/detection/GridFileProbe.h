#pragma once

#include "foundation/pack/CDataPack.h"

#include <QString>

// What a grid or solution file is, as a pack (values equal to their
// defaults are not stored):
// "FileName" (text), "FileType" (the grid type code, else the solution
// type code, 0 for neither; default 999999), "IsValid" (a non-zero type;
// default true) and, for a known type, "GridDimList" (I, J, K of each
// block), "IsTransient" (default true), "TransientFileList" and
// "TransientTimeCodeList": the files beside it whose names differ only in
// the number that ends the base name, with those numbers, when there are
// at least two.
CDataPack ProbeGridFile(const QString &path);
