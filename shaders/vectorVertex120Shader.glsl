#version 120

attribute vec3 a_position;
attribute vec3 a_normal;
attribute float a_value;
attribute vec3 a_threshold;
attribute vec3 a_vector;
attribute vec3 a_ij;

uniform mat4 u_modelMatrix;
uniform mat4 u_viewMatrix;
uniform mat4 u_projectionMatrix;
uniform vec3 u_colorMap;
uniform float u_vecPlane;
uniform float u_vecHeadScale;
uniform float u_vecBodyScale;

varying vec3 v_threshold;
varying float v_value;
varying float v_colorCoord;
varying vec2 v_ij;

vec3 SafeNormalize(vec3 v)
{
    float len = length(v);
    return len > 0.0 ? v / len : vec3(0.0);
}

void main()
{
    mat4 transform = u_projectionMatrix * u_viewMatrix * u_modelMatrix;

    vec3 plane = vec3(0.0);
    if (u_vecPlane >= 0.5 && u_vecPlane < 1.5)
        plane = vec3(0.0, 0.0, 1.0);
    else if (u_vecPlane >= 1.5 && u_vecPlane < 2.5)
        plane = vec3(0.0, 1.0, 0.0);
    else if (u_vecPlane >= 2.5 && u_vecPlane < 3.5)
        plane = vec3(1.0, 0.0, 0.0);
    else if (u_vecPlane >= 3.5)
        plane = SafeNormalize(a_normal);

    vec3 body = (a_vector - dot(a_vector, plane) * plane) * u_vecBodyScale;
    float len = length(body);
    vec3 tip = a_position + body;

    // A zero body or one along the reference direction draws a collapsed head.
    vec3 a = SafeNormalize(body);
    vec3 r = normalize(vec3(0.33333, 1.245, 7.145));
    vec3 s = SafeNormalize(cross(r, a));
    vec3 w = SafeNormalize(cross(s, a));
    float h = u_vecHeadScale * len;

    vec3 p = a_position;
    float kind = a_ij.z;
    if (kind > 0.5 && kind < 1.5)
        p = tip;
    else if (kind > 1.5 && kind < 2.5)
        p = tip - (a + 0.57 * s) * h;
    else if (kind > 2.5 && kind < 3.5)
        p = tip - (a - 0.285 * s + 0.4936 * w) * h;
    else if (kind > 3.5)
        p = tip - (a - 0.285 * s - 0.4936 * w) * h;
    gl_Position = transform * vec4(p, 1.0);

    v_threshold = a_threshold;
    v_value = a_value;
    v_ij = a_ij.xy;
    v_colorCoord = 0.0;
    float range = u_colorMap.z - u_colorMap.y;
    if (u_colorMap.x != 0.0 && range != 0.0)
        v_colorCoord = clamp((a_value - u_colorMap.y) / range, 0.0, 1.0);
}
