#pragma once

#include <QOpenGLShaderProgram>
#include <QString>

// A shader program built from resource files, registered with the shader
// manager under its id at construction. An empty path leaves a stage out.
class CShaderProgram : public QOpenGLShaderProgram
{
public:
    CShaderProgram(int id, const QString &vertexPath, const QString &geometryPath,
                   const QString &fragmentPath, QObject *parent = nullptr);

    // Compiles the stages, binds the attributes and links; the uniforms are
    // looked up after a successful link. False at the first stage that does
    // not compile or when the link fails. Needs a current context.
    bool Load();

    // Binds the attribute names to their fixed locations before linking.
    virtual void BindAttributes() {}
    // Looks up and keeps the uniform locations after linking.
    virtual void ResolveUniforms() {}

private:
    QString m_VertexPath;
    QString m_GeometryPath;
    QString m_FragmentPath;
};
