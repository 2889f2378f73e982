#pragma once

#include <QFont>

// The font at the scale an image is rendered at, in points or in pixels,
// whichever it is given in.
QFont ScaledFont(const QFont &font, double scale);
