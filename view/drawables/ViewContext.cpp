#include "view/drawables/ViewContext.h"

#include "view/opengl/COpenGLDrawer.h"

#include <QApplication>
#include <QOpenGLContext>

bool MakeViewContextCurrent(qint64 viewId)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<COpenGLDrawer *>(widget);
        if (!view || view->m_nViewId != viewId || !view->context() || !view->context()->isValid())
            continue;
        if (QOpenGLContext::currentContext() != view->context())
            view->makeCurrent();
        return QOpenGLContext::currentContext() == view->context();
    }
    return false;
}
