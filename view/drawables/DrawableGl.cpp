#include "view/drawables/DrawableGl.h"

#include "view/drawables/DrawableUniforms.h"
#include "view/models/CRawModel.h"
#include "view/shaders/CSurfaceShaderProgram.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

QOpenGLFunctions_2_0 *CurrentGl()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? context->versionFunctions<QOpenGLFunctions_2_0>() : nullptr;
}

CSurfaceShaderProgram *AsSurfaceProgram(CShaderProgram *program)
{
    return dynamic_cast<CSurfaceShaderProgram *>(program);
}

void SetLineUniforms(CShaderProgram *program, const QColor &color)
{
    SetConstColorUniform(program, color);
    SetEnableLight(program, 0);
}

void CallDisplayList(QOpenGLFunctions_2_0 *gl, qint32 id)
{
    if (gl && id != -1)
        gl->glCallList(GLuint(id));
}

void SetVertexAttribute3(QOpenGLFunctions_2_0 *gl, int attribute, const DVector3D &value)
{
    gl->glVertexAttrib3f(GLuint(attribute), float(value.x), float(value.y), float(value.z));
}

void UploadAttribute(CRawModel &model, int attribute, const QVector<DVector3D> &values)
{
    if (!values.isEmpty())
        model.SetAttributeBuffer(attribute, 3, 24, values.size(), values.constData(), GL_DOUBLE, GL_STATIC_DRAW);
}

void UploadAttribute(CRawModel &model, int attribute, const QVector<float> &values)
{
    if (!values.isEmpty())
        model.SetAttributeBuffer(attribute, 1, 4, values.size(), values.constData(), GL_FLOAT, GL_STATIC_DRAW);
}
