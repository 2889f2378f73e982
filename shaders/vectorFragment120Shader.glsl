#version 120

uniform vec4 u_nanColor;
uniform vec4 u_highlightColor;
uniform vec4 u_selectColor;
uniform vec4 u_previewColor;
uniform vec4 u_constColor;
uniform vec3 u_colorMap;
uniform mat3 u_thresholdMatrix;
uniform float u_selected;
uniform float u_highlighted;
uniform float u_isPreview;
uniform float u_vecSkip;
uniform sampler1D u_colormapTexture;

varying vec3 v_threshold;
varying float v_value;
varying float v_colorCoord;
varying vec2 v_ij;

void main()
{
    for (int k = 0; k < 3; ++k) {
        vec3 channel = u_thresholdMatrix[k];
        if (channel.x != 0.0 && (v_threshold[k] < channel.y || v_threshold[k] > channel.z))
            discard;
    }
    float period = u_vecSkip + 1.0;
    if (v_ij.x >= 0.0 && mod(v_ij.x, period) > 0.5)
        discard;
    if (v_ij.y >= 0.0 && mod(v_ij.y, period) > 0.5)
        discard;

    vec4 color = u_constColor;
    if (u_isPreview == 1.0)
        color = u_previewColor;
    else if (u_highlighted == 1.0)
        color = u_highlightColor;
    else if (u_selected == 1.0)
        color = u_selectColor;

    bool marked = u_isPreview == 1.0 || u_highlighted == 1.0 || u_selected == 1.0;
    if (!marked && u_colorMap.x != 0.0) {
        if (v_value > -1e30 && v_value < 1e30)
            color = texture1D(u_colormapTexture, v_colorCoord);
        else
            color = u_nanColor;
    }
    gl_FragColor = color;
}
