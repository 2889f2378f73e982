/*
 * Turns drawable state into uniform values for the surface program. The setters narrow the program
 * through AsSurfaceProgram and skip the write when that yields null, so a draw path can call them
 * for whichever program it uses. A threshold is packed by SThresholdSettings::ToUniform, extended
 * with the hole column by SubjectThresholdUniform and passed on by SetThresholdMatrixUniform.
 * DrawableNormalMatrix reads back view matrices held by the program, so these must be set before
 * it is called.
 */
#include "view/drawables/DrawableUniforms.h"

#include "view/drawables/DrawableGl.h"

#include "view/shaders/CSurfaceShaderProgram.h"

#include <algorithm>

void SetConstColorUniform(CShaderProgram *program, const QColor &color)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetConstColor(color);
}

void SetSelectedUniform(CShaderProgram *program, bool selected)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::Selected, selected ? 1.0f : 0.0f);
}

void SetHighlightedUniform(CShaderProgram *program, bool highlighted)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::Highlighted, highlighted ? 1.0f : 0.0f);
}

void SetModelMatrixUniform(CShaderProgram *program, const QMatrix4x4 &matrix)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetModelMatrix(matrix);
}

void SetNormalMatrixUniform(CShaderProgram *program, const QMatrix3x3 &matrix, bool keepAsViewNormal)
{
    CSurfaceShaderProgram *surface = AsSurfaceProgram(program);
    if (!surface)
        return;
    surface->SetNormalMatrix(matrix);
    // Drawables with an identity model matrix get this stored matrix back from
    // DrawableNormalMatrix, so pass true only for a matrix of the view alone.
    if (keepAsViewNormal)
        surface->SetViewNormalMatrix(matrix);
}

void SetThresholdMatrixUniform(CShaderProgram *program, const QMatrix3x3 &matrix)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetThresholdMatrix(matrix);
}

void DisableThresholdUniform(CShaderProgram *program)
{
    QMatrix3x3 off;
    // A new QMatrix3x3 is the identity, whose leading 1 would enable slot 0; the zeros also switch
    // off the hole column.
    off.fill(0.0f);
    SetThresholdMatrixUniform(program, off);
}

void DisableColormapUniform(CShaderProgram *program)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetColorMap(QVector3D(0.0f, 0.0f, 0.0f));
}

void SetEnableLight(CShaderProgram *program, int value)
{
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::EnableLight, float(value));
}

QMatrix3x3 DrawableNormalMatrix(const CShaderProgram *program, const QMatrix4x4 &modelMatrix)
{
    const auto *surface = dynamic_cast<const CSurfaceShaderProgram *>(program);
    if (!surface)
        return modelMatrix.normalMatrix();
    if (modelMatrix.isIdentity())
        return surface->GetViewNormalMatrix();
    return (surface->GetViewMatrix() * modelMatrix).normalMatrix();
}

QMatrix3x3 SThresholdSettings::ToUniform() const
{
    QMatrix3x3 rows;
    rows.fill(0.0f);
    if (!enabled)
        return rows;
    // Stopping at two entries keeps column 2 free for the hole slot. An entry (variable, 2.5, 7.0)
    // in slot 0 gives column 0 the values 1, 2.5, 7.
    for (int slot = 0; slot < std::min(2, entries.size()); ++slot) {
        rows(0, slot) = 1.0f;
        rows(1, slot) = float(entries[slot].low);
        rows(2, slot) = float(entries[slot].high);
    }
    return rows;
}

QMatrix3x3 SubjectThresholdUniform(bool enabled, qint64 variableId, const std::pair<double, double> &range,
                                   qint64 holeVariable, const std::function<bool(qint64)> &everySubjectHas)
{
    SThresholdSettings settings;
    settings.enabled = enabled && everySubjectHas(variableId);
    if (settings.enabled)
        settings.entries.append({variableId, range.first, range.second});
    QMatrix3x3 threshold = settings.ToUniform();
    // Does not depend on enabled: holes are still masked while the user's threshold is off.
    if (holeVariable != -1 && everySubjectHas(holeVariable)) {
        threshold(0, 2) = 1.0f;
        threshold(1, 2) = 1.0f;
        threshold(2, 2) = 1.0f;
    }
    return threshold;
}

const QVector<quint32> &GlyphLineTable()
{
    // Read in pairs: 0-1 is the body, 1-2, 1-3 and 1-4 run from the head to the corners, and 2-3,
    // 3-4, 4-2 close the ring.
    static const QVector<quint32> table{0, 1, 1, 2, 1, 3, 1, 4, 2, 3, 3, 4, 4, 2};
    return table;
}

QMutex &DrawableBuilderLock()
{
    // One mutex for all callers, created on first use. It is not recursive, so a builder that
    // already holds it must not lock it again.
    static QMutex lock;
    return lock;
}
