#pragma once

#include "view/shaders/CSurfaceShaderProgram.h"

// The vector program (id 1): arrow glyphs at grid nodes, with the surface
// program's attributes, uniforms and value cache.
class CVectorShaderProgram : public CSurfaceShaderProgram
{
public:
    CVectorShaderProgram();
};
