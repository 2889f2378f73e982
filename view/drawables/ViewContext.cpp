#include "view/drawables/ViewContext.h"

#include "view/opengl/COpenGLDrawer.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPointer>

namespace
{
// The view found last: the drawables that go together mostly share one,
// and each would otherwise look through every widget of the application.
QPointer<COpenGLDrawer> g_LastView;

COpenGLDrawer *FindView(qint64 viewId)
{
    if (g_LastView && g_LastView->m_nViewId == viewId)
        return g_LastView;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *view = qobject_cast<COpenGLDrawer *>(widget);
        if (view && view->m_nViewId == viewId && view->context() && view->context()->isValid()) {
            g_LastView = view;
            return view;
        }
    }
    return nullptr;
}
} // namespace

bool MakeViewContextCurrent(qint64 viewId)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    COpenGLDrawer *view = FindView(viewId);
    if (!view || !view->context() || !view->context()->isValid())
        return false;
    if (QOpenGLContext::currentContext() != view->context())
        view->makeCurrent();
    return QOpenGLContext::currentContext() == view->context();
}
