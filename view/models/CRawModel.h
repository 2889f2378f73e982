#pragma once

#include <QOpenGLExtraFunctions>
#include <QVector>

class QOpenGLVertexArrayObject;

// The OpenGL buffers of one drawable (or one part of it) in one view: a
// vertex array object and one buffer per slot. Slots 0 to 2 hold index
// buffers, slot 5 + k the vertex buffer of attribute location k. Every call
// needs the owning view's context current. Not copyable: a copy would share
// the OpenGL names and delete them twice.
class CRawModel : protected QOpenGLExtraFunctions
{
public:
    static constexpr int kAttributeSlotOffset = 5;

    CRawModel() = default;
    ~CRawModel();
    CRawModel(const CRawModel &) = delete;
    CRawModel &operator=(const CRawModel &) = delete;

    // Set by the owner when the model holds something to draw.
    bool m_bHasData = false;
    // Vertices drawn by DrawArrays; set by the owner after an upload.
    qint64 m_nVertexCount = 0;

    GLuint GetOrCreateBuffer(int slot);
    // Uploads stride × count bytes for the attribute location (nothing for
    // -1) and records the location among the enabled attributes.
    void SetAttributeBuffer(int location, int components, int stride, qint64 count, const void *data,
                            GLenum type, GLenum usage);
    void SetIndexBuffer(const QVector<quint32> &indices, int slot);

    virtual void Bind();
    virtual bool NeedsVertexArray() const;
    // False when a vertex array object with an OpenGL object exists;
    // otherwise replaces it with a new one and returns true.
    virtual bool CreateVertexArray();
    // Disables the enabled attributes and unbinds any vertex array object.
    virtual void Release();

    void DrawArrays(GLenum mode);
    void BindIndexBuffer(int slot);
    void DeleteBuffers();

    const QVector<GLuint> &GetBufferNames() const { return m_BufferNames; }
    const QVector<bool> &GetBufferPresent() const { return m_BufferPresent; }
    const QVector<int> &GetEnabledAttributes() const { return m_EnabledAttributes; }

protected:
    // Resolves the function table against the current context once.
    void EnsureFunctions();
    // Draws count unsigned 32-bit indices of the slot in the mode.
    void DrawIndices(int slot, GLenum mode, qint64 count);

private:
    void DeleteVertexArrayLater();

    bool m_bFunctionsResolved = false;
    QOpenGLVertexArrayObject *m_pVertexArray = nullptr;
    QVector<GLuint> m_BufferNames;
    QVector<bool> m_BufferPresent;
    QVector<int> m_EnabledAttributes;
};
