#pragma once

#include "gui/playback/SMovieOptions.h"

#include <QImage>
#include <QSize>

// Where recordings take their frames: the main window's captures and redraws.
class IFrameSource
{
public:
    virtual ~IFrameSource() = default;
    virtual QSize WindowSize() const = 0;
    // The view widget of the active pane, without the pane's headline.
    virtual QSize ActiveViewSize() const = 0;
    // Redraws the view (rebuilding its geometry when asked) and refreshes the actions.
    virtual void UpdateViews(qint64 viewId, bool rebuild) = 0;
    virtual QImage Grab(const SMovieOptions &options) = 0;
};
