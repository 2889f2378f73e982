#pragma once

#include "gui/playback/IFrameSource.h"

#include <QPointer>

class CMainWindow;

// Frames of the running main window.
class CMainWindowFrameSource : public IFrameSource
{
public:
    explicit CMainWindowFrameSource(CMainWindow *window);
    // The registered main window, or null.
    static CMainWindow *FindMainWindow();

    QSize WindowSize() const override;
    QSize ActiveViewSize() const override;
    void UpdateViews(qint64 viewId, bool rebuild) override;
    QImage Grab(const SMovieOptions &options) override;

private:
    QPointer<CMainWindow> m_pWindow;
};
