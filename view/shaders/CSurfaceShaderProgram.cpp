/*
 * Feeds uniforms to the surface program and, by inheritance, the vector program. Linking calls
 * BindAttributes and then ResolveUniforms, which fills the location table that the setters
 * consult. The cached setters compare a value with the last one sent, skip the OpenGL call when
 * they match, and otherwise send and remember it. Each program object has its own cache, just as
 * OpenGL keeps uniform values per program. The program must be bound before a uniform setter runs,
 * because the value goes to the bound program while the cache records it as sent.
 */
#include "view/shaders/CSurfaceShaderProgram.h"

#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace
{
// Starting value of the float, vector and matrix caches, chosen so that the first real value
// differs and gets sent.
constexpr float kUnset = 999999.0f;

// Indexed by Uniform_e: a new uniform needs its name at the same position here as in the enum.
const char *const kUniformNames[CSurfaceShaderProgram::UniformCount] = {
    "u_nanColor",      "u_highlightColor",   "u_selectColor",   "u_outlineColor",     "u_previewColor",
    "u_highlightOutlineOnly", "u_useOutlineColor", "u_maskMode", "u_maskColor",    "u_outlineSelectMode",
    "u_viewMatrix",    "u_projectionMatrix", "u_normalMatrix",  "u_modelMatrix",      "u_constColor",
    "u_alphaValue",    "u_enableLight",      "u_colorMap",      "u_thresholdMatrix",  "u_selected",
    "u_highlighted",   "u_isPreview",        "u_vecPlane",      "u_vecHeadScale",     "u_vecBodyScale",
    "u_vecSkip"};

// Never equal to a matrix a view or drawable sets.
QMatrix4x4 SentinelMatrix()
{
    return QMatrix4x4(kUnset, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

QMatrix3x3 SentinelMatrix3()
{
    QMatrix3x3 matrix;
    matrix.fill(kUnset);
    return matrix;
}

// Element by element, so that a NaN always differs.
bool SameElements(const float *a, const float *b, int count)
{
    for (int i = 0; i < count; ++i) {
        // Written as a negated equality because NaN == NaN is false: a matrix holding NaN counts
        // as changed and is sent on every call.
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}
} // namespace

CSurfaceShaderProgram::CSurfaceShaderProgram()
    : CSurfaceShaderProgram(ShaderId::Surface, ":/shaders/surfaceVertexShader.glsl",
                            ":/shaders/surfaceFragmentShader.glsl")
{
}

CSurfaceShaderProgram::CSurfaceShaderProgram(int id, const QString &vertexPath, const QString &fragmentPath)
    : CShaderProgram(id, vertexPath, QString(), fragmentPath)
{
    // Keeps every setter from sending anything until ResolveUniforms has run.
    m_Locations.fill(-1);
    ResetCache();
}

void CSurfaceShaderProgram::ResetCache()
{
    m_ModelMatrix = SentinelMatrix();
    m_ViewMatrix = SentinelMatrix();
    m_ProjectionMatrix = SentinelMatrix();
    m_NormalMatrix = SentinelMatrix3();
    m_ThresholdMatrix = SentinelMatrix3();
    m_ColorMap = QVector3D(kUnset, kUnset, kUnset);
    // A default QColor is invalid, which SetConstColor reads as nothing sent yet.
    m_ConstColor = QColor();
    m_Floats.fill(kUnset);
}

// Fixed locations let the same vertex data feed both programs. Binding a name the shader does not
// use is harmless.
void CSurfaceShaderProgram::BindAttributes()
{
    bindAttributeLocation("a_position", ShaderAttribute::Position);
    bindAttributeLocation("a_normal", ShaderAttribute::Normal);
    bindAttributeLocation("a_value", ShaderAttribute::Value);
    bindAttributeLocation("a_threshold", ShaderAttribute::Threshold);
    bindAttributeLocation("a_isOutline", ShaderAttribute::IsOutline);
    bindAttributeLocation("a_vector", ShaderAttribute::Vector);
    bindAttributeLocation("a_ij", ShaderAttribute::IJ);
}

void CSurfaceShaderProgram::ResolveUniforms()
{
    bind();
    // Yields -1 for a name the linked program does not use, for instance one the GLSL compiler
    // optimised away.
    for (int i = 0; i < UniformCount; ++i)
        m_Locations[i] = uniformLocation(kUniformNames[i]);
}

void CSurfaceShaderProgram::SetCachedMatrix(Uniform_e uniform, QMatrix4x4 &cached, const QMatrix4x4 &matrix)
{
    // An absent uniform returns before the cache is touched, so the cache holds only values passed
    // on to setUniformValue.
    const int location = m_Locations[uniform];
    if (location == -1 || SameElements(cached.constData(), matrix.constData(), 16))
        return;
    setUniformValue(location, matrix);
    cached = matrix;
}

void CSurfaceShaderProgram::SetCachedMatrix(Uniform_e uniform, QMatrix3x3 &cached, const QMatrix3x3 &matrix)
{
    const int location = m_Locations[uniform];
    if (location == -1 || SameElements(cached.constData(), matrix.constData(), 9))
        return;
    setUniformValue(location, matrix);
    cached = matrix;
}

void CSurfaceShaderProgram::SetColorMap(const QVector3D &colorMap)
{
    const int location = m_Locations[ColorMap];
    if (location == -1)
        return;
    // Compared exactly by component, since QVector3D's own equality operator may be fuzzy and
    // could swallow a small change of range.
    if (m_ColorMap.x() == colorMap.x() && m_ColorMap.y() == colorMap.y() && m_ColorMap.z() == colorMap.z())
        return;
    setUniformValue(location, colorMap);
    m_ColorMap = colorMap;
}

void CSurfaceShaderProgram::SetConstColor(const QColor &color)
{
    const int location = m_Locations[ConstColor];
    // The validity test makes the first call send whatever colour it is given, even an invalid
    // one.
    if (location == -1 || (m_ConstColor.isValid() && m_ConstColor == color))
        return;
    setUniformValue(location, color);
    m_ConstColor = color;
}

void CSurfaceShaderProgram::SetFloat(Uniform_e uniform, float value)
{
    // Lets through only the uniforms cached in m_Floats. Colours, matrices and UseOutlineColor
    // have their own setters, so SetFloat(ColorMap, 1) returns without effect.
    switch (uniform) {
    case HighlightOutlineOnly:
    case MaskMode:
    case OutlineSelectMode:
    case AlphaValue:
    case EnableLight:
    case Selected:
    case Highlighted:
    case IsPreview:
    case VecPlane:
    case VecHeadScale:
    case VecBodyScale:
    case VecSkip:
        break;
    default:
        return;
    }
    const int location = m_Locations[uniform];
    // With AlphaValue, a first call with 0.5 differs from 999999 and is sent; a second 0.5 matches
    // and returns; 0.25 is sent again.
    if (location == -1 || m_Floats[uniform] == value)
        return;
    setUniformValue(location, value);
    m_Floats[uniform] = value;
}

void CSurfaceShaderProgram::SetMaskColor(const QColor &color)
{
    if (m_Locations[MaskColor] != -1)
        setUniformValue(m_Locations[MaskColor], color);
}

void CSurfaceShaderProgram::SetValueAttribute(float value)
{
    // Does nothing when no context is current, as there is then no attribute state to write.
    if (QOpenGLContext *context = QOpenGLContext::currentContext())
        context->functions()->glVertexAttrib1f(ShaderAttribute::Value, value);
}

void CSurfaceShaderProgram::SetPreferenceUniforms(const QColor &highlight, const QColor &select,
                                                  const QColor &outline, const QColor &nan, const QColor &preview,
                                                  bool useOutlineColor)
{
    const struct
    {
        Uniform_e uniform;
        QColor color;
    } colours[] = {{HighlightColor, highlight}, {SelectColor, select}, {OutlineColor, outline},
                   {NanColor, nan}, {PreviewColor, preview}};
    // Sent unconditionally, so repeated calls cost OpenGL calls but cannot go stale.
    for (const auto &entry : colours) {
        if (m_Locations[entry.uniform] != -1)
            setUniformValue(m_Locations[entry.uniform], entry.color);
    }
    // The flag travels as a float, 1.0 for on and 0.0 for off.
    if (m_Locations[UseOutlineColor] != -1)
        setUniformValue(m_Locations[UseOutlineColor], useOutlineColor ? 1.0f : 0.0f);
}
