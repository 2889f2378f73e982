#pragma once

#include <QOpenGLWidget>
#include <QSurfaceFormat>

// Gives the widget, before it is shown, a format no OpenGL context can be
// made for, so that it runs as on a display without OpenGL.
inline void RefuseContext(QOpenGLWidget &widget)
{
    QSurfaceFormat format = widget.format();
    format.setRenderableType(QSurfaceFormat::OpenVG);
    widget.setFormat(format);
}
