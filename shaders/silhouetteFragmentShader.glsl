#version 120

uniform sampler2D u_maskTexture;
uniform vec2 u_texelSize;
uniform float u_thickness;
uniform vec4 u_highlightColor;
uniform vec4 u_selectColor;

varying vec2 v_texCoord;

void main()
{
    vec2 own = texture2D(u_maskTexture, v_texCoord).rg;
    if (max(own.r, own.g) > 0.5)
        discard;

    float selected = 0.0;
    float highlighted = 0.0;
    float reach = u_thickness * u_thickness;
    for (int y = -6; y <= 6; ++y) {
        for (int x = -6; x <= 6; ++x) {
            if ((x == 0 && y == 0) || float(x * x + y * y) > reach)
                continue;
            vec2 near = texture2D(u_maskTexture, v_texCoord + vec2(float(x), float(y)) * u_texelSize).rg;
            selected = max(selected, near.r);
            highlighted = max(highlighted, near.g);
        }
    }
    if (selected < 0.5 && highlighted < 0.5)
        discard;
    gl_FragColor = vec4(highlighted > 0.5 ? u_highlightColor.rgb : u_selectColor.rgb, 1.0);
}
