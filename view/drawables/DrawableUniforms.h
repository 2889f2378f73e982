#pragma once

#include <QColor>
#include <QGenericMatrix>
#include <QMatrix4x4>
#include <QMutex>
#include <QVector>

#include <functional>
#include <utility>

class CShaderProgram;

// The per-draw uniforms of the drawables, through the value cache of the
// surface and vector programs: a value reaches OpenGL only when the program
// has the uniform and the value differs from the one it last got. Programs
// without these uniforms (or null) are passed over.
void SetConstColorUniform(CShaderProgram *program, const QColor &color);
void SetSelectedUniform(CShaderProgram *program, bool selected);
void SetHighlightedUniform(CShaderProgram *program, bool highlighted);
void SetModelMatrixUniform(CShaderProgram *program, const QMatrix4x4 &matrix);
// With keepAsViewNormal the matrix also becomes the program's view normal matrix.
void SetNormalMatrixUniform(CShaderProgram *program, const QMatrix3x3 &matrix, bool keepAsViewNormal);
void SetThresholdMatrixUniform(CShaderProgram *program, const QMatrix3x3 &matrix);
void DisableThresholdUniform(CShaderProgram *program);
void DisableColormapUniform(CShaderProgram *program);
// 0 unlit, 1 surface light, 2 light with a specular term.
void SetEnableLight(CShaderProgram *program, int value);
// The normal matrix of a drawable with that model matrix: the view's own for
// the identity, else that of the last view matrix times the model matrix.
QMatrix3x3 DrawableNormalMatrix(const CShaderProgram *program, const QMatrix4x4 &modelMatrix);

// The threshold a drawable draws with: one entry of (variable, low, high)
// while enabled; consumers use at most two entries.
struct SThresholdSettings
{
    struct SEntry
    {
        qint64 variableId = -1;
        double low = 0.0;
        double high = 0.0;
    };
    bool enabled = false;
    QVector<SEntry> entries;

    // (enabled, low, high) per slot as the program reads it (the slot is the
    // matrix column); all zero while disabled.
    QMatrix3x3 ToUniform() const;
};

// The threshold slots of a drawable over several subjects: the entry's slot
// only while enabled and every subject has a solution of the variable, the
// hole slot (the third column, all ones) only for a hole variable (not -1)
// every subject has a solution of.
QMatrix3x3 SubjectThresholdUniform(bool enabled, qint64 variableId, const std::pair<double, double> &range,
                                   qint64 holeVariable, const std::function<bool(qint64)> &everySubjectHas);

// The fourteen indices of the seven segments of a vector glyph over its five
// vertices (0 tail, 1 head, 2 to 4 arrowhead corners). Main thread.
const QVector<quint32> &GlyphLineTable();
// Held by builders that read shared grid data on a worker thread.
QMutex &DrawableBuilderLock();
