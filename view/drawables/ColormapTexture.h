#pragma once

struct SColormapSettings;

// Loads the settings' 1024-entry preset table into the one-dimensional
// texture bound on the current unit (RGB, unsigned bytes, level 0), linearly
// filtered and clamped, unless the last load into that texture loaded the
// same table: the many drawables of a frame coloured alike upload it once.
// Needs a current context; nothing without one.
void LoadColormapTexture(const SColormapSettings &settings);
// The named texture of the current context's share group is new, about to
// be deleted or loaded by other code: the next load into it uploads.
void ForgetColormapTexture(unsigned int texture);
// The same for the texture bound on the current unit.
void ForgetBoundColormapTexture();
