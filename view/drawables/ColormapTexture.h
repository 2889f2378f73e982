#pragma once

struct SColormapSettings;

// Loads the settings' 1024-entry preset table into the one-dimensional
// texture bound on the current unit (RGB, unsigned bytes, level 0), linearly
// filtered and clamped. Needs a current context; nothing without one.
void LoadColormapTexture(const SColormapSettings &settings);
