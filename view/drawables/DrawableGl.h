#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QColor>
#include <QVector>
#include <QtGlobal>

class CRawModel;
class CShaderProgram;
class CSurfaceShaderProgram;
class QOpenGLFunctions_2_0;

// OpenGL helpers of the drawables' draw code, on the current context.

// The 2.0 functions of the current context, null without one.
QOpenGLFunctions_2_0 *CurrentGl();
CSurfaceShaderProgram *AsSurfaceProgram(CShaderProgram *program);
// Unlit lines in one colour.
void SetLineUniforms(CShaderProgram *program, const QColor &color);
// Calls a compiled list; -1 (not compiled) or no functions call nothing.
void CallDisplayList(QOpenGLFunctions_2_0 *gl, qint32 id);
void SetVertexAttribute3(QOpenGLFunctions_2_0 *gl, int attribute, const DVector3D &value);
// A static attribute buffer of doubles (three each) or floats (one each);
// an empty array uploads nothing.
void UploadAttribute(CRawModel &model, int attribute, const QVector<DVector3D> &values);
void UploadAttribute(CRawModel &model, int attribute, const QVector<float> &values);
