#pragma once

#include "view/shaders/CShaderProgram.h"

#include <QColor>
#include <QGenericMatrix>
#include <QMatrix4x4>
#include <QVector3D>

#include <array>

// The surface program (id 2): surfaces, lines, points and outlines of every
// drawable and the coverage mask of the silhouette pass. Setters of cached
// uniforms send a value only when the program has the uniform and the value
// differs from the one sent last (NaN always differs).
class CSurfaceShaderProgram : public CShaderProgram
{
public:
    // The uniforms in the order of their locations: the view-wide group, then
    // the per-model group.
    enum Uniform_e
    {
        NanColor,
        HighlightColor,
        SelectColor,
        OutlineColor,
        PreviewColor,
        HighlightOutlineOnly,
        UseOutlineColor,
        MaskMode,
        MaskColor,
        OutlineSelectMode,
        ViewMatrix,
        ProjectionMatrix,
        NormalMatrix,
        ModelMatrix,
        ConstColor,
        AlphaValue,
        EnableLight,
        ColorMap,
        ThresholdMatrix,
        Selected,
        Highlighted,
        IsPreview,
        VecPlane,
        VecHeadScale,
        VecBodyScale,
        VecSkip,
        UniformCount
    };

    CSurfaceShaderProgram();

    void BindAttributes() override;
    void ResolveUniforms() override;

    // -1 while unlinked or when the program does not use the uniform.
    int GetLocation(Uniform_e uniform) const { return m_Locations[uniform]; }

    void SetModelMatrix(const QMatrix4x4 &matrix) { SetCachedMatrix(ModelMatrix, m_ModelMatrix, matrix); }
    void SetViewMatrix(const QMatrix4x4 &matrix) { SetCachedMatrix(ViewMatrix, m_ViewMatrix, matrix); }
    void SetProjectionMatrix(const QMatrix4x4 &matrix)
    {
        SetCachedMatrix(ProjectionMatrix, m_ProjectionMatrix, matrix);
    }
    void SetNormalMatrix(const QMatrix3x3 &matrix) { SetCachedMatrix(NormalMatrix, m_NormalMatrix, matrix); }
    void SetThresholdMatrix(const QMatrix3x3 &matrix)
    {
        SetCachedMatrix(ThresholdMatrix, m_ThresholdMatrix, matrix);
    }
    // (on when x is not 0, minimum, maximum).
    void SetColorMap(const QVector3D &colorMap);
    void SetConstColor(const QColor &color);
    // The cached float uniforms: the alpha, lighting, marking, mask, outline
    // and vector settings. Other uniforms are passed over.
    void SetFloat(Uniform_e uniform, float value);
    // Not cached.
    void SetMaskColor(const QColor &color);
    // The generic attribute a_value for immediate-mode vertices. Never
    // cached: inside display-list compilation the call is recorded rather
    // than executed, and each context keeps its own current attribute.
    void SetValueAttribute(float value);
    // The view-wide colours and the outline flag; not cached.
    void SetPreferenceUniforms(const QColor &highlight, const QColor &select, const QColor &outline,
                               const QColor &nan, const QColor &preview, bool useOutlineColor);

    // The matrix last sent as u_viewMatrix.
    const QMatrix4x4 &GetViewMatrix() const { return m_ViewMatrix; }
    // The matrices last sent as u_projectionMatrix and u_modelMatrix.
    const QMatrix4x4 &GetProjectionMatrix() const { return m_ProjectionMatrix; }
    const QMatrix4x4 &GetModelMatrix() const { return m_ModelMatrix; }
    // The normal matrix the render pass set last for the view; identity at first.
    const QMatrix3x3 &GetViewNormalMatrix() const { return m_ViewNormalMatrix; }
    void SetViewNormalMatrix(const QMatrix3x3 &matrix) { m_ViewNormalMatrix = matrix; }

protected:
    CSurfaceShaderProgram(int id, const QString &vertexPath, const QString &fragmentPath);

private:
    void SetCachedMatrix(Uniform_e uniform, QMatrix4x4 &cached, const QMatrix4x4 &matrix);
    void SetCachedMatrix(Uniform_e uniform, QMatrix3x3 &cached, const QMatrix3x3 &matrix);
    void ResetCache();

    std::array<int, UniformCount> m_Locations;
    QMatrix3x3 m_ViewNormalMatrix;
    QMatrix4x4 m_ModelMatrix;
    QMatrix4x4 m_ViewMatrix;
    QMatrix4x4 m_ProjectionMatrix;
    QMatrix3x3 m_NormalMatrix;
    QMatrix3x3 m_ThresholdMatrix;
    QVector3D m_ColorMap;
    QColor m_ConstColor;
    std::array<float, UniformCount> m_Floats;
};
