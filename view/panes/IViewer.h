#pragma once

// A pane of the main window's view splitter: a 3D viewer pane (kind 0) or an
// analysis viewer pane (kind 1).
class IViewer
{
public:
    virtual ~IViewer() = default;
    virtual int GetViewerKind() const = 0;
};
