/*
 * Puts up a real main window and waits first for its view's OpenGL context and size, then for its
 * exposure.
 */
#include "support/view/ShownMainWindow.h"

#include "gui/mainwindow/CMainWindow.h"
#include "support/WaitUntil.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QWindow>

COpenGLDrawer *ShowMainWindow(std::unique_ptr<CMainWindow> &window)
{
    window = std::make_unique<CMainWindow>();
    window->resize(420, 420);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    // A missing view ends the chain before it is dereferenced; the window stays with the caller
    // even then.
    const bool ready = view && WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }) &&
                       WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    return ready ? view : nullptr;
}
