#pragma once

#include <QtGlobal>

class QMatrix4x4;

// The view rotation looking along the signed axis (0 X, 1 Y, 2 Z); an
// invalid axis or sign logs a warning and leaves the matrix unchanged.
void AlignAxis(QMatrix4x4 &matrix, int axis, qint64 sign);
