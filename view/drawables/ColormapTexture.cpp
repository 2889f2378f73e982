#include "view/drawables/ColormapTexture.h"

#include "view/colormaps/ColormapPresetStore.h"
#include "view/colormaps/SColormapSettings.h"
#include "view/drawables/DrawableGl.h"

#include <QHash>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <utility>

namespace
{
// A texture as the contexts sharing it name it.
using TextureKey = std::pair<const void *, GLuint>;

// The table each texture was last loaded with (main thread, as drawing is).
QHash<TextureKey, const unsigned char *> &LoadedTables()
{
    static QHash<TextureKey, const unsigned char *> loaded;
    return loaded;
}

// The texture bound on the current unit; false for the default texture,
// which each context has apart, or without a context.
bool BoundTexture(QOpenGLFunctions_2_0 *gl, TextureKey &key)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!gl || !context)
        return false;
    GLint bound = 0;
    gl->glGetIntegerv(GL_TEXTURE_BINDING_1D, &bound);
    key = {context->shareGroup(), GLuint(bound)};
    return bound != 0;
}
} // namespace

void LoadColormapTexture(const SColormapSettings &settings)
{
    auto *gl = CurrentGl();
    const unsigned char *table = ColormapTableBytes(settings);
    if (!gl || !table)
        return;
    TextureKey key;
    const bool named = BoundTexture(gl, key);
    if (named && LoadedTables().value(key) == table)
        return;
    gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 1024, 0, GL_RGB, GL_UNSIGNED_BYTE, table);
    if (named)
        LoadedTables().insert(key, table);
}

void ForgetColormapTexture(unsigned int texture)
{
    if (QOpenGLContext *context = QOpenGLContext::currentContext())
        LoadedTables().remove({context->shareGroup(), GLuint(texture)});
}

void ForgetBoundColormapTexture()
{
    TextureKey key;
    if (BoundTexture(CurrentGl(), key))
        LoadedTables().remove(key);
}
