#include "view/drawables/ColormapTexture.h"

#include "view/colormaps/ColormapPresetStore.h"
#include "view/colormaps/SColormapSettings.h"
#include "view/drawables/DrawableGl.h"

#include <QOpenGLFunctions_2_0>

void LoadColormapTexture(const SColormapSettings &settings)
{
    auto *gl = CurrentGl();
    const unsigned char *table = ColormapTableBytes(settings);
    if (!gl || !table)
        return;
    gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 1024, 0, GL_RGB, GL_UNSIGNED_BYTE, table);
}
