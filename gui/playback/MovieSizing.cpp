/*
 * Does size and rate arithmetic in functions that keep no state and answer out-of-range input with
 * fixed values.
 */
#include "gui/playback/MovieSizing.h"

#include <algorithm>
#include <climits>
#include <cmath>

double ComputeRatio(double a, double b)
{
    return a > 0.0 && b > 0.0 ? a / b : 0.0;
}

bool IsPositiveFinite(double x)
{
    return std::isfinite(x) && x > 0.0;
}

double SuggestBitRate(double pixelCount, double framesPerSecond)
{
    constexpr double kMinimum = 0.001;
    if (!(pixelCount > 0.0) || !IsPositiveFinite(framesPerSecond))
        return kMinimum;
    // 1920 x 1080 pixels at 24 frames per second give about 49.77.
    return std::clamp(pixelCount * framesPerSecond / 1.0e6, kMinimum, 250.0);
}

bool IsImageSizeValid(qint64 width, qint64 height)
{
    constexpr qint64 kMaxBytes = 2147483647;
    // The width limit keeps width * 4 within the byte limit used below.
    if (width < 1 || height < 1 || width > 0x1FFFFFFF)
        return false;
    return height <= kMaxBytes / (width * 4);
}

int RoundHalfUp(double x)
{
    const double rounded = std::floor(x + 0.5);
    // The negated comparison also sends NaN to INT_MIN; -2.5 gives -2.
    if (!(rounded > double(INT_MIN)))
        return INT_MIN;
    return rounded < double(INT_MAX) ? int(rounded) : INT_MAX;
}
