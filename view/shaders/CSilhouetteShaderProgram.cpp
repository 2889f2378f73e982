/*
 * Sets up the silhouette program from a vertex and a fragment stage, with no geometry stage, and
 * stores its uniform locations for callers.
 */
#include "view/shaders/CSilhouetteShaderProgram.h"

#include "view/shaders/ShaderIds.h"

CSilhouetteShaderProgram::CSilhouetteShaderProgram()
    : CShaderProgram(ShaderId::Silhouette, ":/shaders/silhouetteVertexShader.glsl", QString(),
                     ":/shaders/silhouetteFragmentShader.glsl")
{
    // Until linking, -1 marks a location as absent; OpenGL ignores writes to it.
    m_Locations.fill(-1);
}

void CSilhouetteShaderProgram::BindAttributes()
{
    bindAttributeLocation("a_position", PositionAttribute);
    bindAttributeLocation("a_texCoord", TexCoordAttribute);
}

void CSilhouetteShaderProgram::ResolveUniforms()
{
    // Must keep the order of Uniform_e, which indexes m_Locations.
    static const char *const names[UniformCount] = {"u_maskTexture", "u_texelSize", "u_thickness",
                                                    "u_highlightColor", "u_selectColor"};
    bind();
    for (int i = 0; i < UniformCount; ++i)
        m_Locations[i] = uniformLocation(names[i]);
}
