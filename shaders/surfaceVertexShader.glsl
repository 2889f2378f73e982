#version 120

attribute vec3 a_position;
attribute vec3 a_normal;
attribute float a_value;
attribute vec3 a_threshold;
attribute float a_isOutline;

uniform mat4 u_modelMatrix;
uniform mat4 u_viewMatrix;
uniform mat4 u_projectionMatrix;
uniform mat3 u_normalMatrix;
uniform vec3 u_colorMap;
uniform float u_enableLight;

varying float v_isOutline;
varying vec3 v_threshold;
varying float v_value;
varying float v_colorCoord;
varying vec3 v_eyeNormal;

void main()
{
    gl_Position = u_projectionMatrix * u_viewMatrix * u_modelMatrix * vec4(a_position, 1.0);
    v_isOutline = a_isOutline;
    v_threshold = a_threshold;
    v_value = a_value;

    // A range of zero width maps every value to the first colour.
    v_colorCoord = 0.0;
    float range = u_colorMap.z - u_colorMap.y;
    if (u_colorMap.x != 0.0 && range != 0.0)
        v_colorCoord = clamp((a_value - u_colorMap.y) / range, 0.0, 1.0);

    if (u_enableLight < 0.5) {
        v_eyeNormal = vec3(0.0, 0.0, 1.0);
    } else {
        float len = length(a_normal);
        vec3 unit = len > 1e-8 ? a_normal / len : vec3(0.0);
        v_eyeNormal = u_normalMatrix * unit;
    }
}
