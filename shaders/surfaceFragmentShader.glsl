#version 120

uniform vec4 u_nanColor;
uniform vec4 u_highlightColor;
uniform vec4 u_selectColor;
uniform vec4 u_outlineColor;
uniform vec4 u_previewColor;
uniform float u_highlightOutlineOnly;
uniform float u_useOutlineColor;
uniform float u_maskMode;
uniform vec4 u_maskColor;
uniform float u_outlineSelectMode;
uniform vec4 u_constColor;
uniform float u_alphaValue;
uniform float u_enableLight;
uniform vec3 u_colorMap;
uniform mat3 u_thresholdMatrix;
uniform float u_selected;
uniform float u_highlighted;
uniform float u_isPreview;
uniform sampler1D u_colormapTexture;

varying float v_isOutline;
varying vec3 v_threshold;
varying float v_value;
varying float v_colorCoord;
varying vec3 v_eyeNormal;

void main()
{
    for (int k = 0; k < 3; ++k) {
        vec3 channel = u_thresholdMatrix[k];
        if (channel.x != 0.0 && (v_threshold[k] < channel.y || v_threshold[k] > channel.z))
            discard;
    }
    if (u_maskMode == 1.0) {
        gl_FragColor = u_maskColor;
        return;
    }

    bool outline = v_isOutline == 1.0;
    bool recolour = u_outlineSelectMode != 1.0 && (outline || u_highlightOutlineOnly == 0.0);
    bool highlight = recolour && u_highlighted == 1.0;
    bool select = recolour && u_selected == 1.0;

    vec4 color = u_constColor;
    if (u_isPreview == 1.0)
        color = u_previewColor;
    else if (highlight)
        color = u_highlightColor;
    else if (select)
        color = u_selectColor;
    else if (outline && u_useOutlineColor == 1.0)
        color = u_outlineColor;

    if (!highlight && !select && u_isPreview != 1.0 && u_colorMap.x != 0.0) {
        if (v_value > -1e30 && v_value < 1e30)
            color = texture1D(u_colormapTexture, v_colorCoord);
        else
            color = u_nanColor;
    }

    vec3 e = v_eyeNormal;
    if (u_enableLight >= 1.5) {
        // A zero normal faces the viewer.
        vec3 n = dot(e, e) < 1e-16 ? vec3(0.0, 0.0, 1.0) : normalize(e);
        vec3 light = normalize(vec3(0.3, 0.5, 0.8));
        float diffuse = abs(dot(n, light));
        vec3 front = n.z > 0.0 ? n : -n;
        vec3 reflected = reflect(-light, front);
        float specular = 0.3 * pow(max(reflected.z, 0.0), 32.0);
        color = (0.15 + 0.75 * diffuse) * color + vec4(specular, specular, specular, 0.0);
    } else if (u_enableLight >= 0.5) {
        float facing = dot(e, e) < 1e-8 ? 1.0 : abs(e.z) / length(e);
        color = 0.85 * facing * color + 0.15 * color;
    }
    gl_FragColor = vec4(color.rgb, u_alphaValue);
}
