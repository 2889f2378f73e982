/*
 * Creates a vertex array object and numbered buffers on first use, fills them and draws from them.
 * Uploads leave the attribute pointers and the index binding in the vertex array object, so Bind
 * only has to bind it and enable the recorded attributes. A draw belongs between Bind and Release.
 * Function resolution waits for the first call that needs OpenGL, because it requires a current
 * context.
 */
#include "view/models/CRawModel.h"

#include <QOpenGLVertexArrayObject>

CRawModel::~CRawModel()
{
    DeleteBuffers();
    DeleteVertexArrayLater();
}

void CRawModel::EnsureFunctions()
{
    if (m_bFunctionsResolved)
        return;
    initializeOpenGLFunctions();
    m_bFunctionsResolved = true;
}

void CRawModel::DeleteVertexArrayLater()
{
    if (m_pVertexArray)
        m_pVertexArray->deleteLater();
    m_pVertexArray = nullptr;
}

GLuint CRawModel::GetOrCreateBuffer(int slot)
{
    EnsureFunctions();
    if (slot < m_BufferPresent.size() && m_BufferPresent.at(slot))
        return m_BufferNames.at(slot);
    GLuint name = 0;
    glGenBuffers(1, &name);
    // Slots may be filled in any order. Attribute location 0 asked for first is slot 5 and grows
    // both lists to six entries; the skipped slots stay marked as not present.
    if (m_BufferNames.size() <= slot) {
        m_BufferNames.resize(slot + 1);
        m_BufferPresent.resize(slot + 1);
    }
    m_BufferNames[slot] = name;
    m_BufferPresent[slot] = true;
    return name;
}

void CRawModel::SetAttributeBuffer(int location, int components, int stride, qint64 count, const void *data,
                                   GLenum type, GLenum usage)
{
    if (location == -1)
        return;
    EnsureFunctions();
    CreateVertexArray();
    // The vertex array object must be bound before glVertexAttribPointer, which stores the pointer
    // together with the buffer bound at that moment. Unbinding the buffer afterwards leaves the
    // stored pointer intact.
    m_pVertexArray->bind();
    glBindBuffer(GL_ARRAY_BUFFER, GetOrCreateBuffer(location + kAttributeSlotOffset));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stride) * GLsizeiptr(count), data, usage);
    glVertexAttribPointer(GLuint(location), components, type, GL_FALSE, stride, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_pVertexArray->release();
    if (!m_EnabledAttributes.contains(location))
        m_EnabledAttributes.append(location);
}

void CRawModel::SetIndexBuffer(const QVector<quint32> &indices, int slot)
{
    EnsureFunctions();
    CreateVertexArray();
    m_pVertexArray->bind();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GetOrCreateBuffer(slot));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size()) * GLsizeiptr(sizeof(quint32)),
                 indices.constData(), GL_STATIC_DRAW);
    // The index buffer stays bound here on purpose: its binding is part of the vertex array
    // object, and unbinding it before the release would erase it there.
    m_pVertexArray->release();
}

void CRawModel::Bind()
{
    EnsureFunctions();
    CreateVertexArray();
    m_pVertexArray->bind();
    for (int location : m_EnabledAttributes)
        glEnableVertexAttribArray(GLuint(location));
}

bool CRawModel::NeedsVertexArray() const
{
    return !m_pVertexArray || !m_pVertexArray->isCreated();
}

bool CRawModel::CreateVertexArray()
{
    if (!NeedsVertexArray())
        return false;
    // A replacement starts without attribute pointers or an index binding, while the buffers keep
    // their slots and contents.
    DeleteVertexArrayLater();
    m_pVertexArray = new QOpenGLVertexArrayObject();
    m_pVertexArray->create();
    return true;
}

void CRawModel::Release()
{
    EnsureFunctions();
    for (int location : m_EnabledAttributes)
        glDisableVertexAttribArray(GLuint(location));
    if (m_pVertexArray)
        m_pVertexArray->release();
}

void CRawModel::DrawArrays(GLenum mode)
{
    EnsureFunctions();
    if (m_nVertexCount > 0)
        glDrawArrays(mode, 0, GLsizei(m_nVertexCount));
}

void CRawModel::BindIndexBuffer(int slot)
{
    EnsureFunctions();
    if (slot >= 0 && slot < m_BufferPresent.size() && m_BufferPresent.at(slot))
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_BufferNames.at(slot));
}

void CRawModel::DrawIndices(int slot, GLenum mode, qint64 count)
{
    BindIndexBuffer(slot);
    // With an index buffer bound, the null pointer is a byte offset, so drawing starts at the
    // first index.
    if (count > 0)
        glDrawElements(mode, GLsizei(count), GL_UNSIGNED_INT, nullptr);
}

void CRawModel::DeleteBuffers()
{
    // Buffers are generated only after the functions are resolved, so a model that never reached
    // OpenGL has nothing to delete and needs no context here.
    if (m_bFunctionsResolved) {
        for (int slot = 0; slot < m_BufferNames.size(); ++slot) {
            if (m_BufferPresent.at(slot))
                glDeleteBuffers(1, &m_BufferNames[slot]);
        }
    }
    m_BufferNames.clear();
    m_BufferPresent.clear();
    m_EnabledAttributes.clear();
    m_nVertexCount = 0;
}
