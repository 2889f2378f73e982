#pragma once

#include <QtGlobal>

// Sizes and rates shared by the screenshot options and the recorders.

// a / b when both are positive, else 0.
double ComputeRatio(double a, double b);
// A finite value above 0.
bool IsPositiveFinite(double x);
// One bit per pixel and frame in Mbit/s, within 0.001 ... 250; 0.001 without
// pixels or a positive finite frame rate.
double SuggestBitRate(double pixelCount, double framesPerSecond);
// Whether a 32-bit image of the size fits in 2147483647 bytes.
bool IsImageSizeValid(qint64 width, qint64 height);
// The nearest integer, halves rounding up.
int RoundHalfUp(double x);
