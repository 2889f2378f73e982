#pragma once

#include "view/shaders/CShaderProgram.h"

#include <array>

// The silhouette program (id 3): the screen-space outline around selected
// (red in the mask) and highlighted (green) objects. Its uniforms are set
// directly, without a cache.
class CSilhouetteShaderProgram : public CShaderProgram
{
public:
    enum Uniform_e
    {
        MaskTexture,
        TexelSize,
        Thickness,
        HighlightColor,
        SelectColor,
        UniformCount
    };
    static constexpr int PositionAttribute = 0;
    static constexpr int TexCoordAttribute = 1;

    CSilhouetteShaderProgram();

    void BindAttributes() override;
    void ResolveUniforms() override;

    int GetLocation(Uniform_e uniform) const { return m_Locations[uniform]; }

private:
    std::array<int, UniformCount> m_Locations;
};
