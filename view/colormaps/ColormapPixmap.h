#pragma once

#include <QPixmap>

struct SColormapSettings;

// The settings' preset as a gradient 2 pixels wide and height pixels tall,
// one stop per control value, the low end at the bottom; a null pixmap for a
// height below 1 or a preset outside the store.
QPixmap ColormapPixmap(const SColormapSettings &settings, int height);
