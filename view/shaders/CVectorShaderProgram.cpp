/*
 * Supplies the vector id and shader paths; the surface class does everything else.
 */
#include "view/shaders/CVectorShaderProgram.h"

#include "view/shaders/ShaderIds.h"

CVectorShaderProgram::CVectorShaderProgram()
    : CSurfaceShaderProgram(ShaderId::Vector, ":/shaders/vectorVertex120Shader.glsl",
                            ":/shaders/vectorFragment120Shader.glsl")
{
}
