#pragma once

#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

// Feeds a_value while a list or strip is emitted, skipping a repeat of the
// value it set last; the first value (and every NaN) is always set, so one
// list never relies on a value another left in the context.
class CValueAttribute
{
public:
    explicit CValueAttribute(QOpenGLFunctions_2_0 *gl) : m_pGl(gl) {}
    void Set(float value)
    {
        if (m_bSet && value == m_fLast)
            return;
        m_pGl->glVertexAttrib1f(ShaderAttribute::Value, value);
        m_fLast = value;
        m_bSet = true;
    }

private:
    QOpenGLFunctions_2_0 *m_pGl;
    float m_fLast = 0.0f;
    bool m_bSet = false;
};
