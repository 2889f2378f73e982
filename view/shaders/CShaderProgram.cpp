/*
 * Registers a program at construction and builds it later, when Load runs with a context.
 */
#include "view/shaders/CShaderProgram.h"

#include "view/shaders/CShaderManager.h"

CShaderProgram::CShaderProgram(int id, const QString &vertexPath, const QString &geometryPath,
                               const QString &fragmentPath, QObject *parent)
    : QOpenGLShaderProgram(parent)
    , m_VertexPath(vertexPath)
    , m_GeometryPath(geometryPath)
    , m_FragmentPath(fragmentPath)
{
    // Only the base part exists at this point, so Register may store the pointer but must not call
    // overrides.
    CShaderManager::Instance()->Register(id, this);
}

bool CShaderProgram::Load()
{
    const struct
    {
        QOpenGLShader::ShaderType type;
        const QString &path;
    } stages[] = {{QOpenGLShader::Vertex, m_VertexPath},
                  {QOpenGLShader::Geometry, m_GeometryPath},
                  {QOpenGLShader::Fragment, m_FragmentPath}};
    for (const auto &stage : stages) {
        if (!stage.path.isEmpty() && !addShaderFromSourceFile(stage.type, stage.path))
            return false;
    }
    // Attribute bindings take effect only at link time, whereas uniform locations exist only after
    // it, which fixes this order.
    BindAttributes();
    if (!link())
        return false;
    ResolveUniforms();
    return true;
}
