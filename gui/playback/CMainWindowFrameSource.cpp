/*
 * Supplies sizes and images from one main window, held by a QPointer that turns null when the
 * window is destroyed. Each use of the window therefore tests it first and falls back to an empty
 * size or image.
 */
#include "gui/playback/CMainWindowFrameSource.h"

#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/CMainWindow.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

CMainWindowFrameSource::CMainWindowFrameSource(CMainWindow *window) : m_pWindow(window)
{
}

CMainWindow *CMainWindowFrameSource::FindMainWindow()
{
    CWidgetManager *manager = CWidgetManager::Instance();
    // The cast also gives null for an object of another class.
    return manager ? qobject_cast<CMainWindow *>(manager->Find(CWidgetManager::MainWindowType)) : nullptr;
}

QSize CMainWindowFrameSource::WindowSize() const
{
    // A default QSize is -1 by -1 and so invalid, which tells it from a real size of 0 by 0.
    return m_pWindow ? m_pWindow->size() : QSize();
}

QSize CMainWindowFrameSource::ActiveViewSize() const
{
    const COglViewer *viewer = m_pWindow ? m_pWindow->GetActiveViewer() : nullptr;
    return viewer && viewer->m_pDrawer ? viewer->m_pDrawer->size() : QSize();
}

void CMainWindowFrameSource::UpdateViews(qint64 viewId, bool rebuild)
{
    // Goes through the widget manager, so it does not need the window.
    if (CWidgetManager *manager = CWidgetManager::Instance())
        manager->UpdateViews(viewId, rebuild, true);
}

QImage CMainWindowFrameSource::Grab(const SMovieOptions &options)
{
    if (!m_pWindow)
        return QImage();
    return m_pWindow->GrabViewImage(options.imageSize.width(), options.imageSize.height(), options.backgroundMode,
                                    options.drawAxes, options.drawAnnotations, options.drawScaling,
                                    options.activeViewOnly);
}
