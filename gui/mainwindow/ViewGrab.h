#pragma once

#include <QtGlobal>

class QMatrix4x4;

// Small numeric helpers of the view frame grab and the screenshot dialog.
namespace ViewGrab
{
// a / b when both are positive, else 0.
double ComputeRatio(qint64 a, qint32 b);
bool IsPositiveFinite(double x);
// Whether a 32-bit image of the size fits in 2147483647 bytes.
bool IsImageSizeValid(qint64 width, qint64 height);
// A movie bit rate in Mbit/s within 0.001 to 250.
double SuggestBitRate(qint64 pixelCount, double framesPerSecond);
} // namespace ViewGrab

// The view rotation looking along the signed axis (0 X, 1 Y, 2 Z); an
// invalid axis or sign logs a warning and leaves the matrix unchanged.
void AlignAxis(QMatrix4x4 &matrix, int axis, qint64 sign);
