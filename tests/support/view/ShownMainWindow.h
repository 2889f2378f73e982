#pragma once

#include <memory>

class CMainWindow;
class COpenGLDrawer;

// Makes and shows a 420 x 420 main window in `window`; its view once ready
// and the window exposed, else null.
COpenGLDrawer *ShowMainWindow(std::unique_ptr<CMainWindow> &window);
